// The EPS files: their text, their bounding boxes measured by Ghostscript,
// and the symbols zbarimg reads back from them at the ink ratios a printer
// uses; and the run's checks and reports.

#include "graphics/barcode/EanEps.h"
#include "BarcodeTools.h"
#include "graphics/barcode/EanSymbols.h"
#include "support/HostFixture.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using barcodetest::ReadFile;

// Builds barcode EPS text with BuildEan13Eps, or whole files in a scratch folder with
// WriteEan13Eps, and checks what comes out. The text is held against a golden file and the modules
// EncodeEan13 gives, its numbers against printf's, and finished files are rendered and scanned.
// The tests of a run look at three results: the returned list of paths, the names found in the
// folder and the alerts the host recorded. Alerts pile up within a test, so one that calls the
// writer repeatedly clears the record before comparing.
K2Vector<WideString> Codes(std::initializer_list<const char*> typed) {
    K2Vector<WideString> codes;
    for (const char* t : typed)
        codes.push_back(WideString::FromUTF8(t));
    return codes;
}

PMString Folder(const qtest::ScratchDir& dir) {
    return PMString(dir.path().string(), PMString::kDontTranslateDuringCall);
}

// Lists folders as well as files, by name without path. A directory iterator gives no fixed order,
// so the names are sorted to compare with a literal list.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The x extents of the bars the text fills.
std::vector<std::pair<double, double>> BarExtents(const std::string& eps) {
    // Relies on a bar being written as one moveto and three linetos, each on its own line as "x y
    // operator". The moveto gives the left edge and the third lineto, the corner diagonal to none
    // but level with the start, gives the right edge.
    std::vector<std::pair<double, double>> bars;
    std::istringstream in(eps);
    std::string line;
    double x0 = 0, x1 = 0;
    int corner = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        double x, y;
        std::string op;
        // Lines that do not begin with two numbers, such as "newpath" or "fill", are passed over
        // here.
        if (!(words >> x >> y >> op)) continue;
        if (op == "moveto") corner = 0, x0 = x;
        // For "0 -0 moveto", "0 -30 lineto", "0.15873 -30 lineto", "0.15873 -0 lineto" the third
        // lineto yields the pair (0, 0.15873).
        if (op == "lineto" && ++corner == 3) {
            x1 = x;
            bars.push_back({x0, x1});
        }
    }
    return bars;
}

// Adds nothing to its base; through it the tests get Saved(), which the last one uses to show that
// the document did not change.
class EanEpsTest : public qtest::ModelFixture {};

// Compares the whole text byte for byte, so a change of layout or number format fails here. The
// second half then works out from the bars which modules are inked, which shows that the text also
// draws the right code.
TEST_F(EanEpsTest, AtRatioOneTheTextIsTheGoldenFile) {
    const std::string eps = BuildEan13Eps("4006381333931", "", 30, 30, 10, 1.0);
    EXPECT_EQ(eps, ReadFile(fs::path(QUORVANE_SOURCE_DIR) / "tests/graphics/golden" /
                            "EAN13_4006381333931-ratio1.eps"));
    // The ink is the Part's per-module bars: module i inked over [i, i + 1) × W / 95.
    const std::string modules = EncodeEan13("4006381333931");
    std::vector<bool> inked(95, false);
    for (const auto& [x0, x1] : BarExtents(eps)) {
        // At ratio 1 no space is left between modules, so the pitch is 30 / 95 and an edge times
        // 95 / 30 is a module index. Rounding absorbs the six significant digits the text carries,
        // and the two checks below keep the edge within 1e-4 of that index.
        const long first = std::lround(x0 * 95 / 30), last = std::lround(x1 * 95 / 30);
        EXPECT_NEAR(x0, first * 30.0 / 95, 1e-4);
        EXPECT_NEAR(x1, last * 30.0 / 95, 1e-4);
        for (long i = first; i < last; ++i)
            inked[static_cast<size_t>(i)] = true;
    }
    // Checked over all 95 modules, so a missing bar fails as well as a surplus one.
    for (size_t i = 0; i < 95; ++i)
        EXPECT_EQ(inked[i], modules[i] == '1') << i;
}

