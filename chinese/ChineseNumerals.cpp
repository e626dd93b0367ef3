#include "chinese/ChineseNumerals.h"

#include "chinese/Utf32ToWideString.h"

#include <array>
#include <cstddef>

namespace {

struct NumeralStyle {
    char32_t zero;
    std::array<char32_t, 10> digits;    // digits[0] is unused: zeros are written as `zero`
    std::array<char32_t, 4> placeUnits; // within a group of four: ones (none), 十, 百, 千
    std::array<char32_t, 3> groupUnits; // ones group (none), 万, 亿
    char32_t minus;
    bool dropLeadingOneOfTen; // 十五 rather than 一十五
};

constexpr NumeralStyle kStyle1{
    U'零',
    {0, U'一', U'二', U'三', U'四', U'五', U'六', U'七', U'八', U'九'},
    {0, U'十', U'百', U'千'},
    {0, U'万', U'亿'},
    U'负',
    true,
};

constexpr NumeralStyle kStyle2{
    U'〇',
    {0, U'壹', U'貳', U'叁', U'肆', U'伍', U'陸', U'柒', U'捌', U'玖'},
    {0, U'拾', U'佰', U'仟'},
    {0, U'萬', U'億'},
    U'负',
    false,
};

// Every int32 magnitude (at most 2,147,483,648) has ten digits or fewer,
// which the three groups of four places cover.
constexpr std::size_t kMaxDigits = 12;

// Zeros that end a group are not read (四千七百万三千…): a zero is read when
// a nonzero digit follows it inside its group of four, or when the whole
// group is zero (一亿零一千).
template <std::size_t N> bool IsZeroRead(const std::array<uint32, N>& digits, std::size_t place) {
    const std::size_t groupStart = place - place % 4;
    const std::size_t groupEnd = groupStart + 4; // digits beyond the number are zero
    bool lowerDigitInGroup = false;
    for (std::size_t p = groupStart; p < place; ++p)
        lowerDigitInGroup = lowerDigitInGroup || digits[p] != 0;
    bool groupIsZero = true;
    for (std::size_t p = groupStart; p < groupEnd && p < N; ++p)
        groupIsZero = groupIsZero && digits[p] == 0;
    return lowerDigitInGroup || groupIsZero;
}

std::u32string Convert(int32 number, const NumeralStyle& style) {
    if (number == 0) return std::u32string(1, style.zero);

    // 64 bits, so that the magnitude of the most negative number is representable.
    uint64 magnitude =
        number < 0 ? static_cast<uint64>(-static_cast<int64>(number)) : static_cast<uint64>(number);
    std::array<uint32, kMaxDigits> digits{};
    std::size_t count = 0;
    for (; magnitude != 0 && count < kMaxDigits; magnitude /= 10)
        digits[count++] = magnitude % 10;

    std::u32string text;
    if (number < 0) text += style.minus;
    // Read from the highest place down. A run of zeros becomes one zero
    // character, written only when a nonzero digit follows it and the run holds
    // a zero that is read; a group's unit (万, 亿) follows the group whenever
    // any of its four digits is nonzero.
    bool pendingZero = false;
    bool groupHasDigit = false;
    bool wroteDigit = false;
    for (std::size_t place = count; place-- > 0;) {
        const uint32 d = digits[place];
        if (d == 0) {
            if (wroteDigit && IsZeroRead(digits, place)) pendingZero = true;
        } else {
            if (pendingZero) text += style.zero;
            pendingZero = false;
            text += style.digits[d];
            if (const char32_t unit = style.placeUnits[place % 4]) text += unit;
            groupHasDigit = wroteDigit = true;
        }
        if (place % 4 == 0) {
            if (groupHasDigit && place / 4 < style.groupUnits.size()) {
                if (const char32_t unit = style.groupUnits[place / 4]) text += unit;
            }
            groupHasDigit = false;
        }
    }

    // 一十 at the very start is spoken and written as 十.
    const std::size_t start = number < 0 ? 1 : 0;
    if (style.dropLeadingOneOfTen && text.size() >= start + 2 && text[start] == style.digits[1] &&
        text[start + 1] == style.placeUnits[1])
        text.erase(start, 1);
    return text;
}

} // namespace

std::u32string ChineseNumeralString(int32 number) {
    return Convert(number, kStyle1);
}

std::u32string ChineseCapitalNumeralString(int32 number) {
    return Convert(number, kStyle2);
}

void FormatChineseNumeral(int32 number, WideString& out) {
    out = Utf32ToWideString(ChineseNumeralString(number));
}

void FormatChineseCapitalNumeral(int32 number, WideString& out) {
    out = Utf32ToWideString(ChineseCapitalNumeralString(number));
}
