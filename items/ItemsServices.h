#pragma once
// What the item workers offer the frame's dialogs: moving the items of
// chosen pages, transforming the selection, removing the frames of short
// stories, the frame-creation panel's named frames and shapes, and copies
// anchored in the text. Each runs inside the caller's sequence and leaves the
// roll-back of a failure to it.

#include "host/base/PMString.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

// Moving every page item on chosen pages of the front document: one offset
// for the pages at even positions, another for those at odd positions.
struct PageGroupMove {
    bool on = false;
    int32 first = 0; // page positions, both included
    int32 last = 0;
    PMReal dx = 0;
    PMReal dy = 0;
};

struct MoveItemsSettings {
    PageGroupMove even;
    PageGroupMove odd;
    bool moveLocked = false;
};

// 0 on success (also without spreads), 1 at the first failing unlock, lock or
// transform; moves already made stay for the caller to roll back.
[[nodiscard]] ErrorCode MoveItemsOnPages(const MoveItemsSettings& settings);

// Transforming the selected page items together, on the selection sorted as
// asked.
struct TransformSettings {
    enum class Sort { kNone, kByX, kByY, kByUID };
    Sort sort = Sort::kByUID;
    bool reverse = false;

    bool rotate = false;
    int32 rotateProxy = 4;
    PMReal angle = 0;
    bool addAngle = false;

    bool arrange = false;
    int32 arrangeProxy = 4;
    PMReal stepX = 0, stepY = 0;

    bool circle = false;
    bool aroundKeyItem = false; // else about the centre of all items
    bool keepCircleTurn = false;
    PMReal radius = 0, startAngle = 0;

    bool distribute = false;
    bool horizontally = false, vertically = false;
    int32 distributeProxy = 4;

    bool offset = false;
    PMReal dx = 0, dy = 0;
};

// The whole transform on the front document's layout selection; 0 also for
// an empty selection, 1 at the first failing operation.
[[nodiscard]] ErrorCode TransformItems(const TransformSettings& settings);

// Deletes every text frame of the front document's short stories: a story
// whose total length (its end-of-story character included, so at least 1)
// is at most the limit loses all the frames of its thread.
// 0 on success, 1 without a front document or story list or when the user
// cancels the progress bar, else the failing delete's error code. The caller
// rolls back on failure.
[[nodiscard]] ErrorCode RemoveShortStoryFrames(int32 limit);

// Puts text k of the column into the k-th frame named `name` and styles its
// story. Alerts "No Contents" without a usable table, "Wrong" when the counts
// differ, and refuses (with an alert) frames threaded to others.
[[nodiscard]] ErrorCode InsertColumnTexts(const PMString& name, const UIDRef& table, int32 column,
                                          const UID& paragraphStyle);

[[nodiscard]] ErrorCode FitNamedFrames(const PMString& name);

// Every named item gets the width, keeping its height and its top-left corner.
[[nodiscard]] ErrorCode SetNamedItemsWidth(const PMString& name, const PMReal& width);

// With the named item under the selection's first item chosen, every named
// item from it on takes the place of the one before it, and it takes the last
// one's (named items of that page, by UID).
[[nodiscard]] ErrorCode ExchangeNamedItems(const PMString& name);

// With a straight line and another item selected: a copy of `arrowTemplate`
// in the other item's parent, `width` wide and as long as the line, its top
// middle on the line's end, pointing along it; the line is deleted. Alerts
// "Wrong num" unless exactly two items are selected.
[[nodiscard]] ErrorCode CreateArrowAlongLine(const UIDRef& arrowTemplate, const PMReal& width);

// An oval (or a rectangle) grown by the margins around every named item, just
// behind it in its parent, with the object style.
[[nodiscard]] ErrorCode CreateBackgroundShapes(const PMString& name, bool16 oval,
                                               const PMReal& marginX, const PMReal& marginY,
                                               const UID& objectStyle);

// Copies of one page item anchored in the text at every occurrence of a text
// of the front document.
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

// The dialog's summary of the item: its object style (and, for one of the
// host's own styles, the suggestion to use a custom style) and its size.
// False, and nothing written, without the style or the item's geometry.
bool DescribeAnchorItem(const UIDRef& item, PMString& summary);
