/*
 * Turns an XML part that arrives in pieces into start, end and text calls on handler_. Feed
 * appends to buffer_, Scan walks it one token at a time through ScanMarkup or ScanText, and what
 * remains of an unfinished token waits for more bytes. Finish must follow the last piece: it scans
 * the rest and checks that one root element was opened and closed. The names and texts handed on
 * are views into buffer_ or the decoding strings, so they hold only during the call. The first
 * error, or a handler that stops, ends the reading for good.
 */
#include "host/text/import/XmlScanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace qhost::xlsx {

namespace xmlscan {

// Byte classes, looked up once a byte: the scanner asks for every byte of a part.
enum : unsigned char { kSpaceByte = 1, kNameStartByte = 2, kNameByte = 4 };

// Built at compile time, so a lookup costs one load. Every byte from 0x80 up counts as a name
// byte, which lets names outside ASCII through without decoding them.
constexpr std::array<unsigned char, 256> kByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool start =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        const bool name = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        classes[std::size_t(c)] =
            (space ? kSpaceByte : 0) | (start ? kNameStartByte : 0) | (name ? kNameByte : 0);
    }
    return classes;
}();

// The cast matters where char is signed: a byte such as 0xE4 would otherwise index before the
// table.
inline bool IsSpace(char c) {
    return kByteClasses[static_cast<unsigned char>(c)] & kSpaceByte;
}

inline bool IsNameStart(unsigned char c) {
    return kByteClasses[c] & kNameStartByte;
}

inline bool IsNameChar(unsigned char c) {
    return kByteClasses[c] & kNameByte;
}

// Cuts at the last colon: "x:row" gives "row", and a name without a colon comes back whole. The
// result is a view into the argument.
std::string_view LocalPart(std::string_view qualified) {
    const auto colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

bool IsXmlCodePoint(uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The length of the UTF-8 sequence at `s` when it encodes a character XML
// allows; 0 otherwise. `n` bytes are left from `s`.
std::size_t CharacterLength(const unsigned char* s, std::size_t n) {
    const unsigned c = s[0];
    // Reads s[0] unasked, so callers pass at least one byte. Of the control characters only tab,
    // line feed and carriage return pass.
    if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    std::size_t len = 0;
    uint32_t cp = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and up only values past 0x10FFFF, so
    // neither is taken as a lead byte.
    if (c >= 0xC2 && c < 0xE0) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c < 0xF0) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c < 0xF5) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (n < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E4 B8 AD starts as 0x4, becomes 0x138 and ends as
        // 0x4E2D.
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // The smallest value that needs this length. E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong; ED A0 80 decodes to 0xD800, a surrogate, and falls to IsXmlCodePoint.
    const uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    return cp >= least && IsXmlCodePoint(cp) ? len : 0;
}

// Expects a code point already checked by ReferenceCodePoint. 0xE9, for example, becomes C3 A9:
// 0xC0 with the top bits 3, then 0x80 with the low six bits 0x29.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The character an entity or character reference stands for ("amp", "#38", "#x26").
bool ReferenceCodePoint(std::string_view name, uint32_t& cp) {
    if (name == "lt")
        cp = '<';
    else if (name == "gt")
        cp = '>';
    else if (name == "amp")
        cp = '&';
    else if (name == "quot")
        cp = '"';
    else if (name == "apos")
        cp = '\'';
    else if (name.size() >= 2 && name[0] == '#') {
        // "#x26" is read as hexadecimal: 2, then 2 * 16 + 6 = 38, the ampersand. "#38" gives the
        // same in decimal.
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) return false;
        cp = 0;
        for (const char d : digits) {
            uint32_t v = 0;
            if (d >= '0' && d <= '9')
                v = uint32_t(d - '0');
            else if (hex && d >= 'a' && d <= 'f')
                v = uint32_t(d - 'a' + 10);
            else if (hex && d >= 'A' && d <= 'F')
                v = uint32_t(d - 'A' + 10);
            else
                return false;
            cp = cp * (hex ? 16 : 10) + v;
            // Checked after each digit, so cp is at most 0x10FFFF before the next multiplication
            // and 32 bits cannot overflow.
            if (cp > 0x10FFFF) return false;
        }
        return IsXmlCodePoint(cp);
    } else {
        return false;
    }
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // Only ASCII letters are folded.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

// Line feeds are rare in a part (often one, after the declaration): looked
// for, not counted byte by byte.
std::size_t CountLineFeeds(std::string_view s) {
    std::size_t count = 0;
    while (!s.empty()) {
        const auto* found = static_cast<const char*>(std::memchr(s.data(), '\n', s.size()));
        if (!found) break;
        ++count;
        s.remove_prefix(std::size_t(found - s.data()) + 1);
    }
    return count;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCharacterDataStart = "<![CDATA[";

} // namespace xmlscan

using namespace xmlscan;

bool XmlScanner::NeedsOtherEncoding(std::string_view first) {
    if (first.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(first[0]);
        const auto b1 = static_cast<unsigned char>(first[1]);
        // The first two tests match the UTF-16 byte order marks. A zero among the first two bytes
        // shows a wider encoding without a mark, since '<' is then stored with zero bytes beside
        // it.
        if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE) || b0 == 0 || b1 == 0)
            return true;
    }
    if (first.starts_with(kByteOrderMark)) first.remove_prefix(kByteOrderMark.size());
    if (!first.starts_with("<?xml")) return false;
    const std::string_view declaration = first.substr(0, first.find("?>"));
    auto at = declaration.find("encoding");
    // Without a declared encoding XML means UTF-8, so the scanner can read the part. A declaration
    // that cannot be made out is treated the same way here.
    if (at == std::string_view::npos) return false;
    at += 8;
    while (at < declaration.size() && (IsSpace(declaration[at]) || declaration[at] == '='))
        ++at;
    if (at >= declaration.size()) return false;
    const char quote = declaration[at];
    const auto end = declaration.find(quote, at + 1);
    if ((quote != '"' && quote != '\'') || end == std::string_view::npos) return false;
    const std::string_view name = declaration.substr(at + 1, end - at - 1);
    // US-ASCII is a subset of UTF-8 and needs no conversion. The comparison ignores case, so
    // "utf-8" stays with the scanner too.
    return !EqualsIgnoringCase(name, "UTF-8") && !EqualsIgnoringCase(name, "US-ASCII");
}

