// The pie panel driven as a user drives it: values typed as a list, rows
// added and deleted, styles chosen, the chart drawn and redrawn. Checked on
// the items the drawing leaves: their number, the areas their flattened
// outlines enclose, their radii, the undo history and the saved document.

#include "frame/FrameIDs.h"
#include "frame/document/ItemGeometry.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/PathFlattening.h"
#include "geometry/PolygonTests.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/pie/PieEntryList.h"
#include "host/command/CmdUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "support/ModelFixture.h"
#include "toolpanel/ToolDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

class PiePanelTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        cyan = b->Style(StyleKind::kObject, "Cyan");
        magenta = b->Style(StyleKind::kObject, "Magenta");
        unseen = b->Style(StyleKind::kObject, "Unseen");
        // Slices are refused unless their style shows them. A row nobody chose
        // a style for shows the list's first entry, [None]: here it fills too,
        // so that the tests draw with the styles the rows start with.
        InterfacePtr<IStyleTable> table(
            StyleTableUtils::QueryStyleTable(doc->GetDocWorkSpace(), IID_IOBJECTSTYLETABLE));
        ASSERT_TRUE(table);
        InterfacePtr<ISwatchList> swatches(doc->GetDocWorkSpace(), IID_ISWATCHLIST);
        const UID black = swatches->GetBlackSwatchUID();
        for (UID style : {cyan, magenta, table->GetNoStyleUID()})
            ASSERT_EQ(qtest::InSequence([&] {
                          SetStyleAttributeCmd fill(kObjAttrFillSwatch, PMReal(black.Get()));
                          fill.SetItemList(UIDList(UIDRef(db, style)));
                          return CmdUtils::ProcessCommand(&fill);
                      }),
                      kSuccess);
        // The tool panel's button shows the panel, as a user's click does.
        DispatchToolClick(kPieToolID, false, false);
        IPanelMgr* panels = qhost::ui::PanelManager();
        ASSERT_TRUE(panels && panels->IsPanelWithWidgetIDShown(kPiePanelWidgetID));
        view = panels->GetPanelFromWidgetID(kPiePanelWidgetID);
        panel = InterfacePtr<IPanelControlData>(view, IID_IPANELCONTROLDATA);
        ASSERT_TRUE(panel);
        Set(kPieRadiusAWidgetID, 100);
        Set(kPieRadiusBWidgetID, 0);
        Set(kPieGrowthWidgetID, 0);
    }
    void TearDown() override {
        panel.reset();
        ModelFixture::TearDown();
    }
    void Press(WidgetID id) { ASSERT_TRUE(qhost::ui::Click(view, id)) << id.Get(); }
    void Set(WidgetID id, PMReal v) { SetWidgetValue(panel, id, v, kTrue); }
    void Load(const std::string& numbers) {
        ASSERT_TRUE(qhost::ui::TypeText(view, kPieNumbersWidgetID, numbers));
        Press(kPieLoadNumbersWidgetID);
    }
    IControlView* Tree() const { return panel->FindWidget(kPieTreeWidgetID, 9999); }
    PieEntryLists Lists() const { return PieEntryLists(Tree()); }
    std::vector<PMReal> Values() const {
        PieEntryLists lists = Lists();
        std::vector<PMReal> out;
        for (int32 k = 0; k < lists.values->Length(); ++k)
            out.push_back(lists.values->Get(k));
        return out;
    }
    // The row widget n (0: the header row).
    IControlView* Row(int32 n) const { return qhost::ui::TreeRow(Tree(), n); }
    // The page items of the active layer, back to front.
    std::vector<UID> Items() const {
        InterfacePtr<IHierarchy> layer(b->SpreadLayer(), IID_IHIERARCHY);
        const auto& children = layer->GetChildren();
        return std::vector<UID>(children.begin(), children.end());
    }
    std::vector<UID> Drawn(const std::vector<UID>& before) const {
        std::vector<UID> out;
        for (UID uid : Items())
            if (std::find(before.begin(), before.end(), uid) == before.end()) out.push_back(uid);
        return out;
    }
    K2Vector<K2Vector<PMPoint>> Outline(UID item) const {
        K2Vector<K2Vector<PMPoint>> lists;
        FlattenPathToPoints(UIDRef(db, item), lists, 1.0 / 64);
        return lists;
    }
    double Area(UID item) const {
        double area = 0;
        for (const auto& list : Outline(item))
            area += ComputePolygonArea(list);
        return std::fabs(area);
    }
    PMPoint Centre() const { return GetFrontViewBounds().GetCenter(); }
    double OuterRadius(UID item) const {
        double r = 0;
        for (const auto& list : Outline(item))
            for (const PMPoint& p : list)
                r = std::max(r, std::hypot(p.X() - Centre().X(), p.Y() - Centre().Y()));
        return r;
    }
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    std::string LastStep() const {
        return app->Processor().UndoSteps(db).back().name.GetPlatformString();
    }

    IControlView* view = nullptr;
    InterfacePtr<IPanelControlData> panel;
    UID cyan, magenta, unseen;
};

