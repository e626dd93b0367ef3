// The drawing dialog's curve, seed shapes, point picks, motif tilings and
// container tilings, driven through the dialog: where their items land
// against hand-computed geometry, what each refusal says, and that every
// refusal, failure and cancel leaves the saved document as it was.

#include "DuvuZodDialogFixture.h"
#include "ShapeMeasures.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "geometry/CopiesOnTiles.h"
#include "geometry/DrawingSwatches.h"
#include "geometry/PathPointPicks.h"
#include "geometry/PenroseTilingCommand.h"
#include "geometry/PenroseTilings.h"
#include "geometry/ShapeHelpers.h"
#include "geometry/VoronoiDelaunayDrawing.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/PathPointSelection.h"
#include "host/model/SwatchInterfaces.h"
#include "host/ui/DirectSelection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>

namespace {

using namespace gtest_geo;

// The front view shows the first page at zoom 1: its centre is the page's.
const PMPoint kCentre(306, 396);

class DuvuZodDrawingTest : public DuvuZodDialogFixture {
protected:
    // Keeps the back-to-front order of Siblings, which callers use to tell the first drawn item
    // from the later ones. With an empty `before` it returns all siblings, the fixture's box
    // included.
    std::vector<UIDRef> NewItems(const std::vector<UID>& before) const {
        std::vector<UIDRef> made;
        for (UID uid : Siblings())
            if (std::find(before.begin(), before.end(), uid) == before.end())
                made.push_back(UIDRef(db, uid));
        return made;
    }
    // An item without path geometry gives an empty list and not a failure, so callers that index
    // into the result check its size first or know what they drew.
    static K2Vector<PMPoint> Anchors(const UIDRef& item, int32 path = 0) {
        InterfacePtr<IPathGeometry> geometry(item, IID_IPATHGEOMETRY);
        K2Vector<PMPoint> points;
        for (int32 i = 0; geometry && i < geometry->GetNumPoints(path); ++i)
            points.push_back(GetPathAnchorPoint(item, path, i, kTrue));
        return points;
    }
    // Looks at path 0 only, and an item without path geometry counts as not closed.
    static bool IsClosedWithCorners(const UIDRef& item) {
        InterfacePtr<IPathGeometry> geometry(item, IID_IPATHGEOMETRY);
        if (!geometry || !geometry->IsPathClosed(0)) return false;
        for (int32 i = 0; i < geometry->GetNumPoints(0); ++i)
            if (!geometry->GetPathPoint(0, i).IsCorner()) return false;
        return true;
    }
    // The button reads the current point selection, so the anchor has to be selected before the
    // press. The driver answers with an empty string when the selection worked. Afterwards the
    // motif is what is selected, so a test that draws next must select its target again.
    void Pick(const UIDRef& path, int32 point, WidgetID button, int32 pathIndex = 0) {
        ASSERT_EQ(qhost::ui::DirectSelectAnchorPoints(path, {{pathIndex, point}}), "");
        Press(button);
    }
    // A small open motif: B at anchor 0, C at anchor 2, 30 apart.
    UIDRef Motif(const PMPoint& at) {
        // For (400, 600) the anchors are (400, 600), (415, 592) and (430, 600). The middle one
        // lies 8 off the line from B to C, which gives the motif a side, so a mirrored copy can be
        // told from a turned one.
        return b->Path({PMPathPoint(at), PMPathPoint({at.X() + 15, at.Y() - 8}),
                        PMPathPoint({at.X() + 30, at.Y()})},
                       false);
    }
    void SetView(const PMRect& shown) {
        InterfacePtr<ILayoutView> view(doc, IID_ILAYOUTVIEW);
        view->ShowPasteboardRect(shown);
    }
};

// Segments as rounded keys, to compare laid copies with tiles whatever their order.
using SegmentKey = std::array<long, 4>;
// Coordinates are multiplied by 1e4 and rounded, so 1.23456 becomes 12346 and tiny differences in
// floating point mostly vanish. Start and end are not sorted, so a copy laid backwards has another
// key. The multiset keeps duplicates, so two copies on one tile do not pass for one.
std::multiset<SegmentKey> Keys(const std::vector<TileSegment>& segments) {
    std::multiset<SegmentKey> keys;
    for (const TileSegment& s : segments)
        keys.insert({std::lround(s.start.X() * 1e4), std::lround(s.start.Y() * 1e4),
                     std::lround(s.end.X() * 1e4), std::lround(s.end.Y() * 1e4)});
    return keys;
}

// The segment from anchor `from` to anchor `to` of each item.
std::multiset<SegmentKey> SegmentsOf(const std::vector<UIDRef>& items, int32 from, int32 to) {
    // With `from` 2 and `to` 0 the segment runs against the motif's own direction, which is how
    // the swap test reads its copies.
    std::vector<TileSegment> segments;
    for (const UIDRef& item : items)
        segments.push_back(
            {GetPathAnchorPoint(item, 0, from, kTrue), GetPathAnchorPoint(item, 0, to, kTrue)});
    return Keys(segments);
}

void ExpectNear(const K2Vector<PMPoint>& got, const std::vector<PMPoint>& want, double within) {
    // Fatal, because the loop indexes `got` by the size of `want`. It leaves just this helper, and
    // the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].X(), want[i].X(), within) << "point " << i;
        EXPECT_NEAR(got[i].Y(), want[i].Y(), within) << "point " << i;
    }
}

// Cosine curve

