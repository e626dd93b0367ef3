#pragma once
// Bringing one bound item into line with its key item, and the small list
// helpers the binding tools share.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"

#include <unordered_map>

// The parts of an expression string: each "#" ends one (it may be empty);
// text after the last "#" is no part.
K2Vector<PMString> SplitHashList(const WideString& text);

// The entries (in order) whose item carries binding data.
UIDList FilterBindableItems(const UIDList& items);

// 0 when the item follows its key item now, or when there was nothing to do
// (no binding data on either side, or the item follows another item); 1 when
// a part does not compile or gives an unusable value (the user has seen an
// alert and nothing was applied); otherwise the first failing geometry step's
// code. Runs inside the caller's sequence.
[[nodiscard]] int32 EvaluateBinding(const UIDRef& keyItem, const UIDRef& item);

// The positions of the bindable items among the key item's bound items
// (UID -> N), for runs that evaluate many items of one key item.
std::unordered_map<uint32, int32> BindableIndexes(const UIDRef& keyItem);
// EvaluateBinding with the item's position N already known.
[[nodiscard]] int32 EvaluateBindingAt(const UIDRef& keyItem, const UIDRef& item, int32 index);
