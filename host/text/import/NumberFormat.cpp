#include "host/text/import/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qhost::xlsx {

namespace {

enum class Tok {
    kLiteral,
    kDigit,
    kPoint,
    kComma,
    kPercent,
    kExp,
    kAt,
    kGeneral,
    kYear,
    kMonth,
    kMinute,
    kDay,
    kHour,
    kSecond,
    kSubSecond,
    kAmPm,
    kElapsedHours,
    kElapsedMinutes,
    kElapsedSeconds,
    kWeekday,
};

struct Token {
    Tok kind;
    std::string text; // kLiteral
    int count = 0;    // the length of a date code's run; the AM/PM form
    char ch = 0;      // kDigit: '0', '#' or '?'; kExp: '+' or '-'
};

bool IsDateToken(Tok k) {
    switch (k) {
    case Tok::kYear:
    case Tok::kMonth:
    case Tok::kMinute:
    case Tok::kDay:
    case Tok::kHour:
    case Tok::kSecond:
    case Tok::kSubSecond:
    case Tok::kAmPm:
    case Tok::kElapsedHours:
    case Tok::kElapsedMinutes:
    case Tok::kElapsedSeconds:
    case Tok::kWeekday:
        return true;
    default:
        return false;
    }
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != prefix[i]) return false;
    return true;
}

// The bytes of the UTF-8 character at `i`; a stray byte counts alone.
std::size_t CharLength(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - i);
}

struct Layout {
    std::size_t point = std::string::npos, exp = std::string::npos;
    int whole = 0, fraction = 0, exponent = 0;
    int scale = 0, percent = 0;
    bool grouped = false;
    std::vector<bool> commaShown; // per token: a comma that is neither grouping nor scaling
};

struct Section {
    std::vector<Token> tokens;
    bool date = false;     // shows a date or a time
    bool digits = false;   // has a digit placeholder
    bool text = false;     // has "@"
    bool fraction = false; // digits on both sides of a "/"
    Layout layout;         // of the digits, worked out once
};

// Splits at the semicolons that are not quoted, escaped or in brackets.
std::vector<std::string_view> SplitSections(std::string_view code) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool quoted = false, bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            bracket = true;
        } else if (c == ']') {
            bracket = false;
        } else if (c == ';' && !bracket) {
            out.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(code.substr(start));
    return out;
}

class SectionParser {
public:
    explicit SectionParser(std::string_view s) : s_(s) {}

    Section Parse() {
        while (i_ < s_.size())
            Next();
        ResolveMinutes();
        for (std::size_t k = 0; k < sec_.tokens.size(); ++k) {
            const Token& t = sec_.tokens[k];
            sec_.date |= IsDateToken(t.kind);
            sec_.digits |= t.kind == Tok::kDigit;
            sec_.text |= t.kind == Tok::kAt;
            if (t.kind == Tok::kLiteral && t.text.find('/') != std::string::npos && k > 0 &&
                k + 1 < sec_.tokens.size() && sec_.tokens[k - 1].kind == Tok::kDigit &&
                sec_.tokens[k + 1].kind == Tok::kDigit)
                sec_.fraction = true;
        }
        return std::move(sec_);
    }

private:
    void Literal(std::string_view text) {
        auto& t = sec_.tokens;
        if (!t.empty() && t.back().kind == Tok::kLiteral)
            t.back().text += text;
        else
            t.push_back({Tok::kLiteral, std::string(text)});
    }
    void Push(Tok kind, int count = 0, char ch = 0) {
        sec_.tokens.push_back({kind, {}, count, ch});
    }
    int Run(char lower) {
        int n = 0;
        while (i_ < s_.size() && Lower(s_[i_]) == lower) {
            ++i_;
            ++n;
        }
        return n;
    }
    bool LastDateTokenIsSecond() const {
        for (auto it = sec_.tokens.rbegin(); it != sec_.tokens.rend(); ++it)
            if (IsDateToken(it->kind))
                return it->kind == Tok::kSecond || it->kind == Tok::kElapsedSeconds;
        return false;
    }

