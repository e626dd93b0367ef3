// Ruler guides and the document commands: what the new-guide and new-document
// commands refuse, and that guides show on screen only.

#include "host/model/Guides.h"
#include "host/command/CmdUtils.h"
#include "host/model/DocumentCommands.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/render/DisplayListPort.h"
#include "host/render/DocumentPages.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The helpers work on the first spread of the fixture's document and on its first layer, so a
// guide made through them shows on page index 0, the page that Overlay draws.
class GuidesTest : public qtest::ModelFixture {
protected:
    UIDRef Spread() const { return b->Spread(0); }
    // A guide's parent is the layer as it exists on this spread, not the document's layer, whose
    // UID only serves to find it.
    UIDRef ContentLayer() const { return b->SpreadLayer(0, b->Layer(0).GetUID()); }
    // The caller's reference is written only when the command succeeds; after a refusal it keeps
    // its old value.
    ErrorCode NewGuide(const UIDRef& parent, UID spread, PMReal position, PMReal threshold,
                       int32 color, int32 weight, UIDRef* made = nullptr) {
        NewGuideCmd cmd;
        // The two fixed flags make every guide of these tests a horizontal one that runs across
        // the whole spread.
        cmd.GetData()->Set(parent, kTrue, position, spread, kFalse, threshold, color, weight);
        const ErrorCode e = qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); });
        // After it succeeds, the command's item list holds the guide it made.
        if (made && e == kSuccess) *made = cmd.GetItemList().GetRef(0);
        return e;
    }
    // The drawing is recorded and described as text, so a test can search it for a coordinate or
    // check that nothing was drawn.
    std::string Overlay(qhost::PageView view) const {
        DisplayListPort port;
        qhost::DocumentPages(doc, view).DrawOverlay(0, port);
        return qhost::Describe(port.GetDisplayList());
    }
};

TEST_F(GuidesTest, TheNewGuideCommandRefusesWhatNoGuideCanBe) {
    // The pages layer belongs to the right spread but is not a layer for content, so only the kind
    // of parent is wrong in its case.
    const UIDRef pagesLayer(db, InterfacePtr<ISpread>(Spread(), IID_ISPREAD)->GetPagesLayerUID());
    // NaN compares false with every number, so a plain test against limits can let it through; it
    // needs a case of its own.
    const PMReal nan = std::numeric_limits<PMReal>::quiet_NaN();
    struct Case {
        const char* what;
        UIDRef parent;
        UID spread;
        PMReal position, threshold;
        int32 color, weight;
        ErrorCode expected;
    };
    // The first row is the valid guide, and each later row has one bad argument, named by its
    // label. The colour case uses the count itself, the first index past the last colour.
    const Case cases[] = {
        {"a guide", ContentLayer(), Spread().GetUID(), -50, 0.05, 6, 0, kSuccess},
        {"the pages layer", pagesLayer, Spread().GetUID(), 0, 0.05, 6, 0, kInvalidParameterError},
        {"another spread", ContentLayer(), UID(1), 0, 0.05, 6, 0, kInvalidParameterError},
        {"no position", ContentLayer(), Spread().GetUID(), nan, 0.05, 6, 0, kInvalidParameterError},
        {"a negative threshold", ContentLayer(), Spread().GetUID(), 0, -1, 6, 0,
         kInvalidParameterError},
        {"no such colour", ContentLayer(), Spread().GetUID(), 0, 0.05, kGuideColorCount, 0,
         kInvalidParameterError},
        {"a negative weight", ContentLayer(), Spread().GetUID(), 0, 0.05, 1, -1,
         kInvalidParameterError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is taken anew for each case, because the valid guide of the first row stays in
        // the document for the rest.
        const std::string before = Saved();
        EXPECT_EQ(NewGuide(c.parent, c.spread, c.position, c.threshold, c.color, c.weight),
                  c.expected);
        if (c.expected != kSuccess) {
            // A refused command must leave nothing behind: the document saves exactly as it did
            // before.
            EXPECT_EQ(Saved(), before);
        }
    }
}

TEST_F(GuidesTest, GuidesAreDrawnOnScreenOnlyThroughTheirPage) {
    UIDRef guide;
    ASSERT_EQ(NewGuide(ContentLayer(), Spread().GetUID(), -50, 0.05, 1, 0, &guide), kSuccess);
    // A 612 × 792 page at the origin: 50 above its centre, across the spread.
    PMPoint from, to;
    ASSERT_TRUE(GuideUtils::GetPasteboardLine(guide, from, to));
    // The position counts from the page's centre and y grows downward: 792 / 2 = 396, and 396 - 50
    // = 346. Both ends have the same y, so the line is level.
    EXPECT_DOUBLE_EQ(from.Y(), 346);
    EXPECT_DOUBLE_EQ(to.Y(), 346);
    // The ends lie beyond the page's sides at 0 and 612, so the line is not cut to the page.
    EXPECT_LT(from.X(), 0);
    EXPECT_GT(to.X(), 612);

    const std::string screen = Overlay(qhost::PageView::kScreen);
    // The guide's y of 346 must turn up in the screen drawing, while the printed view below draws
    // no overlay at all.
    EXPECT_NE(screen.find("346"), std::string::npos) << screen;
    EXPECT_TRUE(Overlay(qhost::PageView::kPrinted).empty());
    // No page item walk meets it: it is no content of the page.
    UIDList onPage(db);
    InterfacePtr<ISpread>(Spread(), IID_ISPREAD)->GetItemsOnPage(0, &onPage, kFalse, kTrue, kFalse);
    // Location gives -1 for a UID that is not in the list.
    EXPECT_EQ(onPage.Location(guide.GetUID()), -1);
}

TEST_F(GuidesTest, TheNewDocumentCommandRefusesPageSizesItCannotMake) {
    // The widths are zero, negative, just over the limit and not a number; the height of 500 stays
    // the same, so the width alone is the reason for refusal.
    for (PMReal side : {0.0, -10.0, kMaxPageSide + 1, std::nan("")}) {
        SCOPED_TRACE(side);
        NewDocCmd cmd;
        cmd.GetData()->SetPageSize(side, 500, 1, 1, 0);
        EXPECT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); }),
                  kInvalidParameterError);
        // A refusal leaves no half-made document behind, and the fixture's document stays in
        // front.
        EXPECT_EQ(app->Documents().size(), 1u);
        EXPECT_EQ(app->GetFrontDocument(), doc);
    }
    NewDocCmd cmd;
    cmd.GetData()->SetPageSize(300, 200, 1, 1, 0);
    ASSERT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); }), kSuccess);
    IDocument* made = app->GetFrontDocument();
    // The new document comes to the front by itself, which is how the test gets hold of it.
    ASSERT_NE(made, doc);
    InterfacePtr<IPageList> pages(made, IID_IPAGELIST);
    ASSERT_EQ(pages->GetPageCount(), 1);
    const PMRect page =
        GetPasteboardBounds(UIDRef(made->GetDocDataBase(), pages->GetNthPageUID(0)));
    EXPECT_EQ(page, PMRect(0, 0, 300, 200));
    CloseDocCmd close;
    // The new-document command leaves its document in its item list, and the close command takes
    // that list as it is. Once it is closed, the fixture's document is in front again.
    close.SetItemList(cmd.GetItemList());
    EXPECT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&close); }), kSuccess);
    EXPECT_EQ(app->GetFrontDocument(), doc);
}

} // namespace
