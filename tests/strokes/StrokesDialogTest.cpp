// The stroke-order tool as a user works it: the tool panel's "Strokes Tools"
// opens its dialog; OK lays one tagged frame of stroke-order stages beside
// every ideograph of the chosen text; the preview shows the result live and
// each option changes only what it names; Cancel, or closing the window any
// other way, leaves the saved document byte-identical; the remove button
// deletes only the tool's own frames.

#include "InstalledStrokeFonts.h"

#include "adornments/AdornmentsIDs.h"
#include "adornments/strokes/StrokeFrames.h"
#include "chinese/ChineseServices.h"
#include "frame/FrameIDs.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/GeometryServices.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"
#include "toolpanel/ToolDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using qhost::ui::Click;
using qhost::ui::TypeText;

// Tolerance for positions and sizes, which come out of matrix arithmetic and seldom match to the
// last bit.
constexpr double kNear = 0.01;

// Holds the steps the tests share: lay out source text, select it, open the dialog, then read back
// the tagged frames, the alerts and the undo steps. The readers ask the document or the UI record
// anew on each call, so a result kept from before a click shows the old state and must be fetched
// again.
class StrokesDialogTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        REQUIRE_STROKE_FONTS();
        // The record outlives a single dialog; emptied here, it lets Alerts() report just what
        // this test caused.
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
    }
    void TearDown() override {
        // The font manager is one instance for the whole process, so fonts registered for this
        // test would otherwise still be there for the next one.
        FontManager::Instance().ClearRegisteredFonts();
        TextFixture::TearDown();
    }
    // The size is set over the total length, which takes in the closing paragraph end. At 24
    // points an unturned ideograph's box is 24 by 24, the number the geometry checks build on.
    UIDRef SourceFrame(const char* text, const PMRect& bounds, UIDRef* storyOut = nullptr) {
        const UIDRef story = t->Story(text);
        t->PointSize(story, 0, t->Model(story)->TotalLength(), 24);
        const UIDRef frame = t->Frame(story, bounds);
        if (storyOut) *storyOut = story;
        return frame;
    }
    // `end` is exclusive: 0 to 3 takes in all of "中X文" but not the paragraph end at index 3.
    void SelectText(const UIDRef& story, int32 start, int32 end) {
        InterfacePtr<ITextSelection>(doc, IID_ITEXTSELECTION)
            ->Select(story.GetUID(), TextRange(start, end));
    }
    // A function that returns a value cannot use ASSERT, so a wrong or missing dialog is only
    // recorded as a failure here and the pointer, perhaps null, still goes to the caller.
    IDialog* Open() {
        DispatchToolClick(kStrokesToolsToolID, false, false);
        IDialog* dialog = qhost::ui::FrontDialog();
        EXPECT_TRUE(dialog && dialog->GetRsrcID() == 6700u);
        return dialog;
    }
    // The tool's frames, left to right and top to bottom.
    UIDList Tagged() {
        UIDList out(db);
        ScanDocumentItems(kStrokeFrameTagKey, out);
        std::vector<UID> uids;
        for (int32 i = 0; i < out.Length(); ++i)
            uids.push_back(out.At(i));
        // Sorted by place because the tests pair frames with ideographs by index: At(0) is the
        // leftmost frame, and of two with the same left edge the upper one comes first.
        std::sort(uids.begin(), uids.end(), [&](UID a, UID b) {
            const PMRect ra = Box(UIDRef(db, a)), rb = Box(UIDRef(db, b));
            return ra.Left() != rb.Left() ? ra.Left() < rb.Left() : ra.Top() < rb.Top();
        });
        UIDList sorted(db);
        for (UID u : uids)
            sorted.Append(u);
        return sorted;
    }
    // Progress bars and other entries of the record are passed over. The messages pile up until
    // ClearRecord, so a test that counts them per case must clear the record first.
    std::vector<std::string> Alerts() {
        std::vector<std::string> out;
        for (const auto& s : InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->Record())
            if (s.kind == IUIServices::kInformation) out.push_back(s.message);
        return out;
    }
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    // Needs at least one undo step, since back() on an empty list is undefined; the callers check
    // the step count first.
    std::string LastStep() const {
        return app->Processor().UndoSteps(db).back().name.GetPlatformString();
    }
    std::string FrameText(const UIDRef& frame) {
        return t->Text(GetFrameStory(frame, nullptr, nullptr));
    }
    // Gives an empty string when the attribute has no value or holds another type, so a comparison
    // with a font name fails cleanly instead of reading through a null pointer.
    std::string FamilyAt(const UIDRef& frame, int32 index) {
        InterfacePtr<IComposeScanner> scanner(GetFrameStory(frame, nullptr, nullptr),
                                              IID_ICOMPOSESCANNER);
        const auto value = scanner->QueryAttributeAt(index, kTextAttrFontFamilyBoss);
        const WideString* s = value ? std::get_if<WideString>(&*value) : nullptr;
        return s ? s->ToUTF8() : std::string();
    }
    // An attribute with no value reads the same as one that is switched off: both give false.
    bool BoolAt(const UIDRef& frame, int32 index, ClassID attr) {
        InterfacePtr<IComposeScanner> scanner(GetFrameStory(frame, nullptr, nullptr),
                                              IID_ICOMPOSESCANNER);
        const auto value = scanner->QueryAttributeAt(index, attr);
        const bool* b = value ? std::get_if<bool>(&*value) : nullptr;
        return b && *b;
    }
    static PMRect Box(const UIDRef& frame) { return GetItemBounds(frame, 0); }
    void ChooseStyle(IDialog* dialog, WidgetID id, UID style) {
        InterfacePtr<IStyleDropDown> list(qhost::ui::FindWidget(dialog->GetDialogPanel(), id),
                                          IID_ISTYLEDROPDOWN);
        // ASSERT leaves only this helper. If the list is missing, the failure is recorded but the
        // calling test runs on with the style unchosen.
        ASSERT_TRUE(list);
        list->SelectStyle(style, kTrue, kTrue);
    }
    void ChooseSwatch(IDialog* dialog, WidgetID id, UID swatch) {
        InterfacePtr<ISwatchDropDown> list(qhost::ui::FindWidget(dialog->GetDialogPanel(), id),
                                           IID_ISWATCHDROPDOWN);
        ASSERT_TRUE(list);
        list->SelectSwatch(swatch, kTrue, kTrue);
    }
    // Runs the tool with OK on the text selected in the story, the height
    // option when asked; the frames it made.
    UIDList RunOnSelection(const UIDRef& story, int32 start, int32 end, bool height) {
        SelectText(story, start, end);
        IDialog* dialog = Open();
        // With no dialog the empty list makes the caller's length check fail, in place of a crash
        // on the next click.
        if (!dialog) return UIDList(db);
        if (height) {
            EXPECT_TRUE(Click(dialog, kStrokesHeightWidgetID));
        }
        EXPECT_TRUE(Click(dialog, kOKButtonWidgetID));
        // The result is every tagged frame in the document, those of earlier runs included. A
        // second run on one more ideograph therefore returns 2, not 1.
        return Tagged();
    }
};

