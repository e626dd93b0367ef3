/*
 * Lists the columns a story flows through and gives each broken line its depth, box and baseline
 * in one of them. PlaceLine works out the depth first, refuses the line if the column lacks the
 * room, and only then sets the box, the baseline and the anchored items that hang on both. The
 * advance runs down from the top in horizontal text and leftwards from the right edge in vertical
 * text. The slot searches rely on the frame and column order in which CurrentFrames builds its
 * list.
 */
#include "host/compose/LinePlacement.h"

#include "host/compose/AttrCursor.h"
#include "host/compose/FontManager.h"
#include "host/model/GeometryUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"

#include <algorithm>

namespace qhost::compose {
namespace {

constexpr PMReal kAutoLeading = 1.2;

void SetAscentAndDescent(const std::vector<PendingInline>& inlines, ComposedLine& line) {
    for (const auto& r : line.runs) {
        line.ascent = std::max(line.ascent, r.font->Ascent() * r.pointSize);
        line.descent = std::max(line.descent, r.font->Descent() * r.pointSize);
    }
    // Inline items stand on the baseline (on the centre line in vertical text).
    for (const PendingInline& item : inlines) {
        // Custom items are placed by their own offsets and do not deepen the line.
        if (item.placement.kind != qhost::text::AnchorPlacement::kInline) continue;
        if (line.vertical) {
            // Half the width falls on each side of the centre line: an item 30 wide asks for 15 of
            // ascent and 15 of descent.
            line.ascent = std::max(line.ascent, item.width / 2);
            line.descent = std::max(line.descent, item.width / 2);
        } else {
            line.ascent = std::max(line.ascent, item.height);
        }
    }
}

// The largest leading of the line's runs (auto: 120 % of the size).
PMReal LineLeading(AttrCursor& attrs, const ComposedLine& line) {
    PMReal leading = 0;
    for (const auto& r : line.runs) {
        const RunStyle& s = attrs.At(r.start);
        // A leading of zero or less means auto. A 12 point auto run asks for 14.4, so beside a run
        // with a fixed leading of 16 the line takes 16.
        leading = std::max(leading, s.leading > 0 ? s.leading : kAutoLeading * r.pointSize);
    }
    return leading;
}

// Gives the line's anchored items their boxes, once its baseline is known.
void PlaceInlines(const std::vector<PendingInline>& inlines, ComposedLine& line) {
    for (const PendingInline& item : inlines) {
        PMReal left = 0, top = 0;
        // A custom item is offset from the top left corner of the line's box, whatever the
        // baseline. Inline ones use the baseline across the line and their offset along it.
        if (item.placement.kind == qhost::text::AnchorPlacement::kCustom) {
            left = line.bounds.Left() + item.placement.x;
            top = line.bounds.Top() + item.placement.y;
        } else if (line.vertical) {
            left = line.baseline - item.width / 2;
            top = line.bounds.Top() + item.offset;
        } else {
            left = line.bounds.Left() + item.offset;
            top = line.baseline - item.height;
        }
        line.inlines.push_back(
            {item.index, item.wrapper, PMRect(left, top, left + item.width, top + item.height)});
    }
}

} // namespace

std::vector<FrameInfo> CurrentFrames(IDataBase* db, const ITextModel& model, bool* vertical) {
    std::vector<FrameInfo> frames;
    InterfacePtr<IFrameList> list(&model, IID_IFRAMELIST);
    InterfacePtr<IStoryOrientation> orientation(&model, IID_ISTORYORIENTATION);
    *vertical = orientation && orientation->GetOrientation() != 0;
    if (!list) return frames;
    int32 index = 0;
    for (UID uid : list->GetFrames()) {
        InterfacePtr<ITextFrameColumn> column(db, uid, IID_ITEXTFRAMECOLUMN);
        // A frame without the column interface still yields one slot, with an empty rectangle.
        const int32 columns = column ? column->GetColumnCount() : 1;
        for (int32 c = 0; c < columns; ++c)
            frames.push_back({uid, column ? column->GetColumnBounds(c) : PMRect(), 0, 0, index, c});
        // Counts frames, not slots, so a frame that has no columns still uses up an index and the
        // later ones keep their place in the story's list.
        ++index;
    }
    return frames;
}

int32 SlotOf(const std::vector<FrameInfo>& slots, const ComposedLine& line) {
    // Compares the frame first and the column second. With slots (0,0), (0,1) and (1,0), a line in
    // frame 1, column 0 gives 2.
    const auto it = std::lower_bound(
        slots.begin(), slots.end(), line, [](const FrameInfo& slot, const ComposedLine& l) {
            return slot.frame < l.frameIndex ||
                   (slot.frame == l.frameIndex && slot.column < l.column);
        });
    return static_cast<int32>(it - slots.begin());
}

int32 FirstSlotOfFrame(const std::vector<FrameInfo>& slots, int32 frameIndex) {
    const auto it = std::lower_bound(slots.begin(), slots.end(), frameIndex,
                                     [](const FrameInfo& slot, int32 f) { return slot.frame < f; });
    return static_cast<int32>(it - slots.begin());
}

PendingInline MeasureAnchoredItem(const ITextModel& model, int32 index) {
    PendingInline item;
    item.index = index;
    const UID wrapper = qhost::text::AnchoredInlineAt(&model, index);
    const UIDRef anchored = qhost::text::AnchoredItemOf(::GetDataBase(&model), wrapper);
    // The index is kept but the wrapper stays unset, which makes MeasureCharacter give the
    // character no length.
    if (!anchored.IsValid()) return item;
    const PMRect bounds = GetPasteboardBounds(anchored);
    item.wrapper = wrapper;
    item.width = bounds.Width();
    item.height = bounds.Height();
    item.placement = qhost::text::AnchoredPlacementAt(&model, index);
    return item;
}

PMReal LineThickness(const ComposedLine& line) {
    // Must agree with the thickness PlaceLine gives the box, or the next line would overlap this
    // one or leave a gap.
    return std::max(line.leading, line.ascent + line.descent) + line.rubyDepth;
}

bool PlaceLine(AttrCursor& attrs, const std::vector<PendingInline>& inlines, PMReal tableHeight,
               const FrameInfo& frame, PMReal advance, PMReal textExtent, ComposedLine& line) {
    const bool vertical = line.vertical;
    const PMReal measure = vertical ? frame.bounds.Height() : frame.bounds.Width();
    const PMReal depth = vertical ? frame.bounds.Width() : frame.bounds.Height();
    for (const auto& r : line.ruby)
        line.rubyDepth = std::max(line.rubyDepth, RubyDepth(r));
    SetAscentAndDescent(inlines, line);
    PMReal leading = LineLeading(attrs, line);
    // A table's own height replaces the figures taken from its runs, so the line is exactly as
    // deep as the table plus any ruby.
    if (line.isTable) {
        line.ascent = tableHeight;
        line.descent = 0;
        leading = tableHeight;
    }
    line.leading = leading;
    const PMReal textThickness = std::max(leading, line.ascent + line.descent);
    const PMReal thickness = textThickness + line.rubyDepth;
    if (advance + thickness > depth + kFitSlack) return false;

    line.textExtent = textExtent;
    if (vertical) {
        const PMReal right = frame.bounds.Right() - advance;
        line.bounds =
            PMRect(right - thickness, frame.bounds.Top(), right, frame.bounds.Top() + measure);
        // Ruby takes the right side of the box and the baseline runs down the middle of the rest.
        // With right at 200, ruby 4 and text 16, the box starts at 180 and the baseline is 200 - 4
        // - 8 = 188.
        line.baseline = right - line.rubyDepth - textThickness / 2;
    } else {
        const PMReal top = frame.bounds.Top() + advance;
        line.bounds =
            PMRect(frame.bounds.Left(), top, frame.bounds.Left() + measure, top + thickness);
        // Ruby lies above the text, and leading beyond ascent and descent falls below it. A top of
        // 50, ruby 4 and ascent 10 put the baseline at 64.
        line.baseline = top + line.rubyDepth + line.ascent;
    }
    PlaceInlines(inlines, line);
    return true;
}

// The baseline is treated as a y coordinate, as it is in horizontal text. Item boxes do not hang
// on the line's box once placed, so they are moved by the same amount.
void MoveDown(ComposedLine& line, PMReal dy) {
    line.bounds = PMRect(line.bounds.Left(), line.bounds.Top() + dy, line.bounds.Right(),
                         line.bounds.Bottom() + dy);
    line.baseline += dy;
    for (auto& item : line.inlines)
        item.bounds = PMRect(item.bounds.Left(), item.bounds.Top() + dy, item.bounds.Right(),
                             item.bounds.Bottom() + dy);
}

} // namespace qhost::compose