TEST_F(DuvuZodDrawingTest, CurveStartsAQuarterPeriodRightOfTheViewCentre) {
    // The 2.9 periods typed below are cut to 2 whole ones, so the curve is 200 wide and runs from
    // 25 to 225 right of the centre. The sine has its 5 crests and troughs as points, and
    // splitting adds the 4 zeros between them. The cosine has 4 extremes and 2 end points, and
    // splitting adds the 3 zeros inside. Both come to 9. Crests have the smaller y, as y grows
    // downwards.
    const struct {
        const char* name;
        bool cosine, subdivide;
        size_t points;
        PMPoint first, last;
    } rows[] = {
        // A cosine starts at its zero crossing, a sine at its first crest.
        {"cosine",
         true,
         false,
         6,
         {kCentre.X() + 25, kCentre.Y()},
         {kCentre.X() + 225, kCentre.Y()}},
        {"cosine split",
         true,
         true,
         9,
         {kCentre.X() + 25, kCentre.Y()},
         {kCentre.X() + 225, kCentre.Y()}},
        {"sine",
         false,
         false,
         5,
         {kCentre.X() + 25, kCentre.Y() - 20},
         {kCentre.X() + 225, kCentre.Y() - 20}},
        {"sine split",
         false,
         true,
         9,
         {kCentre.X() + 25, kCentre.Y() - 20},
         {kCentre.X() + 225, kCentre.Y() - 20}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Type(kCurvePeriodsFieldWidgetID, "2.9");
        Type(kCurvePeriodWidthFieldWidgetID, "100");
        Type(kCurveAmplitudeFieldWidgetID, "20");
        Press(row.cosine ? kCurveCosineRadioWidgetID : kCurveSineRadioWidgetID);
        Check(kCurveSplitAtZerosCheckBoxWidgetID, row.subdivide);
        // Marked anew in each round, so that StepNames holds the one step of this row and not
        // those of the rows before.
        Mark();
        const auto before = Siblings();
        Press(kCurveDrawButtonWidgetID);
        EXPECT_TRUE(Alerts().empty());
        EXPECT_EQ(StepNames(), Strings{"Cosine"});
        const auto made = NewItems(before);
        ASSERT_EQ(made.size(), 1u);
        InterfacePtr<IPathGeometry> path(made[0], IID_IPATHGEOMETRY);
        EXPECT_FALSE(path->IsPathClosed(0));
        const K2Vector<PMPoint> anchors = Anchors(made[0]);
        ASSERT_EQ(anchors.size(), row.points);
        EXPECT_NEAR(anchors.front().X(), row.first.X(), 1e-9);
        EXPECT_NEAR(anchors.front().Y(), row.first.Y(), 1e-9);
        EXPECT_NEAR(anchors.back().X(), row.last.X(), 1e-9);
        EXPECT_NEAR(anchors.back().Y(), row.last.Y(), 1e-9);
        // Peaks and troughs stay within the amplitude.
        const PMRect bounds = GetItemBounds(made[0], 0);
        // The bounds reach exactly 20 above and below the centre. This checks the curve between
        // the anchors too, where badly placed control points would overshoot or fall short.
        EXPECT_NEAR(bounds.Top(), kCentre.Y() - 20, 1e-6);
        EXPECT_NEAR(bounds.Bottom(), kCentre.Y() + 20, 1e-6);
    }
}

TEST_F(DuvuZodDrawingTest, CurveRefusesBadValuesAndAMissingSpreadWithoutChange) {
    // One baseline serves all rows, since none of them may change the document.
    const std::string saved = Saved();
    const struct {
        const char* name;
        const char *periods, *width, *amplitude;
        bool offPage;
        Strings alerts;
    } rows[] = {
        {"no periods", "0", "100", "20", false, {"Invalid value"}},
        {"half a period", "0.5", "100", "20", false, {"Invalid value"}},
        {"negative width", "2", "-5", "20", false, {"Invalid value"}},
        {"amplitude at the tolerance", "2", "100", "0.00000001", false, {"Invalid value"}},
        {"too many periods", "1001", "100", "20", false, {"Too many periods: at most 1000."}},
        // Values are tested before the spread is looked for.
        {"bad value off the spread", "0", "100", "20", true, {"Invalid value"}},
        {"no spread at the view centre", "2", "100", "20", true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set in each row, in both directions, so that no row inherits the view of the one before.
        // The far rectangle has its centre at (90300, 90300), where there is no spread. A bad
        // value there still raises the alert, while good values end without a message.
        SetView(row.offPage ? PMRect(90000, 90000, 90600, 90600) : PMRect(0, 0, 612, 792));
        Type(kCurvePeriodsFieldWidgetID, row.periods);
        Type(kCurvePeriodWidthFieldWidgetID, row.width);
        Type(kCurveAmplitudeFieldWidgetID, row.amplitude);
        UI()->ClearRecord();
        Press(kCurveDrawButtonWidgetID);
        EXPECT_EQ(Alerts(), row.alerts);
        EXPECT_EQ(Saved(), saved);
    }
    EXPECT_TRUE(StepNames().empty());
}

// Seed shapes

TEST_F(DuvuZodDrawingTest, SeedShapesTakeASixthOfTheSpreadWidthAtTheViewCentre) {
    // The spread is 612 wide: sides and legs of 102.
    const double cx = kCentre.X(), cy = kCentre.Y();
    // Halves of the rhombus diagonals for side 102, from half the sharp angle: 102 × sin 18° =
    // 31.52 and 102 × cos 18° = 97.01 for the 36° rhombus, 102 × sin 36° = 59.95 and 102 × cos 36°
    // = 82.52 for the 72° one. The triangles reuse them: their bases are 2 × 31.52 = 63.04 and 2 ×
    // 82.52 = 165.04.
    const double h36 = 31.519733426244635, v36 = 97.00776466210566;
    const double h72 = 59.95409573383226, v72 = 82.51973342624464;
    const struct {
        WidgetID button;
        std::vector<PMPoint> corners;
    } rows[] = {
        {kCurveRhomb36ButtonWidgetID,
         {{cx + h36, cy}, {cx, cy - v36}, {cx - h36, cy}, {cx, cy + v36}}},
        {kCurveRhomb72ButtonWidgetID,
         {{cx + h72, cy}, {cx, cy - v72}, {cx - h72, cy}, {cx, cy + v72}}},
        {kCurveTriangle36ButtonWidgetID,
         {{cx + h36, cy - v36}, {cx, cy}, {cx + 63.03946685248927, cy}}},
        {kCurveTriangle108ButtonWidgetID,
         {{cx + v72, cy - h72}, {cx, cy}, {cx + 165.03946685248928, cy}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button.Get());
        Mark();
        const auto before = Siblings();
        Press(row.button);
        EXPECT_EQ(StepNames(), Strings{"Draw"});
        const auto made = NewItems(before);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_TRUE(IsClosedWithCorners(made[0]));
        const K2Vector<PMPoint> corners = Anchors(made[0]);
        ExpectNear(corners, row.corners, 1e-9);
        // Rhombus sides and triangle legs all measure 102.
        const std::vector<double> edges = Edges(corners);
        // A triangle's edge 1 runs from its second corner to its third. That is the base, 63.04 or
        // 165.04 long, so it is left out; the other two edges are the legs. A rhombus has four
        // equal sides and skips none.
        for (size_t i = 0; i < edges.size(); ++i) {
            if (corners.size() == 4 || i != 1) {
                EXPECT_NEAR(edges[i], 102, 1e-9) << "edge " << i;
            }
        }
    }
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "NO B")
        << "the shapes leave the pick status alone";
}

TEST_F(DuvuZodDrawingTest, SeedShapesFollowAWiderSpreadAndNeedOneUnderTheView) {
    // A page 900 wide gives a side of 150, against 102 on the first spread. A size taken from the
    // wrong spread would therefore fail the checks below.
    const UIDRef wide = b->AddSpread(1, 900, 600);
    SetView(GetItemBounds(b->Page(1), 0));
    const PMPoint centre = GetItemBounds(b->Page(1), 0).GetCenter();
    Mark();
    Press(kCurveRhomb36ButtonWidgetID);
    // The new rhombus lies on the second spread: its side is 900 / 6.
    UIDRef made;
    // Siblings looks only under the parent of the fixture's box, so a shape on the new spread has
    // to be searched for through that spread's whole tree. The lambda calls itself, hence the
    // std::function. If there were several path items the last one met would win; here the press
    // has made the one.
    std::function<void(const UIDRef&)> find = [&](const UIDRef& node) {
        InterfacePtr<IHierarchy> h(node, IID_IHIERARCHY);
        for (int32 i = 0; h && i < h->GetChildCount(); ++i) {
            const UIDRef child(db, h->GetChildUID(i));
            if (InterfacePtr<IPathGeometry>(child, IID_IPATHGEOMETRY)) made = child;
            find(child);
        }
    };
    find(wide);
    ASSERT_TRUE(made.GetDataBase());
    const K2Vector<PMPoint> corners = Anchors(made);
    // The first corner lies half the short diagonal to the right of the centre: 150 × sin 18° =
    // 46.35.
    EXPECT_NEAR(corners[0].X(), centre.X() + 150 * std::sin(18 * std::numbers::pi / 180), 1e-9);
    for (double edge : Edges(corners))
        EXPECT_NEAR(edge, 150, 1e-9);

    const std::string saved = Saved();
    SetView(PMRect(90000, 90000, 90600, 90600));
    Mark();
    for (WidgetID button : {kCurveRhomb36ButtonWidgetID, kCurveRhomb72ButtonWidgetID,
                            kCurveTriangle36ButtonWidgetID, kCurveTriangle108ButtonWidgetID})
        Press(button);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(StepNames().empty());
    EXPECT_EQ(Saved(), saved);
}

// Points B and C

TEST_F(DuvuZodDrawingTest, PicksTakeOneAnchorOfOnePathAndOpenTheGateWhenAPanelIsComplete) {
    const UIDRef thin = Motif({400, 600}), thick = Motif({400, 700});
    const UIDRef other = Motif({450, 650});
    // Both are taken after the motifs are made, so that they measure the picks alone.
    const size_t steps = b->UndoCount();
    const std::string saved = Saved();

    // Nothing selected: the pick fails.
    b->Select({});
    Press(kRhombMotifThinNoBButtonWidgetID);
    EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "NO B");
    // Two anchors of one path, then one anchor on the item but the item
    // selected again in the layout: neither stands for one point.
    ASSERT_EQ(qhost::ui::DirectSelectAnchorPoints(thin, {{0, 0}, {0, 2}}), "");
    Press(kRhombMotifThinNoBButtonWidgetID);
    EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "NO B");
    ASSERT_EQ(qhost::ui::DirectSelectAnchorPoints(thin, {{0, 0}}), "");
    // Selecting another item in the layout ends the point selection, so the anchor chosen just
    // before no longer counts.
    b->Select({other});
    Press(kRhombMotifThinNoBButtonWidgetID);
    EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "NO B");

    Pick(thin, 0, kRhombMotifThinNoBButtonWidgetID);
    EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "Ready");
    // C on another item than B, or on B's own spot, is refused.
    Pick(other, 2, kRhombMotifThinNoCButtonWidgetID);
    EXPECT_EQ(Field(kRhombMotifThinNoCButtonWidgetID), "NO C");
    Pick(thin, 0, kRhombMotifThinNoCButtonWidgetID);
    EXPECT_EQ(Field(kRhombMotifThinNoCButtonWidgetID), "NO C");
    Pick(thin, 2, kRhombMotifThinNoCButtonWidgetID);
    EXPECT_EQ(Field(kRhombMotifThinNoCButtonWidgetID), "Ready");
    Pick(thick, 0, kRhombMotifThickNoBButtonWidgetID);
    // Three of the panel's four points are set here. The draw group has to stay disabled until the
    // fourth one is picked.
    EXPECT_FALSE(IsWidgetEnabled(panel, kRhombMotifDrawGroupWidgetID));
    Pick(thick, 2, kRhombMotifThickNoCButtonWidgetID);
    EXPECT_TRUE(IsWidgetEnabled(panel, kRhombMotifDrawGroupWidgetID))
        << "all four points of the rhomb panel";
    EXPECT_FALSE(IsWidgetEnabled(panel, kTriangleMotifDrawGroupWidgetID));
    // A failed pick in the other panel closes both gates.
    b->Select({});
    // The failed pick sits in the triangle panel, yet it disables the rhomb panel's group,
    // although that panel's four points are still kept. Opening the dialog works the state out
    // again from the kept pairs.
    Press(kTriangleMotifAcuteNoBButtonWidgetID);
    EXPECT_EQ(Field(kTriangleMotifAcuteNoBButtonWidgetID), "NO B");
    EXPECT_FALSE(IsWidgetEnabled(panel, kRhombMotifDrawGroupWidgetID));
    // Picks change nothing in the document and make no undo step.
    EXPECT_EQ(b->UndoCount(), steps);
    EXPECT_EQ(Saved(), saved);
    // Opening the dialog again keeps complete pairs and opens the gate again.
    dialog->Close();
    // Opens the same dialog object again, so `panel` still belongs to it. The fixture's OpenDialog
    // would create a new one instead.
    dialog->Open(nullptr, kTrue);
    EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "Ready");
    EXPECT_EQ(Field(kRhombMotifThickNoCButtonWidgetID), "Ready");
    EXPECT_TRUE(IsWidgetEnabled(panel, kRhombMotifDrawGroupWidgetID));
}

