// "Add Templates" as a user presses it: two new documents whose one page is
// exactly a kite's and a dart's bounding box, with the tile's outline and its
// ruler guides at hand-computed positions; one undoable step in each; guides
// kept by save and open; a failure closes what it made and leaves the
// document the user was working on as it was.

#include "DuvuZodDialogFixture.h"
#include "geometry/PathPointPicks.h"
#include "host/model/GeometryUtils.h"
#include "host/model/Guides.h"
#include "host/model/LayoutInterfaces.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "support/ScratchDir.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

using namespace gtest_geo;

constexpr double kWidth = 1175.5705045849463; // 2000 × sin 36°
constexpr double kHalf = kWidth / 2;
constexpr double kDartHeight = 809.0169943749474; // 1000 × cos 36°
constexpr double kSide = 809.0169943749474;       // the kite's side vertices, from its top

struct GuideSeen {
    bool horizontal;
    double position;
    int32 color;
};

class TemplateDocumentsTest : public DuvuZodDialogFixture {
protected:
    void TearDown() override {
        auto& hooks = qhost::Application::DocumentSetupHooks();
        hooks.resize(hooksBefore);
        std::filesystem::remove(path);
        DuvuZodDialogFixture::TearDown();
    }
    // The documents opened after the fixture's, in the order they were made.
    std::vector<IDocument*> Templates() const {
        std::vector<IDocument*> made;
        for (IDocument* d : app->Documents())
            if (d != doc) made.push_back(d);
        return made;
    }
    static UIDRef FirstPage(IDocument* d) {
        InterfacePtr<IPageList> pages(d, IID_IPAGELIST);
        return UIDRef(d->GetDocDataBase(), pages->GetNthPageUID(0));
    }
    // The children of the first page's spread layer of "Layer 1".
    static std::vector<UIDRef> LayerItems(IDocument* d) {
        IDataBase* tdb = d->GetDocDataBase();
        InterfacePtr<IHierarchy> page(FirstPage(d), IID_IHIERARCHY);
        InterfacePtr<ISpread> spread(tdb, page->GetSpreadUID(), IID_ISPREAD);
        InterfacePtr<ILayerList> layers(d, IID_ILAYERLIST);
        InterfacePtr<IHierarchy> layer(tdb, spread->QueryLayer(layers->GetNthLayerUID(0)),
                                       IID_IHIERARCHY);
        std::vector<UIDRef> items;
        for (UID uid : layer->GetChildren())
            items.push_back(UIDRef(tdb, uid));
        return items;
    }
    static std::vector<GuideSeen> Guides(IDocument* d) {
        std::vector<GuideSeen> guides;
        for (const UIDRef& item : LayerItems(d))
            if (InterfacePtr<IGuideData> g(item, IID_IGUIDEDATA); g)
                guides.push_back({g->IsHorizontal(), g->GetPosition(), g->GetColorIndex()});
        return guides;
    }
    static K2Vector<PMPoint> Outline(IDocument* d) {
        K2Vector<PMPoint> points;
        for (const UIDRef& item : LayerItems(d)) {
            InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
            for (int32 i = 0; path && i < path->GetNumPoints(0); ++i)
                points.push_back(GetPathAnchorPoint(item, 0, i, kTrue));
        }
        return points;
    }
    static std::vector<std::string> Steps(IDocument* d) {
        std::vector<std::string> names;
        for (const auto& step :
             qhost::Application::Current()->Processor().UndoSteps(d->GetDocDataBase()))
            names.push_back(step.name.GetPlatformString());
        return names;
    }
    static void ExpectGuides(const std::vector<GuideSeen>& seen,
                             const std::vector<GuideSeen>& expected) {
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].horizontal, expected[i].horizontal);
            EXPECT_NEAR(seen[i].position, expected[i].position, 1e-4);
            EXPECT_EQ(seen[i].color, expected[i].color);
        }
    }
    static void ExpectPoints(const K2Vector<PMPoint>& seen, const K2Vector<PMPoint>& expected) {
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i].X(), expected[i].X(), 1e-9) << i;
            EXPECT_NEAR(seen[i].Y(), expected[i].Y(), 1e-9) << i;
        }
    }
    // The n-th document made from now on (1 = the kite's) loses its page's
    // layer for "Layer 1", so that nothing can be drawn in it.
    void BreakNthNewDocument(int n) {
        auto made = std::make_shared<int>(0);
        qhost::Application::DocumentSetupHooks().push_back([made, n](IDocument* d) {
            if (++*made != n) return;
            InterfacePtr<IHierarchy> page(FirstPage(d), IID_IHIERARCHY);
            InterfacePtr<IHierarchy> spread(d->GetDocDataBase(), page->GetSpreadUID(),
                                            IID_IHIERARCHY);
            for (UID child : spread->GetChildren())
                if (InterfacePtr<ISpreadLayer> layer(d->GetDocDataBase(), child, IID_ISPREADLAYER);
                    layer && !layer->IsPagesLayer())
                    layer->SetDocLayerUID(UID(0xFFFFF));
        });
    }

    const size_t hooksBefore = qhost::Application::DocumentSetupHooks().size();
    const qtest::ScratchDir scratch;
    std::string path = scratch.file("templates.qvd");

    // Positions from the page's centre, hand-computed from the tile sizes.
    const std::vector<GuideSeen> kiteGuides{
        {false, kHalf, 6}, {true, -500, 6},      {false, 0, 6},      {false, -kHalf, 6},
        {true, 500, 6},    {true, -118.0340, 1}, {true, 118.0340, 1}};
    const std::vector<GuideSeen> dartGuides{
        {false, kHalf, 6},   {true, -404.5085, 6}, {false, 0, 6},      {false, -kHalf, 6},
        {true, 404.5085, 6}, {true, 22.5425, 1},   {true, 168.4405, 1}};
};

