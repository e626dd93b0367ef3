#pragma once
// The text frame object: what a text-frame page item (kTextFrameItemBoss)
// holds. It knows its story and its page item; its text start and span come
// from the composer, which runs on demand when the story or the frames changed.

#include "host/base/PMRect.h"
#include "host/object/IPMUnknown.h"
#include "host/text/TextIDs.h"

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

    void SetStoryUID(UID story);
    void SetPageItemUID(UID item);
    void SetFallbackBounds(const PMRect& r);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID story_;
    UID item_;
    PMRect fallback_{0, 0, 200, 200};
};
