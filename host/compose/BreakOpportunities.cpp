#include "host/compose/BreakOpportunities.h"

#include "host/base/UnicodeClass.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <string_view>

namespace qhost::compose {

namespace {

// Closing brackets, book-title marks and quotes; full stops, commas,
// enumeration commas, colons, semicolons, question and exclamation marks in
// full and half width; middle dots, the wave dash and the iteration mark,
// which stay with what they join.
constexpr std::u32string_view kLineStartProhibited = U"）］｝〕〉》」』】〙〗〟｠)]}\u2019\u201D»›"
                                                     U"。．，、：；？！｡､﹐﹑﹒﹔﹕﹖﹗‼⁇⁈⁉,.:;?!"
                                                     U"·・‧～〜々";
// Opening brackets, book-title marks and quotes.
constexpr std::u32string_view kLineEndProhibited = U"（［｛〔〈《「『【〘〖〝｟([{\u2018\u201C«‹";

} // namespace

bool IsLineStartProhibited(char32_t c) {
    return kLineStartProhibited.find(c) != std::u32string_view::npos;
}

bool IsLineEndProhibited(char32_t c) {
    return kLineEndProhibited.find(c) != std::u32string_view::npos;
}

namespace {

// Rules look back a few characters at most; a stretch starts this far before
// the line so that its first opportunities are those of the whole paragraph.
constexpr int32 kLookBehind = 64;
// A stretch reaches this far past the line at most: a line is far shorter,
// and a paragraph as long as a book is not walked for each of its lines.
constexpr int32 kLookAhead = 8192;

bool IsWide(char32_t c) {
    return UnicodeClass::IsEastAsianWide(c);
}

// Unicode's rules keep curly quotes with both neighbours, since they cannot
// tell opening from closing in general; in Chinese text they can, and a line
// may end before an opening quote or after a closing one.
bool ChineseQuoteBreak(char32_t before, char32_t after) {
    const bool opens = after == 0x201C || after == 0x2018;
    const bool closes = before == 0x201D || before == 0x2019;
    return (opens && IsWide(before) && !IsLineEndProhibited(before)) ||
           (closes && IsWide(after) && !IsLineStartProhibited(after));
}

char32_t CodePointBefore(const std::u16string& units, int32 index) {
    const char16_t low = units[static_cast<size_t>(index - 1)];
    if (U16_IS_TRAIL(low) && index >= 2) {
        const char16_t high = units[static_cast<size_t>(index - 2)];
        if (U16_IS_LEAD(high)) return U16_GET_SUPPLEMENTARY(high, low);
    }
    return low;
}

char32_t CodePointAt(const std::u16string& units, int32 index) {
    const char16_t high = units[static_cast<size_t>(index)];
    if (U16_IS_LEAD(high) && static_cast<size_t>(index + 1) < units.size()) {
        const char16_t low = units[static_cast<size_t>(index + 1)];
        if (U16_IS_TRAIL(low)) return U16_GET_SUPPLEMENTARY(high, low);
    }
    return high;
}

} // namespace

BreakOpportunities::BreakOpportunities() = default;
BreakOpportunities::~BreakOpportunities() = default;

bool BreakOpportunities::AllowsBreakBefore(const WideString& text, int32 index) {
    const std::u16string& units = text.Units();
    if (index <= 0 || index >= static_cast<int32>(units.size())) return index > 0;
    if (units.data() != units_ || static_cast<int32>(units.size()) != length_ || index <= from_ ||
        index > (cut_ ? to_ - kLookBehind : to_))
        Prepare(text, index);
    const char32_t before = CodePointBefore(units, index);
    const char32_t after = CodePointAt(units, index);
    // A footnote reference stays with what it refers to.
    if (after == kTextChar_FootnoteMarker) return false;
    if (IsLineStartProhibited(after) || IsLineEndProhibited(before)) return false;
    return allowed_[static_cast<size_t>(index - from_)] || ChineseQuoteBreak(before, after);
}

void BreakOpportunities::Prepare(const WideString& text, int32 index) {
    const std::u16string& units = text.Units();
    const int32 length = static_cast<int32>(units.size());
    units_ = units.data();
    length_ = length;
    // The stretch: from a little before the line to the end of its paragraph,
    // or a good way on in a very long one.
    int32 from = std::max(0, index - kLookBehind);
    for (int32 k = index - 1; k > from; --k)
        if (units[static_cast<size_t>(k - 1)] == u'\r') {
            from = k;
            break;
        }
    if (from > 0 && U16_IS_TRAIL(units[static_cast<size_t>(from)])) --from;
    int32 to = index;
    const int32 reach = std::min(length, index + kLookAhead);
    while (to < reach && units[static_cast<size_t>(to)] != u'\r')
        ++to;
    cut_ = to == reach && to < length;
    if (cut_ && U16_IS_TRAIL(units[static_cast<size_t>(to)])) --to;
    if (!cut_) to = std::min(length, to + 1);
    from_ = from;
    to_ = to;
    allowed_.assign(static_cast<size_t>(to - from + 1), 0);

    UErrorCode status = U_ZERO_ERROR;
    if (!iterator_) {
        iterator_.reset(icu::BreakIterator::createLineInstance(icu::Locale::getChinese(), status));
        if (U_FAILURE(status)) iterator_.reset();
    }
    if (!iterator_) {
        // Without ICU's data every wide character may end a line.
        for (int32 k = from + 1; k < to; ++k)
            allowed_[static_cast<size_t>(k - from)] =
                IsWide(CodePointBefore(units, k)) || IsWide(CodePointAt(units, k));
        return;
    }
    status = U_ZERO_ERROR;
    UText* utext = utext_openUChars(nullptr, units.data() + from, to - from, &status);
    iterator_->setText(utext, status);
    if (U_SUCCESS(status))
        for (int32 b = iterator_->first(); b != icu::BreakIterator::DONE; b = iterator_->next())
            allowed_[static_cast<size_t>(b)] = 1;
    // The iterator keeps its own shallow clone of the text.
    utext_close(utext);
}

} // namespace qhost::compose