void ExpectPoint(const PMPoint& got, const PMPoint& want, const char* what) {
    EXPECT_NEAR(got.X(), want.X(), kNear) << what;
    EXPECT_NEAR(got.Y(), want.Y(), kNear) << what;
}

TEST_F(StrokesDialogTest, TwoIdeographsWithALetterBetweenGiveTwoFramesBesideThem) {
    UIDRef story;
    SourceFrame("中X文", PMRect(72, 72, 400, 200), &story);
    SelectText(story, 0, 3);
    // Counted before the dialog opens, so the later steps + 1 shows that the whole use of the
    // tool, both frames together, is a single undo step.
    const size_t steps = Steps();
    IDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(t->Text(story), "中X文\r") << "the source text is only read";
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), "Strokes");
    const UIDList frames = Tagged();
    ASSERT_EQ(frames.Length(), 2);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    // Indices of 中 and 文 in "中X文"; the X at index 1 must get no frame, hence two frames for three
    // selected characters.
    const int32 sources[] = {0, 2};
    for (int32 k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const UIDRef frame = frames.GetRef(k);
        // The expected number comes from the tool's own stroke table, so the test checks that
        // frame and table agree. With 4 strokes for 中 the frame's text is 4 stages and a paragraph
        // end, 5 characters.
        const int32 n = GetStrokeCount(model->GetText().CharAt(sources[k]));
        // N stages and the final paragraph end.
        const WideString stages = WideString::FromUTF8(FrameText(frame));
        // Must be an ASSERT: CharAt(n) below is in range only when the text really has n + 1
        // characters.
        ASSERT_EQ(stages.Length(), n + 1);
        EXPECT_EQ(stages.CharAt(n), UTF32TextChar(kTextChar_CR));
        for (int32 i = 0; i < n; ++i)
            EXPECT_EQ(FamilyAt(frame, i), "kai_strokes_1") << i;
        // Width option, S = 20: the top-left corner on the ideograph's top-right one.
        const PMRect b = GetCharacterBounds(model.get(), sources[k]);
        ExpectPoint(Box(frame).GetPoint(PMRect::kTopLeft), b.GetPoint(PMRect::kTopRight), "anchor");
        EXPECT_NEAR(Box(frame).Width(), 20, kNear);
        // Off by default: both adornments' switches are written off over the stages only.
        EXPECT_FALSE(BoolAt(frame, 0, kBGStrokesAttrBoss));
    }
    // The loop above pairs the frames, sorted by left edge, with the ideographs in text order.
    // That pairing holds only while the second ideograph stands to the right of the first, which
    // is what this checks.
    EXPECT_GT(GetCharacterBounds(model.get(), 2).Left(),
              GetCharacterBounds(model.get(), 0).Right());
    // One undo has to take both frames away, the other half of the single-step rule.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Tagged().Length(), 0);
}