TEST_F(PiePanelTest, OneOneTwoDrawsTwoQuartersAndAHalfAsOneUndoableStep) {
    Load("1 1 2");
    const std::string before = Saved();
    const size_t steps = Steps();
    const std::vector<UID> old = Items();
    Press(kPieDrawWidgetID);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), "Pie");
    const std::vector<UID> drawn = Drawn(old);
    ASSERT_EQ(drawn.size(), 3u);
    const double disc = kPi * 100 * 100;
    EXPECT_NEAR(Area(drawn[0]) / (disc / 4), 1, 1e-4);
    EXPECT_NEAR(Area(drawn[1]) / (disc / 4), 1, 1e-4);
    EXPECT_NEAR(Area(drawn[2]) / (disc / 2), 1, 1e-4);
    // The first quarter lies left of and above the centre, the second right
    // of and above it, the half below it.
    const PMPoint c = Centre();
    const auto box = [&](UID item) { return GetItemBounds(UIDRef(db, item), 0); };
    EXPECT_NEAR(box(drawn[0]).Right(), c.X(), 1e-6);
    EXPECT_NEAR(box(drawn[0]).Bottom(), c.Y(), 1e-6);
    EXPECT_NEAR(box(drawn[1]).Left(), c.X(), 1e-6);
    EXPECT_NEAR(box(drawn[2]).Top(), c.Y(), 1e-6);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(PiePanelTest, RingSlicesLieBetweenTheRadiiWhicheverBoxHoldsWhich) {
    Load("1 1 2");
    Set(kPieRadiusAWidgetID, 60);
    Set(kPieRadiusBWidgetID, 100);
    const std::vector<UID> old = Items();
    Press(kPieDrawWidgetID);
    const std::vector<UID> drawn = Drawn(old);
    ASSERT_EQ(drawn.size(), 3u);
    const double ring = kPi * (100 * 100 - 60 * 60);
    EXPECT_NEAR(Area(drawn[0]) / (ring / 4), 1, 1e-4);
    EXPECT_NEAR(Area(drawn[2]) / (ring / 2), 1, 1e-4);
    // No outline passes nearer to the centre than the inner radius.
    for (UID item : drawn)
        for (const auto& list : Outline(item))
            for (const PMPoint& p : list)
                EXPECT_GT(std::hypot(p.X() - Centre().X(), p.Y() - Centre().Y()), 60 - 1e-6);
}

TEST_F(PiePanelTest, GrowthAddsValueTimesShareToEachRadius) {
    Load("1 1 2");
    Set(kPieGrowthWidgetID, 1);
    const std::vector<UID> old = Items();
    Press(kPieDrawWidgetID);
    const std::vector<UID> drawn = Drawn(old);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(OuterRadius(drawn[0]), 100.25, 1e-3);
    EXPECT_NEAR(OuterRadius(drawn[1]), 100.25, 1e-3);
    EXPECT_NEAR(OuterRadius(drawn[2]), 101, 1e-3);
}

TEST_F(PiePanelTest, BadInputIsRefusedWithAMessageAndChangesNothing) {
    Load("3 4");
    const std::string before = Saved();
    const size_t steps = Steps();
    Load("3 four 7");
    Load("3 -2");
    EXPECT_EQ(Values(), (std::vector<PMReal>{3, 4}));
    Set(kPieRadiusBWidgetID, 100);
    Press(kPieDrawWidgetID);
    Set(kPieRadiusBWidgetID, 100 + 1e-9);
    Press(kPieDrawWidgetID);
    Set(kPieRadiusBWidgetID, 0);
    Load("0 0");
    Press(kPieDrawWidgetID);
    Load("");
    Press(kPieDrawWidgetID);
    EXPECT_EQ(qtest::InformationAlerts(),
              (std::vector<std::string>{
                  "Not a number of 0 or more: four", "Not a number of 0 or more: -2",
                  "The two radii must differ.", "The two radii must differ.",
                  "Enter at least one value above 0.", "Enter at least one value above 0."}));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Saved(), before);
}

