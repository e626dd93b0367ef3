#pragma once
// Redrawing a page item with the adornments it carries, after its word-cloud
// record changed.

#include "host/base/UID.h"

// Has the item, with the adornments it carries, drawn again.
void RefreshItemAdornment(const UIDRef& item);