TEST_F(TemplateDocumentsTest, OpensAKiteAndADartDocumentEachItsTilesBoundingBox) {
    Mark();
    Press(kPenroseContainerAddTemplatesButtonWidgetID);
    const auto made = Templates();
    ASSERT_EQ(made.size(), 2u);
    IDocument* kite = made[0];
    IDocument* dart = made[1];
    EXPECT_EQ(app->GetFrontDocument(), dart);

    const PMRect kitePage = GetPasteboardBounds(FirstPage(kite));
    EXPECT_NEAR(kitePage.Width(), kWidth, 1e-9);
    EXPECT_NEAR(kitePage.Height(), 1000, 1e-9);
    const PMRect dartPage = GetPasteboardBounds(FirstPage(dart));
    EXPECT_NEAR(dartPage.Width(), kWidth, 1e-9);
    EXPECT_NEAR(dartPage.Height(), kDartHeight, 1e-9);

    // Both pages start at the pasteboard's origin; each outline touches all
    // four page edges.
    ExpectPoints(Outline(kite), {{kWidth, kSide}, {kHalf, 0}, {0, kSide}, {kHalf, 1000}});
    ExpectPoints(Outline(dart),
                 {{kWidth, 0}, {kHalf, 190.98300562505253}, {0, 0}, {kHalf, kDartHeight}});
    ExpectGuides(Guides(kite), kiteGuides);
    ExpectGuides(Guides(dart), dartGuides);

    // One step in each new document; the user's document has none and was
    // not looked at.
    EXPECT_EQ(Steps(kite), Strings{"Add Templates"});
    EXPECT_EQ(Steps(dart), Strings{"Add Templates"});
    EXPECT_TRUE(StepNames().empty());
    EXPECT_TRUE(Alerts().empty());

    // A second press opens two more.
    Press(kPenroseContainerAddTemplatesButtonWidgetID);
    EXPECT_EQ(Templates().size(), 4u);
}

TEST_F(TemplateDocumentsTest, GuidesAreUndoneRedoneSavedAndOpenedWithTheirDocument) {
    Press(kPenroseContainerAddTemplatesButtonWidgetID);
    IDocument* dart = Templates().at(1);
    IDataBase* dartDb = dart->GetDocDataBase();
    ASSERT_EQ(app->Processor().Undo(dartDb), kSuccess);
    EXPECT_TRUE(Guides(dart).empty());
    EXPECT_TRUE(Outline(dart).empty());
    ASSERT_EQ(app->Processor().Redo(dartDb), kSuccess);
    ExpectGuides(Guides(dart), dartGuides);

    ASSERT_EQ(app->SaveDocument(dart, path), kSuccess);
    ASSERT_EQ(app->CloseDocument(dart), kSuccess);
    IDocument* reopened = app->OpenDocument(path);
    ASSERT_NE(reopened, nullptr);
    ExpectGuides(Guides(reopened), dartGuides);
    EXPECT_EQ(Outline(reopened).size(), 4u);
}

// A document in which nothing can be drawn fails the step: the documents
// this press made are closed again, the user's document comes back to the
// front as it was, and no step is left anywhere.
TEST_F(TemplateDocumentsTest, AFailureClosesWhatItMadeAndLeavesTheFrontDocumentAsItWas) {
    for (int broken : {1, 2}) {
        SCOPED_TRACE(broken == 1 ? "kite document broken" : "dart document broken");
        const std::string saved = Saved();
        Mark();
        BreakNthNewDocument(broken);
        Press(kPenroseContainerAddTemplatesButtonWidgetID);
        EXPECT_TRUE(Templates().empty());
        EXPECT_EQ(app->GetFrontDocument(), doc);
        EXPECT_EQ(Saved(), saved);
        EXPECT_TRUE(StepNames().empty());
        EXPECT_TRUE(Alerts().empty());
        qhost::Application::DocumentSetupHooks().resize(hooksBefore);
    }
    // With nothing broken the same press succeeds.
    Press(kPenroseContainerAddTemplatesButtonWidgetID);
    EXPECT_EQ(Templates().size(), 2u);
}

} // namespace
