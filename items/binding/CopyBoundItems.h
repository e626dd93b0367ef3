#pragma once
// Copying remembered items so that the copies are bound to each other as
// their sources are, into the items' own document or into the front one.

#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "items/binding/IBindObjectData.h"

// 0 when done or when nothing is to be copied; 1 when a copy fails (the
// caller rolls its sequence back). Items outside every binding are skipped.
[[nodiscard]] int32 CopyBoundItems(const UIDList& remembered);

// Copies the item onto the spread under the centre of the front view, on
// the item's own layer; 1 when there is no such spread or layer.
[[nodiscard]] ErrorCode CopyItemToViewSpread(const UIDRef& item, UIDRef* newItem);
// The same into the front document, on its active layer.
[[nodiscard]] ErrorCode CopyItemToFrontDocument(const UIDRef& item, UIDRef* newItem);

void RemapCopiedBinding(const UIDRef& copy, const IBindObjectData::UIDMap& map);
void ApplyRecordedBinding(const UIDRef& copy, const UIDList& boundItems, UID keyItem,
                          const WideString& expression, const IBindObjectData::UIDMap& map);
