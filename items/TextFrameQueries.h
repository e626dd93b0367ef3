#pragma once
// The text-frame tools' view of threaded text: a page item holds a text frame
// (the frame object of a story's frame list); a story flows through its
// frames, the thread, in frame-list order. Every query answers kInvalidUID,
// false or an unchanged list when a step finds nothing.

#include "host/base/UID.h"
#include "host/text/story/TextTypes.h"

class IDataBase;
class ITextModel;

// Whether the page item holds a text frame.
bool IsTextFrameHolder(const UIDRef& item);
// The first text frame of the story the page item shows.
UID GetFirstFrameOfStory(const UIDRef& item);
// The text frame inside the page item.
UID GetTextFrameOfItem(const UIDRef& item);
// The last text frame of the story of the given text frame.
UID GetLastFrameOfStory(IDataBase* db, const UID& textFrame);
// The page items of the text frame and of every later frame of its thread, in thread order.
void CollectThreadItems(const UIDRef& textFrame, UIDList& items);
// These two look the text frame up in the front document.
bool IsLastFrameOfThread(const UID& textFrame);
UID GetTextFrameParent(const UID& textFrame);
// The previous and next text frame of the thread; kInvalidUID at its ends.
UID GetPreviousFrameOfThread(IDataBase* db, const UID& textFrame);
UID GetNextFrameOfThread(IDataBase* db, const UID& textFrame);