bool XmlScanner::Feed(std::string_view bytes) {
    if (Failed() || handler_.Stopped()) return false;
    buffer_.append(bytes);
    // A token cut off by the end of the buffer is scanned again from its start, so the next try
    // waits until the buffer has doubled: a rest of 100 bytes is tried again at 200. Without this,
    // a long text fed in small pieces would cost quadratic time. Finish scans whatever is still
    // waiting.
    if (buffer_.size() < retryAt_) return true;
    return Scan(false);
}

bool XmlScanner::Finish() {
    if (Failed() || handler_.Stopped()) return false;
    // False without an error text when the handler stopped the reading, so a caller has to tell
    // that case from a failure.
    if (!Scan(true)) return false;
    // At the end ScanText takes everything up to the last byte, so only unfinished markup can be
    // left in the buffer.
    if (!buffer_.empty()) return Fail("the part ends inside a tag", 0);
    if (!sawRoot_) return Fail("no element", 0);
    if (!openLengths_.empty()) return Fail("the part ends before its elements close", 0);
    return true;
}

std::string XmlScanner::Error() const {
    return "line " + std::to_string(errorLine_) + ": " + error_;
}

bool XmlScanner::Fail(std::string why, std::size_t at) {
    // Keeps the first error. The position is an offset into the present buffer_, so this has to
    // run before Consume moves the bytes.
    if (error_.empty()) {
        error_ = std::move(why);
        errorLine_ =
            lineAtBufferStart_ +
            CountLineFeeds(std::string_view(buffer_).substr(0, std::min(at, buffer_.size())));
    }
    return false;
}

XmlScanner::Step XmlScanner::Refuse(std::string why, std::size_t at) {
    Fail(std::move(why), at);
    return Step::kFailed;
}