    void Bracket(std::string_view inner) {
        if (inner.starts_with('$')) { // [$¥-804]: the currency symbol shows, the locale not
            const std::string_view symbol = inner.substr(1, inner.find('-') - 1);
            if (!symbol.empty()) Literal(symbol);
            return;
        }
        const char first = inner.empty() ? 0 : Lower(inner[0]);
        if ((first == 'h' || first == 'm' || first == 's') &&
            std::all_of(inner.begin(), inner.end(), [first](char c) { return Lower(c) == first; }))
            Push(first == 'h'   ? Tok::kElapsedHours
                 : first == 'm' ? Tok::kElapsedMinutes
                                : Tok::kElapsedSeconds,
                 int(inner.size()));
        // Colours, conditions, locales and numeral systems are not applied.
    }

    void Next() {
        const std::string_view rest = s_.substr(i_);
        const char c = s_[i_];
        if (c == '"') {
            const auto end = std::min(s_.find('"', i_ + 1), s_.size());
            Literal(s_.substr(i_ + 1, end - i_ - 1));
            i_ = std::min(end + 1, s_.size());
            return;
        }
        if (c == '\\' || c == '_' || c == '*') {
            const std::size_t n = CharLength(s_, i_ + 1);
            if (c == '\\') Literal(s_.substr(i_ + 1, n));
            if (c == '_') Literal(" "); // the width of the next character
            i_ += 1 + n;                // "*x" fills the column: nothing to show here
            return;
        }
        if (c == '[') {
            const auto end = std::min(s_.find(']', i_), s_.size());
            Bracket(s_.substr(i_ + 1, end - i_ - 1));
            i_ = std::min(end + 1, s_.size());
            return;
        }
        if (StartsWithNoCase(rest, "general")) {
            i_ += 7;
            return Push(Tok::kGeneral);
        }
        if (StartsWithNoCase(rest, "am/pm")) {
            i_ += 5;
            return Push(Tok::kAmPm, 0);
        }
        if (StartsWithNoCase(rest, "a/p")) {
            i_ += 3;
            return Push(Tok::kAmPm, 1);
        }
        constexpr std::string_view kChineseAmPm = "上午/下午";
        if (rest.starts_with(kChineseAmPm)) {
            i_ += kChineseAmPm.size();
            return Push(Tok::kAmPm, 2);
        }
        switch (Lower(c)) {
        case '0':
        case '#':
        case '?':
            ++i_;
            return Push(Tok::kDigit, 0, c);
        case '.':
            ++i_;
            if (LastDateTokenIsSecond() && i_ < s_.size() && s_[i_] == '0')
                return Push(Tok::kSubSecond, Run('0'));
            return Push(Tok::kPoint);
        case ',':
            ++i_;
            return Push(Tok::kComma);
        case '%':
            ++i_;
            return Push(Tok::kPercent);
        case '@':
            ++i_;
            return Push(Tok::kAt);
        case 'e':
            if (i_ + 1 < s_.size() && (s_[i_ + 1] == '+' || s_[i_ + 1] == '-')) {
                i_ += 2;
                return Push(Tok::kExp, 0, s_[i_ - 1]);
            }
            Run('e');
            return Push(Tok::kYear, 4);
        case 'y':
            return Push(Tok::kYear, Run('y'));
        case 'm':
            return Push(Tok::kMonth, Run('m'));
        case 'd':
            return Push(Tok::kDay, Run('d'));
        case 'h':
            return Push(Tok::kHour, Run('h'));
        case 's':
            return Push(Tok::kSecond, Run('s'));
        case 'a':
            if (StartsWithNoCase(rest, "aaa")) return Push(Tok::kWeekday, Run('a'));
            break;
        default:
            break;
        }
        const std::size_t n = CharLength(s_, i_);
        Literal(s_.substr(i_, n));
        i_ += n;
    }