TEST_F(EanEpsTest, SingleModulesAreWrittenAsThePartWritesThem) {
    const std::string eps = BuildEan13Eps("4006381333931", "", 30, 30, 0, 0.5);
    // With ink as wide as space, 95 modules less the last space make 189 equal parts: 30 / 189 =
    // 0.15873. The second bar starts two modules on, at 4 × 0.15873 = 0.634921. The top edge is a
    // negative zero and is written "-0".
    EXPECT_NE(eps.find("newpath\n0 -0 moveto\n0 -30 lineto\n0.15873 -30 lineto\n0.15873 -0 "
                       "lineto\nclosepath\nfill\n0.634921 -0 moveto\n"),
              std::string::npos);
    // The marker with its line end is six characters long, so nothing may follow it.
    EXPECT_EQ(eps.rfind("%%EOF\n"), eps.size() - 6);
    EXPECT_NE(eps.find("%%HiResBoundingBox: 0 -30 30 -0\n"), std::string::npos);
    // A two-module bar is one bar, two pitches less one space wide.
    const auto bars = BarExtents(eps);
    // Bars are counted as runs of adjacent inked modules, not as single modules. The count must
    // match before the extents mean anything.
    ASSERT_EQ(bars.size(), BarRuns(EncodeEan13("4006381333931"), false).size());
    EXPECT_EQ(FormatEpsNumber(-0.0), "-0");
    EXPECT_EQ(FormatEpsNumber(1234567), "1.23457e+06");
    EXPECT_EQ(FormatEpsNumber(0.00001), "1e-05");
}

// Numbers are written as printf's %g writes them, roundings included: at the
// edges of the decades, at halves, for the positions bars take, and for
// numbers of every size.
TEST_F(EanEpsTest, NumbersAreWrittenAsPrintfWritesThem) {
    // Values where rounding to six digits can change the form: 999999.5 becomes 1e+06 while
    // 999999.4999 stays 999999, and 0.0001 is written plainly while 0.000099999 becomes
    // 9.9999e-05. Negative zero, infinity and the smallest denormal are here too.
    std::vector<double> values = {0.1 + 0.2,
                                  999999.5,
                                  999999.4999,
                                  123456.5,
                                  0.000123456789,
                                  -2.5e-7,
                                  1e21,
                                  30.0,
                                  0.15873,
                                  9.999995,
                                  9.9999949,
                                  99999.95,
                                  0.00099999951,
                                  0.0001,
                                  0.000099999,
                                  1e-4 * (1 + 1e-15),
                                  1.0000005,
                                  2.5,
                                  -0.0,
                                  0.0,
                                  12.34565,
                                  1e6,
                                  std::numeric_limits<double>::infinity(),
                                  5e-324};
    for (int q = 1; q <= 2000; ++q) // bar edges: multiples of a module width
        for (double size : {30.0, 0.7, 1234.5})
            values.push_back(q * size / 63.0), values.push_back(-q * size / 95.0);
    // A xorshift state must not be zero, or it would stay zero for good. A fixed seed makes a
    // failure repeatable.
    std::uint64_t state = 88172645463325252ULL; // xorshift: the same values every run
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        // Shifting by 11 leaves 53 bits, as many as a double holds exactly; divided by 2 to the
        // 53rd they give a number from 0 up to but not including 1. The next line alternates the
        // sign and scales by powers of ten from -6 to 6.
        const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
        values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, i % 13 - 6));
    }
    int wrong = 0;
    for (double v : values) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%g", v);
        // Mismatches are all counted, but only about the first ten are printed, so that a broken
        // formatter does not flood the log with 200000 lines.
        if (FormatEpsNumber(v) != expected && ++wrong <= 10)
            ADD_FAILURE() << v << " is written " << FormatEpsNumber(v) << ", not " << expected;
        // Starts from a string that is not empty, to catch an append that overwrites what is
        // already there.
        std::string appended = "x", want = "x";
        AppendEpsNumber(appended, v);
        want += expected;
        if (appended != want && ++wrong <= 10) ADD_FAILURE() << v << " is appended as " << appended;
    }
    EXPECT_EQ(wrong, 0);
}