// The box is where the character shows on the pasteboard, whatever page its
// frame is on and however the frame is turned; the frame's anchor corner lies
// on the box's corner.
TEST_F(StrokesDialogTest, FrameCornersMeetCharacterCornersOnPageTwoAndInARotatedFrame) {
    // Gives the document a spread with index 1, which the "page 2" cases place their source frame
    // on.
    t->Layout().AddSpread();
    struct Case {
        const char* name;
        int32 spread;
        PMReal angle;
        bool height;
    } cases[] = {{"page 1", 0, 0, false},
                 {"page 2", 1, 0, false},
                 {"page 2, height", 1, 0, true},
                 {"rotated 30", 0, 30, false},
                 {"rotated 90, height", 0, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIDRef story = t->Story("永");
        t->PointSize(story, 0, 1, 24);
        const UIDRef source = t->Frame(story, PMRect(100, 300, 300, 360), c.spread);
        if (c.angle != 0) {
            // Turned about its own centre, so the frame stays where it is while its characters
            // move away from their unturned places.
            ASSERT_EQ(qtest::InSequence([&] {
                          return SetItemRotation(source, Box(source).GetPoint(PMRect::kCenter),
                                                 c.angle);
                      }),
                      kSuccess);
        }
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        // Has to be read after the rotation, because the expected anchor is where the character
        // shows now, not where it was first laid out.
        const PMRect b = GetCharacterBounds(model.get(), 0);
        // The glyph as drawn lies inside the box, which is one em on each side.
        const PMPolygon4 glyph = GetCharacterQuad(model.get(), 0);
        // All four corners are tested since in a turned frame a different corner may be the
        // outermost on each side.
        for (int32 k = 0; k < 4; ++k) {
            EXPECT_GE(glyph[k].X(), b.Left() - kNear);
            EXPECT_LE(glyph[k].X(), b.Right() + kNear);
            EXPECT_GE(glyph[k].Y(), b.Top() - kNear);
            EXPECT_LE(glyph[k].Y(), b.Bottom() + kNear);
        }
        // Just the unturned cases fix the box at 24 by 24, the point size set above; a turned one
        // is held only to enclosing the glyph.
        if (c.angle == 0) {
            EXPECT_NEAR(b.Width(), 24, kNear);
            EXPECT_NEAR(b.Height(), 24, kNear);
        }
        const UIDList frames = RunOnSelection(story, 0, 1, c.height);
        ASSERT_EQ(frames.Length(), 1);
        const PMRect f = Box(frames.GetRef(0));
        // Matching corners alone would not prove the right parent, so the spread layer that holds
        // the new frame is compared as well.
        EXPECT_EQ(GetSpreadLayerOfItem(frames.GetRef(0)), GetSpreadLayerOfItem(source))
            << "on the ideograph's own spread";
        // With the height option the frame hangs below the ideograph, its top right corner on the
        // box's bottom right; otherwise it stands to the right, top left on top right. The 20
        // fixes the height in the first case and the width in the second, and the other dimension
        // is left unchecked.
        if (c.height) {
            ExpectPoint(f.GetPoint(PMRect::kTopRight), b.GetPoint(PMRect::kBottomRight), "anchor");
            EXPECT_NEAR(f.Height(), 20, kNear);
        } else {
            ExpectPoint(f.GetPoint(PMRect::kTopLeft), b.GetPoint(PMRect::kTopRight), "anchor");
            EXPECT_NEAR(f.Width(), 20, kNear);
        }
        // Remove them again for the next case, through the dialog's own button.
        IDialog* dialog = Open();
        // RunOnSelection returns all tagged frames, so one left over from this case would make the
        // next case count 2 and stop at its length check.
        ASSERT_TRUE(Click(dialog, kStrokesRemoveWidgetID));
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(Tagged().Length(), 0);
    }
}

// With the preview on, each option changes on the frames exactly what it
// names and nothing else.
TEST_F(StrokesDialogTest, EachPreviewUpdateChangesOnlyWhatItNames) {
    UIDRef story;
    SourceFrame("永中", PMRect(72, 72, 400, 200), &story);
    const UID frameStyle = t->ParaStyle("Stages", 10);
    const UID red = b->RgbSwatch("Red", 1, 0, 0);
    // A snapshot of one frame's visible state, taken before and after each option so that the two
    // can be compared field by field.
    struct Look {
        PMRect box;
        std::string text, family;
        int32 orientation = 0;
        bool bg = false, ft = false;
        UID para;
    };
    // Reads the attributes at the first character and the style at the start of the story, so a
    // difference in later stages alone would not show here.
    auto look = [&](const UIDRef& frame) {
        Look l;
        l.box = Box(frame);
        l.text = FrameText(frame);
        l.family = FamilyAt(frame, 0);
        const UIDRef s = GetFrameStory(frame, nullptr, nullptr);
        l.orientation = InterfacePtr<IStoryOrientation>(s, IID_ISTORYORIENTATION)->GetOrientation();
        l.bg = BoolAt(frame, 0, kBGStrokesAttrBoss);
        l.ft = BoolAt(frame, 0, kFtStrokesAttrBoss);
        InterfacePtr<IAttributeStrand> paras(static_cast<IAttributeStrand*>(
            t->Model(s)->QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        l.para = paras->GetStyleUID(0);
        return l;
    };
    SelectText(story, 0, 2);
    // Taken before the dialog opens; Cancel at the end has to bring back exactly these bytes after
    // eight updates.
    const std::string opened = Saved();
    IDialog* dialog = Open();
    ASSERT_TRUE(Click(dialog, kStrokesPreviewWidgetID));
    ASSERT_EQ(Tagged().Length(), 2);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    // The source text is not edited during the test, so this box can be read once and still serve
    // as the anchor after the last step.
    const PMRect yong = GetCharacterBounds(model.get(), 0);

    enum What { kBox, kText, kOrientation, kBg, kFt, kPara };
    struct Step {
        // The steps run in this order on one open dialog and build on each other: the offset and
        // size steps, for instance, act on frames that the height step has already made vertical.
        const char* name;
        std::function<void()> act;
        // Lists what must change; whatever is not listed must stay the same. The colour step's
        // list is empty because Look records no colour, so that step proves only that picking one
        // disturbs nothing else.
        std::vector<What> changes;
    } steps[] = {
        {"song", [&] { ASSERT_TRUE(Click(dialog, kStrokesSongWidgetID)); }, {kText}},
        {"height",
         [&] { ASSERT_TRUE(Click(dialog, kStrokesHeightWidgetID)); },
         {kBox, kOrientation}},
        {"paragraph style",
         [&] { ChooseStyle(dialog, kStrokesApplyParaStyleWidgetID, frameStyle); },
         {kPara, kBox}},
        {"background", [&] { ASSERT_TRUE(Click(dialog, kStrokesBgOnWidgetID)); }, {kBg}},
        {"foreground", [&] { ASSERT_TRUE(Click(dialog, kStrokesFtOnWidgetID)); }, {kFt}},
        {"background colour", [&] { ChooseSwatch(dialog, kStrokesBgColorWidgetID, red); }, {}},
        {"offset", [&] { ASSERT_TRUE(TypeText(dialog, kStrokesDxWidgetID, "6")); }, {kBox}},
        {"size", [&] { ASSERT_TRUE(TypeText(dialog, kStrokesSizeWidgetID, "30")); }, {kBox}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const UIDList frames = Tagged();
        ASSERT_EQ(frames.Length(), 2);
        // Only the leftmost frame, the one beside 永, is compared; the second is covered by the
        // count alone.
        const Look before = look(frames.GetRef(0));
        step.act();
        ASSERT_EQ(Tagged().Length(), 2) << "updated in place, not made anew";
        const Look after = look(Tagged().GetRef(0));
        auto changes = [&](What w) {
            return std::find(step.changes.begin(), step.changes.end(), w) != step.changes.end();
        };
        // A shift of any edge or a change of size beyond the tolerance counts as a move, so kBox
        // stands for position and dimensions together.
        const bool boxMoved = std::fabs(after.box.Left() - before.box.Left()) > kNear ||
                              std::fabs(after.box.Top() - before.box.Top()) > kNear ||
                              std::fabs(after.box.Width() - before.box.Width()) > kNear ||
                              std::fabs(after.box.Height() - before.box.Height()) > kNear;
        // A paragraph style may bring text settings that resize the frame, so for that step the
        // box is not judged either way.
        if (!changes(kPara)) {
            EXPECT_EQ(boxMoved, changes(kBox));
        }
        EXPECT_EQ(after.text != before.text, changes(kText));
        // The script choice swaps the font family and the stage characters at once, so kText
        // answers for both.
        EXPECT_EQ(after.family != before.family, changes(kText));
        EXPECT_EQ(after.orientation != before.orientation, changes(kOrientation));
        EXPECT_EQ(after.bg != before.bg, changes(kBg));
        EXPECT_EQ(after.ft != before.ft, changes(kFt));
        EXPECT_EQ(after.para != before.para, changes(kPara));
    }
    // What the last steps left: Song stages, vertical, dx 6, size 30.
    const PMRect f = Box(Tagged().GetRef(0));
    EXPECT_EQ(FamilyAt(Tagged().GetRef(0), 0), "song_strokes_1");
    // The height option puts the top right corner on the ideograph's bottom right one, and dx 6
    // then moves it 6 points right. The vertical offset was not touched, so the top stays at
    // yong.Bottom().
    ExpectPoint(f.GetPoint(PMRect::kTopRight), PMPoint(yong.Right() + 6, yong.Bottom()), "anchor");
    EXPECT_NEAR(f.Height(), 30, kNear);
    // All the values typed above lie within the allowed ranges, so none may raise a message.
    EXPECT_TRUE(Alerts().empty());
    ASSERT_TRUE(Click(dialog, kCancelButton_WidgetID));
    EXPECT_EQ(Saved(), opened) << "Cancel takes the whole preview away";
}

// Cancel, closing the window, and a cancelled run in the third story all
// leave the saved document as it was when the dialog opened.
TEST_F(StrokesDialogTest, EveryWayOutButOKLeavesTheDocumentByteIdentical) {
    const UID mark = t->CharStyle("Mark");
    // The frames start at 72, 152 and 232 and are 60 high, which leaves 20 points between
    // neighbours.
    PMReal top = 72;
    for (const char* text : {"永远", "中文", "大人"}) {
        UIDRef story;
        SourceFrame(text, PMRect(72, top, 300, top + 60), &story);
        // Covers the two ideographs and leaves out the paragraph end. Over three stories that
        // marks 6 characters, the number of frames the preview must show below.
        t->ApplyCharStyle(story, 0, 2, mark);
        top += 80;
    }
    const std::string before = Saved();
    const size_t steps = Steps();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    {
        SCOPED_TRACE("third story cancelled");
        ui->PushProgressCancel(1000); // the first two stories' bars run to their end
        ui->PushProgressCancel(1000);
        // The third bar is cancelled at its start, when the first two stories are already done. An
        // unchanged document therefore shows that finished stories are taken back too, not just
        // the one interrupted.
        ui->PushProgressCancel(0);
        IDialog* dialog = Open();
        ASSERT_TRUE(Click(dialog, kStrokesFindCharWidgetID));
        ChooseStyle(dialog, kStrokesFindCharStyleWidgetID, mark);
        ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Tagged().Length(), 0);
    }
    {
        SCOPED_TRACE("preview, then Cancel");
        IDialog* dialog = Open();
        ASSERT_TRUE(Click(dialog, kStrokesFindCharWidgetID));
        ChooseStyle(dialog, kStrokesFindCharStyleWidgetID, mark);
        ASSERT_TRUE(Click(dialog, kStrokesPreviewWidgetID));
        EXPECT_EQ(Tagged().Length(), 6) << "every story searched, only the style's runs";
        ASSERT_TRUE(Click(dialog, kCancelButton_WidgetID));
        EXPECT_EQ(Saved(), before);
    }
    {
        SCOPED_TRACE("preview, then the window closed");
        IDialog* dialog = Open();
        ASSERT_TRUE(Click(dialog, kStrokesFindCharWidgetID));
        ChooseStyle(dialog, kStrokesFindCharStyleWidgetID, mark);
        ASSERT_TRUE(Click(dialog, kStrokesPreviewWidgetID));
        // Adds an update on top of the first preview, so closing has more than one change to take
        // back.
        ASSERT_TRUE(TypeText(dialog, kStrokesSizeWidgetID, "28"));
        // Closes without any button, the way a user shuts the window; it must undo the preview
        // just as Cancel does.
        dialog->Close();
        EXPECT_EQ(Saved(), before);
    }
    {
        SCOPED_TRACE("a cancelled update, then more updates, then the window closed");
        IDialog* dialog = Open();
        ASSERT_TRUE(Click(dialog, kStrokesFindCharWidgetID));
        ChooseStyle(dialog, kStrokesFindCharStyleWidgetID, mark);
        ASSERT_TRUE(Click(dialog, kStrokesPreviewWidgetID));
        // Queued after the preview is up, so it strikes the next bar, the one opened by the offset
        // typed below.
        ui->PushProgressCancel(2);
        ASSERT_TRUE(TypeText(dialog, kStrokesDxWidgetID, "5"));
        EXPECT_EQ(Tagged().Length(), 0) << "the failed update rolled the preview back";
        // The frames it deleted are forgotten: these updates find nothing to
        // touch and open no bar over deleted frames.
        const size_t shown = ui->Record().size();
        ASSERT_TRUE(TypeText(dialog, kStrokesSizeWidgetID, "33"));
        ASSERT_TRUE(Click(dialog, kStrokesBgOnWidgetID));
        // An equal size means that neither a bar nor an alert was added by the two options above.
        EXPECT_EQ(ui->Record().size(), shown);
        EXPECT_EQ(Tagged().Length(), 0);
        dialog->Close();
        EXPECT_EQ(Saved(), before);
    }
    // The four ways out together must not leave one undo step behind, not even an empty one.
    EXPECT_EQ(Steps(), steps);
}

// Sizes of 0 or below, absurd sizes and huge offsets would make frames of no
// width, as wide as a building or far off the pasteboard: each is refused
// with a message, with OK (nothing is made) and in the preview (the frames
// stay as they were).
TEST_F(StrokesDialogTest, SizesAndOffsetsOutOfRangeAreRefusedBeforeAnythingChanges) {
    UIDRef story;
    SourceFrame("永", PMRect(72, 72, 300, 140), &story);
    struct Case {
        WidgetID widget;
        const char* typed;
        const char* message;
    };
    const char* const kSize = "The frame size must be between 1 and 1000 points.";
    const char* const kOffsets = "The offsets must be between -1000 and 1000 points.";
    // The limits differ by field: -20 is refused as a size but would be a legal offset. 1e308 lies
    // close to the largest double, so even a value on the edge of overflow must get the plain
    // message.
    const Case cases[] = {
        {kStrokesSizeWidgetID, "0", kSize},       {kStrokesSizeWidgetID, "-20", kSize},
        {kStrokesSizeWidgetID, "1e6", kSize},     {kStrokesSizeWidgetID, "1e308", kSize},
        {kStrokesDxWidgetID, "1e6", kOffsets},    {kStrokesDyWidgetID, "-1e9", kOffsets},
        {kStrokesDxWidgetID, "-1e308", kOffsets},
    };
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectText(story, 0, 1);
        // Each round has to end on these bytes, which also means that the next value starts from
        // the same document.
        const std::string before = Saved();
        const size_t steps = Steps();
        ui->ClearRecord();
        IDialog* dialog = Open();
        ASSERT_TRUE(TypeText(dialog, c.widget, c.typed));
        ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
        // Comparing the whole list demands exactly one alert: a second message or a missing one
        // fails as well.
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.message});
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(Steps(), steps);

        // The same value again, now typed while a preview is showing. The record is cleared so
        // that the alert from the OK half is not counted twice.
        ui->ClearRecord();
        dialog = Open();
        ASSERT_TRUE(Click(dialog, kStrokesPreviewWidgetID));
        ASSERT_EQ(Tagged().Length(), 1);
        const PMRect shown = Box(Tagged().GetRef(0));
        ASSERT_TRUE(TypeText(dialog, c.widget, c.typed));
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.message});
        ASSERT_EQ(Tagged().Length(), 1);
        // Compared without a tolerance: a refused value must not touch the frame, so its box has
        // to be identical, not merely near.
        EXPECT_EQ(Box(Tagged().GetRef(0)), shown);
        ASSERT_TRUE(Click(dialog, kCancelButton_WidgetID));
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(StrokesDialogTest, NothingToWorkOnAlertsAndChangesNothing) {
    // The text is laid out but never selected, and no style to find is chosen, so OK has nothing
    // to work on.
    SourceFrame("永", PMRect(72, 72, 300, 140));
    const std::string before = Saved();
    IDialog* dialog = Open();
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    // The doubled backslash stands for a single one in the message, which is compared in full.
    EXPECT_EQ(Alerts(), std::vector<std::string>{
                            "Select the specific text\\ textframe, or text style and try again"});
    EXPECT_EQ(Saved(), before);
}

