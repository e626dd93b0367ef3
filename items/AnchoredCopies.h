#pragma once
// Copies of one page item anchored in the text at every occurrence of a text
// of the front document: before the occurrence, after it, or in its place.

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "items/ItemsServices.h"

// Duplicates the item within its document (the database's default place);
// the copy goes to `copy`.
[[nodiscard]] ErrorCode DuplicatePageItem(const UIDRef& item, IDataBase* db, UIDRef* copy);
