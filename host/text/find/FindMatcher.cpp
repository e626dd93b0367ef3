#include "host/text/find/FindMatcher.h"

#include "host/base/ReadablePrefix.h"

#include <algorithm>
#include <locale>
#include <string_view>

namespace qhost::find {

static_assert(sizeof(wchar_t) == 4, "patterns run over UTF-32 code points");

namespace {

// Letters, cases and digits of every script: the UTF-8 C locale's classes.
const std::locale& UnicodeLocale() {
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

bool IsSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDFFF;
}

// The character every hit starts with, when the compiled pattern plainly
// begins with one: a literal character with no quantifier, escape or group
// after it, in a pattern with no alternation and no case folding. Zero when
// that is not certain. Read from the pattern as translated (comments gone,
// literals folded), so that nothing the translator changes can hide a
// quantifier from it.
char16_t LeadingCharacter(const std::wstring& pattern, bool icase) {
    static constexpr std::wstring_view kSyntax = L"\\.[](){}*+?|^$#";
    static constexpr std::wstring_view kAfterLead = L"*+?{\\(";
    if (icase || pattern.empty() || pattern.find(L'|') != std::wstring::npos) return 0;
    const wchar_t lead = pattern[0];
    if (kSyntax.find(lead) != std::wstring_view::npos || lead > 0xFFFF ||
        IsSurrogate(static_cast<char16_t>(lead)))
        return 0;
    if (pattern.size() > 1 && kAfterLead.find(pattern[1]) != std::wstring_view::npos) return 0;
    return static_cast<char16_t>(lead);
}

// The first position at or after `from` and before `last` whose unit, folded,
// is `lead`: no hit can start before it. A BMP character is never half of a
// pair, so units compare as code points here.
int32 NextLead(const StoryChars& text, char16_t lead, int32 from, int32 last) {
    const char16_t* units = text.Begin();
    const TextFold fold = text.Fold();
    if (!fold.Any()) {
        const char16_t* found = std::find(units + from, units + last, lead);
        return static_cast<int32>(found - units);
    }
    while (from < last && fold(units[from]) != lead)
        ++from;
    return from;
}

} // namespace

TextFold MakeFold(const FindChangeModeOptions& options) {
    return TextFold{.width = !options.widthSensitive, .kana = !options.kanaSensitive};
}

CharFold FoldFunction(TextFold fold) {
    if (!fold.Any()) return {};
    return [fold](char32_t c) { return fold(c); };
}

StoryChars::StoryChars(const std::u16string& units, TextFold fold)
    : begin_(units.data()), length_(static_cast<int32>(units.size())), fold_(fold) {
    // Counted rather than searched for: the loop has no early exit, so it
    // runs over the whole story at memory speed.
    size_t surrogates = 0;
    for (char16_t u : units)
        surrogates += IsSurrogate(u) ? 1 : 0;
    surrogates_ = surrogates > 0;
}

int32 StoryChars::Boundary(int32 unit) const {
    unit = std::clamp(unit, 0, length_);
    if (unit > 0 && unit < length_ && begin_[unit] >= 0xDC00 && begin_[unit] <= 0xDFFF &&
        begin_[unit - 1] >= 0xD800 && begin_[unit - 1] <= 0xDBFF)
        ++unit;
    return unit;
}

std::unique_ptr<FindMatcher> FindMatcher::Create(int32 mode, const FindChangeModeOptions& options,
                                                 std::string* error) {
    auto matcher = std::make_unique<FindMatcher>();
    matcher->fold_ = MakeFold(options);
    const bool grep = mode == kGrepSearch;
    const CharFold fold = FoldFunction(matcher->fold_);
    const GrepTranslation t = grep ? TranslateGrep(options.findText, fold)
                                   : TranslateLiteral(options.findText, options.wholeWord, fold);
    if (!t.Ok()) {
        if (error) *error = t.error;
        return nullptr;
    }
    matcher->change_ = ParseChangeText(options.changeText, grep);
    if (!matcher->change_.Ok()) {
        if (error) *error = matcher->change_.error;
        return nullptr;
    }
    for (const ChangePiece& piece : matcher->change_.pieces)
        matcher->literals_.push_back(WideString(piece.text).Units());
    boost::regex::flag_type flags = boost::regex::perl;
    if (!grep && !options.caseSensitive) flags = flags | boost::regex::icase;
    try {
        matcher->regex_.imbue(UnicodeLocale());
        matcher->regex_.assign(t.pattern, flags);
        matcher->lead_ = LeadingCharacter(t.pattern, (flags & boost::regex::icase) != 0);
    } catch (const std::exception& e) {
        if (error) *error = "the GREP pattern is not valid: " + ReadablePrefix(e.what(), 200);
        return nullptr;
    }
    return matcher;
}

SearchOutcome FindMatcher::Search(const StoryChars& text, int32 from, int32 segmentStart, int32 end,
                                  FindHit* hit, std::string* error) const {
    const char16_t* units = text.Begin();
    const int32 last = text.Boundary(end);
    const int32 first = text.Boundary(segmentStart);
    int32 pos = text.Boundary(std::max(from, segmentStart));
    // Skipping to the leading character leaves the regex only the places a
    // hit can start; it would otherwise try to match at every character, as
    // it does for any pattern over characters beyond Latin-1.
    if (lead_ != 0 && pos < last) pos = NextLead(text, lead_, pos, last);
    if (pos >= last) return SearchOutcome::kNoHit;
    try {
        if (!text.HasSurrogates()) {
            const UnitIterator begin(units, text.Fold());
            return SearchFrom(begin, begin + pos, begin + last, begin + first, unitMatch_, hit);
        }
        const auto at = [&](int32 unit) {
            return CodePointIterator(units, units + unit, units + text.Length(), text.Fold());
        };
        return SearchFrom(at(0), at(pos), at(last), at(first), codePointMatch_, hit);
    } catch (const std::exception& e) {
        if (error) *error = "the GREP search gave up: " + ReadablePrefix(e.what(), 200);
        hit->start = hit->end = -1;
        return SearchOutcome::kGaveUp;
    }
}

template <class Iterator>
SearchOutcome FindMatcher::SearchFrom(Iterator begin, Iterator pos, Iterator last, Iterator first,
                                      boost::match_results<Iterator>& m, FindHit* hit) const {
    const auto unitOf = [&](const Iterator& i) {
        return static_cast<int32>(i.base() - begin.base());
    };
    while (pos != last) {
        auto flags = boost::match_default;
        if (pos != begin) flags = flags | boost::match_prev_avail;
        if (pos != first) flags = flags | boost::match_not_bob;
        if (!boost::regex_search(pos, last, m, regex_, flags)) return SearchOutcome::kNoHit;
        const Iterator s = m[0].first, e = m[0].second;
        if (e == s) { // an empty match finds nothing a user can see
            if (s == last) return SearchOutcome::kNoHit;
            pos = std::next(s);
            continue;
        }
        hit->start = unitOf(s);
        hit->end = unitOf(e);
        hit->groups.clear();
        for (size_t g = 0; g < m.size(); ++g) {
            if (!m[g].matched)
                hit->groups.emplace_back(-1, -1);
            else
                hit->groups.emplace_back(unitOf(m[g].first), unitOf(m[g].second));
        }
        return SearchOutcome::kHit;
    }
    return SearchOutcome::kNoHit;
}

WideString FindMatcher::Expand(const FindHit& hit, const WideString& storyText) const {
    std::u16string out;
    AppendExpansion(hit, storyText, out);
    return WideString(std::move(out));
}

void FindMatcher::AppendExpansion(const FindHit& hit, const WideString& storyText,
                                  std::u16string& out) const {
    for (size_t i = 0; i < change_.pieces.size(); ++i) {
        const ChangePiece& piece = change_.pieces[i];
        if (piece.group < 0) {
            out += literals_[i];
            continue;
        }
        const auto g = static_cast<size_t>(piece.group);
        if (g >= hit.groups.size() || hit.groups[g].first < 0) continue;
        const auto [s, e] = hit.groups[g];
        out.append(storyText.Units(), static_cast<size_t>(s), static_cast<size_t>(e - s));
    }
}

} // namespace qhost::find