// The remove button deletes every frame the tool tagged, from earlier uses
// too, and nothing else; its label says so.
TEST_F(StrokesDialogTest, RemoveAllDeletesOnlyTheToolsOwnFrames) {
    UIDRef story;
    const UIDRef source = SourceFrame("永中", PMRect(72, 72, 300, 140), &story);
    ASSERT_EQ(RunOnSelection(story, 0, 1, false).Length(), 1);
    // Returns 2 because the frame of the first run is still there. The two uses differ in the
    // height option, so the removal is tried on both kinds of frame.
    ASSERT_EQ(RunOnSelection(story, 1, 2, true).Length(), 2);
    // Built through the fixture and not by the tool, so it carries no tag and has to survive.
    const UIDRef lookalike = t->Frame(t->Story("永"), PMRect(400, 72, 430, 140));
    IDialog* dialog = Open();
    // Looks for a part of the label only, so the rest of its wording is free to change.
    EXPECT_NE(GetWidgetText(
                  InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA),
                  kStrokesRemoveWidgetID)
                  .GetPlatformString()
                  .find("this tool made"),
              std::string::npos);
    ASSERT_TRUE(Click(dialog, kStrokesRemoveWidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(Tagged().Length(), 0);
    // A story that still has a database shows that the frame was not deleted along with the tagged
    // ones.
    EXPECT_TRUE(GetFrameStory(source, nullptr, nullptr).GetDataBase());
    EXPECT_TRUE(GetFrameStory(lookalike, nullptr, nullptr).GetDataBase());
    EXPECT_EQ(t->Text(story), "永中\r");
}

// Without the preview the options touch nothing until OK; with it, OK keeps
// what the preview shows as one step "Strokes" without running the tool again.
TEST_F(StrokesDialogTest, OptionsWaitForOKWithoutThePreviewAndOKKeepsThePreview) {
    UIDRef story;
    SourceFrame("永", PMRect(72, 72, 300, 140), &story);
    SelectText(story, 0, 1);
    const std::string before = Saved();
    const size_t steps = Steps();
    IDialog* dialog = Open();
    ASSERT_TRUE(Click(dialog, kStrokesSongWidgetID));
    ASSERT_TRUE(Click(dialog, kStrokesHeightWidgetID));
    ASSERT_TRUE(TypeText(dialog, kStrokesSizeWidgetID, "26"));
    // Three options have been set by now; unchanged bytes show that they are merely stored in the
    // dialog.
    EXPECT_EQ(Saved(), before) << "no preview: nothing yet";
    ASSERT_TRUE(Click(dialog, kStrokesPreviewWidgetID));
    ASSERT_EQ(Tagged().Length(), 1);
    // Kept to tell one frame from another: a frame deleted and made again would have a different
    // UID even if it looked the same.
    const UID previewed = Tagged().At(0);
    ASSERT_TRUE(TypeText(dialog, kStrokesSizeWidgetID, "32"));
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    const size_t shown = ui->Record().size();
    // The percentage already in force starts no update.
    ASSERT_TRUE(Click(dialog, kStrokesBgOnWidgetID));
    // The tint is 100 already, so typing it again is no change. Of the two actions only the
    // background switch may add a bar, which gives shown + 1.
    ASSERT_TRUE(TypeText(dialog, kStrokesBgTintWidgetID, "100"));
    EXPECT_EQ(ui->Record().size(), shown + 1) << "one bar: the switch, not the same tint";
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    // The preview was switched on and then updated for the size and the background, yet OK must
    // leave all of it as one undo step.
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStep(), "Strokes");
    ASSERT_EQ(Tagged().Length(), 1);
    EXPECT_EQ(Tagged().At(0), previewed) << "kept, not made anew";
    // 32 was typed after 26, so this is the last size and not the one the preview first used.
    EXPECT_NEAR(Box(Tagged().GetRef(0)).Height(), 32, kNear);
    EXPECT_EQ(FamilyAt(Tagged().GetRef(0), 0), "song_strokes_1");
    EXPECT_TRUE(BoolAt(Tagged().GetRef(0), 0, kBGStrokesAttrBoss));
}

