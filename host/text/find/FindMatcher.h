#pragma once
// Matches one mode's find options against story text: text and GREP searches
// both run on Boost.Regex over the story's code points, folded as the width
// and kana options ask. A matcher is compiled once per search.

#include "host/text/find/FindChangePrefs.h"
#include "host/text/find/GrepTranslator.h"
#include "host/text/find/StoryCharIterators.h"

#include <boost/regex.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qhost::find {

// A story's text as the matcher reads it: its UTF-16 units, read a code point
// at a time and folded on the way. A view, not a copy: copying a book-length
// story costs more than searching it. The units must outlive the view and
// stay unchanged while it is used.
class StoryChars {
public:
    StoryChars() = default;
    StoryChars(const std::u16string& units, TextFold fold);
    const char16_t* Begin() const { return begin_; }
    int32 Length() const { return length_; }
    TextFold Fold() const { return fold_; }
    // Whether a unit of a surrogate pair (or a lone one) is in the text: only
    // then must the matcher decode pairs.
    bool HasSurrogates() const { return surrogates_; }
    // `unit` clamped to the text, moved on past the second half of a pair:
    // the start of the code point holding it, or of the one after.
    int32 Boundary(int32 unit) const;

private:
    const char16_t* begin_ = nullptr;
    int32 length_ = 0;
    TextFold fold_;
    bool surrogates_ = false;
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
    TextFold Fold() const { return fold_; }

private:
    template <class Iterator>
    SearchOutcome SearchFrom(Iterator begin, Iterator from, Iterator last, Iterator first,
                             boost::match_results<Iterator>& m, FindHit* hit) const;

    boost::wregex regex_;
    // Kept from search to search: no allocation each.
    mutable boost::match_results<UnitIterator> unitMatch_;
    mutable boost::match_results<CodePointIterator> codePointMatch_;
    ChangeTemplate change_;
    std::vector<std::u16string> literals_; // the change text's literal pieces, as units
    TextFold fold_;
    char16_t lead_ = 0; // the character every hit starts with; 0 when not known
};

// The width and kana folding the options ask for.
TextFold MakeFold(const FindChangeModeOptions& options);
// The same as a function for the pattern's literals; empty when it folds nothing.
CharFold FoldFunction(TextFold fold);

} // namespace qhost::find