TEST_F(DuvuZodDrawingTest, PickTreatsADeletedPartnerAsUnsetAndFailsWithoutADocument) {
    // Two motifs are needed because C is normally refused on another item than B. Picking C on
    // `kept` can succeed only if the deleted item of B no longer counts.
    const UIDRef gone = Motif({400, 600}), kept = Motif({400, 700});
    Pick(gone, 0, kTriangleMotifAcuteNoBButtonWidgetID);
    EXPECT_EQ(Field(kTriangleMotifAcuteNoBButtonWidgetID), "Ready");
    {
        DeleteCmd cmd;
        cmd.SetItemList(UIDList(gone));
        ASSERT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); }), kSuccess);
    }
    // B's item is gone: C may be picked on any item.
    Pick(kept, 2, kTriangleMotifAcuteNoCButtonWidgetID);
    EXPECT_EQ(Field(kTriangleMotifAcuteNoCButtonWidgetID), "Ready");
    // Without a front document the pick fails cleanly.
    ASSERT_EQ(qhost::ui::DirectSelectAnchorPoints(kept, {{0, 0}}), "");
    // The anchor is selected before the document is closed, so the pick fails for want of a
    // document and not because nothing was ever selected.
    EXPECT_EQ(app->CloseDocument(doc), kSuccess);
    doc = nullptr;
    Press(kTriangleMotifObtuseNoBButtonWidgetID);
    EXPECT_EQ(Field(kTriangleMotifObtuseNoBButtonWidgetID), "NO B");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(DuvuZodDrawingTest, SwapExchangesPointsButNotItems) {
    // One motif serves both rhomb kinds, with B at anchor 0 and C at anchor 2. Only the thin pair
    // is swapped, so the thick copies show that the other pair is left alone.
    const UIDRef motif = Motif({400, 600});
    Pick(motif, 0, kRhombMotifThinNoBButtonWidgetID);
    Pick(motif, 2, kRhombMotifThinNoCButtonWidgetID);
    Pick(motif, 0, kRhombMotifThickNoBButtonWidgetID);
    Pick(motif, 2, kRhombMotifThickNoCButtonWidgetID);
    Press(kRhombMotifThinSwapButtonWidgetID);
    Mark();
    // The thin-rhomb copies now run from the old C to the old B.
    b->Select({item});
    Type(kRhombMotifSizeFieldWidgetID, "60");
    const auto before = Siblings();
    Press(kRhombMotifDrawButtonWidgetID);
    ASSERT_EQ(StepNames(), Strings{"Draw"});
    TileList thin, thick;
    // Builds the same tiling directly, with the size typed into the dialog, to get the tiles on
    // which the copies are expected.
    BuildPenroseP3FromTrianglesEven(60, &thin, &thick);
    ASSERT_FALSE(thin.empty());
    const auto made = NewItems(before);
    ASSERT_EQ(made.size(), thin.size() + thick.size());
    // Every thin copy runs from anchor 2 (the old C) at the diagonal's start
    // to anchor 0 at its end.
    std::vector<TileSegment> segments;
    // The tiling holds thin rhombs of both turning senses, and the direction of the diagonal
    // depends on it: from corner 2 to corner 0 for a positive turn, otherwise from 0 to 2. After
    // the swap B is anchor 2, so these segments are read from anchor 2 to anchor 0.
    for (const auto& t : thin)
        segments.push_back(IsPositiveTurn(t[0], t[1], t[2]) ? TileSegment{t[2], t[0]}
                                                            : TileSegment{t[0], t[2]});
    // The thick copies were not swapped: anchor 2 lies on the diagonal's end.
    for (const auto& t : thick)
        segments.push_back({t[3], t[1]});
    // All copies are read from anchor 2 to anchor 0. For the thick ones this goes from C back to
    // B, which is why their expected segment is written from corner 3 to corner 1.
    EXPECT_EQ(SegmentsOf(made, 2, 0), Keys(segments));
}

