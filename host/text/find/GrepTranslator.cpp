/*
 * Turns find texts into regex patterns and change texts into lists of literal pieces and group
 * references. Each of the three entry points decodes its input to code points, checks the length
 * and walks it once from left to right, so positions and limits count code points rather than
 * UTF-16 units. Refusals are returned in the result's `error` instead of being thrown. Find texts
 * pass their literal characters through the caller's fold, so that pattern and folded story text
 * can meet; change texts are not folded. The two sides share only the table of ~ characters.
 */
#include "host/text/find/GrepTranslator.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace qhost::find {

namespace {

// Bodies of a character class without the brackets, so that the same text serves alone and inside
// a class the user opened: ~H gives [\x{3041}-\x{309F}], and [~Ha] gives [\x{3041}-\x{309F}a]. The
// \x{...} parts are read by the regex engine, not by the C++ compiler.
constexpr std::wstring_view kIdeographRanges =
    L"\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{20000}-\\x{2FA1F}\\x{30000}-"
    L"\\x{3134F}";
constexpr std::wstring_view kHiraganaRanges = L"\\x{3041}-\\x{309F}";
constexpr std::wstring_view kKatakanaRanges = L"\\x{30A0}-\\x{30FF}\\x{31F0}-\\x{31FF}";

// The character a ~ escape stands for, when it stands for one.
std::optional<char32_t> TildeCharacter(char32_t c) {
    switch (c) {
    case U'~':
        return U'~';
    case U'e':
        return 0x2026;
    case U'_':
        return 0x2014;
    case U'=':
        return 0x2013;
    case U'm':
        return 0x2003;
    case U'>':
        return 0x2002;
    case U'S':
        return 0x00A0;
    default:
        return std::nullopt;
    }
}

// The view points at constants with static lifetime, so callers may keep it. An empty result sends
// TranslateGrep on to TildeCharacter.
std::optional<std::wstring_view> TildeClass(char32_t c) {
    switch (c) {
    case U'K':
        return kIdeographRanges;
    case U'H':
        return kHiraganaRanges;
    case U'k':
        return kKatakanaRanges;
    default:
        return std::nullopt;
    }
}

// Hex form keeps a character literal whatever it means to the regex syntax. The buffer holds even
// eight hex digits: 12 characters and the terminator.
void AppendEscaped(std::wstring& out, char32_t c) {
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"\\x{%X}", static_cast<unsigned>(c));
    out += buffer;
}

// A literal character of the pattern: folded, and escaped when folding changed
// it (a full-width parenthesis stays a literal once it reads as '(').
void AppendLiteral(std::wstring& out, char32_t c, const CharFold& fold) {
    const char32_t folded = fold ? fold(c) : c;
    if (folded != c)
        AppendEscaped(out, folded);
    else
        out += static_cast<wchar_t>(c);
}

// `at` is a zero-based index; the message counts from 1.
std::string Describe(const char* what, int32 at) {
    return std::string(what) + " at character " + std::to_string(at + 1);
}

} // namespace