    // "m" is the minute right after an hour or right before a second, the
    // codes between them read past; the month otherwise.
    void ResolveMinutes() {
        auto& t = sec_.tokens;
        for (std::size_t k = 0; k < t.size(); ++k) {
            if (t[k].kind != Tok::kMonth || t[k].count > 2) continue;
            bool minute = false;
            for (std::size_t j = k; j-- > 0;)
                if (IsDateToken(t[j].kind)) {
                    minute = t[j].kind == Tok::kHour || t[j].kind == Tok::kElapsedHours;
                    break;
                }
            for (std::size_t j = k + 1; j < t.size() && !minute; ++j)
                if (IsDateToken(t[j].kind)) {
                    minute = t[j].kind == Tok::kSecond || t[j].kind == Tok::kElapsedSeconds;
                    break;
                }
            if (minute) t[k].kind = Tok::kMinute;
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
    Section sec_;
};

// The digits of a whole number into placeholders, right-aligned: the first
// placeholder takes the digits left over, "0" pads with zeros, "?" with spaces.
// `digits` is empty for zero so that "#" shows nothing.
class WholeDigits {
public:
    WholeDigits(std::string digits, int placeholders, bool grouped)
        : digits_(std::move(digits)), placeholders_(placeholders), grouped_(grouped) {}

    void Emit(char placeholder, std::string& out) {
        const int position = placeholders_ - 1 - seen_; // from the right
        const int len = int(digits_.size());
        if (seen_ == 0)
            for (int q = len - 1; q > position; --q)
                Digit(digits_[std::size_t(len - 1 - q)], q, out);
        ++seen_;
        if (position < len)
            Digit(digits_[std::size_t(len - 1 - position)], position, out);
        else if (placeholder == '0')
            Digit('0', position, out);
        else if (placeholder == '?')
            out += ' ';
    }

private:
    void Digit(char d, int position, std::string& out) const {
        out += d;
        if (grouped_ && position > 0 && position % 3 == 0) out += ',';
    }
    std::string digits_;
    int placeholders_;
    bool grouped_;
    int seen_ = 0;
};

Layout LayoutOf(const Section& s) {
    Layout l;
    const auto& t = s.tokens;
    l.commaShown.assign(t.size(), false);
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind == Tok::kPoint && l.point == std::string::npos && l.exp == std::string::npos)
            l.point = k;
        if (t[k].kind == Tok::kExp && l.exp == std::string::npos) l.exp = k;
        if (t[k].kind == Tok::kPercent) ++l.percent;
    }
    const std::size_t mantissaEnd = std::min(l.exp, t.size());
    const std::size_t wholeEnd = std::min(l.point, mantissaEnd);
    std::size_t lastDigit = std::string::npos, firstDigit = std::string::npos;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != Tok::kDigit) continue;
        if (k < wholeEnd)
            ++l.whole;
        else if (k < mantissaEnd)
            ++l.fraction;
        else
            ++l.exponent;
        if (k < mantissaEnd) {
            if (firstDigit == std::string::npos) firstDigit = k;
            lastDigit = k;
        }
    }
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != Tok::kComma) continue;
        if (lastDigit != std::string::npos && k > firstDigit && k < lastDigit && k < wholeEnd) {
            l.grouped = true;
        } else if (lastDigit != std::string::npos && k > lastDigit && k < mantissaEnd) {
            // Commas right after the last digit divide by a thousand each.
            bool trailing = true;
            for (std::size_t j = lastDigit + 1; j < k; ++j)
                trailing &= t[j].kind == Tok::kComma;
            if (trailing)
                ++l.scale;
            else
                l.commaShown[k] = true;
        } else {
            l.commaShown[k] = true;
        }
    }
    return l;
}

// The value with that many decimals, halves rounded away from zero as the
// spreadsheet rounds them: on the shortest decimal text of the value, so that
// 2.675 (stored a little below) still shows 2.68.
std::string FixedText(double v, int decimals) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string text = ec == std::errc() ? std::string(buf, end) : std::string("0");
    const auto dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    const bool up = int(fraction.size()) > decimals && fraction[std::size_t(decimals)] >= '5';
    fraction.resize(std::size_t(decimals), '0');
    std::string digits = whole + fraction;
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(0, 1, '1');
        else
            ++digits[i - 1];
    }
    const std::size_t wholeLength = digits.size() - std::size_t(decimals);
    return decimals == 0 ? digits
                         : digits.substr(0, wholeLength) + "." + digits.substr(wholeLength);
}

