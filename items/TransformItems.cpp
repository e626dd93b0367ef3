/*
 * Applies rotation, arrangement, circle placement, distribution and offset to the selection in
 * that fixed order, each step working on the items as the one before left them. TransformItems
 * fetches the selection and its key item, settles the list's order and runs the steps whose switch
 * is set. That order matters: an item's index decides its distance from the key item and its angle
 * on the circle, while distributing sorts a copy of its own. A step that reports failure ends the
 * run, and finished steps are not undone here.
 */
#include "items/TransformItems.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "host/model/TransformUtils.h"

namespace {

PMPoint PointOf(const UIDRef& item, int32 proxy) {
    return GetItemBoundsPoint(item, ProxyToRectPoint(proxy));
}

UIDRef Item(const UIDList& items, int32 i) {
    return items.GetRef(i);
}

void SortForTransform(const TransformSettings& s, UIDList& items) {
    const bool16 reverse = s.reverse ? kTrue : kFalse;
    switch (s.sort) {
    case TransformSettings::Sort::kByX:
        SortItemsByPosition(items, kTrue, reverse);
        break;
    case TransformSettings::Sort::kByY:
        SortItemsByPosition(items, kFalse, reverse);
        break;
    case TransformSettings::Sort::kByUID:
        SortUIDList(items, reverse);
        break;
    case TransformSettings::Sort::kNone:
        break;
    }
}

// Moves the inner items so that their point lies evenly between the first's
// and the last's along one axis; one or two items have nothing in between.
[[nodiscard]] ErrorCode Distribute(const UIDList& items, PMRect::PointIndex point, bool16 byX) {
    // Sorting a copy leaves the caller's order as it is for the steps that depend on it.
    UIDList sorted(items);
    SortItemsByReferencePoint(sorted, byX, point, kFalse);
    const int32 n = sorted.Length();
    if (n < 3) return kSuccess;
    const auto along = [byX](const PMPoint& p) { return byX ? p.X() : p.Y(); };
    const PMReal first = along(GetItemBoundsPoint(Item(sorted, 0), point));
    const PMReal last = along(GetItemBoundsPoint(Item(sorted, n - 1), point));
    // The spacing is even between reference points, not between the items' edges. With four items
    // whose outer points are at 10 and 70 the step is 20, and the inner ones go to 30 and 50.
    const PMReal step = (last - first) / (n - 1);
    for (int32 i = 1; i < n - 1; ++i) {
        const UIDRef item = Item(sorted, i);
        const PMPoint p = GetItemBoundsPoint(item, point);
        const PMReal to = first + i * step;
        // The other coordinate is kept, so a horizontal pass leaves heights alone and a vertical
        // one leaves sideways places alone.
        const PMPoint target = byX ? PMPoint(to, p.Y()) : PMPoint(p.X(), to);
        if (MoveItemFromTo(item, p, target) != kSuccess) return kFailure;
    }
    return kSuccess;
}

} // namespace

PMRect::PointIndex ProxyToRectPoint(int32 proxyPoint) {
    // Proxy points count row by row from the top left: 5 is row 1, column 2, the right middle.
    static constexpr PMRect::PointIndex kTable[] = {
        PMRect::kTopLeft,    PMRect::kTopMiddle,    PMRect::kTopRight,
        PMRect::kLeftMiddle, PMRect::kCenter,       PMRect::kRightMiddle,
        PMRect::kBottomLeft, PMRect::kBottomMiddle, PMRect::kBottomRight};
    const int16 p = static_cast<int16>(proxyPoint);
    // Values outside the table, such as -1 or 9, fall back to the centre.
    return p >= 0 && p <= 8 ? kTable[p] : PMRect::kCenter;
}

[[nodiscard]] ErrorCode RotateEachItem(const TransformSettings& s, const UIDList& items) {
    for (int32 i = 0; i < items.Length(); ++i) {
        const UIDRef item = Item(items, i);
        // Read per item, so each one turns about its own point and not about a common one.
        const PMPoint p = PointOf(item, s.rotateProxy);
        const ErrorCode result =
            s.addAngle ? RotateItem(item, p, s.angle) : SetItemRotation(item, p, s.angle);
        if (result != kSuccess) return kFailure;
    }
    return kSuccess;
}