TEST_F(DuvuZodDrawingTest, DirectlySelectedAnchorsAreReadOnThePasteboard) {
    const UIDRef path = Motif({400, 600});
    // A quarter turn counter-clockwise about B takes C from its right to above it.
    ASSERT_EQ(RotateItem(path, PMPoint(400, 600), 90), kSuccess);
    // Anchor 2 is C, which starts at (430, 600). Turned about (400, 600) it comes to lie 30 above
    // B, at (400, 570), so coordinates from before the turn would fail the test.
    ASSERT_EQ(qhost::ui::DirectSelectAnchorPoints(path, {{0, 2}}), "");
    UIDList items(db);
    K2Vector<K2Vector<PathPointIndex>> indices;
    // Points and indices are both grouped by item, then by point. One item with one selected
    // anchor gives one group of one in each.
    auto points = GetSelectedPathPoints(&items, &indices);
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(points[0].size(), 1u);
    EXPECT_NEAR(points[0][0].GetAnchor().X(), 400, 1e-9);
    EXPECT_NEAR(points[0][0].GetAnchor().Y(), 570, 1e-9);
    EXPECT_EQ(indices[0][0], PathPointIndex(0, 2));
    EXPECT_EQ(items.Length(), 1);
    EXPECT_EQ(GetSelectedItems(IID_ILAYOUTSELECTION), UIDList(path)) << "the item is selected too";

    // A point the path does not have is refused and the selection stays.
    EXPECT_NE(qhost::ui::DirectSelectAnchorPoints(path, {{0, 3}}), "");
    EXPECT_NE(qhost::ui::DirectSelectAnchorPoints(path, {{1, 0}}), "");
    EXPECT_NE(qhost::ui::DirectSelectAnchorPoints(item, {{0, 9}}), "");
    // Both outputs may be null when just the points are wanted.
    EXPECT_EQ(GetSelectedPathPoints(nullptr, nullptr).size(), 1u);
    // Selecting in the layout ends the point selection.
    b->Select({item});
    EXPECT_TRUE(GetSelectedPathPoints(nullptr, nullptr).empty());
}

// Motifs between B and C

