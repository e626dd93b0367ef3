#pragma once
// Item-list commands: copy, duplicate, group, ungroup, delete, lock, apply an
// object style, the neutral first change of a worker's sequence, and walks
// that collect items. Each runs its host command at once inside the caller's
// sequence; the caller decides about undo.

#include "host/base/IDs.h"
#include "host/base/UID.h"
#include "host/text/story/TextTypes.h"

class IDataBase;
class ITextModel;

[[nodiscard]] int32 CopyItemToDatabase(const UIDRef& item, IDataBase* target, UIDRef* newItem);
[[nodiscard]] int32 DuplicateItemInto(const UIDRef& item, const UIDRef& parent, UIDRef* newItem);
[[nodiscard]] ErrorCode DuplicateItemInPlace(const UIDRef& item, UIDRef* newItem);
[[nodiscard]] int32 GroupItems(const UIDList& items, UIDRef* group);
[[nodiscard]] int32 UngroupItem(const UIDRef& group, UIDList* children);
[[nodiscard]] ErrorCode DeleteItems(const UIDList& items);
[[nodiscard]] ErrorCode SetItemsLocked(const UIDList& items, bool16 lock);
// The locked items; every other entry goes to `unlocked` when given.
UIDList SplitLockedItems(const UIDList& items, UIDList* unlocked);
[[nodiscard]] ErrorCode ApplyObjectStyle(const UIDList& items, const UID& style);
// Applies the style over [start, end) on the strand of that class
// (kCharAttrStrandBoss, kParaAttrStrandBoss), clearing the range's local
// values; returns the text model's code, 1 without a model.
[[nodiscard]] ErrorCode ApplyStyleToRange(ITextModel* model, const UID& style,
                                          const TextRange& range, ClassID strandClass);
void ApplyIdentityTransformToFirstPage();
// Depth-first, last entry first, each item before its descendants (last child first).
void CollectItemTree(const UIDList& in, UIDList& out);
// The items of the front document whose keyed value under `key` is not 0,
// each once, in the order the walk of spreads, pages and item trees meets them.
void ScanDocumentItems(const uint32& key, UIDList& out);
int16 ReadItemFlag(const UIDRef& item, uint32 key, const int16& fallback);