// One pass with a single piece of state, `inClass`, because escapes, brackets and dots read
// differently inside a class. Branches that consume more than one character leave `i` on the last
// one taken, and the loop's ++i steps past it. `out` aliases `t.pattern`, so every error after
// this point must clear the half-built pattern to keep it empty on failure.
GrepTranslation TranslateGrep(const WideString& find, const CharFold& fold) {
    const std::u32string p = find.ToUTF32();
    GrepTranslation t;
    if (p.empty()) {
        t.error = "the find text is empty";
        return t;
    }
    if (static_cast<int32>(p.size()) > kMaxPatternChars) {
        t.error =
            "the find text is longer than " + std::to_string(kMaxPatternChars) + " characters";
        return t;
    }
    std::wstring& out = t.pattern;
    bool inClass = false;
    const auto n = static_cast<int32>(p.size());
    for (int32 i = 0; i < n; ++i) {
        const char32_t c = p[static_cast<size_t>(i)];
        if (c == U'\\') {
            if (i + 1 >= n) {
                t.error = Describe("a backslash ends the pattern", i);
                t.pattern.clear();
                return t;
            }
            const char32_t e = p[static_cast<size_t>(++i)];
            if (e == U'Q' && !inClass) {
                // Quoted text stays literal up to \E (or the pattern's end).
                const auto close = p.find(U"\\E", static_cast<size_t>(i + 1));
                const auto stop = close == std::u32string::npos ? p.size() : close;
                for (auto k = static_cast<size_t>(i + 1); k < stop; ++k)
                    AppendEscaped(out, fold ? fold(p[k]) : p[k]);
                // Lands on the E of \E, or at the pattern's end, where the loop stops. Quoted
                // characters are all written in hex, so \Q.*\E gives \x{2E}\x{2A}.
                i = static_cast<int32>(close == std::u32string::npos ? p.size() : close + 1);
                continue;
            }
            if (e == U'l' || e == U'u') {
                const wchar_t* name = e == U'l' ? L"[:lower:]" : L"[:upper:]";
                // A POSIX name is valid only within brackets: \l alone becomes [[:lower:]], while
                // in [\l_] it adds just [:lower:].
                if (inClass)
                    out += name;
                else
                    out += std::wstring(L"[") + name + L"]";
            } else {
                // Both characters are copied together so that the second is not examined by
                // itself: \[ opens no class and \. does not turn into the dot's replacement.
                out += L'\\';
                out += static_cast<wchar_t>(e);
            }
            continue;
        }
        if (c == U'~') {
            if (i + 1 >= n) { // a tilde at the very end is a tilde
                out += L"\\x{7E}";
                continue;
            }
            const char32_t e = p[static_cast<size_t>(++i)];
            if (auto cls = TildeClass(e)) {
                if (inClass)
                    out += *cls;
                else
                    out += L"[" + std::wstring(*cls) + L"]";
            } else if (auto ch = TildeCharacter(e)) {
                AppendEscaped(out, *ch);
            } else {
                // `i` already stands on the character after the tilde, hence i - 1. That character
                // is then inserted before " at": ab~x reports "unknown escape ~x at character 3".
                // Non-ASCII characters show as '?'.
                t.error = Describe("unknown escape ~", i - 1);
                t.error.insert(t.error.find(" at"), std::string(1, e < 128 ? char(e) : '?'));
                t.pattern.clear();
                return t;
            }
            continue;
        }
        if (inClass) {
            if (c == U']') {
                inClass = false;
                out += L']';
            } else if (c == U'[' && i + 1 < n && p[static_cast<size_t>(i + 1)] == U':') {
                // A named class inside a class: copied up to its ":]".
                const auto close = p.find(U":]", static_cast<size_t>(i + 2));
                if (close == std::u32string::npos) {
                    // With no ":]" ahead the bracket is an ordinary member of the class, escaped
                    // so that the engine does not look for a named class.
                    out += L"\\[";
                } else {
                    for (auto k = static_cast<size_t>(i); k < close + 2; ++k)
                        out += static_cast<wchar_t>(p[k]);
                    i = static_cast<int32>(close + 1);
                }
            } else if (c == U'[') {
                out += L"\\[";
            } else {
                AppendLiteral(out, c, fold);
            }
            continue;
        }
        if (c == U'(' && i + 2 < n && p[static_cast<size_t>(i + 1)] == U'?' &&
            p[static_cast<size_t>(i + 2)] == U'#') {
            // A comment is dropped here rather than handed to the engine, which
            // loops for ever on a comment after a possessive quantifier.
            const auto close = p.find(U')', static_cast<size_t>(i + 3));
            if (close == std::u32string::npos) {
                t.error = Describe("a comment (?# is not closed", i);
                t.pattern.clear();
                return t;
            }
            // Continues after the closing parenthesis. In \1(?#x)2 the empty group written below
            // gives \1(?:)2, which keeps the reference to group 1 apart from the digit.
            i = static_cast<int32>(close);
            // What follows must not join an escape before the comment (\1 and 2).
            if (close + 1 < p.size() && p[close + 1] < 128 &&
                std::isalnum(static_cast<int>(p[close + 1])))
                out += L"(?:)";
            continue;
        }
        switch (c) {
        case U'.':
            out += L"[^\\r]";
            break;
        case U'[': {
            inClass = true;
            out += L'[';
            // "^" and a "]" right after the opening bracket belong to the class.
            if (i + 1 < n && p[static_cast<size_t>(i + 1)] == U'^') {
                out += L'^';
                ++i;
            }
            if (i + 1 < n && p[static_cast<size_t>(i + 1)] == U']') {
                // Escaped, so that this bracket is a member and the class stays open: []a] gives
                // [\]a] and [^]a] gives [^\]a].
                out += L"\\]";
                ++i;
            }
            break;
        }
        // Operators typed in ASCII go through unescaped and unfolded. A full-width form is not
        // listed here, so it reaches AppendLiteral and remains a literal.
        case U'(':
        case U')':
        case U'{':
        case U'}':
        case U'*':
        case U'+':
        case U'?':
        case U'|':
        case U'^':
        case U'$':
            out += static_cast<wchar_t>(c);
            break;
        default:
            AppendLiteral(out, c, fold);
        }
    }
    // A pattern made only of a comment, such as (?#note), also ends up empty here and is refused.
    if (inClass) {
        t.error = "a character class [ is not closed";
        t.pattern.clear();
    } else if (out.empty()) {
        t.error = "the find text finds nothing"; // "\\Q\\E" quotes no text
    }
    return t;
}