TEST_F(DuvuZodDrawingTest, MotifsLieFromBToCOnEveryTileOfBothPanels) {
    const UIDRef first = Motif({400, 600});
    // Its shape differs from the first motif on purpose, as the copies of the two are told apart
    // by their proportions later on.
    const UIDRef second =
        b->Path({PMPathPoint({400, 700}), PMPathPoint({410, 690}), PMPathPoint({440, 700})}, false);
    // The motif is turned after its points were picked: its copies are laid
    // by its anchors as they are now.
    Pick(first, 0, kRhombMotifThinNoBButtonWidgetID);
    Pick(first, 2, kRhombMotifThinNoCButtonWidgetID);
    // The second motif is picked backwards for the thick rhombs, B at anchor 2 and C at anchor 0,
    // and along a shorter edge for the obtuse triangles, from anchor 0 to 1. `secondB` and
    // `secondC` repeat these numbers in the rows and must change along with the picks.
    Pick(second, 2, kRhombMotifThickNoBButtonWidgetID);
    Pick(second, 0, kRhombMotifThickNoCButtonWidgetID);
    Pick(first, 0, kTriangleMotifAcuteNoBButtonWidgetID);
    Pick(first, 2, kTriangleMotifAcuteNoCButtonWidgetID);
    Pick(second, 0, kTriangleMotifObtuseNoBButtonWidgetID);
    Pick(second, 1, kTriangleMotifObtuseNoCButtonWidgetID);
    ASSERT_EQ(RotateItem(second, PMPoint(400, 700), 50), kSuccess);
    const struct {
        const char* name;
        WidgetID draw, size, variant;
        // Plain function pointers: the lambdas in the rows capture nothing, so they convert.
        // `driver` builds the expected tiles, and the other two name the segment from B to C on a
        // tile of the first or second kind.
        TileList (*driver)(const PMReal&, TileList*, TileList*);
        TileSegment (*firstSegment)(const TilePolygon&);
        TileSegment (*secondSegment)(const TilePolygon&);
        int32 secondB, secondC;
    } rows[] = {
        {"rhombs, even", kRhombMotifDrawButtonWidgetID, kRhombMotifSizeFieldWidgetID,
         kRhombMotifEvenPassesRadioWidgetID, BuildPenroseP3FromTrianglesEven,
         [](const TilePolygon& t) {
             // Thin rhombs occur in both turning senses, and the motif's direction along the
             // diagonal between corners 0 and 2 turns round with them.
             return IsPositiveTurn(t[0], t[1], t[2]) ? TileSegment{t[2], t[0]}
                                                     : TileSegment{t[0], t[2]};
         },
         [](const TilePolygon& t) {
             // On a thick rhomb the segment runs from corner 1 to corner 3 whatever its turning
             // sense.
             return TileSegment{t[1], t[3]};
         },
         2, 0},
        {"rhombs, odd", kRhombMotifDrawButtonWidgetID, kRhombMotifSizeFieldWidgetID,
         kRhombMotifOddPassesRadioWidgetID, BuildPenroseP3FromTriangles,
         [](const TilePolygon& t) {
             return IsPositiveTurn(t[0], t[1], t[2]) ? TileSegment{t[2], t[0]}
                                                     : TileSegment{t[0], t[2]};
         },
         [](const TilePolygon& t) {
             return TileSegment{t[1], t[3]};
         },
         2, 0},
        {"triangles, odd", kTriangleMotifDrawButtonWidgetID, kTriangleMotifSizeFieldWidgetID,
         kTriangleMotifOddPassesRadioWidgetID, BuildPenroseTrianglesOdd,
         [](const TilePolygon& t) {
             // On a triangle the motif lies along the edge between corners 1 and 2, and again the
             // turning sense decides at which end B goes.
             return IsPositiveTurn(t[1], t[2], t[0]) ? TileSegment{t[2], t[1]}
                                                     : TileSegment{t[1], t[2]};
         },
         [](const TilePolygon& t) {
             return IsPositiveTurn(t[1], t[2], t[0]) ? TileSegment{t[2], t[1]}
                                                     : TileSegment{t[1], t[2]};
         },
         0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        b->Select({item});
        Type(row.size, "40");
        Press(row.variant);
        Mark();
        // Taken anew in each round, as the copies of the earlier rounds are still in the document.
        const auto before = Siblings();
        UI()->ClearRecord();
        Press(row.draw);
        EXPECT_TRUE(Alerts().empty());
        ASSERT_EQ(StepNames(), Strings{"Draw"});
        TileList a, bList;
        // The size must match the one typed into the field above, or the expected segments would
        // belong to another tiling.
        row.driver(40, &a, &bList);
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(bList.empty());
        const auto made = NewItems(before);
        ASSERT_EQ(made.size(), a.size() + bList.size()) << "one copy a tile, no spare copy";
        // Copies of the first motif have three anchors 30 apart at their ends;
        // tell the two motifs' copies apart by their source's shape.
        std::vector<UIDRef> firstCopies, secondCopies;
        for (const UIDRef& copy : made) {
            const K2Vector<PMPoint> p = Anchors(copy);
            // Moving, turning and even scaling leave this ratio as it is. The first motif gives 17
            // / 30 = 0.567, as the step (15, -8) is 17 long. The second gives 14.14 / 40 = 0.354,
            // so a tolerance of 1e-6 parts them clearly.
            const double bulge = Length(p[0], p[1]) / Length(p[0], p[2]);
            (std::fabs(bulge - Length({0, 0}, {15, -8}) / 30) < 1e-6 ? firstCopies : secondCopies)
                .push_back(copy);
        }
        std::vector<TileSegment> want;
        for (const auto& t : a)
            want.push_back(row.firstSegment(t));
        EXPECT_EQ(SegmentsOf(firstCopies, 0, 2), Keys(want));
        want.clear();
        for (const auto& t : bList)
            want.push_back(row.secondSegment(t));
        EXPECT_EQ(SegmentsOf(secondCopies, row.secondB, row.secondC), Keys(want));
        const auto bars = Bars();
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0].message, "Draw");
        // One bar counts the tiles of both kinds together, so it must not start again for the
        // second kind.
        EXPECT_EQ(bars[0].maximum, static_cast<int32>(a.size() + bList.size()));
        EXPECT_EQ(bars[0].lastPosition, bars[0].maximum) << "the bar runs to its end";
    }
}

