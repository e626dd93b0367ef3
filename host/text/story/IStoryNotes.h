#pragma once
// A story's notes: its footnotes (a reference character, U+0004, in the
// story's own text or a table cell's, and a thread holding the note's text)
// and the page items anchored in its text (an anchored-object character,
// U+FFFC, holding an inline wrapper whose child is the item). An interface of
// the story (kTextStoryBoss). The calls that change a document each run as
// commands inside the caller's sequence, as the text model's edits do; after
// a failure the caller rolls its sequence back.

#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

#include <vector>

constexpr char32_t kTextChar_AnchoredObject = 0xFFFC;

constexpr PMIID IID_ISTORYNOTES = qhost::ids::T + 0xE0;
constexpr ImplementationID kStoryNotesImpl = qhost::ids::T + 0xE0;

namespace qhost::text {

// One footnote: where its reference stands and which thread holds its text.
struct FootnoteRecord {
    int32 anchor = -1;
    int32 thread = -1;
};

// Inline: the item stands in the line on the baseline and takes its width
// (its height in vertical text) along the line. Custom: its top-left corner
// stands at (x, y) from the top-left corner of its line's box (the column's
// edge), beside the line, in the margin say, and it takes no room in the line.
struct AnchorPlacement {
    enum Kind : int32 { kInline = 0, kCustom = 1 };
    Kind kind = kInline;
    PMReal x = 0, y = 0;
};

// A footnote made of the story's own text: the units of `cut` give way to the
// note's reference, and those of `text` (inside `cut`) become the note's text.
struct NoteFromText {
    TextRange cut;
    TextRange text;
};

struct AnchoredRecord {
    int32 index = -1; // of the anchored-object character
    UID inlineItem;   // the wrapper (class kInlineBoss)
};

} // namespace qhost::text

class IStoryNotes : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYNOTES;
    using FootnoteRecord = qhost::text::FootnoteRecord;
    using AnchoredRecord = qhost::text::AnchoredRecord;
    using AnchorPlacement = qhost::text::AnchorPlacement;
    using NoteFromText = qhost::text::NoteFromText;

    // The footnotes referenced in the range, in text order: those of the
    // story's own text, then those referenced in cells.
    virtual std::vector<FootnoteRecord> ListFootnotes(const TextRange& range) const = 0;
    // The thread of the footnote referenced at `anchor`, or -1.
    virtual int32 GetFootnoteThread(int32 anchor) const = 0;
    // The units before a note's own text in its thread.
    virtual int32 GetFootnotePrefixLength(int32 thread) const = 0;
    // The number a reader sees, counted in reading order (a table's notes
    // where the table stands); 0 when `anchor` holds no reference.
    virtual int32 GetFootnoteNumber(int32 anchor) const = 0;
    // A footnote referenced before the unit at `at` (not in a note's text),
    // holding `text`.
    [[nodiscard]] virtual ErrorCode InsertFootnote(int32 at, const WideString& text) = 0;
    // Footnotes made of pieces of the story's own text, all in one change, as
    // InsertFootnote and moving each piece's text into its note would leave
    // them: many notes cost the story's length once, not once per note. The
    // pieces stand in text order without overlapping, and none holds a
    // paragraph end, a table or note reference, an anchored item or ruby;
    // kInvalidParameterError, with nothing changed, when one does.
    [[nodiscard]] virtual ErrorCode
    InsertFootnotesFromText(const std::vector<NoteFromText>& notes) = 0;
    // The way back, in one change as well: each footnote referenced at
    // `anchors` (in the story's own text, in text order) gives way to its
    // text between the two markers, as moving the marked text before the
    // reference and deleting the reference would leave it; with a valid
    // `characterStyle` the markers and text take that style and lose their
    // local values. kInvalidParameterError, with nothing changed, when a
    // note or a marker holds a paragraph end, an anchor or ruby.
    [[nodiscard]] virtual ErrorCode ReplaceFootnotesWithText(const std::vector<int32>& anchors,
                                                             const WideString& opening,
                                                             const WideString& closing,
                                                             UID characterStyle) = 0;

    // The items anchored in the range, in text order.
    virtual std::vector<AnchoredRecord> ListAnchoredItems(const TextRange& range) const = 0;
    // The item an inline wrapper of the story holds, or an invalid reference.
    virtual UIDRef GetAnchoredItem(UID inlineItem) const = 0;
    // How the item anchored at `at` stands (inline when nothing is set).
    virtual AnchorPlacement GetAnchorPlacement(int32 at) const = 0;
    // Anchors `item` at the anchored-object character at `at`; the item
    // leaves the place it had.
    [[nodiscard]] virtual ErrorCode AnchorItem(int32 at, const UIDRef& item,
                                               const AnchorPlacement& placement = {}) = 0;
    // Deletes the anchored-object character at `at` and the item anchored there.
    [[nodiscard]] virtual ErrorCode DeleteAnchoredItem(int32 at) = 0;
    // Deletes the anchored-object characters at the indices (counted as the
    // text stands before the change) and the items anchored there, as one
    // command; kInvalidParameterError, with nothing changed, when one of
    // them anchors no item.
    [[nodiscard]] virtual ErrorCode DeleteAnchoredItems(std::vector<int32> at) = 0;

    // Copies (or moves) the non-empty range, inside one thread and never its
    // final paragraph end, with its attributes, notes and anchored items, to
    // before the unit at `at` of the destination story (counted as it stands
    // before the change).
    [[nodiscard]] virtual ErrorCode CopyTextTo(const TextRange& range, const UIDRef& destination,
                                               int32 at) = 0;
    [[nodiscard]] virtual ErrorCode MoveTextTo(const TextRange& range, const UIDRef& destination,
                                               int32 at) = 0;
};