// The section applied to a value of zero or more.
std::string FormatDigits(const Section& s, double v) {
    const Layout& l = s.layout;
    const double unscaled = v;
    v *= std::pow(100.0, l.percent) / std::pow(1000.0, l.scale);
    // Scaled past what a double holds: the number as it is, in General.
    if (!std::isfinite(v)) return ShortestNumberText(unscaled);
    const int decimals = std::min(l.fraction, 30);
    int exponent = 0;
    if (l.exp != std::string::npos && v != 0) {
        exponent = int(std::floor(std::log10(v)));
        if (l.whole > 1) { // engineering forms: the exponent a multiple of the whole digits
            const int r = ((exponent % l.whole) + l.whole) % l.whole;
            exponent -= r;
        }
        v /= std::pow(10.0, exponent);
        if (!std::isfinite(v)) return ShortestNumberText(unscaled);
        const std::string mantissa = FixedText(v, decimals);
        if (l.whole <= 1 && std::min(mantissa.find('.'), mantissa.size()) >= 2) { // 9.996 → 10.00
            ++exponent;
            v /= 10;
        }
    }
    const std::string fixed = FixedText(v, decimals);
    const auto dot = fixed.find('.');
    std::string whole = fixed.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : fixed.substr(dot + 1);
    if (whole == "0") whole.clear();
    WholeDigits wholeDigits(whole, std::max(l.whole, 1), l.grouped);
    std::string expDigits = std::to_string(std::abs(exponent));
    if (expDigits == "0") expDigits.clear();
    WholeDigits exponentDigits(expDigits, std::max(l.exponent, 1), false);
    const std::size_t lastSignificant = fraction.find_last_not_of('0');
    std::string out;
    int fractionSeen = 0;
    bool wholeShown = false;
    const auto& t = s.tokens;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const Token& tok = t[k];
        switch (tok.kind) {
        case Tok::kDigit:
            if (l.exp != std::string::npos && k > l.exp) {
                exponentDigits.Emit(tok.ch, out);
            } else if (k < std::min(l.point, l.exp)) {
                wholeDigits.Emit(tok.ch, out);
                wholeShown = true;
            } else {
                const auto j = std::size_t(fractionSeen++);
                if (lastSignificant != std::string::npos && j <= lastSignificant)
                    out += fraction[j];
                else if (tok.ch == '0')
                    out += '0';
                else if (tok.ch == '?')
                    out += ' ';
            }
            break;
        case Tok::kPoint:
            if (k == l.point) {
                if (!wholeShown && l.whole == 0) out += whole; // ".00" still shows 12.50
                out += '.';
            } else {
                out += '.';
            }
            break;
        case Tok::kComma:
            if (l.commaShown[k]) out += ',';
            break;
        case Tok::kPercent:
            out += '%';
            break;
        case Tok::kExp:
            out += 'E';
            if (exponent < 0)
                out += '-';
            else if (tok.ch == '+')
                out += '+';
            break;
        case Tok::kAt:
        case Tok::kGeneral:
            out += ShortestNumberText(v);
            break;
        case Tok::kLiteral:
            out += tok.text;
            break;
        default:
            break;
        }
    }
    return out;
}

struct CivilDate {
    int year = 0, month = 0, day = 0, weekday = 0; // weekday 0 = Sunday
};

