/*
 * Turns the user's current anchor selection into one point of a pair and keeps the gate widgets in
 * step. PickBcPoint reads the selection through SelectedSingleAnchor, tests the anchor against its
 * partner, stores it, and then opens each gate whose four points pass PanelPointsExist. Both gates
 * stay disabled after a refused pick.
 */
#include "geometry/GeometryServices.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/DrawingSwatches.h"
#include "geometry/PathPointPicks.h"

#include <cmath>

namespace {

bool SameItem(const UIDRef& a, const UIDRef& b) {
    return a.GetDataBase() == b.GetDataBase() && a.GetUID() == b.GetUID();
}

bool Coincide(const PMPoint& a, const PMPoint& b) {
    return std::fabs(double(a.X() - b.X())) < 1e-8 && std::fabs(double(a.Y() - b.Y())) < 1e-8;
}

// The single anchor of the selection, or false when the selection is not
// exactly one anchor of one path item.
bool SelectedSingleAnchor(UIDRef& item, PMPoint& anchor, PathPointIndex& index) {
    UIDList items(GetDatabaseOrFront(nullptr));
    K2Vector<K2Vector<PathPointIndex>> indices;
    const K2Vector<K2Vector<PMPathPoint>> points = GetSelectedPathPoints(&items, &indices);
    // All three counts must be one before anything is indexed or written, so the outputs keep
    // their old values on false.
    if (items.Length() != 1 || points.size() != 1 || points[0].size() != 1) return false;
    item = items.GetRef(0);
    anchor = points[0][0].GetAnchor();
    index = indices[0][0];
    return true;
}

} // namespace

bool PanelPointsExist(const BcPair& first, const BcPair& second) {
    return ItemExists(first.b.item) && ItemExists(first.c.item) && ItemExists(second.b.item) &&
           ItemExists(second.c.item);
}

void PickBcPoint(IPanelControlData* panel, const WidgetID& button, BcPoint& point,
                 const BcPoint& partner, const PMString& ready, const PMString& failure,
                 const BcGate (&gates)[2]) {
    for (const BcGate& gate : gates)
        DisableWidget(panel, gate.widget);
    UIDRef item;
    PMPoint anchor;
    PathPointIndex index;
    bool picked = SelectedSingleAnchor(item, anchor, index);
    // A partner whose item has been deleted since its pick no longer binds.
    if (picked && ItemExists(partner.item))
        picked = SameItem(partner.item, item) && !Coincide(partner.point, anchor);
    if (!picked) {
        // Only the item is reset, since a point counts as unset by its item alone; the old
        // position and index stay behind.
        point.item = kInvalidUIDRef;
        SetWidgetText(panel, button, failure);
        return;
    }
    // Store the point before testing the gates: their pairs are reached by pointer and may hold
    // this very point.
    point.item = item;
    point.point = anchor;
    point.index = index;
    SetWidgetText(panel, button, ready);
    for (const BcGate& gate : gates)
        if (PanelPointsExist(*gate.first, *gate.second)) EnableWidget(panel, gate.widget);
}
