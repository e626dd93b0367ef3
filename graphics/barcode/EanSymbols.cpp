/*
 * Turns typed text into EAN-13 module strings and the measures needed to draw them.
 * ParseBarcodeList cuts the text into entries, CompleteEan13 checks one entry and parts it into
 * main code and add-on, and EncodeEan13 and EncodeEanAddOn turn those into strings of "1" and "0"
 * that BarRuns groups into bars. BarcodeModuleCount and ComputeBarcodeModuleWidths give the widths
 * for the same symbol, so their module counts have to agree with what the encoders produce. No
 * state is kept between calls: results depend on the arguments and the constant tables alone.
 */
#include "graphics/barcode/EanSymbols.h"

#include <array>
#include <cmath>

namespace {

// The 7-module codes of the digits in the L (odd parity) and G (even parity)
// sets; the R set is the L set with bars and spaces swapped.
constexpr std::array<const char*, 10> kLCodes = {"0001101", "0011001", "0010011", "0111101",
                                                 "0100011", "0110001", "0101111", "0111011",
                                                 "0110111", "0001011"};
// Each G code is the R code of the same digit read backwards: 0 is 1110010 in R and 0100111 here.
// A change to one table must keep that relation.
constexpr std::array<const char*, 10> kGCodes = {"0100111", "0110011", "0011011", "0100001",
                                                 "0011101", "0111001", "0000101", "0010001",
                                                 "0001001", "0010111"};
// The L/G choice of digits 2 to 7, set by the first digit.
constexpr std::array<const char*, 10> kFirstDigitParity = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL",
                                                           "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG",
                                                           "LGLGGL", "LGGLGL"};
// The L/G choice of a 2-digit add-on by its value modulo 4, and of a 5-digit
// add-on by its checksum.
constexpr std::array<const char*, 4> kAddOn2Parity = {"LL", "LG", "GL", "GG"};
constexpr std::array<const char*, 10> kAddOn5Parity = {"GGLLL", "GLGLL", "GLLGL", "GLLLG", "LGGLL",
                                                       "LLGGL", "LLLGG", "LGLGL", "LGLLG", "LLGLG"};

constexpr const char* kStartGuard = "101";
constexpr const char* kCentreGuard = "01010";
constexpr const char* kEndGuard = "101";
constexpr const char* kAddOnStart = "1011";
constexpr const char* kAddOnDelimiter = "01";

// True for an empty string as well, so the callers test the length first.
bool AllDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int Digit(char c) {
    return c - '0';
}

// Swaps every module of the L code: digit 0, "0001101", becomes "1110010".
std::string RCode(int digit) {
    std::string code = kLCodes[static_cast<size_t>(digit)];
    for (char& c : code)
        c = c == '1' ? '0' : '1';
    return code;
}

std::string SetCode(char set, int digit) {
    return set == 'L' ? kLCodes[static_cast<size_t>(digit)] : kGCodes[static_cast<size_t>(digit)];
}

// `parity` needs one letter for each digit of the add-on. Two digits give 4 + 7 + 2 + 7 = 20
// modules, five give 4 + 5 * 7 + 4 * 2 = 47; the delimiter stands between digits only, not after
// the last.
std::string EncodeAddOn(const std::string& addOn, const char* parity) {
    std::string modules = kAddOnStart;
    for (size_t i = 0; i < addOn.size(); ++i) {
        if (i > 0) modules += kAddOnDelimiter;
        modules += SetCode(parity[i], Digit(addOn[i]));
    }
    return modules;
}

bool IsLineBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0' || c == U'\f' || c == U'\v';
}

// The hyphens and dashes that group the digits of a printed code (word
// processors turn a typed hyphen into a dash).
bool IsHyphen(char32_t c) {
    // The em dash (U+2014) is not among these, so it stays in the entry and CompleteEan13 refuses
    // the line.
    return c == U'-' || c == U'\u2010' || c == U'\u2011' || c == U'\u2012' || c == U'\u2013' ||
           c == U'\u2212' || c == U'\uFF0D';
}

// ASCII digits only; a full-width digit counts as a foreign character.
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

} // namespace

K2Vector<WideString> ParseBarcodeList(const PMString& text) {
    K2Vector<WideString> list;
    WideString entry;
    bool lineHasText = false;
    auto endLine = [&] {
        // A line holding only hyphens has text but leaves `entry` empty. It is still listed, so
        // that CompleteEan13 can report it as a line without digits.
        if (lineHasText) list.push_back(entry);
        entry.clear();
        lineHasText = false;
    };
    const std::u32string chars = text.ToWideString().ToUTF32();
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (IsLineBreak(c)) {
            endLine();
            if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
            continue;
        }
        if (IsBlank(c)) continue;
        lineHasText = true;
        // Any other character stays, so that the line is refused rather than
        // read as a shorter code that names another product.
        if (!IsHyphen(c)) entry.Append(UTF32TextChar(c));
    }
    // The last line may end without a line break; this call adds it.
    endLine();
    return list;
}

std::string SplitBarcodeCode(const WideString& entry, std::string& addOn) {
    addOn.clear();
    // The length is counted in UTF-8 bytes and the characters are not checked here. It equals the
    // number of digits only for an entry that holds nothing else, which CompleteEan13 makes sure
    // of before it calls.
    const std::string digits = entry.ToUTF8();
    switch (digits.size()) {
    case 13:
        return digits;
    case 15:
    case 18:
        addOn = digits.substr(13);
        return digits.substr(0, 13);
    default:
        return {};
    }
}

