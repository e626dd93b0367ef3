// The EAN-13 encoder: list parsing, check digits, module widths, and module
// strings compared with zint's for a table of codes.

#include "graphics/barcode/EanSymbols.h"
#include "BarcodeTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the functions that take a typed list to bars. ParseBarcodeList splits the list into
// entries, CompleteEan13 turns an entry into a main code and an add-on, and the encoders turn
// those into strings of '0' and '1' modules. BarRuns joins inked modules into bars, and
// ComputeBarcodeModuleWidths shares a width out between ink and space. The tests keep no common
// state, and the module strings are held against those of the zint tool.
std::vector<std::string> Entries(const std::string& typed) {
    std::vector<std::string> out;
    for (const WideString& e :
         ParseBarcodeList(PMString(typed, PMString::kDontTranslateDuringCall)))
        out.push_back(e.ToUTF8());
    return out;
}

TEST(EanSymbols, TheListTakesOneEntryPerLineWithoutSpacesAndHyphens) {
    struct Case {
        std::string typed;
        std::vector<std::string> entries;
    };
    // CR, LF and CR LF all end an entry, and blank lines give none. A line of hyphens alone is not
    // blank, so "---" stays as one empty entry. Letters are kept, so that a mistyped code is
    // refused later instead of turning into another one.
    const Case cases[] = {
        {"978-0-201-37962-4", {"9780201379624"}},
        {"4006381333931\r\n9780201379624\r\n", {"4006381333931", "9780201379624"}},
        {"4006381333931\r9780201379624\n\n\n  \n5901234123457",
         {"4006381333931", "9780201379624", "5901234123457"}},
        {"\r\n\r\n", {}},
        {"4006381333931\nISBN\n", {"4006381333931", "ISBN"}}, // stays, to be reported
        {"978O201379624", {"978O201379624"}},
        {"978–0‐201 37962－4", {"9780201379624"}},
        {"---", {""}},
        {"9780201379624 52495", {"978020137962452495"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Entries(c.typed), c.entries) << c.typed;
}

TEST(EanSymbols, CheckDigitsAreComputedForTwelveAndVerifiedForThirteen) {
    std::string main, addOn;
    // The digits at odd places sum to 20 and those at even places to 23; 20 + 3 × 23 = 89, and 1
    // more makes a multiple of ten.
    EXPECT_EQ(CompleteEan13(WideString::FromUTF8("400638133393"), main, addOn), "");
    EXPECT_EQ(main, "4006381333931");
    EXPECT_EQ(CompleteEan13(WideString::FromUTF8("978020137962452495"), main, addOn), "");
    EXPECT_EQ(main, "9780201379624");
    EXPECT_EQ(addOn, "52495");

    const std::string wrong = CompleteEan13(WideString::FromUTF8("4006381333932"), main, addOn);
    EXPECT_NE(wrong.find("check digit is 2, it should be 1"), std::string::npos) << wrong;
    // The main code held 9780201379624 from the call before; a refusal must clear it, so no caller
    // goes on with an old code.
    EXPECT_EQ(main, "");
    // Lengths 11, 14, 16 and 0, none of them among the accepted 12, 13, 15 and 18.
    for (const char* bad : {"40063813339", "40063813339312", "4006381333931123", ""})
        EXPECT_NE(CompleteEan13(WideString::FromUTF8(bad), main, addOn), "") << bad;
    // The split keeps the Part's rule: the length alone decides.
    EXPECT_EQ(SplitBarcodeCode(WideString::FromUTF8("400638133393112"), addOn), "4006381333931");
    EXPECT_EQ(addOn, "12");
    // Fourteen digits could be read as twelve and an add-on of two, but an add-on is only split
    // off behind a full thirteen.
    EXPECT_EQ(SplitBarcodeCode(WideString::FromUTF8("40063813339311"), addOn), "");
}

TEST(EanSymbols, ModuleWidthsFollowTheWidthFormula) {
    double s = 0;
    // The 95 inks and 94 spaces are equally wide at ratio 0.5, so one is 30 / 189 = 0.158730. The
    // space comes back through the last argument.
    const double w = ComputeBarcodeModuleWidths(30, 0, 0.5, 95, s);
    EXPECT_NEAR(w, 0.158730159, 1e-9);
    EXPECT_NEAR(s, 0.158730159, 1e-9);
    // From the first bar's left edge to the last's right edge: W without an
    // add-on, W + s with one (95 + gap + add-on modules).
    EXPECT_NEAR(95 * (w + s) - s, 30, 1e-9);
    for (double r : {1.0, 0.75, 0.5}) {
        // 95 modules plus 20 for a two-digit add-on or 47 for a five-digit one. At ratio 0.5 and
        // 115 modules the pitch is 20 / 114 = 0.17544, so ink and space are 0.08772 each.
        for (int n : {115, 142}) {
            const double wa = ComputeBarcodeModuleWidths(30, 10, r, n, s);
            EXPECT_NEAR(n * (wa + s) + 10 - s, 30 + s, 1e-9) << r << " " << n;
            EXPECT_NEAR(wa / (wa + s), r, 1e-9);
        }
        const double w1 = ComputeBarcodeModuleWidths(30, 0, 1, 95, s);
        EXPECT_EQ(s, 0);
        EXPECT_NEAR(w1, 30.0 / 95, 1e-12);
    }
}

TEST(EanSymbols, RunsJoinAdjacentBarsButNeverAGuardWithADigit) {
    const std::string modules = EncodeEan13("4006381333931");
    ASSERT_EQ(modules.size(), 95u);
    size_t inked = 0;
    for (const BarRun& run : BarRuns(modules, true)) {
        inked += run.length;
        for (size_t i = run.first; i < run.first + run.length; ++i) {
            EXPECT_EQ(modules[i], '1');
            // Holds for each module of the run, so a run cannot mix guard and digit modules.
            EXPECT_EQ(IsEan13GuardModule(i), run.guard) << i;
        }
        // A run may stop only at the end of the string, before a space, or where guard and digit
        // modules meet; stopping earlier would cut a bar in two.
        const size_t end = run.first + run.length;
        EXPECT_TRUE(end == modules.size() || modules[end] == '0' ||
                    IsEan13GuardModule(end) != run.guard);
    }
    // A bar left out would make this sum too small.
    EXPECT_EQ(inked, static_cast<size_t>(std::count(modules.begin(), modules.end(), '1')));
    EXPECT_EQ(BarRuns("0111011", false).size(), 2u);
    EXPECT_EQ(BarRuns("0111011", false)[0].length, 3u);
}

TEST(EanSymbols, ModuleStringsEqualZintsForEveryFirstDigitAndAddOnClass) {
    REQUIRE_TOOL("zint", "zint");
    const std::string main = "9780201379624";
    // Every first digit: zint completes twelve digits with its own check digit.
    for (char first = '0'; first <= '9'; ++first) {
        // The first digit has no bars of its own; it chooses the patterns of the left half, so all
        // ten values are tried.
        const std::string base = std::string(1, first) + "12345678901";
        const std::string code = base + Ean13CheckDigit(base);
        const std::string zint = barcodetest::ZintModules(base);
        ASSERT_GE(zint.size(), 95u) << base;
        EXPECT_EQ(EncodeEan13(code), zint.substr(0, 95)) << code;
    }
    EXPECT_EQ(EncodeEan13(main), barcodetest::ZintModules(main).substr(0, 95));
    // The four EAN-2 classes (value modulo 4) and EAN-5 add-ons of many checksums.
    std::set<int> classes, checksums;
    for (const char* addOn : {"00", "05", "34", "99"}) {
        classes.insert(std::stoi(addOn) % 4);
        const std::string zint = barcodetest::ZintModules(main + "+" + addOn);
        ASSERT_GE(zint.size(), 95u + 9 + 20) << addOn;
        // Zint puts 9 empty modules between the symbols, so the add-on starts at 95 + 9 = 104.
        EXPECT_EQ(EncodeEanAddOn2(addOn), zint.substr(104, 20)) << addOn;
        EXPECT_EQ(zint.substr(124).find('1'), std::string::npos);
    }
    for (const char* addOn : {"00000", "52495", "90000", "86104", "24680", "13579", "51234"}) {
        const std::string a = addOn;
        // The EAN-5 checksum, which picks the add-on's patterns: for 52495 it is 3 × 14 + 9 × 11 =
        // 141, so 1. Subtracting '0' turns characters into digits.
        checksums.insert((3 * (a[0] + a[2] + a[4] - 3 * '0') + 9 * (a[1] + a[3] - 2 * '0')) % 10);
        const std::string zint = barcodetest::ZintModules(main + "+" + addOn);
        ASSERT_GE(zint.size(), 95u + 9 + 47) << addOn;
        EXPECT_EQ(EncodeEanAddOn5(addOn), zint.substr(104, 47)) << addOn;
    }
    EXPECT_EQ(classes.size(), 4u);
    // Guards the choice of samples: the seven add-ons give the checksums 0, 1, 7, 3, 2, 5 and 9.
    EXPECT_GE(checksums.size(), 6u);
}

// The encoders do not complete a code: twelve digits, fine for CompleteEan13, give an empty string
// here, as does a letter within the right length.
TEST(EanSymbols, WrongLengthsEncodeToNothing) {
    EXPECT_EQ(EncodeEan13("400638133393"), "");
    EXPECT_EQ(EncodeEan13("40063813339a1"), "");
    EXPECT_EQ(EncodeEanAddOn2("123"), "");
    EXPECT_EQ(EncodeEanAddOn5("1234"), "");
    EXPECT_EQ(EncodeEanAddOn2("12").size(), 20u);
    EXPECT_EQ(EncodeEanAddOn5("12345").size(), 47u);
}

} // namespace