// Every file of the table, at every ratio: Ghostscript's ink lies inside
// %%BoundingBox, and zbarimg reads the code and its add-on from the picture.
TEST_F(EanEpsTest, EveryFileScansAtEveryInkRatioAndItsBoxHoldsTheInk) {
    REQUIRE_TOOL("gs", "ghostscript");
    REQUIRE_TOOL("zbarimg", "zbar-tools");
    // Typed codes with the main symbol the scanner should report: thirteen digits alone, with a
    // two-digit add-on (15), with a five-digit add-on (18), and twelve digits, for which the check
    // digit 7 is worked out (17 + 3 × 22 = 83).
    const std::vector<std::pair<const char*, std::string>> table = {
        {"4006381333931", "EAN-13:4006381333931"},
        {"978020137962405", "EAN-13:9780201379624"},
        {"978020137962452495", "EAN-13:9780201379624"},
        {"590123412345", "EAN-13:5901234123457"},
    };
    for (double ratio : {1.0, 0.75, 0.5}) {
        // A fresh folder for each ratio, because the file names carry no ratio and would otherwise
        // collide.
        qtest::ScratchDir dir;
        K2Vector<WideString> codes;
        for (const auto& entry : table)
            codes.push_back(WideString::FromUTF8(entry.first));
        const K2Vector<PMString> written =
            WriteEan13Eps(Folder(dir), codes, 30, 30, 10, ratio, kFalse);
        // The paths come back in the order of the codes, and the loop below pairs written[k] with
        // table[k]; a shorter list would shift or overrun them.
        ASSERT_EQ(written.size(), table.size()) << ratio;
        for (size_t k = 0; k < table.size(); ++k) {
            SCOPED_TRACE(std::string(table[k].first) + " at " + std::to_string(ratio));
            const std::string path = written[k].GetPlatformString();
            const std::string text = ReadFile(path);
            const barcodetest::Box declared = barcodetest::DeclaredBox(text);
            const barcodetest::Box ink = barcodetest::InkBox(path);
            ASSERT_TRUE(declared.found && ink.found);
            EXPECT_GE(ink.left, declared.left);
            EXPECT_GE(ink.bottom, declared.bottom);
            EXPECT_LE(ink.right, declared.right);
            EXPECT_LE(ink.top, declared.top);
            // Containing the ink is not enough, since a box far too large would do that. This
            // bounds the slack on the right, the side that moves when an add-on is present.
            EXPECT_GT(ink.right, declared.right - 1.5) << "the box hugs the ink";

            const std::string png = dir.file("scan-" + std::to_string(k) + ".png");
            ASSERT_TRUE(barcodetest::RenderEps(path, declared.right, 30, 12, 2400, png));
            const std::string read = barcodetest::ZbarRead(png);
            // Searched for rather than compared whole, because the scanner's output can also hold
            // the add-on.
            EXPECT_NE(read.find(table[k].second), std::string::npos) << read;
            std::string main, addOn;
            // Splits the typed code once more to learn which add-on to expect. An empty return
            // value means the code was accepted.
            ASSERT_EQ(CompleteEan13(WideString::FromUTF8(table[k].first), main, addOn), "");
            if (!addOn.empty()) {
                const std::string kind = addOn.size() == 2 ? "EAN-2:" : "EAN-5:";
                EXPECT_NE(read.find(kind + addOn), std::string::npos) << read;
            }
        }
    }
}