// Counts the line feeds before they are erased; error lines are worked out from this running
// count.
void XmlScanner::Consume(std::size_t upTo) {
    lineAtBufferStart_ += CountLineFeeds(std::string_view(buffer_).substr(0, upTo));
    buffer_.erase(0, upTo);
}

bool XmlScanner::Scan(bool atEnd) {
    std::size_t at = 0;
    if (!started_) {
        // Fewer than three bytes cannot yet be told from the start of a byte order mark. Once
        // started_ is set, the mark is no longer looked for.
        if (buffer_.size() < kByteOrderMark.size() && !atEnd) return true;
        if (std::string_view(buffer_).starts_with(kByteOrderMark)) at = kByteOrderMark.size();
        started_ = true;
    }
    while (at < buffer_.size()) {
        const Step step = buffer_[at] == '<' ? ScanMarkup(at) : ScanText(at, atEnd);
        if (step == Step::kFailed || handler_.Stopped()) return false;
        // A step that needs more leaves `at` on the token's first byte, so the whole token stays
        // in the buffer.
        if (step == Step::kMore) break;
    }
    // Erased once for all the tokens scanned, since erasing after each one would move the rest of
    // the buffer every time.
    Consume(at);
    retryAt_ = buffer_.size() * 2;
    return true;
}

bool XmlScanner::Characters(std::string_view raw, Kind kind, std::string& out,
                            std::string_view& view) {
    // Text that needs no decoding (Chinese text among it) is handed on in place.
    bool plain = true;
    // This first pass only looks for a reason to decode. A carriage return, a reference, or a tab
    // or line feed in an attribute value sends the whole text to Decode; so does a forbidden
    // control character, which Decode then refuses.
    const auto* s = reinterpret_cast<const unsigned char*>(raw.data());
    const std::size_t n = raw.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c >= 0x20 && c < 0x80 && c != '&') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const std::size_t len = CharacterLength(s + i, n - i);
            if (len == 0) return false;
            i += len;
            continue;
        }
        if ((c == '\n' || c == '\t') && kind != Kind::kAttribute) {
            ++i;
            continue;
        }
        // Character data holds no references, so an ampersand there stands for itself.
        if (c == '&' && kind == Kind::kCharacterData) {
            ++i;
            continue;
        }
        plain = false;
        break;
    }
    if (plain) {
        // The view points into raw here and into `out` below, so it lasts only as long as
        // whichever it points to.
        view = raw;
        return true;
    }
    if (!Decode(raw, kind, out)) return false;
    view = out;
    return true;
}

bool XmlScanner::Decode(std::string_view raw, Kind kind, std::string& out) {
    out.clear();
    // Decoding never lengthens the text: a reference takes at least four bytes and yields at most
    // four. One reservation is enough.
    out.reserve(raw.size());
    const auto* s = reinterpret_cast<const unsigned char*>(raw.data());
    const std::size_t n = raw.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c == '&' && kind != Kind::kCharacterData) {
            const auto semi = raw.find(';', i + 1);
            uint32_t cp = 0;
            // The distance of 12 leaves room for "#x" and the eight digits ReferenceCodePoint
            // accepts. An entity name it does not know fails the text.
            if (semi == std::string_view::npos || semi - i > 12 ||
                !ReferenceCodePoint(raw.substr(i + 1, semi - i - 1), cp))
                return false;
            // The character goes straight to the output and is not looked at again: "&amp;lt;"
            // gives "&lt;", not "<". For the same reason "&#10;" in an attribute value stays a
            // line feed, while a literal one becomes a space.
            AppendUtf8(out, cp);
            i = semi + 1;
        } else if (c == '\r') {
            // Line ends read as one line feed; in a value, as a space.
            if (i + 1 < n && s[i + 1] == '\n') ++i;
            out += kind == Kind::kAttribute ? ' ' : '\n';
            ++i;
        } else if (kind == Kind::kAttribute && (c == '\t' || c == '\n')) {
            out += ' ';
            ++i;
        } else {
            const std::size_t len = CharacterLength(s + i, n - i);
            if (len == 0) return false;
            out.append(raw.data() + i, len);
            i += len;
        }
    }
    return true;
}

