#pragma once
// Copies of one page item anchored in the text at every occurrence of a text
// of the front document: before the occurrence, after it, or in its place.

#include "host/base/PMString.h"
#include "host/base/UID.h"

enum class AnchorPlacement { kBefore, kAfter, kReplace };

struct AnchorRequest {
    PMString text;
    // kInvalidUIDRef: any style.
    UIDRef paragraphStyle = kInvalidUIDRef;
    UIDRef characterStyle = kInvalidUIDRef;
    AnchorPlacement placement = AnchorPlacement::kAfter;
};

// Anchors a fresh copy of `item` at every occurrence, the last occurrence
// first so that the places still to come keep their indexes, under the
// cancellable progress bar "Creating". Occurrences the copy cannot be anchored
// at (no story, no item or geometry, the text of a table cell or footnote) are
// passed over. 1 on a cancel or when a copy, its placeholder, its anchoring or
// the deletion of the found text fails: nothing of the failed occurrence is
// left behind, and the caller rolls back the others.
[[nodiscard]] ErrorCode AnchorCopiesAtOccurrences(const UIDRef& item, const AnchorRequest& request);
// Duplicates the item within its document (the database's default place);
// the copy goes to `copy`.
[[nodiscard]] ErrorCode DuplicatePageItem(const UIDRef& item, IDataBase* db, UIDRef* copy);
// The dialog's summary of the item: its object style (and, for one of the
// host's own styles, the suggestion to use a custom style) and its size.
// False, and nothing written, without the style or the item's geometry.
bool DescribeAnchorItem(const UIDRef& item, PMString& summary);