CivilDate DateOfSerialDay(int64_t day, bool date1904) {
    if (!date1904 && day == 0) return {1900, 1, 0, 6};   // shown as the day before 1 January
    if (!date1904 && day == 60) return {1900, 2, 29, 3}; // the 1900 system's own leap day
    if (!date1904 && day < 60) ++day;
    const int64_t sinceEpoch = day + (date1904 ? 1462 : 0) - 25569; // days since 1970-01-01
    const int64_t z = sinceEpoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (m <= 2));
    const int weekday = int(((sinceEpoch % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    return {y, m, d, weekday};
}

std::string Padded(int64_t v, int width) {
    std::string s = std::to_string(v);
    if (int(s.size()) < width) s.insert(0, std::size_t(width) - s.size(), '0');
    return s;
}

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kChineseDays[] = {"日", "一", "二", "三", "四", "五", "六"};

// The latest serial a date may have: 9999-12-31 at the day's end.
constexpr double kMaxDateSerial = 2958466.0;

std::string FormatDate(const Section& s, double v, bool date1904) {
    int precision = 0;
    bool twelveHours = false, elapsedHours = false, elapsedMinutes = false;
    for (const Token& t : s.tokens) {
        if (t.kind == Tok::kSubSecond) precision = std::max(precision, std::min(t.count, 3));
        twelveHours |= t.kind == Tok::kAmPm;
        elapsedHours |= t.kind == Tok::kElapsedHours;
        elapsedMinutes |= t.kind == Tok::kElapsedMinutes;
    }
    const int64_t unit = precision == 0 ? 1 : precision == 1 ? 10 : precision == 2 ? 100 : 1000;
    // Shown to the precision the format shows, rounded as the spreadsheet rounds.
    const int64_t ticks = std::llround(v * 86400.0 * double(unit));
    const int64_t totalSeconds = ticks / unit;
    const int64_t subSecond = ticks % unit;
    const int64_t day = totalSeconds / 86400;
    const int64_t secondOfDay = totalSeconds % 86400;
    const CivilDate date = DateOfSerialDay(day, date1904);
    const int hour = int(secondOfDay / 3600), minute = int(secondOfDay / 60 % 60),
              second = int(secondOfDay % 60);
    std::string out;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Tok::kYear:
            out += t.count <= 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4);
            break;
        case Tok::kMonth:
            if (t.count <= 2)
                out += Padded(date.month, t.count);
            else if (t.count == 3)
                out += std::string(kMonthNames[date.month - 1]).substr(0, 3);
            else if (t.count == 4)
                out += kMonthNames[date.month - 1];
            else
                out += kMonthNames[date.month - 1][0];
            break;
        case Tok::kDay:
            if (t.count <= 2)
                out += Padded(date.day, t.count);
            else if (t.count == 3)
                out += std::string(kDayNames[date.weekday]).substr(0, 3);
            else
                out += kDayNames[date.weekday];
            break;
        case Tok::kWeekday:
            out += std::string(t.count >= 4 ? "星期" : "") + kChineseDays[date.weekday];
            break;
        case Tok::kHour: {
            int h = hour;
            if (twelveHours) h = h % 12 == 0 ? 12 : h % 12;
            out += Padded(h, std::min(t.count, 2));
            break;
        }
        case Tok::kMinute:
            out += Padded(elapsedMinutes ? totalSeconds / 60 : minute, std::min(t.count, 2));
            break;
        case Tok::kSecond:
            out += Padded(second, std::min(t.count, 2));
            break;
        case Tok::kSubSecond:
            out += '.' + Padded(subSecond, precision).substr(0, std::size_t(t.count));
            break;
        case Tok::kAmPm: {
            const bool pm = hour >= 12;
            out += t.count == 0   ? (pm ? "PM" : "AM")
                   : t.count == 1 ? (pm ? "P" : "A")
                                  : (pm ? "下午" : "上午");
            break;
        }
        case Tok::kElapsedHours:
            out += Padded(totalSeconds / 3600, t.count);
            break;
        case Tok::kElapsedMinutes:
            out += Padded(elapsedHours ? totalSeconds / 60 % 60 : totalSeconds / 60, t.count);
            break;
        case Tok::kElapsedSeconds:
            out += Padded(elapsedHours || elapsedMinutes ? second : totalSeconds, t.count);
            break;
        case Tok::kLiteral:
            out += t.text;
            break;
        case Tok::kDigit:
            out += t.ch == '?' ? ' ' : t.ch;
            break;
        case Tok::kPoint:
            out += '.';
            break;
        case Tok::kComma:
            out += ',';
            break;
        case Tok::kPercent:
            out += '%';
            break;
        case Tok::kGeneral:
        case Tok::kAt:
            out += ShortestNumberText(v);
            break;
        case Tok::kExp:
            break;
        }
    }
    return out;
}

} // namespace

struct NumberFormat::Compiled {
    std::vector<Section> sections;
};