TEST_F(EanEpsTest, BadEntriesAreReportedAndTheCodesAfterThemStillWritten) {
    qtest::ScratchDir dir;
    // The blank line vanishes in parsing; of the six entries left, three are good and three bad.
    const PMString typed("4006381333931\r\n\r\n12345\r\n4006381333932\r\nISBN\r\n9780201379624\r\n"
                         "4006381333931",
                         PMString::kDontTranslateDuringCall);
    const K2Vector<PMString> written =
        WriteEan13Eps(Folder(dir), ParseBarcodeList(typed), 30, 30, 10, 0.5, kFalse);
    // A path is returned for each good code, repeats included, so there are three paths but two
    // files.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[1].GetPlatformString(), (dir / "EAN13_9780201379624.eps").string());
    EXPECT_EQ(FilesIn(dir.path()),
              (std::vector<std::string>{"EAN13_4006381333931.eps", "EAN13_9780201379624.eps"}));
    const auto alerts = qtest::InformationAlerts();
    // The bad entries share one alert, in the order they were typed, each with its own reason.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "No barcode file was written for:\n\"12345\": 5 digits (an EAN-13 code "
                         "has 12 or 13, with an add-on 15 or 18)\n\"4006381333932\": the check "
                         "digit is 2, it should be 1\n\"ISBN\": \"I\" is not a digit (a code holds "
                         "only digits, spaces and hyphens)");
}

// A letter among the digits (O for 0, I or l for 1, S for 5, B for 8) was
// dropped, and the digits left made another product's code: each such line
// is refused and named, and no file is written for it.
TEST_F(EanEpsTest, EveryCodeWithALetterIsRefusedAndGetsNoFile) {
    // Dropping the letter often leaves an accepted length: "978O201379624" would become twelve
    // digits and be given a check digit of its own. The entries also cover other foreign
    // characters and ones inside or before an add-on.
    const std::vector<std::string> typed = {
        "978O201379624",     "97802O1379624",       "9780201379624O",      "O780201379624",
        "978020137962I",     "4OO6381333931",       "400638133393l",       "400638l333931",
        "59O1234123457",     "5901234l23457",       "S901234123457",       "590123412345B",
        "978020137962A",     "97802013796a4",       "ISBN 9780201379624",  "EAN 4006381333931",
        "978-0-201-3796Z-4", "9780201379624 O5",    "9780201379624 5249S", "978020137962405x",
        "4006381333931 ab",  "x4006381333931",      "4006381333931·",      "4006381333931.",
        "4006381333931,",    "4006381333931/05",    "4006381333931_05",    "4006381333931#",
        "4006381333931+05",  "9780201379624 O52495"};
    std::string text;
    for (const std::string& t : typed)
        text += t + "\n";
    text += "4006381333931\n"; // the good code after them is still written
    qtest::ScratchDir dir;
    const K2Vector<PMString> written = WriteEan13Eps(
        Folder(dir), ParseBarcodeList(PMString(text, PMString::kDontTranslateDuringCall)), 30, 30,
        10, 0.5, kFalse);
    EXPECT_EQ(written.size(), 1u);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"EAN13_4006381333931.eps"});
    const auto alerts = qtest::InformationAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    std::istringstream lines(alerts[0]);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "No barcode file was written for:");
    size_t refused = 0;
    for (; std::getline(lines, line); ++refused) {
        // Stops before typed[refused] could be read past the end if the alert held more lines than
        // codes were typed.
        ASSERT_LT(refused, typed.size()) << line;
        EXPECT_NE(line.find("is not a digit"), std::string::npos) << typed[refused] << ": " << line;
    }
    EXPECT_EQ(refused, typed.size());
}