TEST_F(DuvuZodDrawingTest, CopyLiesFromBToCOnAHandComputedRotatedTile) {
    // A thick rhomb of side 50 turned by 30°: its diagonal from p1 to p3 is
    // 2 × 50 × cos 36° long and runs at 30° below the x axis on the page.
    const double d = 2 * 50 * std::cos(36 * std::numbers::pi / 180);
    const double c30 = std::cos(30 * std::numbers::pi / 180), s30 = 0.5;
    const PMPoint p1(200, 300), p3(200 + d * c30, 300 + d * s30);
    // The segment function below reads corners 1 and 3 alone; corners 0 and 2 just fill their
    // places.
    const TilePolygons tiles{{PMPoint(0, 0), p1, PMPoint(0, 0), p3}};
    // A motif turned by 70° whose B-to-C edge is 12 long.
    const UIDRef motif = Motif({400, 600});
    ASSERT_EQ(RotateItem(motif, PMPoint(400, 600), 70), kSuccess);
    CopiesForTileKind kind;
    kind.source = motif;
    // B, anchor 0, is where measuring starts and what the copy turns about. C, anchor 2, is the
    // far end of the measured edge and the point that is turned into the tile's direction. Both
    // are path and point numbers, so they are looked up on the item as it stands after its turn.
    kind.measureFrom = kind.pivot = {0, 0};
    kind.measureTo = kind.toward = kind.scaleAbout = {0, 2};
    kind.length = d;
    // The kind holds a pointer to the tile list, so `tiles` and `none` have to live until the
    // copies are laid.
    kind.tiles = &tiles;
    kind.segment = [](const TilePolygon& t) { return TileSegment{t[1], t[3]}; };
    // A kind without tiles leaves no scaled copy behind.
    const TilePolygons none;
    // Copied from the full kind, so the empty tile list is the one difference. The single new item
    // expected below must then come from `kind`.
    CopiesForTileKind unused = kind;
    unused.tiles = &none;
    const auto before = Siblings();
    ASSERT_EQ(qtest::InSequence([&] {
                  return LayCopiesOnTiles(b->SpreadLayer(), {unused, kind}, PMString("Draw"));
              }),
              0);
    const auto made = NewItems(before);
    ASSERT_EQ(made.size(), 1u);
    const K2Vector<PMPoint> p = Anchors(made[0]);
    EXPECT_NEAR(p[0].X(), p1.X(), 1e-9);
    EXPECT_NEAR(p[0].Y(), p1.Y(), 1e-9);
    EXPECT_NEAR(p[2].X(), p3.X(), 1e-9);
    EXPECT_NEAR(p[2].Y(), p3.Y(), 1e-9);
    // The motif's middle anchor keeps its side: above the diagonal (towards
    // smaller y, before the turn) stays to the left of the direction of travel.
    EXPECT_TRUE(IsPositiveTurn(p[2], p[0], p[1]) ==
                IsPositiveTurn({430, 600}, {400, 600}, {415, 592}));
}

TEST_F(DuvuZodDrawingTest, MotifDrawingRefusesAndRollsBack) {
    // The motifs are made before the baseline is saved and the mark set, so neither counts as a
    // change by the presses that follow.
    const UIDRef first = Motif({400, 600}), second = Motif({400, 700});
    const std::string saved = Saved();
    Mark();
    // Before any pick: the items are unset.
    b->Select({item});
    Press(kRhombMotifDrawButtonWidgetID);
    EXPECT_EQ(Alerts(), Strings{"Objects Lost"});
    EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "NO B");
    EXPECT_EQ(Field(kRhombMotifThickNoCButtonWidgetID), "NO C");

    // Run before each row. It selects anchors on the motifs, so the row's own selection has to be
    // made after it.
    auto pickAll = [&] {
        Pick(first, 0, kRhombMotifThinNoBButtonWidgetID);
        Pick(first, 2, kRhombMotifThinNoCButtonWidgetID);
        Pick(second, 0, kRhombMotifThickNoBButtonWidgetID);
        Pick(second, 2, kRhombMotifThickNoCButtonWidgetID);
    };
    // The order of the tests shows in the second row: with a bad size and no selection at once,
    // the alert speaks of the value. A cancel gives no alert at all.
    const struct {
        const char* name;
        bool select;
        const char* size;
        int cancelAt; // -1: none
        Strings alerts;
        bool keepsPoints;
    } rows[] = {
        {"size 0", true, "0", -1, {"Invalid value"}, true},
        {"size and selection missing", false, "-3", -1, {"Invalid value"}, true},
        {"nothing selected", false, "40", -1, {"Select a PageItem"}, true},
        {"too many tiles", true, "2", -1, {}, true},
        // The tiling itself refuses far smaller sizes, before any copy.
        {"tiling refused",
         true,
         "0.001",
         -1,
         {"The edge length is too small for the selected item: the tiling would need too many "
          "tiles. Enter a larger edge length."},
         true},
        {"cancelled during the thick rhombs", true, "40", 30, {}, true},
        {"cancelled at once", true, "40", 0, {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        pickAll();
        b->Select(row.select ? std::vector<UIDRef>{item} : std::vector<UIDRef>{});
        Type(kRhombMotifSizeFieldWidgetID, row.size);
        UI()->ClearRecord();
        if (row.cancelAt >= 0) UI()->PushProgressCancel(row.cancelAt);
        Press(kRhombMotifDrawButtonWidgetID);
        // The message contains a number of tiles, so this row compares just its beginning: rfind
        // with position 0 finds the text at the very start or not at all. The row's own empty
        // alert list is not looked at.
        if (std::string(row.name) == "too many tiles") {
            // The cap speaks before anything is copied.
            ASSERT_EQ(Alerts().size(), 1u);
            EXPECT_EQ(Alerts()[0].rfind("The tiling has ", 0), 0u) << Alerts()[0];
        } else {
            EXPECT_EQ(Alerts(), row.alerts);
        }
        EXPECT_EQ(Field(kRhombMotifThinNoBButtonWidgetID), "Ready");
        EXPECT_EQ(Saved(), saved);
    }
    EXPECT_TRUE(StepNames().empty());

    // A motif edited so that C's index is gone, or made to put B on C's
    // spot, or deleted: the panel forgets all four points.
    const struct {
        const char* name;
        std::vector<PMPathData> paths; // empty: delete the first motif
        const char* alert;
    } lost[] = {
        {"point removed",
         {{{PMPathPoint({400, 600}), PMPathPoint({415, 592})}, false}},
         "Points Lost"},
        {"B and C on one spot",
         {{{PMPathPoint({400, 600}), PMPathPoint({415, 592}), PMPathPoint({400, 600})}, false}},
         "Points Lost"},
        {"motif deleted", {}, "Objects Lost"},
    };
    // Failed picks unset pair 1, so that it can move to another item.
    b->Select({});
    // With nothing selected these presses fail, and a failed pick unsets its point. Without this
    // the thin pair would stay tied to `first`, and C may not lie on another item than B.
    Press(kRhombMotifThinNoBButtonWidgetID);
    Press(kRhombMotifThinNoCButtonWidgetID);
    for (const auto& row : lost) {
        SCOPED_TRACE(row.name);
        // A fresh motif for each row, because the edit below spoils or deletes it.
        const UIDRef victim = Motif({400, 800});
        Pick(victim, 0, kRhombMotifThinNoBButtonWidgetID);
        Pick(victim, 2, kRhombMotifThinNoCButtonWidgetID);
        Pick(second, 0, kRhombMotifThickNoBButtonWidgetID);
        Pick(second, 2, kRhombMotifThickNoCButtonWidgetID);
        EXPECT_TRUE(IsWidgetEnabled(panel, kRhombMotifDrawGroupWidgetID));
        ErrorCode edited;
        if (row.paths.empty()) {
            DeleteCmd cmd;
            cmd.SetItemList(UIDList(victim));
            edited = qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); });
        } else {
            // Replaces the paths of the item while the item itself stays. In the first row anchor
            // 2 no longer exists; in the second it lies on anchor 0, so the distance from B to C
            // is zero and no scale can be had from it.
            SetItemAttributeCmd cmd;
            cmd.SetItemList(UIDList(victim));
            cmd.SetPaths(row.paths);
            edited = qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); });
        }
        ASSERT_EQ(edited, kSuccess);
        // Saved after the edit, since the edit is a change of its own. The comparison then judges
        // the refused drawing alone.
        const std::string before = Saved();
        b->Select({item});
        Type(kRhombMotifSizeFieldWidgetID, "40");
        UI()->ClearRecord();
        Press(kRhombMotifDrawButtonWidgetID);
        EXPECT_EQ(Alerts(), Strings{row.alert});
        // Losing one motif closes the gate and clears the thick pair too, although `second` is
        // untouched. This also lets the next round pick a new victim.
        EXPECT_FALSE(IsWidgetEnabled(panel, kRhombMotifDrawGroupWidgetID));
        for (WidgetID n : {kRhombMotifThinNoBButtonWidgetID, kRhombMotifThickNoBButtonWidgetID})
            EXPECT_EQ(Field(n), "NO B");
        for (WidgetID n : {kRhombMotifThinNoCButtonWidgetID, kRhombMotifThickNoCButtonWidgetID})
            EXPECT_EQ(Field(n), "NO C");
        EXPECT_EQ(Saved(), before);
    }
}