std::string_view BuiltInFormatCode(int32 id) {
    switch (id) {
    case 0:
        return "General";
    case 1:
        return "0";
    case 2:
        return "0.00";
    case 3:
        return "#,##0";
    case 4:
        return "#,##0.00";
    case 5:
        return "\"¥\"#,##0;\"¥\"-#,##0";
    case 6:
        return "\"¥\"#,##0;[Red]\"¥\"-#,##0";
    case 7:
        return "\"¥\"#,##0.00;\"¥\"-#,##0.00";
    case 8:
        return "\"¥\"#,##0.00;[Red]\"¥\"-#,##0.00";
    case 9:
        return "0%";
    case 10:
        return "0.00%";
    case 11:
        return "0.00E+00";
    case 12:
        return "# ?/?";
    case 13:
        return "# ?"
               "?/?"
               "?"; // written apart: "??/" would be a trigraph
    case 14:
        return "yyyy/m/d";
    case 15:
        return "d-mmm-yy";
    case 16:
        return "d-mmm";
    case 17:
        return "mmm-yy";
    case 18:
        return "h:mm AM/PM";
    case 19:
        return "h:mm:ss AM/PM";
    case 20:
        return "h:mm";
    case 21:
        return "h:mm:ss";
    case 22:
        return "yyyy/m/d h:mm";
    case 27:
    case 36:
    case 50:
    case 52:
    case 57:
        return "yyyy\"年\"m\"月\"";
    case 28:
    case 29:
    case 51:
    case 53:
    case 54:
    case 58:
        return "m\"月\"d\"日\"";
    case 30:
        return "m-d-yy";
    case 31:
        return "yyyy\"年\"m\"月\"d\"日\"";
    case 32:
        return "h\"时\"mm\"分\"";
    case 33:
        return "h\"时\"mm\"分\"ss\"秒\"";
    case 34:
    case 55:
        return "上午/下午h\"时\"mm\"分\"";
    case 35:
    case 56:
        return "上午/下午h\"时\"mm\"分\"ss\"秒\"";
    case 37:
        return "#,##0 ;(#,##0)";
    case 38:
        return "#,##0 ;[Red](#,##0)";
    case 39:
        return "#,##0.00;(#,##0.00)";
    case 40:
        return "#,##0.00;[Red](#,##0.00)";
    case 45:
        return "mm:ss";
    case 46:
        return "[h]:mm:ss";
    case 47:
        return "mmss.0";
    case 48:
        return "##0.0E+0";
    case 49:
        return "@";
    default:
        return {};
    }
}

std::string ShortestNumberText(double value) {
    if (value == 0) return "0";
    char buf[64];
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude >= 1e-4 && magnitude < 1e16;
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
}

NumberFormat::NumberFormat(std::string_view code) {
    // A spreadsheet keeps codes of at most 255 characters; a longer one
    // (which only a file built to slow every cell down would hold) shows General.
    constexpr std::size_t kMaxCodeBytes = 255 * 4;
    if (code.empty() || code.size() > kMaxCodeBytes ||
        (code.size() == 7 && StartsWithNoCase(code, "general")))
        return;
    compiled_ = std::make_unique<Compiled>();
    for (std::string_view section : SplitSections(code)) {
        Section parsed = SectionParser(section).Parse();
        parsed.layout = LayoutOf(parsed);
        compiled_->sections.push_back(std::move(parsed));
    }
    general_ = false;
}

NumberFormat::~NumberFormat() = default;
NumberFormat::NumberFormat(NumberFormat&&) noexcept = default;
NumberFormat& NumberFormat::operator=(NumberFormat&&) noexcept = default;

bool NumberFormat::IsDate() const {
    return compiled_ && compiled_->sections[0].date;
}

std::string NumberFormat::Format(double value, bool date1904) const {
    if (general_ || !std::isfinite(value)) return ShortestNumberText(value);
    const auto& sections = compiled_->sections;
    const Section& first = sections[0];
    // "@" alone formats text: a number under it shows in General.
    if (sections.size() == 1 && first.text && !first.digits && !first.date)
        return ShortestNumberText(value);
    const std::size_t numberSections = std::min<std::size_t>(sections.size(), 3);
    std::size_t pick = 0;
    bool minus = false;
    double v = value;
    if (value < 0) {
        v = -value;
        if (numberSections >= 2)
            pick = 1;
        else
            minus = true;
    } else if (value == 0 && numberSections >= 3) {
        pick = 2;
    }
    const Section& s = sections[pick];
    if (s.date) {
        // A negative date or one past the calendar's end has no text as a date.
        if (value < 0 || v >= kMaxDateSerial) return ShortestNumberText(value);
        return FormatDate(s, v, date1904);
    }
    if (s.fraction) return ShortestNumberText(value); // fractions are not written out
    std::string out = minus ? "-" : "";
    out += FormatDigits(s, v);
    return out;
}

std::string NumberFormat::FormatText(std::string_view text) const {
    if (general_) return std::string(text);
    const auto& sections = compiled_->sections;
    const Section* s = sections.size() >= 4                       ? &sections[3]
                       : sections.size() == 1 && sections[0].text ? &sections[0]
                                                                  : nullptr;
    if (!s) return std::string(text);
    std::string out;
    for (const Token& t : s->tokens) {
        if (t.kind == Tok::kLiteral) out += t.text;
        if (t.kind == Tok::kAt) out += text;
    }
    return out;
}

} // namespace qhost::xlsx