TEST_F(EanEpsTest, SizesAndTheFolderAreCheckedBeforeAnythingIsWritten) {
    // NaN makes every ordered comparison false, so a check that only asks whether the width is too
    // small or too large would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double W, h, g, r;
        const char* alert;
    };
    // Each row spoils one value and leaves the rest good, so the alert can be tied to it. In the
    // last row the gap equals the width, which is already refused.
    const Case cases[] = {
        {0, 30, 10, 0.5, "The barcode width must be a number above 0 and up to 1000000"},
        {nan, 30, 10, 0.5, "The barcode width must be a number above 0 and up to 1000000"},
        {1e300, 30, 10, 0.5, "The barcode width must be a number above 0 and up to 1000000"},
        {30, -1, 10, 0.5, "The bar height must be a number above 0 and up to 1000000"},
        {30, inf, 10, 0.5, "The bar height must be a number above 0 and up to 1000000"},
        {30, 30, 10, 0, "The ink ratio must be above 0 and at most 100 percent"},
        {30, 30, 10, 1.5, "The ink ratio must be above 0 and at most 100 percent"},
        {30, 30, -2, 0.5, "The add-on gap must be a number of 0 or more"},
        {30, 30, 30, 0.5, "The add-on gap must be less than the barcode width"},
    };
    for (const Case& c : cases) {
        qtest::ScratchDir dir;
        // Clears the alerts of the case before, as exactly one is expected below.
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
        // The second code has an add-on, without which the two gap cases would not be refused.
        EXPECT_TRUE(WriteEan13Eps(Folder(dir), Codes({"4006381333931", "978020137962405"}), c.W,
                                  c.h, c.g, c.r, kFalse)
                        .empty());
        EXPECT_TRUE(FilesIn(dir.path()).empty()) << c.alert;
        EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{c.alert});
    }
    // The gap only matters when a code has an add-on.
    qtest::ScratchDir dir;
    EXPECT_EQ(WriteEan13Eps(Folder(dir), Codes({"4006381333931"}), 30, 30, 40, 0.5, kFalse).size(),
              1u);

    // Both calls below are checked together, so their alerts must be the only ones on record, in
    // this order.
    InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
    EXPECT_TRUE(
        WriteEan13Eps(PMString(), Codes({"4006381333931"}), 30, 30, 10, 0.5, kFalse).empty());
    EXPECT_TRUE(WriteEan13Eps(PMString((dir / "none").string(), PMString::kDontTranslateDuringCall),
                              Codes({"4006381333931"}), 30, 30, 10, 0.5, kFalse)
                    .empty());
    EXPECT_EQ(
        qtest::InformationAlerts(),
        (std::vector<std::string>{"Choose a folder for the barcode files",
                                  "The folder " + (dir / "none").string() + " does not exist"}));
    // The writer must report the folder, not create it.
    EXPECT_FALSE(fs::exists(dir / "none"));
}

TEST_F(EanEpsTest, AFileThatCannotBeWrittenEndsTheRunNamingWhyAndEveryCodeLeft) {
    qtest::ScratchDir dir;
    // A folder where the second file should go: it cannot be replaced.
    fs::create_directory(dir / "EAN13_9780201379624.eps");
    // Something inside the blocking folder, so that the check at the end can tell whether it was
    // removed or emptied.
    fs::create_directory(dir / "EAN13_9780201379624.eps" / "kept");
    const K2Vector<PMString> written = WriteEan13Eps(
        Folder(dir), Codes({"4006381333931", "9780201379624", "5901234123457", "12345"}), 30, 30,
        10, 0.5, kFalse);
    ASSERT_EQ(written.size(), 1u);
    const std::string path = (dir / "EAN13_9780201379624.eps").string();
    const std::vector<std::string> alerts = qtest::InformationAlerts();
    ASSERT_EQ(alerts.size(), 2u);
    // The codes left are the one that failed and the good ones after it. "12345" is not among
    // them, as it was refused as an entry and goes into the second alert.
    EXPECT_EQ(alerts[0], path + " could not be written: " + path +
                             " is a folder, not a regular file: it was left as it was\n"
                             "These codes were not written:\n9780201379624\n5901234123457");
    EXPECT_EQ(alerts[1].rfind("No barcode file was written for:", 0), 0u) << alerts[1];
    EXPECT_TRUE(fs::is_directory(dir / "EAN13_9780201379624.eps" / "kept"));
    // The run stopped at the failure, so the good code after it has no file.
    EXPECT_FALSE(fs::exists(dir / "EAN13_5901234123457.eps"));
}

TEST_F(EanEpsTest, TheSameCodeTwiceLeavesOneFileAndTheDocumentIsUntouched) {
    qtest::ScratchDir dir;
    const std::string before = Saved();
    const K2Vector<PMString> written = WriteEan13Eps(
        Folder(dir), Codes({"4006381333931", "4006381333931"}), 30, 30, 10, 0.5, kFalse);
    // The file name comes from the code, so the second write replaces the first file while both
    // paths are returned.
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"EAN13_4006381333931.eps"});
    EXPECT_EQ(Saved(), before);
}

} // namespace
