// Page items reach the renderer through drawers registered per boss class.
// The model is not needed: small item classes here keep their geometry in the
// test's own table.

#include "RenderTestSupport.h"

#include "host/object/IDataBase.h"
#include "host/object/ObjectModel.h"
#include "host/render/PageItemDrawers.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace qhost;

// Checks that a page item is drawn by the drawer registered for its class or for the nearest class
// above it, and that whole pages and cut-out areas come out right. The fixture defines four boss
// classes, gives items their UIDs in a database, and keeps boxes and group children in maps keyed
// by UID, which the drawers look up while they run. Some tests compare the recorded display list
// operation by operation; the others render to a scratch folder and count pixels and files. An
// item's box or children must be entered before it is drawn.
constexpr ClassID kItemBoss = 0x7F1001;
constexpr ClassID kSquareBoss = 0x7F1002; // a kind of item
constexpr ClassID kGroupBoss = 0x7F1003;
constexpr ClassID kStrangerBoss = 0x7F1004; // no drawer anywhere up its classes

class PageItemDrawersTest : public ::testing::Test {
protected:
    PageItemDrawersTest() : db(model, nullptr) {
        EXPECT_EQ(model.classes.Define({kItemBoss, kInvalidClass, "kItemBoss", {}}), kSuccess);
        EXPECT_EQ(model.classes.Define({kSquareBoss, kItemBoss, "kSquareBoss", {}}), kSuccess);
        EXPECT_EQ(model.classes.Define({kGroupBoss, kItemBoss, "kGroupBoss", {}}), kSuccess);
        EXPECT_EQ(model.classes.Define({kStrangerBoss, kInvalidClass, "kStrangerBoss", {}}),
                  kSuccess);
        // The lookup uses at(), which throws for an item without a box, so an item that reaches
        // this drawer has to come from Square().
        drawers.Register(kItemBoss, [this](const UIDRef& item, const ItemDrawContext& c) {
            const DrawBox& b = boxes.at(item.GetUID());
            c.Port().setgray(0);
            c.Port().rectpath(b.left, b.top, b.Width(), b.Height());
            c.Port().fill();
            return kSuccess;
        });
        // A group paints nothing itself: each child goes back through DrawItem, which picks the
        // drawer for the child's own class. The first error ends the loop and becomes the group's
        // result. A group with no entry in children draws nothing and succeeds.
        drawers.Register(kGroupBoss, [this](const UIDRef& group, const ItemDrawContext& c) {
            for (UID child : children[group.GetUID()])
                if (ErrorCode e = c.DrawItem(UIDRef(&db, child)); e != kSuccess) return e;
            return kSuccess;
        });
    }
    // Makes the item and records its box in one step: Square(1020, 510, 10) gives the box 1020,
    // 510, 1030, 520. Passing kItemBoss makes a plain item that a drawer for kSquareBoss does not
    // touch.
    UID Square(PMReal left, PMReal top, PMReal size, ClassID cls = kSquareBoss) {
        const UID uid = db.NewUID(cls);
        boxes[uid] = {left, top, left + size, top + size};
        return uid;
    }
    UIDList List(std::initializer_list<UID> uids) {
        UIDList list(&db);
        for (UID u : uids)
            list.Append(u);
        return list;
    }

    // Declared before db, which is constructed from it; members are built in declaration order.
    ObjectModel model;
    IDataBase db;
    PageItemDrawers drawers;
    std::map<UID, DrawBox> boxes;
    std::map<UID, std::vector<UID>> children;
    rtest::ScratchFolder folder;
};

// Two pages side by side on the pasteboard, 100 x 80 points each.
class TwoPages : public IRenderablePages {
public:
    std::vector<DrawBox> bounds = {{0, 0, 100, 80}, {120, 0, 220, 80}};
    // One list per page, filled by each test before rendering, because PageItems() throws for a
    // page without one.
    std::vector<UIDList> items;
    int32 PageCount() const override { return static_cast<int32>(bounds.size()); }
    DrawBox PageBounds(int32 p) const override { return bounds.at(static_cast<std::size_t>(p)); }
    UIDList PageItems(int32 p) const override { return items.at(static_cast<std::size_t>(p)); }
};

TEST_F(PageItemDrawersTest, ClassesUseTheNearestDrawerUpTheirParents) {
    // The checks below compare addresses, so this drawer must also stay where it is while another
    // class is registered and removed.
    const PageItemDrawer* base = drawers.Find(kItemBoss, model.classes);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(drawers.Find(kSquareBoss, model.classes), base);
    EXPECT_NE(drawers.Find(kGroupBoss, model.classes), base);
    EXPECT_EQ(drawers.Find(kStrangerBoss, model.classes), nullptr);
    EXPECT_EQ(drawers.Find(0x7F10FF, model.classes), nullptr) << "an unknown class";

    // A drawer of the class itself wins over the inherited one, and removing it uncovers the
    // parent's drawer again.
    drawers.Register(kSquareBoss, [](const UIDRef&, const ItemDrawContext&) { return kSuccess; });
    EXPECT_NE(drawers.Find(kSquareBoss, model.classes), base);
    drawers.Remove(kSquareBoss);
    EXPECT_EQ(drawers.Find(kSquareBoss, model.classes), base);
}

