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
    // Collects all radios that are on instead of stopping at the first, so a group with two
    // choices on, or with none, fails the comparison with a list of one.
    std::vector<WidgetID> SelectedChoices() {
        std::vector<WidgetID> on;
        for (WidgetID choice : kPenroseChoiceRadios)
            if (IsWidgetSelected(panel, choice)) on.push_back(choice);
        return on;
    }
    int32 SiblingCount() const { return static_cast<int32>(Siblings().size()); }
};

TEST_F(DuvuZodDialogTest, RadioGroupsStayExclusiveAndResetOnOpening) {
    EXPECT_EQ(SelectedChoices(), std::vector<WidgetID>{kPenrosePiecesMergedEvenRadioWidgetID});
    Press(kPenroseRhombsOddRadioWidgetID);
    EXPECT_EQ(SelectedChoices(), std::vector<WidgetID>{kPenroseRhombsOddRadioWidgetID});
    Press(kPenrosePentagonsFromAPentagonRadioWidgetID);
    EXPECT_EQ(SelectedChoices(),
              std::vector<WidgetID>{kPenrosePentagonsFromAPentagonRadioWidgetID});
    // The motif panels have radio pairs of their own. Both are moved off their opening state here,
    // rhombs from even to odd and triangles from odd to even, so that the checks after reopening
    // prove a real reset.
    Press(kRhombMotifOddPassesRadioWidgetID);
    EXPECT_TRUE(IsWidgetSelected(panel, kRhombMotifOddPassesRadioWidgetID));
    EXPECT_FALSE(IsWidgetSelected(panel, kRhombMotifEvenPassesRadioWidgetID));
    Press(kTriangleMotifEvenPassesRadioWidgetID);
    EXPECT_FALSE(IsWidgetSelected(panel, kTriangleMotifOddPassesRadioWidgetID));
    dialog->Close();
    // Creates a new dialog object and fetches its panel again; reads through the old `panel` would
    // say nothing about the opening state.
    OpenDialog();
    EXPECT_EQ(SelectedChoices(), std::vector<WidgetID>{kPenrosePiecesMergedEvenRadioWidgetID});
    EXPECT_TRUE(IsWidgetSelected(panel, kRhombMotifEvenPassesRadioWidgetID));
    EXPECT_FALSE(IsWidgetSelected(panel, kRhombMotifOddPassesRadioWidgetID));
    EXPECT_TRUE(IsWidgetSelected(panel, kTriangleMotifOddPassesRadioWidgetID));
    EXPECT_TRUE(StepNames().empty()) << "radio buttons add no undo step";
}

TEST_F(DuvuZodDialogTest, PickButtonsShowThatNothingIsPicked) {
    for (WidgetID n : {kRhombMotifThinNoBButtonWidgetID, kRhombMotifThickNoBButtonWidgetID,
                       kTriangleMotifAcuteNoBButtonWidgetID, kTriangleMotifObtuseNoBButtonWidgetID})
        EXPECT_EQ(Field(n), "NO B") << n.Get();
    for (WidgetID n : {kRhombMotifThinNoCButtonWidgetID, kRhombMotifThickNoCButtonWidgetID,
                       kTriangleMotifAcuteNoCButtonWidgetID, kTriangleMotifObtuseNoCButtonWidgetID})
        EXPECT_EQ(Field(n), "NO C") << n.Get();
    EXPECT_FALSE(IsWidgetEnabled(panel, kRhombMotifDrawGroupWidgetID));
    EXPECT_FALSE(IsWidgetEnabled(panel, kTriangleMotifDrawGroupWidgetID));
    // With no points picked a swap has nothing to exchange, and it must neither change the status
    // texts nor touch the document.
    Press(kRhombMotifThinSwapButtonWidgetID);
    Press(kRhombMotifThickSwapButtonWidgetID);
    EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "NO B") << "swapping leaves the texts";
    EXPECT_TRUE(StepNames().empty()) << "swap buttons add no undo step";
}

TEST_F(DuvuZodDialogTest, VoronoiDrawsCellsAndTrianglesIntoCopiesInOneStep) {
    b->Select({item});
    Type(kVoronoiDivisionsPerCurveFieldWidgetID, "2");
    Type(kVoronoiPointsInsideFieldWidgetID, "30");
    Check(kVoronoiDelaunayTrianglesCheckBoxWidgetID, true);
    Check(kVoronoiColourCheckBoxWidgetID, true);
    // Taken before the press, because the drawn copies land beside the box under the same parent.
    const int32 before = SiblingCount();
    Press(kVoronoiDrawButtonWidgetID);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(StepNames(), Strings{"Voronoi"});
    // One copy holding the cells, one holding the triangles.
    EXPECT_EQ(SiblingCount(), before + 2);
    InterfacePtr<ISwatchList> swatches(doc->GetDocWorkSpace(), IID_ISWATCHLIST);
    EXPECT_TRUE(swatches->FindByName(CmykValueName(10, 0, 40, 0)).IsValid());
    EXPECT_TRUE(swatches->FindByName(CmykValueName(0, 50, 30, 0)).IsValid());
    // A second run reuses the group and the swatches.
    const int32 count = swatches->GetNumSwatches();
    // Both counts are taken after the first run, so a swatch or a colour group made a second time
    // would raise one of them.
    const size_t groups = swatches->GetColorGroups().size();
    Press(kVoronoiDrawButtonWidgetID);
    EXPECT_EQ(swatches->GetNumSwatches(), count);
    EXPECT_EQ(swatches->GetColorGroups().size(), groups);
}

