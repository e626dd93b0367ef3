// Page-item geometry and transforms, views and spreads, and position sorts.

#include "frame/document/ItemGeometry.h"
#include "host/command/ISubject.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "support/ModelFixture.h"

#include <cmath>
#include <numeric>

namespace {

using qtest::InSequence;

// Checks the page-item geometry calls against hand-worked boxes, angles and sort orders, on a
// document that the fixture builds through b. A test that changes an item runs the call inside
// InSequence() and then reads the result back through GetItemBounds(), GetItemBoundsPoint() or
// Rotation(), so a wrong transform shows up as a wrong box or angle. The tests for missing and
// locked items also compare Saved() before and after. Coordinates are pasteboard ones unless a
// bounds mode says otherwise, with y growing downward; angles are degrees, counter-clockwise
// positive.
class ItemGeometryTest : public qtest::ModelFixture {
protected:
    // Reads the stored angle rather than deriving it from the bounds, so it tells 90 from 270
    // degrees, which give boxes of the same size. The item must have an ITransform, as the
    // rectangles here do.
    PMReal Rotation(const UIDRef& item) {
        InterfacePtr<ITransform> t(item, IID_ITRANSFORM);
        return t->GetItemRotationAngle();
    }
};

// The slack of 1e-9 absorbs rounding from rotations and scales. EXPECT rather than ASSERT lets one
// run report each edge that is off.
void ExpectRect(const PMRect& r, PMReal l, PMReal t, PMReal rr, PMReal bb) {
    EXPECT_NEAR(r.Left(), l, 1e-9);
    EXPECT_NEAR(r.Top(), t, 1e-9);
    EXPECT_NEAR(r.Right(), rr, 1e-9);
    EXPECT_NEAR(r.Bottom(), bb, 1e-9);
}

void ExpectPoint(const PMPoint& p, PMReal x, PMReal y) {
    EXPECT_NEAR(p.X(), x, 1e-9);
    EXPECT_NEAR(p.Y(), y, 1e-9);
}

// Counts the transform commands the document hears.
class TransformCounter : public CObserver {
public:
    // Filters on the change, because other commands may reach the same observer and would spoil
    // the count.
    void Update(const ClassID& change, ISubject*, const PMIID&, void*) override {
        if (change == kTransformPageItemsCmdBoss) ++count;
    }
    // Public so that a test can set it back to 0 between two phases.
    int count = 0;
};

TEST_F(ItemGeometryTest, BoundsInEverySpaceAndPointsOfTheBox) {
    b->AddSpread();
    const UIDRef frame = b->Rect(PMRect(100, 1000, 200, 1050), 1); // spread 2 starts at y 864
    const UIDRef group = b->Group({frame});
    // The flag picks the axis: kFalse gives the width, 200 − 100 = 100, and kTrue the height, 1050
    // − 1000 = 50.
    EXPECT_DOUBLE_EQ(GetItemExtent(frame, kFalse), 100);
    EXPECT_DOUBLE_EQ(GetItemExtent(frame, kTrue), 50);
    ExpectRect(GetItemBounds(frame, 0), 100, 1000, 200, 1050);
    // A mode number without a meaning of its own gives the pasteboard box, the same as mode 0.
    ExpectRect(GetItemBounds(frame, 7), 100, 1000, 200, 1050);
    // Mode 1 is the item's inner space, where this box starts at its own origin.
    ExpectRect(GetItemBounds(frame, 1), 0, 0, 100, 50);
    // Mode 3 is the spread's space: 1000 − 864 = 136 and 1050 − 864 = 186, while x is unchanged.
    ExpectRect(GetItemBounds(frame, 3), 100, 136, 200, 186);
    // The group's inner space is its spread layer's, so the parent box is the spread box.
    ExpectRect(GetItemBounds(frame, 2), 100, 136, 200, 186);
    ExpectRect(GetItemBounds(group, 0), 100, 1000, 200, 1050);
    ExpectPoint(GetItemBoundsPoint(frame, PMRect::kTopMiddle), 150, 1000);
    ExpectPoint(GetItemBoundsPoint(frame, PMRect::kTopLeft), 100, 1000);
    ExpectPoint(GetItemBoundsPoint(frame, PMRect::kBottomLeft), 100, 1050);
    ExpectPoint(GetItemBoundsPoint(frame, PMRect::kRightMiddle), 200, 1025);
    ExpectPoint(GetItemBoundsPoint(frame, PMRect::kCenter), 150, 1025);
}

TEST_F(ItemGeometryTest, MissingItemsGiveTheirSentinels) {
    const UIDRef noGeometry = b->Layer(0); // a document layer has no geometry
    // Three ways to be missing: an invalid reference, a UID without a database, and a real object
    // that lacks the geometry interface.
    for (const UIDRef& missing : {kInvalidUIDRef, UIDRef(nullptr, UID(5)), noGeometry}) {
        EXPECT_EQ(GetItemExtent(missing, kFalse), -1.0);
        EXPECT_EQ(GetItemBoundsPoint(missing, PMRect::kCenter), PMPoint());
        EXPECT_EQ(GetItemBounds(missing, 0), PMRect());
        EXPECT_EQ(GetItemUnrotatedBounds(missing), PMRect());
    }
    const std::string before = Saved();
    // The transforms treat a missing item as nothing to do, so they report success, and the saved
    // document must stay the same.
    EXPECT_EQ(RotateItem(kInvalidUIDRef, {}, 30), kSuccess);
    EXPECT_EQ(SetItemRotation(noGeometry, {}, 30), kSuccess);
    EXPECT_EQ(SetItemSkew(UIDRef(nullptr, UID(3)), {}, 30), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(ItemGeometryTest, MovesScalesAndRotationsFollowTheSignConventions) {
    const UIDRef frame = b->Rect(PMRect(0, 0, 100, 50));
    ASSERT_EQ(InSequence([&] { return MoveItemBy(frame, 10, 20, PMPoint(0, 0)); }), kSuccess);
    ExpectRect(GetItemBounds(frame, 0), 10, 20, 110, 70);
    // Only the difference of the two points counts: (0, 0) − (10, 20) moves the box by −10, −20,
    // back to where it began.
    ASSERT_EQ(InSequence([&] { return MoveItemFromTo(frame, {10, 20}, {0, 0}); }), kSuccess);
    ExpectRect(GetItemBounds(frame, 0), 0, 0, 100, 50);
    // The reference point is the bottom-right corner, which stays put. The left edge goes to 100 +
    // (0 − 100) × 2 = −100 and the top to 50 + (0 − 50) × 0.5 = 25.
    ASSERT_EQ(InSequence([&] { return ScaleItem(frame, 2, 0.5, PMPoint(100, 50)); }), kSuccess);
    ExpectRect(GetItemBounds(frame, 0), -100, 25, 100, 50);
    // The scale is left out of the unrotated box. It keeps the inner 100 × 50 around the visual
    // centre (0, 37.5), hence −50 to 50 and 12.5 to 62.5.
    ExpectRect(GetItemUnrotatedBounds(frame), -50, 12.5, 50, 62.5);

    // 90 degrees counter-clockwise on screen about the top-left corner.
    const UIDRef r = b->Rect(PMRect(0, 0, 100, 50));
    ASSERT_EQ(InSequence([&] { return RotateItem(r, {0, 0}, 90); }), kSuccess);
    // A point (x, y) goes to (y, −x), so the corner (100, 0) lands on (0, −100) and (0, 50) on
    // (50, 0).
    ExpectRect(GetItemBounds(r, 0), 0, -100, 50, 0);
    EXPECT_NEAR(Rotation(r), 90, 1e-9);
    // The unrotated box has the inner size on the visual centre.
    ExpectRect(GetItemUnrotatedBounds(r), -25, -75, 75, -25);
    // Relative rotations add up.
    ASSERT_EQ(InSequence([&] { return RotateItem(r, {0, 0}, 30); }), kSuccess);
    EXPECT_NEAR(Rotation(r), 120, 1e-9);
}

TEST_F(ItemGeometryTest, AbsoluteRotationAndSkewDoNotDependOnThePreviousAngle) {
    const UIDRef fresh = b->Rect(PMRect(0, 0, 100, 50));
    const UIDRef turned = b->Rect(PMRect(0, 0, 100, 50));
    // Gives the second item a different angle and a different pivot, so that a call which merely
    // added 45 would end at 120.
    InSequence([&] { return RotateItem(turned, {30, 30}, 75); });
    for (const UIDRef& item : {fresh, turned})
        ASSERT_EQ(InSequence([&] { return SetItemRotation(item, {0, 0}, 45); }), kSuccess);
    EXPECT_NEAR(Rotation(fresh), 45, 1e-9);
    EXPECT_NEAR(Rotation(turned), 45, 1e-9);
    // The reference point stays where the zero-rotation step left it.
    InSequence([&] { return SetItemRotation(fresh, {0, 0}, 45); });
    EXPECT_NEAR(Rotation(fresh), 45, 1e-9);

    // Run twice on purpose: a relative skew would end at 40. The rotation of 45 must survive both
    // calls.
    InSequence([&] { return SetItemSkew(fresh, {0, 0}, 20); });
    InSequence([&] { return SetItemSkew(fresh, {0, 0}, 20); });
    InterfacePtr<ITransform> t(fresh, IID_ITRANSFORM);
    EXPECT_NEAR(t->GetItemSkewAngle(), 20, 1e-9);
    EXPECT_NEAR(t->GetItemRotationAngle(), 45, 1e-9);
}

TEST_F(ItemGeometryTest, SetItemRotationSendsTwoRequestsAndStopsAfterAFailure) {
    const UIDRef item = b->Rect(PMRect(0, 0, 100, 50));
    constexpr uint32 kCounter = 0x7F0101;
    // The implementation and the class that binds it to IID_IOBSERVER share one ID, and both must
    // be registered before CreateObject() can make the observer.
    EXPECT_EQ(app->Model().implementations.Register(
                  0x7F0000, qhost::MakeRecord<TransformCounter>(kCounter, false)),
              kSuccess);
    EXPECT_EQ(app->Model().classes.Define(
                  {kCounter, {}, "kTransformCounterBoss", {{IID_IOBSERVER, kCounter}}}),
              kSuccess);
    InterfacePtr<TransformCounter> observer(
        static_cast<TransformCounter*>(CreateObject(app->Model(), kCounter, IID_IOBSERVER)));
    InterfacePtr<ISubject> subject(doc, IID_ISUBJECT);
    subject->AttachObserver(observer, IID_IDOCUMENTCHANGED);
    EXPECT_EQ(InSequence([&] { return SetItemRotation(item, {0, 0}, 10); }), kSuccess);
    // An absolute rotation is two transform commands: one takes the old angle back to zero, the
    // next turns to the new one.
    EXPECT_EQ(observer->count, 2);
    b->Lock(item);
    // Reset after the lock, so that nothing the locking itself sends is counted. The saved copy
    // below is taken after it for the same reason.
    observer->count = 0;
    const std::string before = Saved();
    EXPECT_EQ(InSequence([&] { return SetItemRotation(item, {0, 0}, 50); }), kFailure);
    // On a locked item no transform command is heard at all, so no half-done rotation to zero is
    // left behind.
    EXPECT_EQ(observer->count, 0);
    EXPECT_EQ(Saved(), before);
    subject->DetachObserver(observer, IID_IDOCUMENTCHANGED);
}

TEST_F(ItemGeometryTest, ResizesKeepTheReferencePoint) {
    const UIDRef a = b->Rect(PMRect(10, 10, 110, 60));
    // The bottom-right corner is held, so the new left and top are 110 − 40 = 70 and 60 − 20 = 40.
    ASSERT_EQ(InSequence([&] { return ResizeItem(a, {110, 60}, 40, 20); }), kSuccess);
    ExpectRect(GetItemBounds(a, 0), 70, 40, 110, 60);
    const UIDRef c = b->Rect(PMRect(0, 0, 100, 50));
    InSequence([&] { return RotateItem(c, {0, 0}, 90); });
    // The sizes are measured along the item's own axes. After the quarter turn the inner width of
    // 200 appears as a height, from y −200 to 0.
    ASSERT_EQ(InSequence([&] { return ResizeItemsTo(c, {0, 0}, 200, 50); }), kSuccess);
    ExpectRect(GetItemBounds(c, 1), 0, 0, 200, 50);
    ExpectRect(GetItemBounds(c, 0), 0, -200, 50, 0);
    // A negative size is refused.
    EXPECT_NE(InSequence([&] { return ResizeItem(a, {0, 0}, -5, 20); }), kSuccess);
}

TEST_F(ItemGeometryTest, FitFrameToContentOnceOrTwice) {
    const UIDRef frame = b->GraphicFrame(PMRect(0, 0, 50, 50), PMRect(-10, -10, 80, 70));
    ASSERT_EQ(InSequence([&] { return FitFrameToContent(frame, kTrue); }), kSuccess);
    ExpectRect(GetItemBounds(frame, 0), -10, -10, 80, 70);
    const UIDRef empty = b->Rect(PMRect(0, 0, 10, 10));
    // With no content to fit to, the flag decides which error comes back.
    EXPECT_EQ(InSequence([&] { return FitFrameToContent(empty, kTrue); }), kFailure);
    EXPECT_EQ(InSequence([&] { return FitFrameToContent(empty, kFalse); }), kInvalidParameterError);
}

TEST_F(ItemGeometryTest, FrontViewAndSpreadQueries) {
    b->AddSpread();
    const UIDRef top = b->AddLayer("Top");
    InterfacePtr<ILayoutView> view(doc, IID_ILAYOUTVIEW);
    // The centre of this area is (300, 1200), below the second spread's start at 864, so the query
    // must find spread index 1.
    view->ShowPasteboardRect(PMRect(0, 900, 600, 1500));
    ExpectRect(GetFrontViewBounds(), 0, 900, 600, 1500);
    InterfacePtr<ISpread> atCentre(QuerySpreadAtViewCenter());
    ASSERT_TRUE(atCentre);
    EXPECT_EQ(GetUIDRef(atCentre), b->Spread(1));
    EXPECT_EQ(GetSpreadLayerAtPoint({100, 1000}, top), b->SpreadLayer(1, top.GetUID()));
    // This point lies below the last spread, so there is no layer to return.
    EXPECT_EQ(GetSpreadLayerAtPoint({100, 100000}, top), kInvalidUIDRef);
    // A page passed where a document layer is expected gives the invalid reference too.
    EXPECT_EQ(GetSpreadLayerAtPoint({100, 1000}, b->Page(0)), kInvalidUIDRef);

    // Without a front view the area is empty and its centre (0, 0) is on the first spread.
    view->SetOpen(false);
    EXPECT_EQ(GetFrontViewBounds(), PMRect());
    InterfacePtr<ISpread> atOrigin(QuerySpreadAtViewCenter());
    ASSERT_TRUE(atOrigin);
    EXPECT_EQ(GetUIDRef(atOrigin), b->Spread(0));

    EXPECT_EQ(app->CloseDocument(doc), kSuccess);
    EXPECT_EQ(QuerySpreadAtViewCenter(), nullptr);
    EXPECT_EQ(GetFrontViewBounds(), PMRect());
}

TEST_F(ItemGeometryTest, SortUIDList) {
    UIDList list(db);
    // Plain numbers are enough, since this sort compares the UIDs and needs no such objects in the
    // database.
    for (uint32 u : {42u, 7u, 19u})
        list.Append(UID(u));
    SortUIDList(list, kFalse);
    EXPECT_EQ(list.UIDs(), (K2Vector<UID>{UID(7), UID(19), UID(42)}));
    SortUIDList(list, kTrue);
    EXPECT_EQ(list.UIDs(), (K2Vector<UID>{UID(42), UID(19), UID(7)}));
}

TEST_F(ItemGeometryTest, PositionSortsAreStrictWeakOrderingsWithStableTies) {
    struct Case {
        // Left edges in list order. A gap of 2e-8 counts as a difference, one of 4e-9 as a tie,
        // and reverse must not swap a tie.
        PMReal first, second;
        bool reverse;
        bool firstComesFirst;
    };
    // Keys within the tolerance keep their list order; farther keys are ordered.
    for (const auto& c :
         {Case{10.00000002, 10.0, false, false}, Case{10.0, 10.00000002, true, false},
          Case{10.0, 10.000000004, false, true}, Case{10.000000004, 10.0, false, true},
          Case{20.0, 10.0, true, true}}) {
        const UIDRef a = b->Rect(PMRect(c.first, 0, c.first + 5, 5));
        const UIDRef d = b->Rect(PMRect(c.second, 0, c.second + 5, 5));
        UIDList list(db);
        list.Append(a.GetUID());
        list.Append(d.GetUID());
        // kTrue sorts by x. The second case is 10.0 before 10.00000002 with reverse set, so the
        // larger key, second in the list, must come out first.
        SortItemsByPosition(list, kTrue, c.reverse);
        EXPECT_EQ(list[0] == a.GetUID(), c.firstComesFirst) << c.first << " " << c.second;
    }
    UIDList empty(db);
    SortItemsByPosition(empty, kFalse, kFalse);
    EXPECT_TRUE(empty.IsEmpty());

    // A chain of keys each within the tolerance of the next: the old rule's
    // "a < b − tolerance" is not transitive here; the sort still gives a
    // permutation ordered by bucket, the same every time.
    UIDList chain(db);
    std::vector<UID> made;
    for (int i = 0; i < 60; ++i) {
        // Three groups 5 apart, each a chain of seven keys 6e-9 apart. Neighbours tie, yet the
        // ends of a chain differ by 3.6e-8, more than the tolerance. For i = 8 the key is 100 +
        // 0.6e-8 + 10.
        const PMReal y = 100 + (i % 7) * 0.6e-8 + (i % 3) * 5;
        made.push_back(b->Rect(PMRect(0, y, 5, y + 5)).GetUID());
        chain.Append(made.back());
    }
    // Copied before sorting, so both sorts start from the same order and must end in the same one.
    UIDList again = chain;
    SortItemsByReferencePoint(chain, kFalse, PMRect::kTopLeft, kFalse);
    SortItemsByReferencePoint(again, kFalse, PMRect::kTopLeft, kFalse);
    EXPECT_EQ(chain, again);
    ASSERT_EQ(chain.Length(), 60);
    for (int i = 1; i < chain.Length(); ++i)
        EXPECT_LE(GetItemBoundsPoint(chain.GetRef(i - 1), PMRect::kTopLeft).Y(),
                  GetItemBoundsPoint(chain.GetRef(i), PMRect::kTopLeft).Y() + 1e-8);
    // Items without geometry sort with the key 0.
    UIDList mixed(db);
    // made[0] has the key 100 and is listed first; the layer's key of 0 must move it ahead.
    mixed.Append(made[0]);
    mixed.Append(b->Layer(0).GetUID());
    SortItemsByPosition(mixed, kFalse, kFalse);
    EXPECT_EQ(mixed[0], b->Layer(0).GetUID());
}

} // namespace
