#pragma once
// The text frame object: what a text-frame page item (kTextFrameItemBoss)
// holds. It knows its story and its page item; its text start and span come
// from the composer, which runs on demand when the story or the frames changed.

#include "host/base/PMRect.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/TextIDs.h"

// A frame holds 1 to kMaxFrameColumns columns; gutters of 0 to
// kMaxColumnGutter points.
constexpr int32 kMaxFrameColumns = 40;
constexpr PMReal kMaxColumnGutter = 1440;
constexpr PMReal kDefaultColumnGutter = 12;

class ITextFrameColumn : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTFRAMECOLUMN;

    UID GetStoryUID() const { return story_; }
    UIDRef GetTextModelRef() const { return UIDRef(::GetDataBase(this), story_); }
    // The page item that holds this object (its IGraphicFrameData names it).
    UID GetPageItemUID() const { return item_; }
    // Index of this frame in its story's frame list; -1 without a story.
    int32 GetFrameIndex() const;
    // The first text index the frame shows and how many units it shows. A frame
    // past the end of the text shows nothing: its start is the story's primary
    // length and its span 0.
    int32 TextStart() const;
    int32 TextSpan() const;
    // The area text flows in, in the page item's inner coordinates: the page
    // item's inner bounds (the fallback size when the object stands alone).
    PMRect GetContentBounds() const;

    // The text flows through `GetColumnCount()` columns of equal size, side
    // by side from the left (one under the other from the top in a vertical
    // story), `GetColumnGutter()` points apart.
    int32 GetColumnCount() const { return columns_; }
    PMReal GetColumnGutter() const { return gutter_; }
    // Column i's area in the page item's inner coordinates; empty when there
    // is no such column. A frame made too small for its gutters gives
    // columns of no size, which hold no text.
    PMRect GetColumnBounds(int32 i) const;
    // A count of 1 to kMaxFrameColumns, a gutter of 0 to kMaxColumnGutter.
    static bool ValidColumns(int32 count, PMReal gutter);
    // Whether the columns would each keep some room in the frame as it is.
    static bool ColumnsFit(const PMRect& content, bool vertical, int32 count, PMReal gutter);
    // Run inside a command (SetTextFrameColumnsCmd checks the values).
    void SetColumns(int32 count, PMReal gutter);

    void SetStoryUID(UID story);
    void SetPageItemUID(UID item);
    void SetFallbackBounds(const PMRect& r);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID story_;
    UID item_;
    PMRect fallback_{0, 0, 200, 200};
    int32 columns_ = 1;
    PMReal gutter_ = kDefaultColumnGutter;
};
