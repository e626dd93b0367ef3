/*
 * Holds ordered lists of UIDs, and one orientation value, that are saved with their object.
 * Changes call PreDirty before they touch the data, and removing a UID that is not in the list
 * returns before that, so it leaves the object unmarked. Only the frame list records its own
 * changes, as single entries through RunRecordedChange; the other setters just change the data.
 */
#include "host/text/story/StoryInterfaces.h"

#include "host/command/RecordedChange.h"
#include "host/model/ModelStream.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"

using qhost::model::XferUIDs;

namespace {
// The frame list lives on the story: an image of it would copy the story's text.
using FrameDelta = ListEntryDelta<IFrameList, &IFrameList::InsertFrame, &IFrameList::RemoveFrame>;
} // namespace

// An index out of range means the end. It is resolved before the delta is made, so that the record
// holds the real position: -1 in a list of 3 is recorded as 3.
void IFrameList::InsertFrame(UID frame, int32 at) {
    if (at < 0 || at > frames_.Length()) at = frames_.Length();
    RunRecordedChange(::GetDataBase(this),
                      std::make_shared<FrameDelta>(::GetUID(this), frame, at, true), [&] {
                          PreDirty();
                          frames_.Insert(at, frame);
                      });
}

void IFrameList::RemoveFrame(UID frame) {
    // The position is looked up first because the delta needs it to put the frame back in the same
    // place.
    const int32 i = frames_.Location(frame);
    if (i < 0) return;
    RunRecordedChange(::GetDataBase(this),
                      std::make_shared<FrameDelta>(::GetUID(this), frame, i, false), [&] {
                          PreDirty();
                          frames_.Remove(i);
                      });
}

void IFrameList::ReadWrite(IPMStream* s, ImplementationID) {
    XferUIDs(s, frames_);
}

void IStoryOrientation::SetOrientation(int32 value) {
    PreDirty();
    value_ = value;
}

void IStoryOrientation::ReadWrite(IPMStream* s, ImplementationID) {
    s->XferInt32(value_);
}

void ITableList::Insert(UID table, int32 at) {
    PreDirty();
    // A negative index or one past the end appends, as in InsertFrame.
    if (at < 0 || at > tables_.Length()) at = tables_.Length();
    tables_.Insert(at, table);
}

void ITableList::Remove(UID table) {
    const int32 i = tables_.Location(table);
    if (i < 0) return;
    PreDirty();
    tables_.Remove(i);
}

void ITableList::ReadWrite(IPMStream* s, ImplementationID) {
    XferUIDs(s, tables_);
}

UIDRef IStoryList::GetNthUserAccessibleStoryUID(int32 i) const {
    if (i < 0 || i >= stories_.Length()) return kInvalidUIDRef;
    // The list stores bare UIDs, so the reference takes the database this list itself lives in.
    return UIDRef(::GetDataBase(this), stories_[static_cast<size_t>(i)]);
}

void IStoryList::AddStory(UID story) {
    PreDirty();
    stories_.push_back(story);
}

void IStoryList::RemoveStory(UID story) {
    const int32 i = stories_.Location(story);
    if (i < 0) return;
    PreDirty();
    stories_.Remove(i);
}

void IStoryList::ReadWrite(IPMStream* s, ImplementationID) {
    XferUIDs(s, stories_);
}

HOST_PERSISTENT_IMPLEMENTATION(IFrameList, kFrameListImpl);
HOST_PERSISTENT_IMPLEMENTATION(IStoryOrientation, kStoryOrientationImpl);
HOST_PERSISTENT_IMPLEMENTATION(ITableList, kTableListImpl);
HOST_PERSISTENT_IMPLEMENTATION(IStoryList, kStoryListImpl);