TEST_F(StrokesDialogTest, TheStyleToApplyMayNotBeTheStyleToFind) {
    UIDRef story;
    SourceFrame("永中", PMRect(72, 72, 300, 140), &story);
    const UID body = t->ParaStyle("Body");
    // The range 0 to 3 takes in both ideographs and the paragraph end after them.
    t->ApplyParaStyle(story, 0, 3, body);
    const std::string before = Saved();
    IDialog* dialog = Open();
    ASSERT_TRUE(Click(dialog, kStrokesFindParaWidgetID));
    ChooseStyle(dialog, kStrokesFindParaStyleWidgetID, body);
    ASSERT_TRUE(Click(dialog, kStrokesPreviewWidgetID));
    ASSERT_EQ(Tagged().Length(), 2) << "the paragraphs of the style, every story searched";
    // Taken with the preview showing, since the refused choice below must leave those frames as
    // they are, neither updated nor removed.
    const std::string previewed = Saved();
    ChooseStyle(dialog, kStrokesApplyParaStyleWidgetID, body);
    const std::string kAlert = "Applying a paragraph style is not allowed to be the same as "
                               "finding a paragraph style";
    EXPECT_EQ(Alerts(), std::vector<std::string>{kAlert});
    EXPECT_EQ(Saved(), previewed) << "the frames are left alone";
    // The same refused choice once more; the alert count must stay at 1.
    ChooseStyle(dialog, kStrokesApplyParaStyleWidgetID, body);
    EXPECT_EQ(Alerts().size(), 1u) << "already stored: no second alert";
    ASSERT_TRUE(Click(dialog, kCancelButton_WidgetID));
    // Even after a refused option Cancel still has to take the preview back in full.
    EXPECT_EQ(Saved(), before);
}

} // namespace
