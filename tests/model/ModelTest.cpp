// The layout model: new documents, structure, geometry conventions, commands,
// undo and the save/load round trip.

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/SwatchUtils.h"
#include "host/model/TransformUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using qtest::InSequence;

// Objects are built through the fixture's builder `b`, then changed by commands or transform
// helpers and read back through their interfaces. Positions are checked in pasteboard coordinates,
// where the first page's top-left corner is (0, 0) and y grows downwards. Where a test must show
// that nothing else changed, it compares the text from `Saved()`, which stands for the document's
// state, and the count of undo steps.
class ModelTest : public qtest::ModelFixture {};

// The edges are compared one by one, so a failure names the edge that is off. The tolerance is
// absolute and just absorbs rounding from sines and tangents; expected values must therefore be
// exact formulas, not rounded figures.
void ExpectRect(const PMRect& r, PMReal l, PMReal t, PMReal rr, PMReal bb) {
    EXPECT_NEAR(r.Left(), l, 1e-9);
    EXPECT_NEAR(r.Top(), t, 1e-9);
    EXPECT_NEAR(r.Right(), rr, 1e-9);
    EXPECT_NEAR(r.Bottom(), bb, 1e-9);
}

TEST_F(ModelTest, NewDocumentHasSpreadPageLayerMasterSwatchesAndStyles) {
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    InterfacePtr<IMasterSpreadList> masters(doc, IID_IMASTERSPREADLIST);
    InterfacePtr<ILayerList> layers(doc, IID_ILAYERLIST);
    InterfacePtr<IPageList> pages(doc, IID_IPAGELIST);
    ASSERT_EQ(spreads->GetSpreadCount(), 1);
    EXPECT_EQ(masters->GetSpreadCount(), 1);
    // Asserted, not just expected, because the lines below read layer 0.
    ASSERT_EQ(layers->GetCount(), 1);
    EXPECT_EQ(layers->GetActiveLayerUID(), layers->GetNthLayerUID(0));
    InterfacePtr<IDocumentLayer> layer(b->Layer(0), IID_IDOCUMENTLAYER);
    EXPECT_EQ(layer->GetName(), PMString("Layer 1"));
    ASSERT_EQ(pages->GetPageCount(), 1);
    // The first page sits at the pasteboard's origin, which is why other tests can pass small
    // rectangles and know that they land on page 0.
    ExpectRect(GetPasteboardBounds(b->Page(0)), 0, 0, 612, 792);
    InterfacePtr<IPage> page(b->Page(0), IID_IPAGE);
    // The page starts out tied to the one master spread counted above.
    EXPECT_EQ(page->GetMasterSpreadUID(), masters->GetNthSpreadUID(0));

    InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
    for (const char* name : {"None", "Registration", "Paper", "Black"})
        EXPECT_TRUE(swatches->FindByName(PMString(name)).IsValid()) << name;
    EXPECT_EQ(swatches->GetDefaultFillSwatchUID(), swatches->GetNoneSwatchUID());
    InterfacePtr<IStyleTable> paragraphs(b->StyleTable(StyleKind::kParagraph), IID_ISTYLETABLE);
    InterfacePtr<IStyleInfo> basic(db, paragraphs->GetDefaultStyleUID(), IID_ISTYLEINFO);
    EXPECT_EQ(basic->GetName(), PMString("[Basic Paragraph]"));
    // The default paragraph style is not the root of the table: it is itself based on the no-style
    // entry, so the two UIDs must not be taken for each other.
    EXPECT_EQ(basic->GetBasedOn(), paragraphs->GetNoStyleUID());
    // Setting up a new document is not an undoable change.
    EXPECT_EQ(b->UndoCount(), 0u);
}

