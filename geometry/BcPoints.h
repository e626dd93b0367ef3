#pragma once
// The points B and C that the user picks on a motif path item: the two
// anchors by which the motif drawings lay a copy of the item onto each tile.
// The dialog's observer keeps four pairs of them, two for each of its two
// motif panels; a panel's gate widget is enabled while all four of its
// points are picked on items that still exist.

#include "geometry/PathPointPicks.h"
#include "host/base/PMString.h"
#include "host/ui/Widgets.h"

class IPanelControlData;

// One picked point: unset while its item is kInvalidUIDRef. The position is
// the anchor on the pasteboard when it was picked.
struct BcPoint {
    UIDRef item = kInvalidUIDRef;
    PMPoint point{0, 0};
    PathPointIndex index{0, 0};
};

struct BcPair {
    BcPoint b, c;
};

// A motif panel's gate and its two pairs.
struct BcGate {
    WidgetID widget;
    const BcPair* first;
    const BcPair* second;
};

// Whether all four points of a panel are set on items that still exist.
bool PanelPointsExist(const BcPair& first, const BcPair& second);

// Takes the one anchor the user has selected on one path item as `point`:
// the button then reads `ready`, else `failure` and the point is unset. Both
// gates are disabled first and enabled again after a successful pick when
// their panels are complete. A partner point whose item is gone counts as
// unset; a point on another item than its set partner, or on the partner's
// position, is refused. Changes nothing in the document.
void PickBcPoint(IPanelControlData* panel, const WidgetID& button, BcPoint& point,
                 const BcPoint& partner, const PMString& ready, const PMString& failure,
                 const BcGate (&gates)[2]);
