// The functions the adornments share with the rest of the plug-in: trimming
// family names, the font drop-downs, swatches as port colours and the path
// functions, and the test adornment that draws a page item's outline.

#include "adornments/AdornmentsIDs.h"
#include "adornments/AdornmentsServices.h"
#include "adornments/FontFunctions.h"
#include "adornments/PathFunctions.h"
#include "adornments/PortColor.h"
#include "frame/FrameIDs.h"
#include "frame/ui/WidgetUtils.h"
#include "host/compose/IFontMgr.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/render/DisplayList.h"
#include "host/render/DisplayListPort.h"
#include "host/render/DocumentPages.h"
#include "host/render/ModelDrawers.h"
#include "host/render/PageItemDrawers.h"
#include "host/session/ISession.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"
#include "toolpanel/ToolDispatch.h"

#include <gtest/gtest.h>

namespace {

using namespace qhost;

// Converts to the host's wide string and back, so that the cases can be written as UTF-8 and
// compared as bytes.
std::string Trimmed(const char* text) {
    return TrimTrailingSpaces(WideString::FromUTF8(text)).ToUTF8();
}

TEST(TrimTrailingSpacesTest, OnlySpacesAtTheEndGo) {
    // A tab, an ideographic space (E3 80 80) and a no-break space (C2 A0) at the end must stay. In
    // the last case the ordinary space stays too, because a no-break space follows it. The
    // character beginning with F0 lies above U+FFFF and must come through whole when the space
    // after it is cut.
    const std::pair<const char*, const char*> cases[] = {{"Kaiti  ", "Kaiti"},
                                                         {"   ", ""},
                                                         {"", ""},
                                                         {"Song Ti", "Song Ti"},
                                                         {"Song\t", "Song\t"},
                                                         {"Song\xE3\x80\x80", "Song\xE3\x80\x80"},
                                                         {"\xF0\xA0\x80\x80 ", "\xF0\xA0\x80\x80"},
                                                         {"a \xC2\xA0", "a \xC2\xA0"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Trimmed(in), out) << in;
}

class AdornmentServicesTest : public qtest::TextFixture {
protected:
    // Opens the dialog the way a user does, by a click on the tool, and returns whatever dialog is
    // then in front. That can be null, so callers check it, and they close the dialog themselves.
    IDialog* OpenGlyphDialog() {
        DispatchToolClick(kBackglyToolsToolID, false, false);
        return ui::FrontDialog();
    }
    // Looks for one exact drawing operation anywhere in the list, which lets a test ignore the
    // rest of a rendered page.
    static bool HasOp(const DisplayList& list, const DrawOp& op) {
        return std::find(list.ops.begin(), list.ops.end(), op) != list.ops.end();
    }
};

TEST_F(AdornmentServicesTest, ADropDownChoosesItsEntryEndingInOneSpace) {
    IDialog* dialog = OpenGlyphDialog();
    ASSERT_TRUE(dialog);
    InterfacePtr<IPanelControlData> panel(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    IControlView* faces = ui::FindWidget(dialog->GetDialogPanel(), kGlyFace1WidgetID);
    // Two interfaces of the same widget: one holds the entries, the other the index of the
    // selected entry.
    InterfacePtr<IStringListControlData> list(faces, IID_ISTRINGLISTCONTROLDATA);
    InterfacePtr<IDropDownListController> chosen(faces, IID_IDROPDOWNLISTCONTROLLER);
    ASSERT_TRUE(list && chosen);
    // Entry 0 ends in two spaces, entry 1 in none and entry 2 in one, so the index shows which
    // spelling was chosen.
    for (const char* entry : {"Bold  ", "Regular", "Bold "})
        list->AddString(PMString(entry, PMString::kDontTranslateDuringCall));
    GetDropdownSelectedText(panel, kGlyFace1WidgetID);
    EXPECT_EQ(chosen->GetSelected(), -1) << "nothing chosen: nothing to do";
    chosen->Select(0);
    GetDropdownSelectedText(panel, kGlyFace1WidgetID);
    // "Bold  " is trimmed to "Bold", one space is added, and the entry that matches "Bold " is
    // number 2, so the selection moves from 0 to 2.
    EXPECT_EQ(chosen->GetSelected(), 2);
    EXPECT_EQ(GetWidgetText(panel, kGlyFace1WidgetID).GetPlatformString(), "Bold ");
    chosen->Select(1);
    GetDropdownSelectedText(panel, kGlyFace1WidgetID);
    EXPECT_EQ(chosen->GetSelected(), 1) << "no entry \"Regular \": left as it was";

    SetWidgetToDefaultFont(panel, kGlyFamily1WidgetID);
    InterfacePtr<IFontMgr> fonts(GetExecutionContextSession(), IID_IFONTMGR);
    // The query hands back a raw pointer with a reference that has to be released by hand. The
    // comparison below therefore uses EXPECT: a failure there still reaches the release.
    IPMFont* font = fonts->QueryFont(fonts->GetDefaultFontName(), PMString(""));
    ASSERT_TRUE(font);
    EXPECT_EQ(GetWidgetText(panel, kGlyFamily1WidgetID), font->GetFamilyName());
    font->Release();
    // Closes the dialog, so that it does not stay open after the test.
    ASSERT_TRUE(ui::Click(dialog, kCancelButton_WidgetID));
}

TEST_F(AdornmentServicesTest, ASwatchBecomesThePortsColourWithItsOwnTint) {
    const UID blue = b->RgbSwatch("Blue", 0, 0, 1);
    // Half of blue moves each channel halfway to white: 0 becomes 0.5 and 1 stays 1, which gives
    // the (0.5, 0.5, 1) expected below.
    const UID halfBlue = b->Tint(blue, 50);
    InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
    DisplayListPort port;
    // These three calls must record nothing: a reference without a database, a UID that names no
    // swatch, and the swatch for no colour.
    SetPortColorFromSwatch(UIDRef(nullptr, blue), &port);
    SetPortColorFromSwatch(UIDRef(db, UID(987654)), &port);
    SetPortColorFromSwatch(UIDRef(db, swatches->GetNoneSwatchUID()), &port);
    EXPECT_TRUE(port.GetDisplayList().empty()) << "the port keeps its colour";
    SetPortColorFromSwatch(UIDRef(db, halfBlue), &port);
    SetPortColorFromSwatch(UIDRef(db, blue), &port);
    // The swatch's tint is already worked into the colour, so the port's tint is set to 1 each
    // time. Leaving it at 50 percent would lighten the colour twice.
    const DisplayList want{{op::SetColor{PortColor::RGB(0.5, 0.5, 1)}, op::SetTint{1, kFalse},
                            op::SetColor{PortColor::RGB(0, 0, 1)}, op::SetTint{1, kFalse}}};
    EXPECT_EQ(port.GetDisplayList(), want) << Describe(port.GetDisplayList());
}

TEST_F(AdornmentServicesTest, PathsAreTracedAsSubpathsAndOnlyClosedOnesClose) {
    // The three-point form gives the incoming control point, the anchor and the outgoing control
    // point. With a single point all three coincide, which makes a corner.
    const PMPathPoint a(PMPoint(0, 0)), bp(PMPoint(10, 0), PMPoint(20, 0), PMPoint(30, 5)),
        c(PMPoint(40, 40));
    const UIDRef item = b->Path({a, bp}, false);
    qtest::InSequence([&] {
        InterfacePtr<IPathGeometry> geometry(item, IID_IPATHGEOMETRY);
        // Replaces the single path made above with an open one and a closed one, so that one item
        // shows both endings.
        geometry->SetPaths({{{a, bp}, false}, {{bp, c}, true}});
        return 0;
    });
    DisplayListPort port;
    TraceItemPathsToPort(item, &port);
    // Each segment is a curve made from the outgoing control of one point, the incoming control of
    // the next and its anchor, even where the line is straight. The closed path gets one more
    // curve from (40, 40) back to its start at (20, 0) before ClosePath; the open one ends at its
    // last anchor.
    const DisplayList want{{op::MoveTo{0, 0}, op::CurveTo{0, 0, 10, 0, 20, 0}, op::MoveTo{20, 0},
                            op::CurveTo{30, 5, 40, 40, 40, 40}, op::CurveTo{40, 40, 10, 0, 20, 0},
                            op::ClosePath{}}};
    EXPECT_EQ(port.GetDisplayList(), want) << Describe(port.GetDisplayList());

    K2Vector<K2Vector<PMPathPoint>> paths;
    CollectItemPaths(paths, UIDRef(db, t->Story("x").GetUID()), kFalse);
    EXPECT_EQ(paths.Length(), 0) << "a story has no paths";
    // Paths and points are counted from 0, so this is the second point of the second path. An
    // index out of range gives (0, 0) instead of failing.
    EXPECT_EQ(GetPathAnchorPoint(item, 1, 1, kFalse), PMPoint(40, 40));
    EXPECT_EQ(GetPathAnchorPoint(item, 1, 2, kFalse), PMPoint(0, 0)) << "no such point";
    EXPECT_EQ(GetPathAnchorPoint(item, 2, 0, kFalse), PMPoint(0, 0)) << "no such path";
    EXPECT_EQ(GetPathAnchorPoint(UIDRef(nullptr, item.GetUID()), 0, 0, kFalse), PMPoint(0, 0));

    K2Vector<PMPoint> points{PMPoint(1, 2), PMPoint(3, 4)};
    // The points move by the difference between the two positions, so equal positions leave them
    // where they are.
    TranslatePoints(points, PMPoint(5, 5), PMPoint(5, 5));
    EXPECT_EQ(points, (K2Vector<PMPoint>{PMPoint(1, 2), PMPoint(3, 4)}));
    // From (1, 1) to (3, 0) is a shift of (2, -1), which takes (1, 2) to (3, 1) and (3, 4) to (5,
    // 3).
    TranslatePoints(points, PMPoint(1, 1), PMPoint(3, 0));
    EXPECT_EQ(points, (K2Vector<PMPoint>{PMPoint(3, 1), PMPoint(5, 3)}));
}

TEST_F(AdornmentServicesTest, TheTestAdornmentFillsTheNamedItemsOutlineAfterTheText) {
    const UIDRef story = t->Story("甲乙");
    t->Frame(story, PMRect(72, 72, 300, 120));
    const UIDRef shape = b->Path(
        {PMPathPoint(PMPoint(7, 9)), PMPathPoint(PMPoint(30, 9)), PMPathPoint(PMPoint(18, 30))},
        true);
    // Records the first page afresh at each call, so the two lists differ just by the attributes
    // applied between them.
    auto record = [&] {
        RenderPage out;
        EXPECT_EQ(RecordPage(DocumentPages(doc), 0, ModelDrawers(), out), kSuccess);
        return out.list;
    };
    t->ApplyAttributes(story, 0, 2, {{kTestGGAttrBoss, AttrValue(true)}});
    const DisplayList switchOnly = record();
    // Adds the UID of the shape to text that already has the switch; the adornment needs both
    // before it draws.
    t->ApplyAttributes(story, 0, 2, {{kTestUIDAttrBoss, AttrValue(shape.GetUID())}});
    const DisplayList named = record();
    // This also shows that the path item itself puts no such MoveTo on the page, so finding one in
    // the second list must be the work of the adornment.
    EXPECT_FALSE(HasOp(switchOnly, op::MoveTo{7, 9})) << "no item named: nothing drawn";
    EXPECT_TRUE(HasOp(named, op::MoveTo{7, 9}));
    EXPECT_TRUE(HasOp(named, op::CurveTo{18, 30, 7, 9, 7, 9})) << "closed back to its start";
}

} // namespace