// Containers

TEST_F(DuvuZodDrawingTest, ContainersAreADartAndAKiteOfASixthOfThePageAtTheViewCentre) {
    Mark();
    const auto before = Siblings();
    // One press makes both shapes in one step, the dart first and the kite in front of it.
    Press(kPenroseContainerAddContainersButtonWidgetID);
    EXPECT_EQ(StepNames(), Strings{"Add Containers"});
    const auto made = NewItems(before);
    ASSERT_EQ(made.size(), 2u);
    // Page 612 × 792: short edge 102.
    const double cx = kCentre.X(), cy = kCentre.Y(), w = 97.00776466210566, h = 31.519733426244635;
    ExpectNear(Anchors(made[0]), {{cx + w, cy - h}, {cx, cy}, {cx - w, cy - h}, {cx, cy + 102}},
               1e-9);
    ExpectNear(Anchors(made[1]),
               {{cx + w, cy - h}, {cx, cy - 165.03946685248928}, {cx - w, cy - h}, {cx, cy}}, 1e-9);
    EXPECT_TRUE(IsClosedWithCorners(made[0]));
    EXPECT_TRUE(IsClosedWithCorners(made[1]));

    // Off every spread nothing is made and nothing is said.
    const std::string saved = Saved();
    SetView(PMRect(90000, 90000, 90600, 90600));
    Mark();
    Press(kPenroseContainerAddContainersButtonWidgetID);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(StepNames().empty());
    EXPECT_EQ(Saved(), saved);
}

TEST_F(DuvuZodDrawingTest, ContainerCopiesCoverEveryTileOfTheKiteAndDartTiling) {
    Press(kPenroseContainerAddContainersButtonWidgetID);
    // The newest containers count; the kite is turned and both are moved
    // after they were made.
    Press(kPenroseContainerAddContainersButtonWidgetID);
    // An empty `before` gives all siblings, so the fixture's box is among them and is skipped in
    // the loop below.
    const auto containers = NewItems({});
    UIDRef dart, kite;
    // The kite's second corner is its far tip and lies above the first corner; the dart's is the
    // inner corner at the centre and lies below it. Siblings come back to front, so later matches
    // overwrite earlier ones and the newest kite and dart remain. This has to be done before the
    // kite is turned, as a turn may change which corner is higher.
    for (const UIDRef& c : containers)
        if (!(c == item)) (Anchors(c)[1].Y() < Anchors(c)[0].Y() ? kite : dart) = c;
    ASSERT_EQ(RotateItem(kite, PMPoint(306, 300), 40), kSuccess);
    ASSERT_EQ(MoveItemFromTo(dart, PMPoint(0, 0), PMPoint(50, 20)), kSuccess);
    for (bool odd : {false, true}) {
        SCOPED_TRACE(odd ? "odd" : "even");
        b->Select({item});
        Type(kPenroseContainerShortEdgeFieldWidgetID, "30");
        Press(odd ? kPenroseContainerOddPassesRadioWidgetID
                  : kPenroseContainerEvenPassesRadioWidgetID);
        Mark();
        // The second round finds the copies of the first still in place, so the list is taken
        // afresh to leave them out.
        const auto before = Siblings();
        UI()->ClearRecord();
        Press(kPenroseContainerFillButtonWidgetID);
        EXPECT_TRUE(Alerts().empty());
        ASSERT_EQ(StepNames(), Strings{"Penrose Tiling"});
        // The expected tiles come from the builder for the same variant, with the edge length that
        // was typed into the field.
        TileList kites, darts;
        (odd ? BuildPenroseP2FromTriangles : BuildPenroseP2FromTrianglesEven)(30, &kites, &darts);
        ASSERT_FALSE(kites.empty());
        ASSERT_FALSE(darts.empty());
        const auto made = NewItems(before);
        ASSERT_EQ(made.size(), kites.size() + darts.size());
        // Every copy's outline is a tile's: compare each copy's anchors as a
        // set with the tile's corners.
        std::multiset<std::vector<long>> want, got;
        // Sorting makes the key independent of the corner at which an outline starts and of its
        // direction. The corners are sorted as pairs, so that an x stays with its y; sorting the
        // flat list of numbers would let different tiles look alike.
        auto key = [](K2Vector<PMPoint> pts) {
            std::vector<long> k;
            for (const PMPoint& p : pts) {
                k.push_back(std::lround(p.X() * 1e4));
                k.push_back(std::lround(p.Y() * 1e4));
            }
            std::vector<std::pair<long, long>> pairs;
            for (size_t i = 0; i < k.size(); i += 2)
                pairs.push_back({k[i], k[i + 1]});
            std::sort(pairs.begin(), pairs.end());
            k.clear();
            for (auto [x, y] : pairs) {
                k.push_back(x);
                k.push_back(y);
            }
            return k;
        };
        for (const auto& t : kites)
            want.insert(key(t));
        for (const auto& t : darts)
            want.insert(key(t));
        for (const UIDRef& copy : made)
            got.insert(key(Anchors(copy)));
        // Both sides are multisets, so a tile covered twice while another stays bare fails
        // although the totals agree.
        EXPECT_EQ(got, want);
        const auto bars = Bars();
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0].message, "Drawing");
        EXPECT_EQ(bars[0].maximum, static_cast<int32>(made.size()));
    }
}