XmlScanner::Step XmlScanner::ScanText(std::size_t& at, bool atEnd) {
    std::size_t end = buffer_.find('<', at);
    if (end == std::string::npos) {
        // Text waits for the next '<', because a piece may end inside a reference, a UTF-8
        // sequence or a CR LF pair.
        if (!atEnd) return Step::kMore;
        end = buffer_.size();
    }
    const std::string_view raw(buffer_.data() + at, end - at);
    if (openLengths_.empty()) {
        if (!std::all_of(raw.begin(), raw.end(), IsSpace))
            return Refuse("text outside the root element", at);
    } else {
        std::string_view text;
        if (!Characters(raw, Kind::kText, decodedText_, text))
            return Refuse("a character or reference XML does not allow", at);
        // An element's text can come in several calls: "a<!--x-->b" gives "a" and then "b".
        handler_.Text(text);
    }
    at = end;
    return Step::kDone;
}

// Moves `at` only when the terminator is found. `from` lies behind the opening characters so that
// they cannot serve as part of the end: "<!-->" does not close itself.
XmlScanner::Step XmlScanner::SkipPast(std::size_t& at, std::string_view terminator,
                                      std::size_t from) {
    const auto end = buffer_.find(terminator, from);
    if (end == std::string::npos) return Step::kMore;
    at = end + terminator.size();
    return Step::kDone;
}

XmlScanner::Step XmlScanner::ScanCharacterData(std::size_t& at) {
    const std::size_t from = at + kCharacterDataStart.size();
    const auto end = buffer_.find("]]>", from);
    if (end == std::string::npos) return Step::kMore;
    if (openLengths_.empty()) return Refuse("character data outside the root element", at);
    std::string_view text;
    if (!Characters(std::string_view(buffer_).substr(from, end - from), Kind::kCharacterData,
                    decodedText_, text))
        return Refuse("a character XML does not allow", at);
    handler_.Text(text);
    at = end + 3;
    return Step::kDone;
}

XmlScanner::Step XmlScanner::ScanMarkup(std::size_t& at) {
    const std::string_view rest = std::string_view(buffer_).substr(at);
    // Also guarantees ScanStartTag the byte after '<', which it reads without a check of its own.
    if (rest.size() < 2) return Step::kMore;
    if (rest[1] == '/') return ScanEndTag(at);
    if (rest[1] == '?') return SkipPast(at, "?>", at + 2);
    if (rest[1] != '!') return ScanStartTag(at);
    if (rest.size() < kCharacterDataStart.size()) return Step::kMore;
    if (rest.starts_with("<!--")) return SkipPast(at, "-->", at + 4);
    if (rest.starts_with(kCharacterDataStart)) return ScanCharacterData(at);
    // With document types refused, no part can define entities, and the five names in
    // ReferenceCodePoint are all that can occur.
    return Refuse(rest.starts_with("<!DOCTYPE") ? "a document type in a workbook part"
                                                : "a declaration XML does not allow here",
                  at);
}

