#pragma once
// Matches one mode's find options against story text: text and GREP searches
// both run on Boost.Regex over the story's code points, folded as the width
// and kana options ask. A matcher is compiled once per search.

#include "host/text/find/FindChangePrefs.h"
#include "host/text/find/GrepTranslator.h"

#include <boost/regex.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qhost::find {

// A story's text as code points, with the text index (UTF-16 unit) of each.
class StoryChars {
public:
    StoryChars() = default;
    StoryChars(const std::u16string& units, const CharFold& fold);
    const std::wstring& Chars() const { return chars_; }
    // Text index of code point i (i == size: the text's length).
    int32 UnitOf(size_t i) const { return units_.empty() ? static_cast<int32>(i) : units_[i]; }
    // The code point holding text index `unit` (the one after it when `unit`
    // is the second half of a surrogate pair).
    size_t CharOf(int32 unit) const;

private:
    std::wstring chars_;
    std::vector<int32> units_; // empty when every code point is one unit
};

// What one search gives: a hit, no hit in the text searched, or the engine
// giving up (a pattern too complex for the text). Giving up is a failure, never
// "no hit": a caller that changes text must stop and undo what it did.
enum class SearchOutcome { kHit, kNoHit, kGaveUp };

struct FindHit {
    int32 start = -1;
    int32 end = -1;
    // Text ranges of the match ($0) and its groups ($1…); (-1, -1) for a
    // group that took no part in the match.
    std::vector<std::pair<int32, int32>> groups;
};

class FindMatcher {
public:
    // Null with the reason in `error` when the find or change text is refused.
    static std::unique_ptr<FindMatcher> Create(int32 mode, const FindChangeModeOptions& options,
                                               std::string* error);

    // The first hit starting at or after `from` and ending by `end`, searching
    // text that begins at `segmentStart` (what lies before it is context for
    // look-behinds, \b and ^ only). Empty matches are skipped. kGaveUp sets
    // `error` to the engine's reason.
    [[nodiscard]] SearchOutcome Search(const StoryChars& text, int32 from, int32 segmentStart,
                                       int32 end, FindHit* hit, std::string* error) const;
    // The change text with the hit's groups put in, read from the story's text.
    WideString Expand(const FindHit& hit, const WideString& storyText) const;
    // The same appended to `out`.
    void AppendExpansion(const FindHit& hit, const WideString& storyText,
                         std::u16string& out) const;
    const CharFold& Fold() const { return fold_; }
    bool FoldsText() const { return static_cast<bool>(fold_); }

private:
    boost::wregex regex_;
    mutable boost::wsmatch match_; // kept from search to search: no allocation each
    ChangeTemplate change_;
    std::vector<std::u16string> literals_; // the change text's literal pieces, as units
    CharFold fold_;
};

// The width and kana folding the options ask for; empty when they ask none.
CharFold MakeFold(const FindChangeModeOptions& options);

} // namespace qhost::find
