#pragma once
// What the frame touches of the word cloud: its persistent data on page
// items and the adornment that draws it; and making sure items carry an
// adornment, which the host draws with them.

#include "graphics/GraphicsIDs.h"
#include "graphics/wordcloud/IWordCloudData.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"

// Gives the items the adornment of that class and draw order, or redraws
// those that have it; then the document's views draw again. Items that can
// carry no adornment are passed over. The add command's error, else 0.
[[nodiscard]] ErrorCode EnsureItemAdornment(const UIDList& items, ClassID adornmentClass,
                                            int32 drawOrder);
// Has the item, with the adornments it carries, drawn again.
void RefreshItemAdornment(const UIDRef& item);
