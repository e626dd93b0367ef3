#pragma once
// The direct selection of path points: which anchors (or handles, or
// segments) of which path items the user has picked, as the direct-selection
// tool leaves them. Session state of the document, like the layout selection:
// not saved and changed outside commands.
//
// The point selection is made together with a layout selection of the same
// items. When the layout selection changes afterwards (the user clicks
// another item, or selects nothing), the point selection no longer describes
// what the user sees: it is stale, and its readers must ignore it.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMUnknown.h"

#include <vector>

constexpr PMIID IID_IPATHPOINTSELECTION = qhost::ids::M + 0x6C;
constexpr ImplementationID kPathPointSelectionImpl = qhost::ids::M + 0x6C;

// One selected part of a path item: the path, the point within that path, and
// what of the point is selected.
class PointSelector {
public:
    enum Kind : int32 { kSegment = 0, kAnchorPoint = 1, kLeftHandle = 2, kRightHandle = 3 };
    PointSelector(int32 pathIndex, int32 pointIndex, int32 kind)
        : path_(pathIndex), point_(pointIndex), kind_(kind) {}
    int32 GetPathIndex() const { return path_; }
    int32 GetPointIndex() const { return point_; }
    int32 GetSelector() const { return kind_; }
    bool operator==(const PointSelector&) const = default;

private:
    int32 path_, point_, kind_;
};

// The selected items, in selection order, each with its selected parts.
class PathSelectionList {
public:
    PathSelectionList() = default;
    explicit PathSelectionList(IDataBase* db) : items_(db) {}
    const UIDList& GetItemList() const { return items_; }
    // The item's selected parts in the order they were selected; empty for an
    // item that is not in the list.
    K2Vector<PointSelector> GetComponentList(UID item) const;
    // Adds the part (once) and the item when it is new.
    void Add(UID item, const PointSelector& part);
    bool IsEmpty() const { return items_.IsEmpty(); }

private:
    UIDList items_;
    std::vector<K2Vector<PointSelector>> parts_;
};

class IPathPointSelection : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPATHPOINTSELECTION;
    // The first state query: whether points are selected at all.
    bool16 HasPathSelection() const { return !list_.IsEmpty(); }
    // The second: whether the layout selection has changed since the points
    // were selected, so that they no longer stand for the user's selection.
    bool16 IsStale() const;
    const PathSelectionList& GetPathSelection() const { return list_; }
    // Replaces the point selection; the caller selects the same items in the layout.
    void Select(const PathSelectionList& list) { list_ = list; }
    void DeselectAll() { list_ = PathSelectionList(); }

private:
    PathSelectionList list_;
};

namespace SelectionUtils {
// The point selection of the front document's active selection, with a
// reference the caller releases; null without a front document.
IPathPointSelection* QueryActivePathPointSelection();
} // namespace SelectionUtils
