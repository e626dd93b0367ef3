#pragma once
// Where a line may end: the break opportunities of Unicode's line breaking
// algorithm as ICU finds them, held to the Chinese rules that no line starts
// with closing punctuation and none ends with an opening bracket or quote.

#include "host/base/Types.h"

#include <unicode/uversion.h>

#include <memory>
#include <vector>

class WideString;

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace qhost::compose {

// Closing brackets and quotes, and the punctuation that follows what it
// closes (。，、：；？！ and the like): never the first character of a line.
bool IsLineStartProhibited(char32_t c);
// Opening brackets and quotes: never the last character of a line.
bool IsLineEndProhibited(char32_t c);

// The opportunities of one composition pass. The text must not change while
// it is in use: the opportunities of the paragraph being set are kept.
class BreakOpportunities {
public:
    BreakOpportunities();
    ~BreakOpportunities();
    BreakOpportunities(const BreakOpportunities&) = delete;
    BreakOpportunities& operator=(const BreakOpportunities&) = delete;

    // Whether a line may end just before `index` (0 < index < text length).
    bool AllowsBreakBefore(const WideString& text, int32 index);

private:
    void Prepare(const WideString& text, int32 index);

    std::unique_ptr<icu::BreakIterator> iterator_;
    const char16_t* units_ = nullptr; // the text the opportunities are of
    int32 length_ = -1;
    int32 from_ = 0, to_ = 0;      // the stretch found: [from_, to_]
    bool cut_ = false;             // to_ is not the paragraph's end
    std::vector<uint8_t> allowed_; // by index - from_
};

} // namespace qhost::compose