TEST_F(ModelTest, SpreadsStackAndLayersReachEverySpread) {
    const UIDRef second = b->AddSpread(2);
    // The layer comes after the second spread, so adding it has to reach spreads that already
    // exist.
    const UIDRef top = b->AddLayer("Top");
    // The second spread begins one page height plus a gap of 72 below the first: 792 + 72 = 864,
    // and its pages end at 864 + 792 = 1656.
    ExpectRect(GetPasteboardBounds(b->Page(1)), 0, 792 + 72, 612, 2 * 792 + 72);
    // Page numbers run on through the document, so page 2 is the second page of spread 1. It
    // starts at x = 612, where its neighbour ends.
    ExpectRect(GetPasteboardBounds(b->Page(2)), 612, 792 + 72, 1224, 2 * 792 + 72);
    InterfacePtr<ILayerList> layers(doc, IID_ILAYERLIST);
    // Adding a layer also makes it the active one.
    EXPECT_EQ(layers->GetActiveLayerUID(), top.GetUID());
    for (int32 s = 0; s < 2; ++s)
        EXPECT_TRUE(b->SpreadLayer(s, top.GetUID()).IsValid());
    // Master spreads are kept in a list of their own, so the loop over ordinary spreads does not
    // cover them.
    InterfacePtr<IMasterSpreadList> masters(doc, IID_IMASTERSPREADLIST);
    InterfacePtr<ISpread> master(db, masters->GetNthSpreadUID(0), IID_ISPREAD);
    EXPECT_TRUE(master->QueryLayer(top.GetUID()).IsValid());
    // Items on the second spread: inner-to-spread excludes the spread's own place.
    const UIDRef frame = b->Rect(PMRect(10, 900, 110, 950), 1);
    InterfacePtr<IHierarchy> h(frame, IID_IHIERARCHY);
    EXPECT_EQ(h->GetSpreadUID(), second.GetUID());
    InterfacePtr<IGeometry> g(frame, IID_IGEOMETRY);
    // The frame was given in pasteboard coordinates. Taking off the spread's top at 864 leaves 900
    // - 864 = 36 and 950 - 864 = 86, while x is unchanged.
    ExpectRect(g->GetBoundingBox(InnerToSpreadMatrix(g.get())), 10, 900 - 864, 110, 950 - 864);
}

TEST_F(ModelTest, TransformSignConventionsMatchHandComputedCorners) {
    const UIDRef frame = b->Rect(PMRect(0, 0, 100, 50));
    InterfacePtr<ITransform> t(frame, IID_ITRANSFORM);
    // 90 degrees counter-clockwise on screen (y down) about the top-left corner:
    // the top-right corner (100, 0) goes up to (0, −100).
    ASSERT_EQ(TransformUtils::TransformItems(UIDList(frame), CoordinateSpace::kPasteboard, {0, 0},
                                             PMMatrix().Rotate(-90), TransformKind::kRelative, 2),
              kSuccess);
    // The corner (0, 50) goes to (50, 0) and (100, 50) to (50, -100), so the 100 by 50 box becomes
    // 50 wide and 100 high and lies wholly above the origin.
    ExpectRect(GetPasteboardBounds(frame), 0, -100, 50, 0);
    // The item's angle has the opposite sign to the matrix's: `Rotate(-90)` reads back as 90,
    // because items count counter-clockwise turns as positive.
    EXPECT_NEAR(t->GetItemRotationAngle(), 90, 1e-9);
    // Bounds alone can't tell a turn from a turn with a flip, since both fill the same box, so one
    // corner is followed through the matrix as well.
    EXPECT_TRUE(InnerToPasteboardMatrix(frame).Transform({100, 0}).operator==(PMPoint(0, -100)));

    // A positive skew slants the top to the right: the bottom edge moves left.
    const UIDRef skewed = b->Rect(PMRect(0, 0, 100, 50));
    ASSERT_EQ(TransformUtils::TransformItems(UIDList(skewed), CoordinateSpace::kPasteboard, {0, 0},
                                             PMMatrix().SkewHorizontal(-30),
                                             TransformKind::kRelative, 2),
              kSuccess);
    // The bottom edge lies 50 below the fixed point, so a skew of 30 degrees moves it by 50 × tan
    // 30°, about 28.87.
    const PMReal shift = 50 * std::tan(30 * std::numbers::pi / 180);
    // The top edge runs through the reference point and stays at 0 to 100. The left bound
    // therefore comes from the shifted bottom edge and the right bound from the unmoved top one.
    ExpectRect(GetPasteboardBounds(skewed), -shift, 0, 100, 50);
    InterfacePtr<ITransform> st(skewed, IID_ITRANSFORM);
    EXPECT_NEAR(st->GetItemSkewAngle(), 30, 1e-9);

    // Absolute rotation keeps scale and skew and fixes the reference point.
    const UIDRef scaled = b->Rect(PMRect(0, 0, 100, 50));
    // Doubling the width and tripling the height makes the 100 by 50 item measure 200 by 150
    // before it is turned.
    EXPECT_EQ(TransformUtils::TransformItems(UIDList(scaled), CoordinateSpace::kPasteboard, {0, 0},
                                             PMMatrix(2, 0, 0, 3, 0, 0), TransformKind::kRelative,
                                             2),
              kSuccess);
    // Here the matrix gives the angle to end at, not a turn to add. The item has no rotation yet,
    // so both readings give 90; what the checks below would catch is a scale that was reset on the
    // way.
    EXPECT_EQ(TransformUtils::TransformItems(UIDList(scaled), CoordinateSpace::kPasteboard, {0, 0},
                                             PMMatrix().Rotate(-90),
                                             TransformKind::kAbsoluteRotation, 2),
              kSuccess);
    InterfacePtr<ITransform> sc(scaled, IID_ITRANSFORM);
    EXPECT_NEAR(sc->GetItemRotationAngle(), 90, 1e-9);
    EXPECT_NEAR(sc->GetItemScaleX(), 2, 1e-9);
    EXPECT_NEAR(sc->GetItemScaleY(), 3, 1e-9);
    // The 200 by 150 box turned counter-clockwise about its top-left corner is 150 wide and
    // reaches 200 upwards.
    ExpectRect(GetPasteboardBounds(scaled), 0, -200, 150, 0);
}