char Ean13CheckDigit(const std::string& digits) {
    if (digits.size() < 12 || !AllDigits(digits.substr(0, 12))) return 0;
    int sum = 0;
    for (size_t i = 0; i < 12; ++i)
        sum += Digit(digits[i]) * (i % 2 == 0 ? 1 : 3);
    // The outer modulo turns 10 into 0 when the sum is a multiple of ten. For 400638133393 the
    // weighted sum is 89, so the check digit is 10 - 9 = 1.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string CompleteEan13(const WideString& entry, std::string& main, std::string& addOn) {
    // Both outputs are emptied first, so a refused entry leaves nothing from an earlier call in
    // them.
    main.clear();
    addOn.clear();
    const std::string digits = entry.ToUTF8();
    if (digits.empty()) return "a line without digits";
    for (const char32_t c : entry.ToUTF32())
        if (!IsDigit(c))
            return "\"" + digits + "\": \"" + WideString(std::u32string(1, c)).ToUTF8() +
                   "\" is not a digit (a code holds only digits, spaces and hyphens)";
    // Twelve digits have to be handled before SplitBarcodeCode, which gives an empty code for that
    // length. An add-on therefore needs the check digit typed: 12 + 2 digits are refused as 14.
    if (digits.size() == 12) {
        main = digits + Ean13CheckDigit(digits);
        return {};
    }
    std::string code = SplitBarcodeCode(entry, addOn);
    if (code.empty())
        return "\"" + digits + "\": " + std::to_string(digits.size()) +
               " digits (an EAN-13 code has 12 or 13, with an add-on 15 or 18)";
    if (const char check = Ean13CheckDigit(code); check != code[12]) {
        addOn.clear();
        return "\"" + digits + "\": the check digit is " + std::string(1, code[12]) +
               ", it should be " + std::string(1, check);
    }
    main = code;
    return {};
}

std::string EncodeEan13(const std::string& code) {
    if (code.size() != 13 || !AllDigits(code)) return {};
    // The first digit has no modules of its own; it shows only in the L/G pattern of the next six.
    const char* parity = kFirstDigitParity[static_cast<size_t>(Digit(code[0]))];
    std::string modules = kStartGuard;
    for (size_t i = 1; i <= 6; ++i)
        modules += SetCode(parity[i - 1], Digit(code[i]));
    modules += kCentreGuard;
    for (size_t i = 7; i <= 12; ++i)
        modules += RCode(Digit(code[i]));
    modules += kEndGuard;
    return modules;
}

std::string EncodeEanAddOn2(const std::string& addOn) {
    if (addOn.size() != 2 || !AllDigits(addOn)) return {};
    const int value = Digit(addOn[0]) * 10 + Digit(addOn[1]);
    return EncodeAddOn(addOn, kAddOn2Parity[static_cast<size_t>(value % 4)]);
}

std::string EncodeEanAddOn5(const std::string& addOn) {
    if (addOn.size() != 5 || !AllDigits(addOn)) return {};
    const int odd = Digit(addOn[0]) + Digit(addOn[2]) + Digit(addOn[4]);
    const int even = Digit(addOn[1]) + Digit(addOn[3]);
    // For 52495 the sums are 5 + 4 + 5 = 14 and 2 + 9 = 11, so 3 * 14 + 9 * 11 = 141 gives
    // checksum 1 and the pattern GLGLL.
    const int checksum = (3 * odd + 9 * even) % 10;
    return EncodeAddOn(addOn, kAddOn5Parity[static_cast<size_t>(checksum)]);
}

std::string EncodeEanAddOn(const std::string& addOn) {
    if (addOn.size() == 2) return EncodeEanAddOn2(addOn);
    if (addOn.size() == 5) return EncodeEanAddOn5(addOn);
    return {};
}

// The main symbol has 3 + 42 + 5 + 42 + 3 = 95 modules, and the add-ons bring 20 or 47 more. Other
// lengths count as no add-on, just as EncodeEanAddOn gives them no modules.
int32 BarcodeModuleCount(const std::string& addOn) {
    if (addOn.size() == 2) return 115;
    if (addOn.size() == 5) return 142;
    return 95;
}

double ComputeBarcodeModuleWidths(double W, double g, double r, int32 n, double& s) {
    // Without a gap, n steps of w + s less the space after the last module come to exactly W. With
    // W = 95, n = 95 and r = 0.5, both w and s are about 0.5026. W and n must not be zero.
    if (std::fabs(g) < 1e-8) {
        const double u = W / n;
        const double b = u * (1 - r);
        s = W * b / (W - b);
        return W * u * r / (W - b);
    }
    const double Wg = W - g;
    const double u = Wg / n;
    const double b = u * (1 - r);
    const double d = Wg - 2 * b;
    s = Wg * b / d;
    return Wg * r * u / d;
}

bool IsEan13GuardModule(size_t i) {
    // The bounds follow from the layout: start guard 0 to 2, six digits of 7 modules, centre guard
    // from 3 + 42 = 45, six more digits, end guard from 50 + 42 = 92.
    return i <= 2 || (i >= 45 && i <= 49) || (i >= 92 && i <= 94);
}

K2Vector<BarRun> BarRuns(const std::string& modules, bool guards) {
    K2Vector<BarRun> runs;
    for (size_t i = 0; i < modules.size(); ++i) {
        if (modules[i] != '1') continue;
        const bool guard = guards && IsEan13GuardModule(i);
        // A bar joins the last run only when it directly follows it and is of the same kind.
        // "1011" gives two runs: module 0 with length 1 and module 2 with length 2.
        if (!runs.empty() && runs.back().first + runs.back().length == i &&
            runs.back().guard == guard) {
            ++runs.back().length;
            continue;
        }
        runs.push_back({i, 1, guard});
    }
    return runs;
}
