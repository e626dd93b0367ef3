#pragma once
// Page-item type tests and the page under an item.

#include "host/base/UID.h"

namespace PageItemUtils {
bool IsTextFrame(const UIDRef& item);
bool IsGroup(const UIDRef& item);
// A spline whose child is placed content.
bool IsGraphicFrame(const UIDRef& item);
// The test that walks of the page-item tree skip: wrappers of anchored items
// belong to their story, not to the layout tree.
bool IsInlineWrapper(const UIDRef& item);
// The page of the item's spread under the item's centre, or kInvalidUID.
UID GetPageUnderItem(const UIDRef& item);
} // namespace PageItemUtils