TEST_F(ModelTest, GroupingAndUngroupingKeepPasteboardPlaces) {
    const UIDRef a = b->Rect(PMRect(10, 10, 60, 40));
    const UIDRef c = b->Rect(PMRect(100, 200, 150, 260));
    // The list names `c` first although `a` was made first and lies lower, so the child order
    // checked below can't simply be the order of the list.
    const UIDRef group = b->Group({c, a});
    // The group's bounds are the union of its members: left and top come from `a`, right and
    // bottom from `c`.
    ExpectRect(GetPasteboardBounds(group), 10, 10, 150, 260);
    InterfacePtr<IHierarchy> gh(group, IID_IHIERARCHY);
    ASSERT_EQ(gh->GetChildCount(), 2);
    EXPECT_EQ(gh->GetChildUID(0), a.GetUID()); // stacking order is kept
    // The group takes its members' place in the hierarchy, directly under the layer.
    EXPECT_EQ(gh->GetParentUID(), b->SpreadLayer().GetUID());
    EXPECT_EQ(TransformUtils::TransformItems(UIDList(group), CoordinateSpace::kPasteboard, {0, 0},
                                             PMMatrix(1, 0, 0, 1, 5, 7), TransformKind::kRelative,
                                             2),
              kSuccess);
    // Moving the group by (5, 7) carries its children along: 10 + 5 = 15 and 10 + 7 = 17.
    ExpectRect(GetPasteboardBounds(a), 15, 17, 65, 47);
    UngroupCmd ungroup;
    ungroup.SetItemList(UIDList(group));
    ASSERT_EQ(InSequence([&] { return CmdUtils::ProcessCommand(&ungroup); }), kSuccess);
    // Ungrouping removes the group object itself, so a reference to it kept from before no longer
    // resolves.
    EXPECT_FALSE(group.ExistsInDB());
    // The move made through the group has to survive its removal: 100 + 5 = 105 and 200 + 7 = 207.
    // A child that kept just its place relative to the group would jump back.
    ExpectRect(GetPasteboardBounds(c), 105, 207, 155, 267);
    InterfacePtr<IHierarchy> ah(a, IID_IHIERARCHY);
    EXPECT_EQ(ah->GetParentUID(), b->SpreadLayer().GetUID());
}

