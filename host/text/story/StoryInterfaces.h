#pragma once
// Small persistent interfaces of stories and documents: the story's frames,
// orientation and tables, and the document's story list. Setters call
// PreDirty and run inside a command; prefer the operations of TextStoryOps.h
// and TextThreadOps.h, which keep both sides of a link consistent.

#include "host/base/K2Vector.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextTypes.h"

// The text frame objects (kTextFrameColumnBoss) a story flows through, in order.
class IFrameList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IFRAMELIST;
    int32 GetFrameCount() const { return frames_.Length(); }
    UID GetFrameUID(int32 i) const {
        return i >= 0 && i < frames_.Length() ? frames_[static_cast<size_t>(i)] : kInvalidUID;
    }
    int32 GetFrameIndex(UID frame) const { return frames_.Location(frame); }
    const K2Vector<UID>& GetFrames() const { return frames_; }
    void InsertFrame(UID frame, int32 at);
    void RemoveFrame(UID frame);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    K2Vector<UID> frames_;
};

class IStoryOrientation : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYORIENTATION;
    // 0 horizontal; anything else is vertical text.
    int32 GetOrientation() const { return value_; }
    void SetOrientation(int32 value);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    int32 value_ = 0;
};

// The story's tables in the order of their anchors in the primary thread.
class ITableList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLELIST;
    int32 GetModelCount() const { return tables_.Length(); }
    UID GetNthModelUID(int32 i) const {
        return i >= 0 && i < tables_.Length() ? tables_[static_cast<size_t>(i)] : kInvalidUID;
    }
    int32 GetModelIndex(UID table) const { return tables_.Location(table); }
    void Insert(UID table, int32 at);
    void Remove(UID table);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    K2Vector<UID> tables_;
};

// On the document: every story, in creation order.
class IStoryList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTORYLIST;
    int32 GetUserAccessibleStoryCount() const { return stories_.Length(); }
    int32 GetAllTextModelCount() const { return stories_.Length(); }
    UIDRef GetNthUserAccessibleStoryUID(int32 i) const;
    UIDRef GetNthTextModelUID(int32 i) const { return GetNthUserAccessibleStoryUID(i); }
    int32 GetStoryIndex(UID story) const { return stories_.Location(story); }
    void AddStory(UID story);
    void RemoveStory(UID story);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    K2Vector<UID> stories_;
};