TEST_F(DuvuZodDrawingTest, ContainerTilingRefusesAndRollsBack) {
    b->Select({item});
    Type(kPenroseContainerShortEdgeFieldWidgetID, "30");
    std::string saved = Saved();
    Mark();
    // Selection and edge length are both good here, so the alert can be due to nothing but the
    // containers that were never made.
    Press(kPenroseContainerFillButtonWidgetID);
    EXPECT_EQ(Alerts(), Strings{"Containers Lost"}) << "before any containers";
    EXPECT_EQ(Saved(), saved);

    Press(kPenroseContainerAddContainersButtonWidgetID);
    // Saved again, now with the containers in it, as the rows below must leave those in place too.
    saved = Saved();
    Mark();
    const struct {
        const char* name;
        bool select;
        const char* edge;
        int cancelAt;
        Strings alerts;
    } rows[] = {
        {"edge 0", true, "0", -1, {"Invalid value"}},
        {"edge at the tolerance", true, "0.00000001", -1, {"Invalid value"}},
        {"nothing selected", false, "30", -1, {"Select a PageItem"}},
        {"tiling refused",
         true,
         "0.001",
         -1,
         {"The edge length is too small for the selected item: the tiling would need too many "
          "tiles. Enter a larger edge length."}},
        {"cancelled at the first tile", true, "30", 0, {}},
        {"cancelled among the kites", true, "30", 20, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        b->Select(row.select ? std::vector<UIDRef>{item} : std::vector<UIDRef>{});
        Type(kPenroseContainerShortEdgeFieldWidgetID, row.edge);
        UI()->ClearRecord();
        // Zero is a real position, a cancel at the very first tile, so -1 stands for no cancel.
        if (row.cancelAt >= 0) UI()->PushProgressCancel(row.cancelAt);
        Press(kPenroseContainerFillButtonWidgetID);
        EXPECT_EQ(Alerts(), row.alerts);
        EXPECT_EQ(Saved(), saved);
    }
    b->Select({item});
    // An edge of 1 gets past the tiling's own limit, which stops 0.001, and runs into the cap on
    // the number of copies instead. That message carries a number, so just its beginning is
    // compared.
    Type(kPenroseContainerShortEdgeFieldWidgetID, "1");
    UI()->ClearRecord();
    Press(kPenroseContainerFillButtonWidgetID);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].rfind("The tiling has ", 0), 0u) << Alerts()[0];
    EXPECT_EQ(Saved(), saved);
    EXPECT_TRUE(StepNames().empty());

    // A container edited down to three points, or deleted.
    const auto containers = NewItems({});
    // Siblings come back to front: the fixture's box at 0, then the dart at 1 and the kite at 2.
    UIDRef dart = containers[1];
    {
        SetItemAttributeCmd cmd;
        cmd.SetItemList(UIDList(dart));
        // The item is still there and still closed, but a dart needs four corners. This gives a
        // message of its own, apart from the one for containers that are gone.
        cmd.SetPaths({{{PMPathPoint({0, 0}), PMPathPoint({10, 0}), PMPathPoint({0, 10})}, true}});
        ASSERT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); }), kSuccess);
    }
    saved = Saved();
    Type(kPenroseContainerShortEdgeFieldWidgetID, "30");
    UI()->ClearRecord();
    Press(kPenroseContainerFillButtonWidgetID);
    EXPECT_EQ(Alerts(), Strings{"The containers are no longer a kite and a dart."});
    {
        DeleteCmd cmd;
        cmd.SetItemList(UIDList(dart));
        ASSERT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); }), kSuccess);
    }
    saved = Saved();
    // Now two reasons to refuse hold at once, no selection and no dart, and the alert shows which
    // is tested first.
    b->Select({});
    UI()->ClearRecord();
    Press(kPenroseContainerFillButtonWidgetID);
    EXPECT_EQ(Alerts(), Strings{"Containers Lost"}) << "containers come before the selection";
    EXPECT_EQ(Saved(), saved);
}

// Polygon lists to page items

TEST_F(DuvuZodDrawingTest, PolygonsBecomeClosedItemsInOrderUnderOneProgressBar) {
    const UIDRef parent = b->SpreadLayer();
    const TileList polygons{{{10, 10}, {50, 10}, {30, 40}},
                            {{60, 10}, {90, 10}, {90, 40}, {60, 40}},
                            {{100, 10}, {130, 10}, {115, 30}}};
    UIDList items(db);
    // The list starts with one entry, so the test can tell appending from replacing: 1 + 3
    // polygons make 4, and the drawn items start at index 1.
    items.Append(item.GetUID());
    ASSERT_EQ(qtest::InSequence([&] {
                  return DrawPolygonsAsItems(parent, polygons, &items, PMString("Drawing"));
              }),
              0);
    ASSERT_EQ(items.Length(), 4) << "appended after what the list held";
    EXPECT_EQ(items[0], item.GetUID());
    for (int32 i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsClosedWithCorners(items.GetRef(i + 1)));
        // An item's anchors must repeat the polygon's corners in the same order, starting at the
        // same corner, as they are compared one by one.
        ExpectNear(Anchors(items.GetRef(i + 1)),
                   std::vector<PMPoint>(polygons[i].begin(), polygons[i].end()), 1e-9);
    }
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].message, "Drawing");
    EXPECT_EQ(bars[0].maximum, 3);
    EXPECT_EQ(bars[0].lastPosition, 3) << "the bar runs to its end";
}

// A generator that gives no tiles has refused its input: the drawing fails,
// so that the handler's sequence is rolled back with the swatches it made.
TEST_F(DuvuZodDrawingTest, TwoKindTilingWithoutTilesFails) {
    // Stands in for a generator and returns an empty list without touching either output list.
    const PolygonProducer nothing = [](const PMReal&, TileList*, TileList*) { return TileList(); };
    // The result 1 is the failure code here, against 0 for a drawing that worked. An empty tiling
    // must not pass for a success, or the sequence would be kept with nothing drawn.
    EXPECT_EQ(qtest::InSequence(
                  [&] { return DrawTwoKindTiling(nothing, b->SpreadLayer(), kInvalidUIDRef, 10); }),
              1);
}

} // namespace
