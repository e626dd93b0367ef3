#pragma once
// The host's GREP dialect, as a user types it in the find/change options,
// turned into a Boost.Regex pattern (Perl syntax, over UTF-32 code points).
//
// The dialect is Perl's, with these differences:
//   .        any character but a paragraph return: a match never runs from one
//            paragraph into the next through a dot.
//   \l \u    a lower-case letter, an upper-case letter (any script with case).
//   ~K       an ideograph (CJK unified ideographs, their extensions A to F and
//            the compatibility ideographs).
//   ~H ~k    a hiragana, a katakana character.
//   ~e ~_ ~= an ellipsis (U+2026), an em dash (U+2014), an en dash (U+2013).
//   ~m ~> ~S an em space (U+2003), an en space (U+2002), a non-breaking space (U+00A0).
//   ~~       a tilde. Any other ~ escape is an error; a ~ at the very end is a tilde.
//   \r \n \t a paragraph return, a forced line break, a tab.
//   \Q…\E   literal text (up to \E or the pattern's end).
// Everything else (\d \w \s \b, classes, groups, look-arounds, quantifiers,
// back references \1 to \9, ^ and $ at paragraph starts and ends) is Perl's.
//
// Text-mode find texts and change texts of either mode have their own small
// escapes, translated here as well (see FindChangePrefs.h).

#include "host/base/WideString.h"

#include <functional>
#include <string>
#include <vector>

namespace qhost::find {

// Maps a code point to the one it is compared as (width and kana folding);
// identity when empty.
using CharFold = std::function<char32_t(char32_t)>;

struct GrepTranslation {
    std::wstring pattern; // Boost.Regex Perl syntax; empty on error
    std::string error;    // why the pattern is refused; empty on success
    bool Ok() const { return error.empty(); }
};

// The longest find or change text accepted, in code points.
constexpr int32 kMaxPatternChars = 4096;

// Translates a GREP find text. Literal characters are passed through `fold`.
GrepTranslation TranslateGrep(const WideString& find, const CharFold& fold = {});
// A text-mode find text as a pattern matching it literally (^p ^n ^t ^^ decoded);
// `wholeWord` keeps a hit from starting or ending inside a word.
GrepTranslation TranslateLiteral(const WideString& find, bool wholeWord, const CharFold& fold = {});

// A change text, parsed once: literal pieces and references to groups.
struct ChangePiece {
    std::u32string text; // when group < 0
    int32 group = -1;    // 0 the whole match, 1 to 9 a group
};
struct ChangeTemplate {
    std::vector<ChangePiece> pieces;
    std::string error;
    bool Ok() const { return error.empty(); }
};
// GREP mode: $0 to $9, $& and $$, \r \n \t \\ and the ~ escapes of characters.
// Text mode: ^p ^n ^t ^^ only.
ChangeTemplate ParseChangeText(const WideString& change, bool grep);

} // namespace qhost::find