// A chart that could not be seen, a negative radius and a growth that turns
// slices inside out are refused with a message, before any step.
TEST_F(PiePanelTest, InvisibleInsideOutAndNegativeChartsAreRefused) {
    Load("1 1 2");
    InterfacePtr<IStyleDropDown> second(qhost::ui::FindWidget(Row(2), kPieRowStyleWidgetID),
                                        IID_ISTYLEDROPDOWN);
    ASSERT_TRUE(second);
    const std::string before = Saved();
    const size_t steps = Steps();
    const std::vector<UID> old = Items();
    struct Case {
        PMReal a, b, growth;
        bool unseenStyle;
        const char* message;
    };
    const char* const kUnseen = "A slice would have neither fill nor stroke: choose an object "
                                "style with a fill or a stroke for every value.";
    const char* const kNegative = "A radius cannot be below 0.";
    const char* const kInsideOut = "The growth factor takes a slice inside the inner radius.";
    for (const Case& c :
         {Case{100, 0, 0, true, kUnseen}, Case{-100, 0, 0, false, kNegative},
          Case{100, -50, 0, false, kNegative}, Case{-50, -100, 0, false, kNegative},
          Case{100, 0, -200, false, kInsideOut}, Case{100, 60, -80, false, kInsideOut}}) {
        SCOPED_TRACE(c.message);
        second->SelectStyle(c.unseenStyle ? unseen : magenta, kTrue, kTrue);
        Set(kPieRadiusAWidgetID, c.a);
        Set(kPieRadiusBWidgetID, c.b);
        Set(kPieGrowthWidgetID, c.growth);
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
        Press(kPieDrawWidgetID);
        EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(Items(), old);
    }
    EXPECT_EQ(Saved(), before);
    // A growth that shrinks the slices but keeps them outside the inner radius draws.
    Set(kPieRadiusAWidgetID, 100);
    Set(kPieRadiusBWidgetID, 0);
    Set(kPieGrowthWidgetID, -10);
    Press(kPieDrawWidgetID);
    const std::vector<UID> drawn = Drawn(old);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(OuterRadius(drawn[2]), 100 - 10 * 2 * 0.5, 1e-3);
}

// One value above 0 is a whole disc (or ring); a share of (almost) all of
// the turn beside others is a whole circle too, and a share too small to
// draw leaves no item.
TEST_F(PiePanelTest, AWholeTurnIsACircle) {
    Load("0 5 0");
    std::vector<UID> old = Items();
    Press(kPieDrawWidgetID);
    std::vector<UID> drawn = Drawn(old);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(Outline(drawn[0]).size(), 1u);
    EXPECT_NEAR(Area(drawn[0]) / (kPi * 100 * 100), 1, 1e-4);

    Set(kPieRadiusBWidgetID, 60);
    old = Items();
    const std::string before = Saved();
    Press(kPieDrawWidgetID);
    drawn = Drawn(old);
    ASSERT_EQ(drawn.size(), 1u);
    const auto lists = Outline(drawn[0]);
    ASSERT_EQ(lists.size(), 2u);
    // The two circles run opposite ways: their signed areas leave the ring.
    EXPECT_NEAR(Area(drawn[0]) / (kPi * (100 * 100 - 60 * 60)), 1, 1e-4);
    K2Vector<PMReal> areas{ComputePolygonArea(lists[0]), ComputePolygonArea(lists[1])};
    EXPECT_TRUE(IsPointInShape(lists, areas, PMPoint(Centre().X(), Centre().Y() - 80)));
    EXPECT_FALSE(IsPointInShape(lists, areas, Centre()));
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);

    Set(kPieRadiusBWidgetID, 0);
    Load("1000000000 1");
    old = Items();
    Press(kPieDrawWidgetID);
    drawn = Drawn(old);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(Area(drawn[0]) / (kPi * 100 * 100), 1, 1e-4);
}