TEST_F(ModelTest, LockedItemsRefuseChangesAndFailuresLeaveNoTrace) {
    const UIDRef frame = b->Rect(PMRect(0, 0, 10, 10));
    b->Lock(frame);
    // Taken after the frame is built and locked, so any difference found below comes from the
    // refused commands.
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    DeleteCmd del;
    del.SetItemList(UIDList(frame));
    EXPECT_EQ(CmdUtils::ProcessCommand(&del), kCommandNotAllowed);
    EXPECT_EQ(TransformUtils::TransformItems(UIDList(frame), CoordinateSpace::kPasteboard, {},
                                             PMMatrix(1, 0, 0, 1, 1, 1), TransformKind::kRelative,
                                             2),
              kCommandNotAllowed);
    EXPECT_EQ(Saved(), before);
    // A refused command must not leave an empty step behind, or the user's next undo would appear
    // to do nothing.
    EXPECT_EQ(b->UndoCount(), steps);
}

TEST_F(ModelTest, ItemsOnPageListStraddlingItemsOnBothPagesAndPasteboardItemsOnTheNearest) {
    b->AddSpread(2);
    // The pages of spread 1 meet at x = 612, so a frame from 500 to 700 overlaps both.
    const UIDRef straddling = b->Rect(PMRect(500, 900, 700, 950), 1);
    const UIDRef left = b->Rect(PMRect(10, 900, 50, 950), 1);
    // The second page ends at x = 1224, so this frame touches neither page and belongs to the
    // nearer one.
    const UIDRef offRight = b->Rect(PMRect(1300, 900, 1350, 950), 1);
    InterfacePtr<ISpread> spread(b->Spread(1), IID_ISPREAD);
    UIDList page0(db), page1(db);
    // The page index counts within the spread, unlike the number that `b->Page()` takes.
    spread->GetItemsOnPage(0, &page0, kFalse, kTrue, kTrue);
    spread->GetItemsOnPage(1, &page1, kFalse, kTrue, kTrue);
    EXPECT_TRUE(page0.Contains(straddling.GetUID()) && page1.Contains(straddling.GetUID()));
    EXPECT_TRUE(page0.Contains(left.GetUID()) && !page1.Contains(left.GetUID()));
    EXPECT_TRUE(page1.Contains(offRight.GetUID()) && !page0.Contains(offRight.GetUID()));
}

TEST_F(ModelTest, SelectionForgetsDeletedItemsAndKeepsItsKey) {
    const UIDRef a = b->Rect(PMRect(0, 0, 10, 10));
    const UIDRef c = b->Rect(PMRect(20, 0, 30, 10));
    b->Select({a, c}, c);
    InterfacePtr<ILayoutSelection> sel(LayoutUtils::QueryLayoutSelection());
    EXPECT_EQ(sel->GetKeyItem(), c);
    DeleteCmd del;
    // The key item is the one deleted, since it is the case where the selection could be left
    // holding a dead reference.
    del.SetItemList(UIDList(c));
    ASSERT_EQ(CmdUtils::ProcessCommand(&del), kSuccess);
    // The same selection object is read again without a new query, so it must have followed the
    // deletion by itself.
    EXPECT_EQ(sel->GetItems().Length(), 1);
    // The key is cleared, not handed on to `a`, although `a` is still selected.
    EXPECT_EQ(sel->GetKeyItem(), kInvalidUIDRef);
}

