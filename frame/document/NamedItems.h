#pragma once
// Page items picked by their name (the Layers panel's name, compared whole:
// no trimming, no case folding), page by page through the front document.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"

// One entry per page of the front document, spreads in list order and pages
// from index 0: the UIDs of that page's items (and of their descendants) named
// `name`, ascending. Empty without a front document.
K2Vector<K2Vector<UID>> CollectNamedItemsByPage(const PMString& name);
// The item's name; empty for an item without one.
PMString GetItemName(const UIDRef& item);
