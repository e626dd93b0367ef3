#pragma once
// Repeating a story's frames on every later spread: the frames are copied to
// the same place on each spread after theirs, and the copies continue the
// story's thread from spread to spread.

#include "host/base/UID.h"

class ISpread;

// Duplicates the items into the spread, in the spread layer of the document
// layer that holds the first item, at the same place on that spread; appends
// the duplicates to `copies`. 0 on success, 1 otherwise.
[[nodiscard]] ErrorCode DuplicateItemsToSpread(const UIDList& items, const ISpread& spread,
                                               UIDList& copies);