TEST_F(ModelTest, UncalibratedColourConversion) {
    struct Case {
        K2Vector<PMReal> rgb, cmyk;
    };
    // The expected values take black as 1 minus the largest RGB component and scale the rest by
    // what is left. For (0.5, 0.25, 0) black is 0.5, magenta (1 - 0.25 - 0.5) / 0.5 = 0.5 and
    // yellow (1 - 0 - 0.5) / 0.5 = 1. Pure black leaves nothing to divide by, and its other inks
    // are expected to be 0.
    for (const auto& c : {Case{{1, 0, 0}, {0, 1, 1, 0}}, Case{{0, 0, 0}, {0, 0, 0, 1}},
                          Case{{1, 1, 1}, {0, 0, 0, 0}}, Case{{0.5, 0.25, 0}, {0, 0.5, 1, 0.5}}}) {
        // The conversion works in place and changes the vector's length, so it gets a copy and
        // `c.rgb` stays intact for the comparison after the way back.
        K2Vector<PMReal> v = c.rgb;
        ASSERT_EQ(SwatchUtils::ConvertColorValues(doc, kPMCsCalRGB, kPMCsCalCMYK, v), kSuccess);
        // Checked before the loop, which would otherwise index past the end of a vector left at
        // three values.
        ASSERT_EQ(v.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(v[i], c.cmyk[i], 1e-12);
        // Starts from the CMYK result just computed, so the pair of conversions has to return the
        // original colour.
        ASSERT_EQ(SwatchUtils::ConvertColorValues(doc, kPMCsCalCMYK, kPMCsCalRGB, v), kSuccess);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(v[i], c.rgb[i], 1e-12);
    }
    // Two values don't make an RGB colour; a wrong component count has to be reported through the
    // error code.
    K2Vector<PMReal> wrong{1, 2};
    EXPECT_NE(SwatchUtils::ConvertColorValues(doc, kPMCsCalRGB, kPMCsCalCMYK, wrong), kSuccess);
}

// A document with one of everything the model holds.
void BuildEverything(qtest::DocumentBuilder& b) {
    b.AddSpread(2);
    b.AddLayer("Second");
    const UIDRef frame = b.Rect(PMRect(10, 20, 110, 70));
    const UIDRef text = b.TextFrameItem(PMRect(200, 20, 300, 120), 1);
    // The second rectangle reaches beyond the first on each side, so frame and content have
    // different bounds to keep.
    const UIDRef graphic = b.GraphicFrame(PMRect(10, 300, 110, 400), PMRect(0, 290, 150, 420));
    // The three positions in each point differ, so a save that kept just one position per point
    // would show up in the comparison.
    const UIDRef path = b.Path(
        {PMPathPoint({0, 500}, {10, 500}, {30, 480}), PMPathPoint({50, 520}, {60, 520}, {70, 520})},
        false);
    const UIDRef g1 = b.Rect(PMRect(300, 300, 350, 350));
    const UIDRef g2 = b.Rect(PMRect(360, 300, 400, 350));
    const UIDRef group = b.Group({g1, g2});
    b.InlineWrapper(b.SpreadLayer());
    // A turn of 15 degrees gives matrix entries with long fractions, a harder test for number
    // formatting than whole values.
    EXPECT_EQ(TransformUtils::TransformItems(UIDList(frame), CoordinateSpace::kPasteboard, {10, 20},
                                             PMMatrix().Rotate(-15), TransformKind::kRelative, 2),
              kSuccess);
    b.Lock(group);
    // The name lies outside ASCII, so the text encoding is exercised too.
    b.Name(frame, "名字");
    b.Tag(text, "ALL_LINK");
    b.Flag(path, 0x2E4D4A, 3);
    const UID red = b.RgbSwatch("Red", 1, 0, 0);
    // The tint refers to `red` by UID, so the swatch must be made first; the colour group then
    // refers to both.
    const UID tint = b.Tint(red, 40);
    b.ColorGroup("Warm", {red, tint});
    const UID objGroup = b.StyleGroup(StyleKind::kObject, "Frames");
    const UID base = b.Style(StyleKind::kObject, "Base");
    // The child has two links, to the style it is based on and to the group that holds it. Each
    // style below sets a different attribute.
    const UID child = b.Style(StyleKind::kObject, "Child", base, objGroup);
    b.StyleValue(base, kObjAttrFillSwatch, red.Get());
    b.StyleValue(child, kObjAttrStrokeWeight, 2.5);
    ApplyObjectStyleCmd apply;
    apply.SetData(child, true);
    apply.SetItemList(UIDList(graphic));
    qtest::InSequence([&] { return CmdUtils::ProcessCommand(&apply); });
    GfxApplyAttrCmd gfx;
    // Set on the item itself after the style was applied, so the graphic carries a direct value
    // beside its style.
    gfx.SetAttribute({GraphicAttribute::kStrokeTint, kInvalidUID, 50});
    gfx.SetItemList(UIDList(graphic));
    qtest::InSequence([&] { return CmdUtils::ProcessCommand(&gfx); });
    // This attribute's value is text, while the object styles above hold a UID and a number.
    SetStyleAttributeCmd font(7, PMString("Kaiti", PMString::kDontTranslateDuringCall));
    font.SetItemList(UIDList(b.Ref(b.Style(StyleKind::kParagraph, "Body"))));
    qtest::InSequence([&] { return CmdUtils::ProcessCommand(&font); });
}

TEST_F(ModelTest, SaveAndLoadKeepEveryObjectAndAttribute) {
    BuildEverything(*b);
    const std::string saved = Saved();
    const qtest::ScratchDir scratch;
    const auto path = scratch / "model-roundtrip.qvd";
    ASSERT_EQ(app->SaveDocument(doc, path.string()), kSuccess);
    std::string error;
    IDocument* loaded = app->OpenDocument(path.string(), &error);
    ASSERT_NE(loaded, nullptr) << error;
    // The original stays open, so the loaded document can be compared with it as text here and
    // object by object below.
    EXPECT_EQ(qhost::SerializeDataBase(*loaded->GetDocDataBase(), "document"), saved);
    // And the loaded objects answer as the saved ones did.
    IDataBase* ldb = loaded->GetDocDataBase();
    for (UID uid : db->AllUIDs()) {
        // Objects are matched by UID, so loading must keep the numbers. A class that differs stops
        // the test before geometry of unlike objects is compared.
        ASSERT_EQ(ldb->GetClass(uid), db->GetClass(uid));
        InterfacePtr<IGeometry> g(db, uid, IID_IGEOMETRY);
        // Swatches, styles and other objects without geometry have no bounds to compare.
        if (!g) continue;
        const PMRect before = GetPasteboardBounds(UIDRef(db, uid));
        const PMRect after = GetPasteboardBounds(UIDRef(ldb, uid));
        EXPECT_EQ(before, after);
    }
    std::filesystem::remove(path);
}

TEST_F(ModelTest, UndoingEveryStepRestoresTheNewDocumentAndRedoRebuildsIt) {
    const std::string fresh = Saved();
    BuildEverything(*b);
    const std::string built = Saved();
    // The count started at zero for the new document, so it is exactly the number of undos that
    // lead back to it.
    const size_t steps = b->UndoCount();
    // Guards against the loops below passing with little or nothing to undo.
    ASSERT_GT(steps, 10u);
    for (size_t i = 0; i < steps; ++i)
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), fresh);
    for (size_t i = 0; i < steps; ++i)
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    // Redo must arrive at the same saved text, not just at a document that looks alike.
    EXPECT_EQ(Saved(), built);
}