[[nodiscard]] ErrorCode ArrangeFromKeyItem(const TransformSettings& s, const UIDList& items,
                                           const UIDRef& key) {
    // Looked up after sorting, so the index is the key item's place in the order in use.
    const int32 k0 = items.Location(key.GetUID());
    if (k0 < 0) return kFailure;
    const PMPoint kp = PointOf(key, s.arrangeProxy);
    for (int32 i = 0; i < items.Length(); ++i) {
        if (i == k0) continue;
        const UIDRef item = Item(items, i);
        const PMPoint p = PointOf(item, s.arrangeProxy);
        // The key item stays put and the others are spaced by their index distance from it. With
        // the key at index 1 and x 100 and a step of 20, the item at index 3 goes to 140, so from
        // x 150 it moves by -10; the item at index 0 goes to 80.
        const PMReal dx = s.stepX * (i - k0) + kp.X() - p.X();
        const PMReal dy = s.stepY * (i - k0) + kp.Y() - p.Y();
        if (MoveItemBy(item, dx, dy, kp) != kSuccess) return kFailure;
    }
    return kSuccess;
}

[[nodiscard]] ErrorCode ArrangeOnCircle(const TransformSettings& s, const UIDList& items,
                                        const UIDRef& key) {
    PMPoint c;
    if (s.aroundKeyItem) {
        c = GetItemBoundsPoint(key, PMRect::kCenter);
    } else {
        // Needs at least one item, which TransformItems has made sure of. The common centre is
        // fixed before anything moves.
        PMRect all = GetItemBounds(Item(items, 0), 0);
        for (int32 i = 1; i < items.Length(); ++i)
            all = all.Union(GetItemBounds(Item(items, i), 0));
        c = all.GetCenter();
    }
    // A key item serving as the centre takes no place on the circle, so the others share the full
    // turn.
    const int32 placed = items.Length() - (s.aroundKeyItem ? 1 : 0);
    // The key item alone around itself: there is nothing to place.
    if (placed > 0) {
        const PMReal step = 360.0 / placed;
        PMReal angle = s.startAngle;
        for (int32 i = 0; i < items.Length(); ++i) {
            const UIDRef item = Item(items, i);
            if (s.aroundKeyItem && item == key) continue;
            const PMPoint centre = GetItemBoundsPoint(item, PMRect::kCenter);
            // Each item is first put at the same spot, one radius from the centre along y, and the
            // rotation about the centre then swings it to its own place.
            if (MoveItemFromTo(item, centre, PMPoint(c.X(), c.Y() + s.radius)) != kSuccess)
                return kFailure;
            // The step is added before use, so with a start of 0 and four items the angles are 90,
            // 180, 270 and 360.
            angle += step;
            if (SetItemRotation(item, c, angle) != kSuccess) return kFailure;
        }
    }
    // Uses the rotate settings even when the separate rotate step is off. The result is dropped,
    // so a failure here does not fail the circle.
    if (!s.keepCircleTurn) (void)RotateEachItem(s, items);
    return kSuccess;
}

[[nodiscard]] ErrorCode DistributeHorizontally(const UIDList& items, PMRect::PointIndex point) {
    return Distribute(items, point, kTrue);
}

[[nodiscard]] ErrorCode DistributeVertically(const UIDList& items, PMRect::PointIndex point) {
    return Distribute(items, point, kFalse);
}

[[nodiscard]] ErrorCode DistributeItems(const TransformSettings& s, const UIDList& items) {
    const PMRect::PointIndex r = ProxyToRectPoint(s.distributeProxy);
    if (s.horizontally && DistributeHorizontally(items, r) != kSuccess) return kFailure;
    // Sorts and measures afresh, from the places the horizontal pass left.
    if (s.vertically && DistributeVertically(items, r) != kSuccess) return kFailure;
    return kSuccess;
}

[[nodiscard]] ErrorCode MoveAllByOffset(const TransformSettings& s, const UIDList& items) {
    // A pure shift comes out the same about any reference point, so this choice does not affect
    // where the items land.
    const PMPoint v = GetFrontViewBounds().GetCenter();
    return TransformUtils::TransformItems(items, CoordinateSpace::kPasteboard, v,
                                          PMMatrix(1, 0, 0, 1, s.dx, s.dy),
                                          TransformKind::kRelative, 2);
}

[[nodiscard]] ErrorCode TransformItems(const TransformSettings& s) {
    UIDList items;
    UIDRef key = GetSelectionKeyItem(&items);
    if (items.IsEmpty()) return kSuccess;
    // The fallback is the first item in selection order, chosen before sorting, so it may end up
    // at another index.
    if (key == kInvalidUIDRef || !key.GetDataBase()) key = Item(items, 0);
    // Distributing works from the items' places, never from a chosen order.
    if (!s.distribute) SortForTransform(s, items);
    if (s.rotate && RotateEachItem(s, items) != kSuccess) return kFailure;
    if (s.arrange && ArrangeFromKeyItem(s, items, key) != kSuccess) return kFailure;
    if (s.circle && ArrangeOnCircle(s, items, key) != kSuccess) return kFailure;
    if (s.distribute && DistributeItems(s, items) != kSuccess) return kFailure;
    if (s.offset && MoveAllByOffset(s, items) != kSuccess) return kFailure;
    return kSuccess;
}
