// The stroke-order tool as a user works it: the tool panel's "Strokes Tools"
// opens its dialog; OK lays one tagged frame of stroke-order stages beside
// every ideograph of the chosen text; the preview shows the result live and
// each option changes only what it names; Cancel, or closing the window any
// other way, leaves the saved document byte-identical; the remove button
// deletes only the tool's own frames.

#include "InstalledStrokeFonts.h"

#include "adornments/AdornmentsIDs.h"
#include "adornments/strokes/StrokeCount.h"
#include "adornments/strokes/StrokeFrames.h"
#include "frame/FrameIDs.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "geometry/CharacterQuad.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/text/IComposeScanner.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextSelection.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"
#include "toolpanel/ToolDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using qhost::ui::Click;
using qhost::ui::TypeText;

constexpr double kNear = 0.01;

class StrokesDialogTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        REQUIRE_STROKE_FONTS();
        InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->ClearRecord();
    }
    void TearDown() override {
        FontManager::Instance().ClearRegisteredFonts();
        TextFixture::TearDown();
    }
    UIDRef SourceFrame(const char* text, const PMRect& bounds, UIDRef* storyOut = nullptr) {
        const UIDRef story = t->Story(text);
        t->PointSize(story, 0, t->Model(story)->TotalLength(), 24);
        const UIDRef frame = t->Frame(story, bounds);
        if (storyOut) *storyOut = story;
        return frame;
    }
    void SelectText(const UIDRef& story, int32 start, int32 end) {
        InterfacePtr<ITextSelection>(doc, IID_ITEXTSELECTION)
            ->Select(story.GetUID(), TextRange(start, end));
    }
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
        std::sort(uids.begin(), uids.end(), [&](UID a, UID b) {
            const PMRect ra = Box(UIDRef(db, a)), rb = Box(UIDRef(db, b));
            return ra.Left() != rb.Left() ? ra.Left() < rb.Left() : ra.Top() < rb.Top();
        });
        UIDList sorted(db);
        for (UID u : uids)
            sorted.Append(u);
        return sorted;
    }
    std::vector<std::string> Alerts() {
        std::vector<std::string> out;
        for (const auto& s : InterfacePtr<IUIServices>(qhost::ui::QueryUIServices())->Record())
            if (s.kind == IUIServices::kInformation) out.push_back(s.message);
        return out;
    }
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    std::string LastStep() const {
        return app->Processor().UndoSteps(db).back().name.GetPlatformString();
    }
    std::string FrameText(const UIDRef& frame) {
        return t->Text(GetFrameStory(frame, nullptr, nullptr));
    }
    std::string FamilyAt(const UIDRef& frame, int32 index) {
        InterfacePtr<IComposeScanner> scanner(GetFrameStory(frame, nullptr, nullptr),
                                              IID_ICOMPOSESCANNER);
        const auto value = scanner->QueryAttributeAt(index, kTextAttrFontFamilyBoss);
        const WideString* s = value ? std::get_if<WideString>(&*value) : nullptr;
        return s ? s->ToUTF8() : std::string();
    }
    bool BoolAt(const UIDRef& frame, int32 index, ClassID attr) {
        InterfacePtr<IComposeScanner> scanner(GetFrameStory(frame, nullptr, nullptr),
                                              IID_ICOMPOSESCANNER);
        const auto value = scanner->QueryAttributeAt(index, attr);
        const bool* b = value ? std::get_if<bool>(&*value) : nullptr;
        return b && *b;
    }
    static PMRect Box(const UIDRef& frame) { return GetItemBounds(frame, 0); }
};

void ExpectPoint(const PMPoint& got, const PMPoint& want, const char* what) {
    EXPECT_NEAR(got.X(), want.X(), kNear) << what;
    EXPECT_NEAR(got.Y(), want.Y(), kNear) << what;
}

TEST_F(StrokesDialogTest, TwoIdeographsWithALetterBetweenGiveTwoFramesBesideThem) {
    UIDRef story;
    SourceFrame("中X文", PMRect(72, 72, 400, 200), &story);
    SelectText(story, 0, 3);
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
    const int32 sources[] = {0, 2};
    for (int32 k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const UIDRef frame = frames.GetRef(k);
        const int32 n = GetStrokeCount(model->GetText().CharAt(sources[k]));
        // N stages and the final paragraph end.
        const WideString stages = WideString::FromUTF8(FrameText(frame));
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
    EXPECT_GT(GetCharacterBounds(model.get(), 2).Left(),
              GetCharacterBounds(model.get(), 0).Right());
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Tagged().Length(), 0);
}

} // namespace