TEST_F(ModelTest, CopyToAnotherDocumentMapsSwatchesByName) {
    const UIDRef frame = b->Rect(PMRect(5, 5, 50, 50));
    InterfacePtr<ISwatchList> list(doc, IID_ISWATCHLIST);
    GfxApplyAttrCmd gfx;
    // A UID has meaning only within its own database, so this value can't simply be carried over
    // to the other document.
    gfx.SetAttribute({GraphicAttribute::kFillSwatch, list->GetBlackSwatchUID(), 0});
    gfx.SetItemList(UIDList(frame));
    ASSERT_EQ(CmdUtils::ProcessCommand(&gfx), kSuccess);
    IDocument* other = app->NewDocument("other");
    CopyCmd copy;
    copy.Data().items = UIDList(frame);
    // The database picks the target document; the invalid UID names no particular parent in it.
    copy.Data().parent = UIDRef(other->GetDocDataBase(), kInvalidUID);
    ASSERT_EQ(CmdUtils::ProcessCommand(&copy), kSuccess);
    // The item list held the source before processing and holds the new item afterwards.
    const UIDRef made = copy.GetItemList().GetRef(0);
    InterfacePtr<IGraphicAttributes> a(made, IID_IGRAPHICATTRIBUTES);
    InterfacePtr<ISwatchList> otherList(other, IID_ISWATCHLIST);
    // The copy has to point at the target document's own Black.
    EXPECT_EQ(a->Get().fillSwatch, otherList->GetBlackSwatchUID());
    EXPECT_EQ(GetPasteboardBounds(made), GetPasteboardBounds(frame));
}

} // namespace
