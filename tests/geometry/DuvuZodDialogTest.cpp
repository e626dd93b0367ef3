// The geometric drawing dialog driven as a user drives it: its radio groups,
// the pick buttons' status texts, and each drawing button's command in its
// own named step, rolled back whole when it fails.

#include "DuvuZodDialogFixture.h"
#include "geometry/DrawingSwatches.h"
#include "host/model/SwatchInterfaces.h"

#include <array>

namespace {

using namespace gtest_geo;

class DuvuZodDialogTest : public DuvuZodDialogFixture {
protected:
    std::vector<int> SelectedChoices() {
        std::vector<int> on;
        for (int n = 822; n <= 831; ++n)
            if (IsWidgetSelected(panel, W(n))) on.push_back(n);
        return on;
    }
    int32 SiblingCount() const { return static_cast<int32>(Siblings().size()); }
};

TEST_F(DuvuZodDialogTest, RadioGroupsStayExclusiveAndResetOnOpening) {
    EXPECT_EQ(SelectedChoices(), std::vector<int>{822});
    Press(826);
    EXPECT_EQ(SelectedChoices(), std::vector<int>{826});
    Press(831);
    EXPECT_EQ(SelectedChoices(), std::vector<int>{831});
    Press(872);
    EXPECT_TRUE(IsWidgetSelected(panel, W(872)));
    EXPECT_FALSE(IsWidgetSelected(panel, W(871)));
    Press(888);
    EXPECT_FALSE(IsWidgetSelected(panel, W(887)));
    dialog->Close();
    OpenDialog();
    EXPECT_EQ(SelectedChoices(), std::vector<int>{822});
    EXPECT_TRUE(IsWidgetSelected(panel, W(871)));
    EXPECT_FALSE(IsWidgetSelected(panel, W(872)));
    EXPECT_TRUE(IsWidgetSelected(panel, W(887)));
    EXPECT_TRUE(StepNames().empty()) << "radio buttons add no undo step";
}

TEST_F(DuvuZodDialogTest, PickButtonsShowThatNothingIsPicked) {
    for (uint32 n : {866u, 869u, 882u, 881u})
        EXPECT_EQ(Field(n), "NO B") << n;
    for (uint32 n : {867u, 870u, 883u, 885u})
        EXPECT_EQ(Field(n), "NO C") << n;
    EXPECT_FALSE(IsWidgetEnabled(panel, W(868)));
    EXPECT_FALSE(IsWidgetEnabled(panel, W(886)));
    Press(897);
    Press(896);
    EXPECT_EQ(Field(866), "NO B") << "swapping leaves the texts";
    EXPECT_TRUE(StepNames().empty()) << "swap buttons add no undo step";
}

TEST_F(DuvuZodDialogTest, VoronoiDrawsCellsAndTrianglesIntoCopiesInOneStep) {
    b->Select({item});
    Type(807, "2");
    Type(811, "30");
    Check(812, true);
    Check(813, true);
    const int32 before = SiblingCount();
    Press(805);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(StepNames(), Strings{"Voronoi"});
    // One copy holding the cells, one holding the triangles.
    EXPECT_EQ(SiblingCount(), before + 2);
    InterfacePtr<ISwatchList> swatches(doc->GetDocWorkSpace(), IID_ISWATCHLIST);
    EXPECT_TRUE(swatches->FindByName(CmykValueName(10, 0, 40, 0)).IsValid());
    EXPECT_TRUE(swatches->FindByName(CmykValueName(0, 50, 30, 0)).IsValid());
    // A second run reuses the group and the swatches.
    const int32 count = swatches->GetNumSwatches();
    const size_t groups = swatches->GetColorGroups().size();
    Press(805);
    EXPECT_EQ(swatches->GetNumSwatches(), count);
    EXPECT_EQ(swatches->GetColorGroups().size(), groups);
}

TEST_F(DuvuZodDialogTest, PenroseTilingDrawsInItsNamedStep) {
    b->Select({item});
    Type(833, "20");
    const int32 before = SiblingCount();
    Press(824);
    Press(815);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(StepNames(), Strings{"Penrose Tiling"});
    EXPECT_GT(SiblingCount(), before + 20);
}

// The last two choices grow the pentagon tiling; in colour its four kinds get
// their own swatches: stars red, pentagons yellow, boats magenta, rhombuses green.
TEST_F(DuvuZodDialogTest, GrownPentagonTilingsDrawTheirTilesByKind) {
    b->Select({item});
    InterfacePtr<ISwatchList> swatches(doc->GetDocWorkSpace(), IID_ISWATCHLIST);
    for (uint32 choice : {830u, 831u}) {
        SCOPED_TRACE(choice);
        // A refused edge leaves the document as it was, swatches and all.
        const std::string saved = Saved();
        Press(choice);
        Type(833, "0.05");
        Check(835, true);
        Press(815);
        Check(835, false);
        EXPECT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Saved(), saved);
        UI()->ClearRecord();
        Type(833, "15");
        const int32 before = SiblingCount();
        Press(815);
        EXPECT_GT(SiblingCount(), before + 100);
        Check(835, true);
        Press(815);
        Check(835, false);
        EXPECT_TRUE(Alerts().empty());
    }
    EXPECT_EQ(StepNames(), Strings(4, "Penrose Tiling"));
    for (const auto& cmyk :
         {std::array<double, 4>{0, 100, 100, 0}, {0, 0, 100, 0}, {0, 100, 0, 0}, {100, 0, 100, 0}})
        EXPECT_TRUE(
            swatches->FindByName(CmykValueName(cmyk[0], cmyk[1], cmyk[2], cmyk[3])).IsValid());
}

// Every refusal and every cancel leaves the saved document as it was.
TEST_F(DuvuZodDialogTest, FailuresRollBackToTheSavedDocument) {
    const UIDRef line = b->Path({PMPathPoint({10, 10}), PMPathPoint({200, 10})}, false);
    setupSteps = app->Processor().UndoSteps(db).size();
    const std::string saved = Saved();
    const struct {
        const char* name;
        int select; // 0: nothing, 1: the box, 2: a line
        const char* size;
        std::vector<int> cancels; // the positions at which the next bars report a cancel
        uint32 button;
        Strings alerts;
    } rows[] = {
        {"penrose without selection", 0, "20", {}, 815, {"Select a PageItem"}},
        {"penrose of size 0", 1, "0", {}, 815, {"Invalid value"}},
        {"penrose cancelled while drawing", 1, "20", {5}, 815, {}},
        {"penrose of too small an edge",
         1,
         "0.05",
         {},
         815,
         {"The edge length is too small for the selected item: the tiling would need too many "
          "tiles. Enter a larger edge length."}},
        {"voronoi without selection", 0, "20", {}, 805, {"Select a page item to draw into."}},
        {"voronoi cancelled while drawing", 1, "20", {3}, 805, {}},
        {"voronoi cancelled while filling", 1, "20", {1000000, 3}, 805, {}},
        {"voronoi into a line",
         2,
         "20",
         {},
         805,
         {"The selected item has no area to place points in."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        b->Select(row.select == 0   ? std::vector<UIDRef>{}
                  : row.select == 1 ? std::vector<UIDRef>{item}
                                    : std::vector<UIDRef>{line});
        Type(833, row.size);
        Type(811, "20");
        Check(813, true);
        Check(835, true);
        UI()->ClearRecord();
        for (int at : row.cancels)
            UI()->PushProgressCancel(at);
        Press(row.button);
        EXPECT_EQ(Alerts(), row.alerts);
        EXPECT_EQ(Saved(), saved);
    }
    EXPECT_TRUE(StepNames().empty());
}

} // namespace