TEST_F(DuvuZodDialogTest, PenroseTilingDrawsInItsNamedStep) {
    b->Select({item});
    Type(kPenroseSizeFieldWidgetID, "20");
    const int32 before = SiblingCount();
    Press(kPenroseKitesAndDartsEvenRadioWidgetID);
    Press(kPenroseDrawButtonWidgetID);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(StepNames(), Strings{"Penrose Tiling"});
    // The tiles become siblings of the box. The test asks for a lower bound, not for the exact
    // number of tiles, so it does not depend on how the tiling meets the box's edge.
    EXPECT_GT(SiblingCount(), before + 20);
}

// The last two choices grow the pentagon tiling; in colour its four kinds get
// their own swatches: stars red, pentagons yellow, boats magenta, rhombuses green.
TEST_F(DuvuZodDialogTest, GrownPentagonTilingsDrawTheirTilesByKind) {
    b->Select({item});
    InterfacePtr<ISwatchList> swatches(doc->GetDocWorkSpace(), IID_ISWATCHLIST);
    for (WidgetID choice :
         {kPenrosePentagonsFromAStarRadioWidgetID, kPenrosePentagonsFromAPentagonRadioWidgetID}) {
        SCOPED_TRACE(choice.Get());
        // A refused edge leaves the document as it was, swatches and all.
        const std::string saved = Saved();
        Press(choice);
        Type(kPenroseSizeFieldWidgetID, "0.05");
        Check(kPenroseColourByKindCheckBoxWidgetID, true);
        Press(kPenroseDrawButtonWidgetID);
        // Unticked straight after the press, so that the first drawing at size 15 runs without
        // colour and the second one with it.
        Check(kPenroseColourByKindCheckBoxWidgetID, false);
        EXPECT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Saved(), saved);
        // Drops the alert of the refused edge; the check at the end of the round then covers the
        // two successful drawings alone.
        UI()->ClearRecord();
        Type(kPenroseSizeFieldWidgetID, "15");
        const int32 before = SiblingCount();
        Press(kPenroseDrawButtonWidgetID);
        EXPECT_GT(SiblingCount(), before + 100);
        Check(kPenroseColourByKindCheckBoxWidgetID, true);
        Press(kPenroseDrawButtonWidgetID);
        Check(kPenroseColourByKindCheckBoxWidgetID, false);
        EXPECT_TRUE(Alerts().empty());
    }
    // Two choices with two successful drawings each make four steps, and the refused 0.05 adds
    // none. The parentheses matter: they ask for four copies of the name.
    EXPECT_EQ(StepNames(), Strings(4, "Penrose Tiling"));
    for (const auto& cmyk :
         {std::array<double, 4>{0, 100, 100, 0}, {0, 0, 100, 0}, {0, 100, 0, 0}, {100, 0, 100, 0}})
        EXPECT_TRUE(
            swatches->FindByName(CmykValueName(cmyk[0], cmyk[1], cmyk[2], cmyk[3])).IsValid());
}

// Every refusal and every cancel leaves the saved document as it was.
TEST_F(DuvuZodDialogTest, FailuresRollBackToTheSavedDocument) {
    // A straight line from (10, 10) to (200, 10) encloses nothing, which is what the last row
    // needs to be refused for having no area.
    const UIDRef line = b->Path({PMPathPoint({10, 10}), PMPathPoint({200, 10})}, false);
    // Moves the mark past the line just drawn, so that the final check on StepNames sees the rows'
    // presses and not this setup.
    setupSteps = app->Processor().UndoSteps(db).size();
    const std::string saved = Saved();
    // Cancels are used up in order, one for each bar. {1000000, 3} lets the first bar run through,
    // as it never gets that far, and stops the second bar at 3. An empty alert list means that the
    // command ends without a message, as it does after a cancel.
    const struct {
        const char* name;
        int select; // 0: nothing, 1: the box, 2: a line
        const char* size;
        std::vector<int> cancels; // the positions at which the next bars report a cancel
        WidgetID button;
        Strings alerts;
    } rows[] = {
        {"penrose without selection",
         0,
         "20",
         {},
         kPenroseDrawButtonWidgetID,
         {"Select a PageItem"}},
        {"penrose of size 0", 1, "0", {}, kPenroseDrawButtonWidgetID, {"Invalid value"}},
        {"penrose cancelled while drawing", 1, "20", {5}, kPenroseDrawButtonWidgetID, {}},
        {"penrose of too small an edge",
         1,
         "0.05",
         {},
         kPenroseDrawButtonWidgetID,
         {"The edge length is too small for the selected item: the tiling would need too many "
          "tiles. Enter a larger edge length."}},
        {"voronoi without selection",
         0,
         "20",
         {},
         kVoronoiDrawButtonWidgetID,
         {"Select a page item to draw into."}},
        {"voronoi cancelled while drawing", 1, "20", {3}, kVoronoiDrawButtonWidgetID, {}},
        {"voronoi cancelled while filling", 1, "20", {1000000, 3}, kVoronoiDrawButtonWidgetID, {}},
        {"voronoi into a line",
         2,
         "20",
         {},
         kVoronoiDrawButtonWidgetID,
         {"The selected item has no area to place points in."}},
    };
    // The rows share one document with no reset between them. That works because a refusal must
    // leave it unchanged, so one `saved` text serves as the baseline for all rows.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        b->Select(row.select == 0   ? std::vector<UIDRef>{}
                  : row.select == 1 ? std::vector<UIDRef>{item}
                                    : std::vector<UIDRef>{line});
        Type(kPenroseSizeFieldWidgetID, row.size);
        Type(kVoronoiPointsInsideFieldWidgetID, "20");
        // Colour is on for both drawings, so swatches made before a failure would show up as a
        // difference in the saved document.
        Check(kVoronoiColourCheckBoxWidgetID, true);
        Check(kPenroseColourByKindCheckBoxWidgetID, true);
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
