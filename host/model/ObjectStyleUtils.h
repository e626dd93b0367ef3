#pragma once
// Applying object styles to page items and reading their attributes
// through the based-on chain; each change runs one model command.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"

#include <optional>

namespace ObjectStyleUtils {
// Applies the style to the items; `attributes` names the style attribute keys
// to apply (empty: all the style sets); `option` is accepted and ignored.
[[nodiscard]] ErrorCode ApplyObjectStyle(const UIDList& items, const UIDRef& workspace, UID style,
                                         const K2Vector<uint32>& attributes, int32 option);
// The value of an attribute through the style's based-on chain, or nothing.
std::optional<PMReal> ResolveStyleAttribute(IDataBase* db, UID style, uint32 key);
} // namespace ObjectStyleUtils