TEST_F(PiePanelTest, RedrawDeletesOnlyTheChartDrawnLast) {
    const UIDRef mine = b->Rect(PMRect(10, 10, 50, 50));
    Load("1 2");
    std::vector<UID> old = Items();
    Press(kPieDrawWidgetID);
    const std::vector<UID> first = Drawn(old);
    Load("1 1 1");
    old = Items();
    Press(kPieDrawWidgetID);
    const std::vector<UID> second = Drawn(old);
    ASSERT_EQ(second.size(), 3u);
    old = Items();
    Press(kPieRedrawWidgetID);
    EXPECT_EQ(LastStep(), "Pie");
    const std::vector<UID> now = Items();
    const auto holds = [&](UID uid) { return std::find(now.begin(), now.end(), uid) != now.end(); };
    EXPECT_TRUE(holds(mine.GetUID()));
    for (UID uid : first)
        EXPECT_TRUE(holds(uid));
    for (UID uid : second)
        EXPECT_FALSE(holds(uid));
    EXPECT_EQ(now.size(), 1 + first.size() + 3);
}

// A drawing that is rolled back leaves the chart drawn before it as the one
// that the next redraw replaces.
TEST_F(PiePanelTest, AfterARollBackRedrawReplacesThePreviousChart) {
    Load("1 2");
    std::vector<UID> old = Items();
    Press(kPieDrawWidgetID);
    const std::vector<UID> first = Drawn(old);
    ASSERT_EQ(first.size(), 2u);
    Set(kPieRadiusBWidgetID, 100);
    Press(kPieDrawWidgetID); // refused and rolled back
    Set(kPieRadiusBWidgetID, 0);
    Press(kPieRedrawWidgetID);
    const std::vector<UID> now = Items();
    EXPECT_EQ(now.size(), 2u);
    for (UID uid : first)
        EXPECT_EQ(std::find(now.begin(), now.end(), uid), now.end());
}

TEST_F(PiePanelTest, RowsAddDeleteAndKeepTheirStyles) {
    Load("5 6");
    ASSERT_EQ(qhost::ui::TreeRowCount(Tree()), 3);
    // An unstyled row takes the style its drop-down shows; a choice replaces it.
    const UID shown = Lists().styles->GetList()[0];
    EXPECT_TRUE(shown.IsValid());
    InterfacePtr<IStyleDropDown> second(qhost::ui::FindWidget(Row(2), kPieRowStyleWidgetID),
                                        IID_ISTYLEDROPDOWN);
    ASSERT_TRUE(second);
    second->SelectStyle(magenta, kTrue, kTrue);
    EXPECT_EQ(Lists().styles->GetList()[1], magenta);

    ASSERT_TRUE(qhost::ui::Click(Row(1), kPieRowAddWidgetID)); // after the first entry
    EXPECT_EQ(Values(), (std::vector<PMReal>{5, 0, 6}));
    EXPECT_EQ(Lists().styles->GetList()[2], magenta);
    ASSERT_TRUE(qhost::ui::Click(Row(0), kPieRowAddWidgetID)); // the header's: first
    EXPECT_EQ(Values(), (std::vector<PMReal>{0, 5, 0, 6}));
    ASSERT_TRUE(qhost::ui::Click(Row(2), kPieRowDeleteWidgetID));
    EXPECT_EQ(Values(), (std::vector<PMReal>{0, 0, 6}));
    EXPECT_EQ(Lists().styles->GetList()[2], magenta);
    EXPECT_FALSE(qhost::ui::Click(Row(0), kPieRowDeleteWidgetID)); // disabled
    for (int32 k = 0; k < 3; ++k)
        EXPECT_EQ(Lists().positions->Get(k), k);
    EXPECT_EQ(GetWidgetText(InterfacePtr<IPanelControlData>(Row(0), IID_IPANELCONTROLDATA),
                            kPieRowNumberWidgetID)
                  .GetPlatformString(),
              "ID");

    // A typed value is stored; a word is refused and the value stays.
    ASSERT_TRUE(qhost::ui::TypeText(Row(3), kPieRowValueWidgetID, "7.5"));
    EXPECT_EQ(Values().back(), 7.5);
    ASSERT_TRUE(qhost::ui::TypeText(Row(3), kPieRowValueWidgetID, "lots"));
    EXPECT_EQ(Values().back(), 7.5);
    EXPECT_EQ(qtest::InformationAlerts().back(), "Not a number of 0 or more: lots");
}

} // namespace