TEST_F(PageItemDrawersTest, EachItemIsDrawnInsideItsOwnGraphicsState) {
    drawers.Register(kSquareBoss, [](const UIDRef&, const ItemDrawContext& c) {
        c.Port().concat(PortMatrix::Translate(5, 5)); // must not reach the next item
        return kSuccess;
    });
    TwoPages pages;
    const UID a = Square(0, 0, 10), b = Square(20, 0, 10, kItemBoss);
    pages.items = {List({a, b}), List({})};
    RenderPage page;
    // Page 2 has no items, so only the move of its corner from x 120 to 0 is recorded. The same
    // RenderPage is used again below, where the exact comparison shows that old operations are
    // replaced, not added to.
    ASSERT_EQ(RecordPage(pages, 1, drawers, page), kSuccess);
    EXPECT_EQ(page.list, (DisplayList{{op::Concat{PortMatrix::Translate(-120, 0)}}}));
    ASSERT_EQ(RecordPage(pages, 0, drawers, page), kSuccess);
    const DisplayList expected{{
        op::Concat{PortMatrix::Translate(0, 0)},
        op::GSave{},
        op::Concat{PortMatrix::Translate(5, 5)},
        op::GRestore{},
        op::GSave{},
        op::SetColor{PortColor::Gray(0)},
        op::RectPath{20, 0, 10, 10},
        op::Fill{FillRule::kNonZero},
        op::GRestore{},
    }};
    EXPECT_EQ(page.list, expected);
    EXPECT_EQ(page.width, 100);
    EXPECT_EQ(page.height, 80);
}

TEST_F(PageItemDrawersTest, SnapshotDrawsItemsAndGroupChildrenRelativeToTheArea) {
    const UID child = Square(1020, 510, 10);
    const UID group = db.NewUID(kGroupBoss);
    children[group] = {child};
    const UID outside = Square(900, 500, 10);
    const UID inside = Square(1040, 540, 20);
    RenderOptions options;
    // At 144 dpi a point is two pixels, so the 100 x 60 point area becomes 200 x 120 pixels.
    options.resolution = 144;
    const std::string path = folder.File("snapshot.png");
    ASSERT_EQ(
        RenderItems(List({group, outside, inside}), {1000, 500, 1100, 560}, drawers, options, path),
        kSuccess);
    rtest::PngImage png(path);
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.Width(), 200);
    EXPECT_EQ(png.Height(), 120);
    // The child lies 20, 10 from the area's corner, which is pixels 40 to 60 by 20 to 40; counting
    // stays 2 pixels inside its edges.
    EXPECT_EQ(png.InkIn(42, 22, 58, 38), 16 * 16) << "the group's child";
    EXPECT_EQ(png.InkIn(82, 82, 118, 118), 36 * 36);
    // The full-height strips beside and between the two squares must be empty.
    EXPECT_EQ(png.InkIn(0, 0, 38, 120) + png.InkIn(62, 0, 78, 120) + png.InkIn(122, 0, 200, 120),
              0);
}

TEST_F(PageItemDrawersTest, PagesGoToOnePdfOrOnePictureEach) {
    TwoPages pages;
    pages.items = {List({Square(10, 10, 20)}), List({Square(150, 40, 20)})};
    RenderOptions options;
    ASSERT_EQ(RenderPages(pages, drawers, options, folder.File("doc.pdf")), kSuccess);
    EXPECT_NE(rtest::ReadFile(folder.File("doc.pdf")).find("/Count 2"), std::string::npos);

    EXPECT_EQ(RenderPages(pages, drawers, options, folder.File("doc.png")), kInvalidParameterError)
        << "a PNG holds one page";
    // Page indexes count from 0, so 1 is the second page.
    ASSERT_EQ(RenderPages(pages, drawers, options, folder.File("second.png"), 1), kSuccess);
    rtest::PngImage png(folder.File("second.png"));
    EXPECT_EQ(png.Width(), 100);
    // The square at x 150 lands at 150 - 120 = 30 and covers pixels 30 to 50 by 40 to 60.
    EXPECT_EQ(png.InkIn(31, 41, 49, 59), 18 * 18) << "page 2 starts at x 120 on the pasteboard";
    EXPECT_EQ(png.InkIn(0, 0, 28, 80), 0);

    EXPECT_EQ(RenderPages(pages, drawers, options, folder.File("x.png"), 2),
              kInvalidParameterError);
    EXPECT_EQ(RenderPages(pages, drawers, options, folder.File("x.png"), -1),
              kInvalidParameterError);
    // Only doc.pdf and second.png exist; the refused calls added nothing.
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST_F(PageItemDrawersTest, ItemsThatCannotBeDrawnFailTheRenderAndWriteNothing) {
    TwoPages pages;
    const UID good = Square(10, 10, 20);
    const std::string path = folder.File("page.png");

    // The drawable item comes first, so a render that merely skipped the second one would still
    // have a picture to write.
    pages.items = {List({good, db.NewUID(kStrangerBoss)}), List({})};
    EXPECT_EQ(RenderPages(pages, drawers, {}, path, 0), kFailure) << "no drawer for its class";

    pages.items[0] = List({good, UID(999)});
    EXPECT_EQ(RenderPages(pages, drawers, {}, path, 0), kInvalidParameterError) << "no such item";

    const UID failing = db.NewUID(kSquareBoss);
    // Replaces the inherited drawing for squares: the good child succeeds, then the failing one
    // reports an error that no other step here returns.
    drawers.Register(kSquareBoss, [failing](const UIDRef& item, const ItemDrawContext&) {
        return item.GetUID() == failing ? kOutOfMemoryError : kSuccess;
    });
    const UID group = db.NewUID(kGroupBoss);
    children[group] = {good, failing};
    EXPECT_EQ(RenderItems(List({group}), {0, 0, 50, 50}, drawers, {}, path), kOutOfMemoryError)
        << "a child's failure reaches the caller";
    EXPECT_EQ(folder.EntryCount(), 0u);
}

} // namespace