XmlScanner::Step XmlScanner::ScanStartTag(std::size_t& at) {
    const char* b = buffer_.data();
    const std::size_t n = buffer_.size();
    std::size_t i = at + 1;
    auto name = [&](std::size_t& k) {
        while (k < n && IsNameChar(static_cast<unsigned char>(b[k])))
            ++k;
    };
    if (!IsNameStart(static_cast<unsigned char>(b[i]))) return Refuse("a bad element name", at);
    name(i);
    const std::string_view qualified(b + at + 1, i - at - 1);
    attributes_.clear();
    bool selfClosing = false;
    for (;;) {
        // Remembers where the spaces began: if none were skipped, an attribute may not follow, so
        // r="A1"s="1" is refused. '>' and "/>" need no space before them.
        const std::size_t before = i;
        while (i < n && IsSpace(b[i]))
            ++i;
        // Running out of bytes anywhere in the tag gives up the attempt. The handler has heard
        // nothing yet, so starting over repeats no call.
        if (i >= n) return Step::kMore;
        if (b[i] == '>') {
            ++i;
            break;
        }
        if (b[i] == '/') {
            if (i + 1 >= n) return Step::kMore;
            if (b[i + 1] != '>') return Refuse("a bad tag", i);
            i += 2;
            selfClosing = true;
            break;
        }
        if (i == before || !IsNameStart(static_cast<unsigned char>(b[i])))
            return Refuse("a bad attribute", i);
        const std::size_t nameStart = i;
        name(i);
        const std::string_view attribute(b + nameStart, i - nameStart);
        while (i < n && IsSpace(b[i]))
            ++i;
        if (i >= n) return Step::kMore;
        if (b[i] != '=') return Refuse("an attribute without a value", i);
        ++i;
        while (i < n && IsSpace(b[i]))
            ++i;
        if (i >= n) return Step::kMore;
        const char quote = b[i];
        if (quote != '"' && quote != '\'') return Refuse("an unquoted value", i);
        const auto close = buffer_.find(quote, i + 1);
        if (close == std::string::npos) return Step::kMore;
        const std::string_view value(b + i + 1, close - i - 1);
        if (value.find('<') != std::string_view::npos)
            return Refuse("a '<' in an attribute value", i);
        attributes_.push_back({attribute, value});
        i = close + 1;
    }
    // The values are decoded once the whole tag is there, into strings that
    // no longer move.
    if (decodedValues_.size() < attributes_.size()) decodedValues_.resize(attributes_.size());
    // Each attribute has its own string, because the handler sees all the values at once. The
    // strings are kept from tag to tag, so their memory is reused.
    for (std::size_t k = 0; k < attributes_.size(); ++k) {
        XmlAttribute& a = attributes_[k];
        // a.value is both input and result; this works because raw is a copy of the view.
        if (!Characters(a.value, Kind::kAttribute, decodedValues_[k], a.value))
            return Refuse("a character or reference XML does not allow", at);
        a.name = LocalPart(a.name);
    }
    // No open element means this tag is a root, and only the first may be one.
    if (openLengths_.empty()) {
        if (sawRoot_) return Refuse("a second root element", at);
        sawRoot_ = true;
    }
    const std::string_view local = LocalPart(qualified);
    handler_.StartElement(local, attributes_);
    if (selfClosing) {
        // A self-closing tag reports both calls and never enters the open names. The handler may
        // have stopped in StartElement, and then it must not get the end.
        if (!handler_.Stopped()) handler_.EndElement(local);
    } else {
        // The open names stand end to end, with their lengths beside them: sheetData, row and c
        // make "sheetDatarowc" with 9, 3 and 1. Both must change together.
        openNames_.append(qualified);
        openLengths_.push_back(qualified.size());
    }
    at = i;
    return Step::kDone;
}

XmlScanner::Step XmlScanner::ScanEndTag(std::size_t& at) {
    const char* b = buffer_.data();
    const std::size_t n = buffer_.size();
    std::size_t i = at + 2;
    if (i >= n) return Step::kMore;
    if (!IsNameStart(static_cast<unsigned char>(b[i]))) return Refuse("a bad end tag", at);
    while (i < n && IsNameChar(static_cast<unsigned char>(b[i])))
        ++i;
    const std::string_view qualified(b + at + 2, i - at - 2);
    while (i < n && IsSpace(b[i]))
        ++i;
    if (i >= n) return Step::kMore;
    if (b[i] != '>') return Refuse("a bad end tag", i);
    // Compares the tail of openNames_ with the qualified name, so the prefix must match as well.
    // With "sheetDatarowc" and a last length of 1, only "c" can close.
    if (openLengths_.empty() ||
        std::string_view(openNames_).substr(openNames_.size() - openLengths_.back()) != qualified)
        return Refuse("an end tag that closes no open element", at);
    openNames_.resize(openNames_.size() - openLengths_.back());
    openLengths_.pop_back();
    // The name still points into buffer_, so shortening openNames_ beforehand does not disturb it.
    handler_.EndElement(LocalPart(qualified));
    at = i + 1;
    return Step::kDone;
}

} // namespace qhost::xlsx
