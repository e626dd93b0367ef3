// Clearing local formatting of chosen styles: text runs of paragraph and
// character styles, items of object styles, and the all-or-nothing run.

#include "styles/ClearStyleOverrides.h"

#include "host/model/ModelCommands.h"
#include "host/model/ObjectStyleUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/session/Application.h"
#include "host/text/story/Attributes.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs the clearing of local formatting on a small story and on stroked rectangles, then reads the
// model back to see which local values are left. The fixture gives both paragraphs the same local
// size, so a difference after a run can come only from the styles that were chosen. Requests pair
// a kind with a list of styles, and the last tests compare the saved document and the undo count
// to show that a failed run leaves no trace.
class ClearOverridesTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        body = t->ParaStyle("正文", 12);
        quote = t->ParaStyle("引文", 10);
        emphasis = t->CharStyle("强调");
        // Two paragraphs: 正文 and 引文, each with a local size over all of it.
        story = t->Story("第一段文字。\r第二段文字。");
        // Each paragraph is six characters and a return, so the first covers 0 to 7 and the second
        // starts at 7. Ranges exclude their end: 13 stops before the return that closes the story.
        t->Frame(story, PMRect(72, 72, 400, 300));
        t->ApplyParaStyle(story, 0, 7, body);
        t->ApplyParaStyle(story, 7, 13, quote);
        // The size goes on after the styles and spans both paragraphs, so index 2 and index 9
        // start with the same kind of override.
        t->PointSize(story, 0, 13, 20);
    }
    // A null local value means that the size at this index comes from a style, not that the text
    // has no size.
    bool LocalSizeAt(int32 index) const {
        InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        return chars->GetLocalValue(index, kTextAttrPointSizeBoss) != nullptr;
    }
    UIDList Chosen(std::initializer_list<UID> styles) const {
        UIDList list(db);
        for (UID s : styles)
            list.Append(s);
        return list;
    }
    // Returns a rectangle whose stroke of 6 is an override. The style has to be applied before the
    // stroke is set, so that the weight is a local change on top of the style; both happen in one
    // sequence.
    UIDRef StyledRectWithLocalStroke(UID objectStyle) {
        const UIDRef rect = b->Rect(PMRect(100, 400, 200, 500));
        UIDList items(db);
        items.Append(rect.GetUID());
        qtest::InSequence([&] {
            EXPECT_EQ(ObjectStyleUtils::ApplyObjectStyle(items, doc->GetDocWorkSpace(), objectStyle,
                                                         {}, 0),
                      kSuccess);
            GfxApplyAttrCmd cmd;
            cmd.SetItemList(items);
            cmd.SetAttribute({GraphicAttribute::kStrokeWeight, kInvalidUID, 6});
            return CmdUtils::ProcessCommand(&cmd);
        });
        return rect;
    }
    UID body, quote, emphasis;
    UIDRef story;
};

TEST_F(ClearOverridesTest, OnlyRunsOfAChosenParagraphStyleLoseTheirOverrides) {
    // The character kind is present with an empty list, which must clear nothing and still count
    // as success.
    ASSERT_EQ(RunClearOverrides({{{OverrideKind::kParagraph, Chosen({body})},
                                  {OverrideKind::kCharacter, Chosen({})}}}),
              kSuccess);
    EXPECT_FALSE(LocalSizeAt(2));
    EXPECT_TRUE(LocalSizeAt(9)) << "the other style's paragraph keeps its local size";
    const auto& steps = app->Processor().UndoSteps(db);
    // Calling back() on an empty list is undefined, so the test stops here if no step was
    // recorded.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().name.GetPlatformString(), "clear override");
    EXPECT_EQ(t->Text(story), "第一段文字。\r第二段文字。\r") << "no text is lost";
}

TEST_F(ClearOverridesTest, ACharacterStyleRunIsClearedAndTheRestKept) {
    t->ApplyCharStyle(story, 0, 3, emphasis);
    // The size is set again after the character style, so the test does not depend on what
    // applying a style does to local values already there.
    t->PointSize(story, 0, 13, 20);
    ASSERT_EQ(RunClearOverrides({{{OverrideKind::kCharacter, Chosen({emphasis})}}}), kSuccess);
    // Index 1 lies in the styled run 0 to 3. Index 4 is in the same paragraph but outside the run,
    // so clearing by paragraph would be caught.
    EXPECT_FALSE(LocalSizeAt(1));
    EXPECT_TRUE(LocalSizeAt(4));
}

TEST_F(ClearOverridesTest, AnItemOfAChosenObjectStyleLosesItsOverrides) {
    const UID frameStyle = b->Style(StyleKind::kObject, "边框");
    b->StyleValue(frameStyle, kObjAttrStrokeWeight, 1);
    const UID otherStyle = b->Style(StyleKind::kObject, "其他");
    const UIDRef cleared = StyledRectWithLocalStroke(frameStyle);
    const UIDRef kept = StyledRectWithLocalStroke(otherStyle);
    // Without this check the test could pass on a rectangle that never had an override to lose.
    ASSERT_TRUE(InterfacePtr<IObjectStyleRef>(cleared, IID_IOBJECTSTYLEREF)->HasOverrides());
    ASSERT_EQ(RunClearOverrides({{{OverrideKind::kObject, Chosen({frameStyle})}}}), kSuccess);
    EXPECT_FALSE(InterfacePtr<IObjectStyleRef>(cleared, IID_IOBJECTSTYLEREF)->HasOverrides());
    // The stroke was 6 locally and 1 in the style; reading 1 shows that the style's value came
    // back, not merely that a flag was dropped.
    EXPECT_EQ(InterfacePtr<IGraphicAttributes>(cleared, IID_IGRAPHICATTRIBUTES)->Get().strokeWeight,
              1);
    EXPECT_TRUE(InterfacePtr<IObjectStyleRef>(kept, IID_IOBJECTSTYLEREF)->HasOverrides());
}

TEST_F(ClearOverridesTest, ALaterKindsFailureUndoesTheEarlierKinds) {
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    // Starts as the kind that succeeds, so the later comparison with the character kind proves
    // that the run filled it in.
    OverrideKind failed = OverrideKind::kParagraph;
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    const ClearOverridesRequest request{{{OverrideKind::kParagraph, Chosen({body})},
                                         {OverrideKind::kCharacter, Chosen({emphasis})}}};
    ui->PushProgressCancel(1); // the paragraph bar never reaches 1 (one story)
    ui->PushProgressCancel(0); // the character bar is cancelled at once
    EXPECT_EQ(RunClearOverrides(request, &failed), 1);
    EXPECT_EQ(failed, OverrideKind::kCharacter);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(LocalSizeAt(2)) << "the paragraph kind's clearing was rolled back";
    EXPECT_EQ(b->UndoCount(), steps);
}

TEST_F(ClearOverridesTest, ARunWithNothingChosenClearsNothingAndNeverLoops) {
    ASSERT_EQ(RunClearOverrides({{{OverrideKind::kParagraph, Chosen({})}}}), kSuccess);
    EXPECT_TRUE(LocalSizeAt(2));
    // A null story has nothing to clear and is reported as success, not as an error.
    EXPECT_EQ(ClearRunStyleOverridesInStory(nullptr, Chosen({body}), kParaAttrStrandBoss),
              kSuccess);
}

} // namespace
