// Exchanging the places of named items, arrows laid along lines and the shapes
// put behind named items, against positions worked out by hand.

#include "items/NamedItemShapes.h"
#include "ItemDialogFixture.h"
#include "frame/CommandSequenceRunner.h"
#include "host/model/GeometryUtils.h"
#include "items/ItemDialogIDs.h"

#include <cmath>

namespace {

using qtest::ItemDialogFixture;

// Tests three operations on items by calling them directly, without a dialog: exchanging places,
// laying an arrow along a line and putting shapes behind items. Run wraps a call in a named
// sequence, so that its result, its undo step and its rollback can be checked together. The other
// helpers read parent, stacking index and inner geometry back from the document. A stacking index
// counts from the back, so a larger index lies further in front.
class NamedItemShapesTest : public ItemDialogFixture {
protected:
    int32 Run(const char* name, const std::function<int32()>& f) {
        // Stays at -1 if the sequence never gets to call f.
        int32 result = -1;
        RunInAbortableSequence(
            [&] {
                // The result goes two ways: to the runner, which ends the sequence by it, and to
                // the test.
                result = f();
                return result;
            },
            PMString(name, PMString::kDontTranslateDuringCall));
        return result;
    }
    static UIDRef ParentOf(const UIDRef& item) {
        InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
        // An item without a hierarchy gives an invalid parent, which IndexOf then reports as -1.
        return UIDRef(item.GetDataBase(), h ? h->GetParentUID() : kInvalidUID);
    }
    static int32 IndexOf(const UIDRef& item) {
        InterfacePtr<IHierarchy> parent(ParentOf(item), IID_IHIERARCHY);
        return parent ? parent->GetChildIndex(item.GetUID()) : -1;
    }
    static UIDRef FrontChild(const UIDRef& parent) {
        InterfacePtr<IHierarchy> h(parent, IID_IHIERARCHY);
        // The last child is the frontmost. The parent needs at least one child, or the index asked
        // for would be -1.
        return UIDRef(parent.GetDataBase(), h->GetChildUID(h->GetChildCount() - 1));
    }
    bool Exists(const UIDRef& item) const { return db->GetBoss(item.GetUID()) != nullptr; }
    // The arrow's top middle, where its tip is, wherever it was turned.
    static PMPoint Tip(const UIDRef& item) {
        // The point is taken in the item's own coordinates and then carried to the pasteboard. The
        // upright box around a turned item would give a different point.
        InterfacePtr<IGeometry> g(item, IID_IGEOMETRY);
        return InnerToPasteboardMatrix(item).Transform(
            g->GetInnerBounds().GetPoint(PMRect::kTopMiddle));
    }
    // Width and height before any rotation, so a slanting arrow still reports its true thickness
    // and length.
    static PMPoint InnerSize(const UIDRef& item) {
        InterfacePtr<IGeometry> g(item, IID_IGEOMETRY);
        const PMRect r = g->GetInnerBounds();
        return {r.Width(), r.Height()};
    }
};

TEST_F(NamedItemShapesTest, ExchangePassesPlacesOnFromTheSelectedItem) {
    const UIDRef a = b->Rect({100, 100, 140, 140});
    // Unnamed and made right after the first box, so it sits one stacking position above it and
    // must stay there.
    const UIDRef other = b->Rect({400, 400, 410, 410});
    const UIDRef bb = b->Rect({200, 100, 260, 130});
    const UIDRef c = b->Rect({300, 200, 320, 260});
    b->AddSpread();
    const UIDRef elsewhere = b->Rect({100, 1000, 140, 1040}, 1);
    for (const UIDRef& item : {a, bb, c, elsewhere})
        b->Name(item, "box");
    // Read before the exchange, since the expected slots are the old ones. The old centres are
    // (120, 120), (230, 115) and (310, 230).
    const int32 ia = IndexOf(a), ib = IndexOf(bb), ic = IndexOf(c);
    const PMPoint away = Centre(elsewhere);

    // The last named item selected: nothing to pass on, and done.
    b->Select({c});
    const std::string before = Saved();
    EXPECT_EQ(Run("Exchange", [] { return ExchangeNamedItems(PMString("box")); }), kSuccess);
    EXPECT_TRUE(Saved() == before);

    b->Select({a});
    EXPECT_EQ(Run("Exchange", [] { return ExchangeNamedItems(PMString("box")); }), kSuccess);
    EXPECT_EQ(LastStep(), "Exchange");
    // A takes C's place, B A's, C B's: centres and stacking positions.
    EXPECT_POINT(Centre(a), 310, 230);
    // The boxes differ in size, so matching centres is not the same as matching corners.
    EXPECT_POINT(Centre(bb), 120, 120);
    EXPECT_POINT(Centre(c), 230, 115);
    EXPECT_EQ(IndexOf(a), ic);
    EXPECT_EQ(IndexOf(bb), ia);
    EXPECT_EQ(IndexOf(c), ib);
    EXPECT_EQ(IndexOf(other), ia + 1);
    // Only the page under the selected item takes part.
    EXPECT_POINT(Centre(elsewhere), away.X(), away.Y());
}

TEST_F(NamedItemShapesTest, ExchangeAcrossAGroupSwapsParentsAndSlots) {
    const UIDRef a = b->Rect({100, 100, 140, 140});
    const UIDRef front = b->Rect({0, 0, 10, 10});
    const UIDRef member = b->Rect({300, 300, 320, 320});
    const UIDRef inGroup = b->Rect({400, 300, 440, 330});
    // Grouping changes parents and indices, which is why both are read only after it.
    const UIDRef group = b->Group({member, inGroup});
    b->Name(a, "box");
    b->Name(inGroup, "box");
    const UIDRef layer = ParentOf(a);
    const int32 ia = IndexOf(a), ig = IndexOf(inGroup);
    b->Select({a});
    EXPECT_EQ(Run("Exchange", [] { return ExchangeNamedItems(PMString("box")); }), kSuccess);
    // With two named items the chain is a plain swap: (120, 120) and (420, 315) change hands.
    EXPECT_POINT(Centre(a), 420, 315);
    EXPECT_POINT(Centre(inGroup), 120, 120);
    EXPECT_EQ(ParentOf(a).GetUID(), group.GetUID());
    EXPECT_EQ(ParentOf(inGroup).GetUID(), layer.GetUID());
    EXPECT_EQ(IndexOf(a), ig);
    EXPECT_EQ(IndexOf(inGroup), ia);
    // The neighbours keep their indices, so each vacated slot must be refilled and not merely
    // closed up.
    EXPECT_EQ(IndexOf(front), ia + 1);
    EXPECT_EQ(IndexOf(member), 0);
}

TEST_F(NamedItemShapesTest, ExchangeRefusesWhatItCannotPlace) {
    const UIDRef a = b->Rect({100, 100, 140, 140});
    const UIDRef unnamed = b->Rect({200, 100, 240, 140});
    b->Name(a, "box");
    struct Case {
        const char* what;
        const char* name;
        std::vector<UIDRef> selection;
    };
    const Case cases[] = {{"no name", "", {a}},
                          {"nothing selected", "box", {}},
                          {"a selected item without the name", "box", {unnamed}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection is made before the snapshot, so it cannot count as a change by the call.
        b->Select(c.selection);
        const std::string before = Saved();
        const size_t steps = Steps();
        EXPECT_EQ(Run("Exchange", [&] { return ExchangeNamedItems(PMString(c.name)); }), kFailure);
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(Steps(), steps);
    }
}

TEST_F(NamedItemShapesTest, ArrowsLieAlongTheLineWhereverTheLineWasMoved) {
    struct Case {
        PMPoint from, to, moved;
        PMReal width;
    };
    // Lines drawn at one place and moved (their own points stay): the arrow
    // follows the line as it stands on the page.
    const Case cases[] = {{{100, 100}, {200, 100}, {50, 20}, 10},
                          {{0, 0}, {30, 40}, {100, 300}, 6},
                          {{300, 500}, {300, 400}, {0, 0}, 8}};
    // The pattern is shared by the three cases, so each run has to work on a copy and leave this
    // one in place.
    const UIDRef arrow = b->Rect({500, 600, 520, 660});
    for (const Case& c : cases) {
        const UIDRef line = b->Path({PMPathPoint(c.from), PMPathPoint(c.to)}, false);
        // The operation refuses a single selected item. This one makes the second and also leads
        // to the layer in which the copy is looked up.
        const UIDRef box = b->Rect({400, 50, 450, 90});
        qtest::InSequence([&] { return MoveItemBy(line, c.moved.X(), c.moved.Y(), {0, 0}); });
        b->Select({line, box});
        EXPECT_EQ(Run("CreatArrow", [&] { return CreateArrowAlongLine(arrow, c.width); }),
                  kSuccess);
        EXPECT_EQ(LastStep(), "CreatArrow");
        EXPECT_FALSE(Exists(line));
        const UIDRef copy = FrontChild(ParentOf(box));
        // The box was made after the line, so without a new copy it would itself be the front
        // child.
        ASSERT_NE(copy.GetUID(), box.GetUID());
        const PMReal dx = c.to.X() - c.from.X(), dy = c.to.Y() - c.from.Y();
        // The second case runs from (0, 0) to (30, 40), so the arrow is 50 long and 6 wide. Moved
        // by (100, 300), its tip is at (130, 340) and its centre at (115, 320).
        EXPECT_POINT(InnerSize(copy), c.width, std::sqrt(dx * dx + dy * dy));
        EXPECT_POINT(Tip(copy), c.to.X() + c.moved.X(), c.to.Y() + c.moved.Y());
        EXPECT_POINT(Centre(copy), (c.from.X() + c.to.X()) / 2 + c.moved.X(),
                     (c.from.Y() + c.to.Y()) / 2 + c.moved.Y());
    }
    EXPECT_TRUE(Exists(arrow));
}

TEST_F(NamedItemShapesTest, ArrowRefusals) {
    const UIDRef arrow = b->Rect({500, 600, 520, 660});
    const UIDRef line = b->Path({PMPathPoint({0, 0}), PMPathPoint({50, 0})}, false);
    const UIDRef box = b->Rect({400, 50, 450, 90});
    const UIDRef box2 = b->Rect({300, 50, 350, 90});
    struct Case {
        const char* what;
        std::vector<UIDRef> selection;
        UIDRef arrow;
        PMReal width;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"one item", {line}, arrow, 10, {"Wrong num"}},
        {"no width", {line, box}, arrow, 1e-9, {}},
        {"no arrow picked", {line, box}, kInvalidUIDRef, 10, {}},
        {"no line", {box2, box}, arrow, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b->Select(c.selection);
        // Clears alerts raised earlier, so that the comparison below sees those of this run alone.
        TakeAlerts();
        const std::string before = Saved();
        EXPECT_EQ(Run("CreatArrow", [&] { return CreateArrowAlongLine(c.arrow, c.width); }),
                  kFailure);
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(TakeAlerts(), c.alerts);
    }
}

TEST_F(NamedItemShapesTest, BackgroundShapesGrowAroundTheItemAndStandJustBehindIt) {
    const UID style = b->Style(StyleKind::kObject, "Back");
    const UIDRef item = b->Rect({100, 100, 200, 150});
    const UIDRef inFront = b->Rect({0, 0, 10, 10});
    const UIDRef grouped = b->Rect({300, 300, 340, 320});
    const UIDRef group = b->Group({grouped, b->Rect({400, 300, 410, 310})});
    b->Name(item, "bg");
    b->Name(grouped, "bg");
    struct Case {
        bool16 oval;
        PMReal mx, my;
        PMReal w, h; // of the shape behind `item`
    };
    // The oval passes through the corners of the 100 by 50 item, which makes each side √2 times as
    // long: 141.42 by 70.71. The rectangle adds its margin on both sides: 100 + 2 × 5 = 110 and 50
    // + 2 × 10 = 70.
    const Case cases[] = {{kTrue, 0, 0, 141.4213562373, 70.71067811865}, {kFalse, 5, 10, 110, 70}};
    for (const Case& c : cases) {
        const int32 index = IndexOf(item);
        EXPECT_EQ(
            Run("CreatBG",
                [&] { return CreateBackgroundShapes(PMString("bg"), c.oval, c.mx, c.my, style); }),
            kSuccess);
        EXPECT_EQ(LastStep(), "CreatBG");
        InterfacePtr<IHierarchy> layer(ParentOf(item), IID_IHIERARCHY);
        // The shape takes the item's old index and pushes the item up by one, so the index read
        // before the run now finds the shape.
        const UIDRef shape(db, layer->GetChildUID(index));
        EXPECT_EQ(IndexOf(item), index + 1);
        EXPECT_LT(IndexOf(item), IndexOf(inFront));
        const PMRect r = GetItemBounds(shape, 0);
        EXPECT_NEAR(r.Width(), c.w, 1e-6);
        EXPECT_NEAR(r.Height(), c.h, 1e-6);
        // Growth is equal on opposite sides, so the shape keeps the item's centre.
        EXPECT_POINT(r.GetCenter(), 150, 125);
        InterfacePtr<IObjectStyleRef> applied(shape, IID_IOBJECTSTYLEREF);
        EXPECT_EQ(applied->GetAppliedStyle(), style);
        // The grouped item's shape stands in the group, behind it.
        InterfacePtr<IHierarchy> inGroup(group, IID_IHIERARCHY);
        // The grouped item's index is read after the run, when its shape already lies one below
        // it.
        const UIDRef groupShape(db, inGroup->GetChildUID(IndexOf(grouped) - 1));
        EXPECT_EQ(ParentOf(groupShape).GetUID(), group.GetUID());
        EXPECT_POINT(GetItemBounds(groupShape, 0).GetCenter(), 320, 310);
        // One undo takes back the shapes of both named items before the next case runs.
        EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    }
}

} // namespace