// Every character is written in hex after its ^ escape is decoded, so the body holds no operators.
// A ^ before any other character, or at the end, stands for itself.
GrepTranslation TranslateLiteral(const WideString& find, bool wholeWord, const CharFold& fold) {
    const std::u32string p = find.ToUTF32();
    GrepTranslation t;
    if (p.empty()) {
        t.error = "the find text is empty";
        return t;
    }
    if (static_cast<int32>(p.size()) > kMaxPatternChars) {
        t.error =
            "the find text is longer than " + std::to_string(kMaxPatternChars) + " characters";
        return t;
    }
    std::wstring body;
    for (size_t i = 0; i < p.size(); ++i) {
        char32_t c = p[i];
        if (c == U'^' && i + 1 < p.size()) {
            switch (p[i + 1]) {
            case U'p':
                c = U'\r';
                ++i;
                break;
            case U'n':
                c = U'\n';
                ++i;
                break;
            case U't':
                c = U'\t';
                ++i;
                break;
            case U'^':
                ++i;
                break;
            default:
                break;
            }
        }
        AppendEscaped(body, fold ? fold(c) : c);
    }
    // The look-arounds test the neighbours without taking them into the hit: "cat" is found in "a
    // cat." but not in "cats".
    t.pattern = wholeWord ? L"(?<!\\w)(?:" + body + L")(?!\\w)" : body;
    return t;
}

// Literal characters gather in `literal` until a reference forces a flush, so order is kept: a$1b
// gives "a", group 1, "b". Unrecognised escapes are not errors; their characters stay as typed. An
// empty change text gives no pieces and is accepted.
ChangeTemplate ParseChangeText(const WideString& change, bool grep) {
    const std::u32string p = change.ToUTF32();
    ChangeTemplate t;
    if (static_cast<int32>(p.size()) > kMaxPatternChars) {
        t.error =
            "the change text is longer than " + std::to_string(kMaxPatternChars) + " characters";
        return t;
    }
    std::u32string literal;
    const auto flush = [&] {
        if (!literal.empty()) t.pieces.push_back({std::move(literal), -1});
        // A moved-from string has an unspecified value, so it is cleared before it gathers the
        // next piece.
        literal.clear();
    };
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        const bool more = i + 1 < p.size();
        const char32_t e = more ? p[i + 1] : 0;
        if (!grep) {
            if (c == U'^' && more && (e == U'p' || e == U'n' || e == U't' || e == U'^')) {
                literal += e == U'p' ? U'\r' : e == U'n' ? U'\n' : e == U't' ? U'\t' : U'^';
                ++i;
            } else {
                literal += c;
            }
            continue;
        }
        // Takes exactly one digit: $12 is group 1 followed by a literal 2.
        if (c == U'$' && more && (e >= U'0' && e <= U'9')) {
            flush();
            t.pieces.push_back({{}, static_cast<int32>(e - U'0')});
            ++i;
        } else if (c == U'$' && more && e == U'&') {
            flush();
            t.pieces.push_back({{}, 0});
            ++i;
        } else if (c == U'$' && more && e == U'$') {
            literal += U'$';
            ++i;
        } else if (c == U'\\' && more && (e == U'r' || e == U'n' || e == U't' || e == U'\\')) {
            literal += e == U'r' ? U'\r' : e == U'n' ? U'\n' : e == U't' ? U'\t' : U'\\';
            ++i;
        } else if (c == U'~' && more && TildeCharacter(e)) {
            literal += *TildeCharacter(e);
            ++i;
        } else {
            literal += c;
        }
    }
    flush();
    return t;
}

} // namespace qhost::find
