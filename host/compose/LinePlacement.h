#pragma once
// Where composed lines stand: the frames a story flows through, a line's
// depth from what it holds, its box in its frame and the boxes of the items
// anchored in it.

#include "host/base/UID.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IComposedLineStrand.h"

#include <vector>

class IDataBase;
class ITextModel;

namespace qhost::compose {

class AttrCursor;

constexpr PMReal kFitSlack = 1e-6;

// One column of a frame of the story's frame list as the composer sets it
// (a slot the text flows through), and the text it shows.
struct FrameInfo {
    UID uid;
    PMRect bounds; // the column's, in the frame's inner coordinates
    int32 start = 0;
    int32 span = 0;
    int32 frame = 0;  // index in the story's frame list
    int32 column = 0; // in the frame
    // Same column of the same frame in the same place: its lines may stay.
    bool operator==(const FrameInfo& o) const {
        return uid == o.uid && frame == o.frame && column == o.column &&
               bounds.Left() == o.bounds.Left() && bounds.Top() == o.bounds.Top() &&
               bounds.Right() == o.bounds.Right() && bounds.Bottom() == o.bounds.Bottom();
    }
};

// The columns of the story's frames in thread order, and whether its text
// runs vertically.
std::vector<FrameInfo> CurrentFrames(IDataBase* db, const ITextModel& model, bool* vertical);

// Whether the line stands in the slot, and whether before it.
inline bool InSlot(const ComposedLine& line, const FrameInfo& slot) {
    return line.frameIndex == slot.frame && line.column == slot.column;
}
inline bool BeforeSlot(const ComposedLine& line, const FrameInfo& slot) {
    return line.frameIndex < slot.frame ||
           (line.frameIndex == slot.frame && line.column < slot.column);
}
// The slot that holds the line (slots are in frame and column order); the
// slot count when none does.
int32 SlotOf(const std::vector<FrameInfo>& slots, const ComposedLine& line);
// The first slot of frame `frameIndex`; the slot count when there is none.
int32 FirstSlotOfFrame(const std::vector<FrameInfo>& slots, int32 frameIndex);

// An item anchored in a line being composed: its character, its size and how
// it stands; `offset` along the line where an inline one starts.
struct PendingInline {
    int32 index = 0;
    UID wrapper;
    PMReal width = 0, height = 0;
    qhost::text::AnchorPlacement placement;
    PMReal offset = 0;
};

// The item anchored at the index, measured; no wrapper when none is.
PendingInline MeasureAnchoredItem(const ITextModel& model, int32 index);

// How far the next line starts after this one, across the frame.
PMReal LineThickness(const ComposedLine& line);

// Gives a broken line its depth from its runs, ruby, items and table, and its
// box `advance` into the frame; false when the frame has no room for it.
// `tableHeight`: the height of the table the line holds (negative: none).
bool PlaceLine(AttrCursor& attrs, const std::vector<PendingInline>& inlines, PMReal tableHeight,
               const FrameInfo& frame, PMReal advance, PMReal textExtent, ComposedLine& line);

// Moves a line, and the items in it, down the frame.
void MoveDown(ComposedLine& line, PMReal dy);

} // namespace qhost::compose
