// Items anchored in text: the composer places each at its anchored-object
// character (inline on the baseline taking its width, or custom beside the
// line), the frame showing that line draws it there, and copying, moving,
// linking, splitting and deleting text carry the items with the text.

#include "render/RenderTestSupport.h"

#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelIDs.h"
#include "host/model/ModelOps.h"
#include "host/render/DocumentPages.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/threads/ThreadCommands.h"
#include "support/TextFixture.h"

namespace {

using qhost::text::AnchoredInlineAt;
using qhost::text::AnchoredItemOf;
using qhost::text::AnchorPlacement;

const char* const kObject = "\xEF\xBF\xBC"; // U+FFFC

// Built-in font at 12 pt: ideographs 12 pt wide, ascent 9.6, descent 2.4.
class AnchoredItemsTest : public qtest::TextFixture {
protected:
    InterfacePtr<IComposedLineStrand> Wax(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
    // Anchors `item` at a new anchored-object character inserted at `at`.
    void Anchor(const UIDRef& story, int32 at, const UIDRef& item, AnchorPlacement p = {}) {
        t->Insert(story, at, kObject);
        ASSERT_EQ(qtest::InSequence([&] { return qhost::text::AnchorItem(story, at, item, p); }),
                  kSuccess);
    }
    // A rectangle of w × h away from the text, filled red.
    UIDRef RedBox(PMReal w, PMReal h) {
        const UIDRef box = b->Rect(PMRect(400, 600, 400 + w, 600 + h));
        if (!red.IsValid()) red = b->RgbSwatch("Red", 1, 0, 0);
        qtest::InSequence([&] {
            GfxApplyAttrCmd cmd;
            cmd.SetAttribute({GraphicAttribute::kFillSwatch, red, 0});
            cmd.SetItemList(UIDList(box));
            return CmdUtils::ProcessCommand(&cmd);
        });
        return box;
    }
    // A text frame holding `text`, to be anchored.
    UIDRef NoteFrame(const std::string& text) { return t->Frame(t->Story(text), kNoteBounds); }
    UIDRef ItemAt(const UIDRef& story, int32 at) {
        return AnchoredItemOf(db, AnchoredInlineAt(t->Model(story), at));
    }
    std::string StoryTextOf(const UIDRef& frameItem) {
        InterfacePtr<IGraphicFrameData> data(frameItem, IID_IGRAPHICFRAMEDATA);
        InterfacePtr<ITextFrameColumn> column(db, data ? data->GetTextContentUID() : kInvalidUID,
                                              IID_ITEXTFRAMECOLUMN);
        return column ? t->Text(column->GetTextModelRef()) : std::string();
    }
    // The copy stands for the original: another item, the same size and text.
    // (`original` may be gone by then: its bounds are taken when it is made.)
    void ExpectCopyOf(const UIDRef& copy, const UIDRef& original, const std::string& text) {
        ASSERT_TRUE(copy.IsValid());
        EXPECT_NE(copy.GetUID(), original.GetUID());
        const PMRect a = GetPasteboardBounds(copy);
        EXPECT_DOUBLE_EQ(a.Width(), kNoteBounds.Width());
        EXPECT_DOUBLE_EQ(a.Height(), kNoteBounds.Height());
        EXPECT_EQ(StoryTextOf(copy), text);
    }
    const PMRect kNoteBounds{400, 600, 460, 630};
    int32 Wrappers() const {
        int32 n = 0;
        for (UID uid = UID(1); uid.Get() < 100000; uid = UID(uid.Get() + 1))
            if (db->IsValidUID(uid) && db->GetClass(uid) == kInlineBoss) ++n;
        return n;
    }
    UID red;
    rtest::ScratchFolder folder;
};

TEST_F(AnchoredItemsTest, InlineItemsSitOnTheBaselineAndTakeTheirWidth) {
    const UIDRef story = t->Story("汉字汉字");
    t->Frame(story, PMRect(0, 0, 200, 200));
    Anchor(story, 2, RedBox(30, 20));
    auto wax = Wax(story);
    const ComposedLine* line = wax->GetLine(0);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->inlines.size(), 1u);
    EXPECT_EQ(line->inlines[0].index, 2);
    EXPECT_DOUBLE_EQ(line->baseline, 20); // the item is taller than the text's ascent
    EXPECT_EQ(line->inlines[0].bounds, PMRect(24, 0, 54, 20));
    EXPECT_DOUBLE_EQ(wax->GetCharacterBounds(3).Left(), 54); // the text follows the item

    // Custom: beside the line in the left margin, taking no room in it.
    const UIDRef margin = t->Story("汉字汉字");
    t->Frame(margin, PMRect(0, 300, 200, 500));
    Anchor(margin, 2, RedBox(30, 20), {AnchorPlacement::kCustom, -40, 2});
    const ComposedLine* beside = Wax(margin)->GetLine(0);
    ASSERT_EQ(beside->inlines.size(), 1u);
    EXPECT_EQ(beside->inlines[0].bounds, PMRect(-40, 2, -10, 22));
    EXPECT_DOUBLE_EQ(Wax(margin)->GetCharacterBounds(3).Left(), 24);
    EXPECT_DOUBLE_EQ(beside->baseline, 9.6);

    // An item too wide for what is left of the line starts the next one.
    const UIDRef narrow = t->Story("汉字汉字");
    t->Frame(narrow, PMRect(300, 0, 360, 200));
    Anchor(narrow, 2, RedBox(50, 10));
    // The item and the next ideograph (62 pt) do not fit together either.
    EXPECT_EQ(Wax(narrow)->GetLineEnds(), (std::vector<int32>{2, 3, 6}));
    EXPECT_EQ(Wax(narrow)->GetLine(1)->inlines.size(), 1u);
}

// In vertical text an inline item takes its height down the line and stands
// centred on the line's centre, the line as thick as the item is wide.
TEST_F(AnchoredItemsTest, VerticalLinesTakeAnInlineItemsHeight) {
    const UIDRef story = t->Story("汉字汉字", 1);
    t->Frame(story, PMRect(0, 0, 100, 200));
    Anchor(story, 2, RedBox(30, 20));
    auto wax = Wax(story);
    const ComposedLine* line = wax->GetLine(0);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->inlines.size(), 1u);
    EXPECT_DOUBLE_EQ(line->bounds.Width(), 30); // 30 wide, more than 14.4
    EXPECT_EQ(line->inlines[0].bounds, PMRect(70, 24, 100, 44));
    EXPECT_DOUBLE_EQ(wax->GetCharacterBounds(3).Top(), 44);
}

TEST_F(AnchoredItemsTest, TheFrameDrawsItsItemsWhereTheyStandAndOversetOnesNotAtAll) {
    const UIDRef story = t->Story("汉字汉字");
    t->Frame(story, PMRect(72, 72, 272, 272));
    Anchor(story, 2, RedBox(30, 20));
    const UIDRef hidden = t->Story("汉字");
    t->Frame(hidden, PMRect(72, 400, 100, 415)); // room for the two ideographs only
    Anchor(hidden, 2, RedBox(30, 20));
    const std::string png = folder.File("page.png");
    ASSERT_EQ(qhost::RenderDocument(doc, {}, png), kSuccess);
    rtest::PngImage image(png);
    ASSERT_TRUE(image.Ok());
    const rtest::Pixel red = image.At(72 + 24 + 15, 72 + 10);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 50);
    EXPECT_EQ(image.InkIn(395, 595, 440, 625), 0) << "nothing where the boxes were made";
    EXPECT_EQ(image.InkIn(100, 395, 300, 440), 0) << "the overset item";
}

TEST_F(AnchoredItemsTest, CopiedTextGetsItsOwnItemAndMovedTextTakesTheItemAlong) {
    const UIDRef story = t->Story("甲乙丙");
    t->Frame(story, PMRect(0, 0, 300, 200));
    const UIDRef note = NoteFrame("注文");
    Anchor(story, 1, note);
    const UIDRef target = t->Story("目标");
    t->Frame(target, PMRect(0, 300, 300, 500));
    const std::string before = Saved();

    ASSERT_EQ(qtest::InSequence(
                  [&] { return qhost::text::CopyTextTo(story, TextRange(0, 3), target, 2); }),
              kSuccess);
    EXPECT_EQ(t->Text(target), std::string("目标甲") + kObject + "乙\r");
    ExpectCopyOf(ItemAt(target, 3), note, "注文\r");
    EXPECT_EQ(ItemAt(story, 1), note); // the source keeps its own
    EXPECT_EQ(Wrappers(), 2);
    const std::string copied = Saved();
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), copied);
    EXPECT_EQ(RoundTrip(), copied);

    // A move leaves no item behind, and the item goes on drawing with its text.
    ASSERT_EQ(qtest::InSequence(
                  [&] { return qhost::text::MoveStoryText(story, TextRange(1, 2), target, 0); }),
              kSuccess);
    EXPECT_EQ(t->Text(story), "甲乙丙\r");
    EXPECT_FALSE(db->IsValidUID(note.GetUID()));
    ExpectCopyOf(ItemAt(target, 0), ItemAt(target, 4), "注文\r");
    EXPECT_EQ(Wrappers(), 2);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), copied);

    // Within one story, forwards through the host's move of a range.
    ASSERT_EQ(
        qtest::InSequence([&] { return qhost::text::MoveText(story, TextRange(0, 2), story, 3); }),
        kSuccess);
    EXPECT_EQ(t->Text(story), std::string("乙甲") + kObject + "丙\r");
    ExpectCopyOf(ItemAt(story, 2), ItemAt(target, 3), "注文\r");
    EXPECT_EQ(Wrappers(), 2);
}

TEST_F(AnchoredItemsTest, LinkingSplittingAndDeletingKeepEachItemOnce) {
    const UIDRef first = t->Story("前文");
    const UIDRef a = t->Frame(first, PMRect(0, 0, 200, 100));
    const UIDRef second = t->Story("后文");
    const UIDRef c = t->Frame(second, PMRect(0, 200, 200, 300));
    const UIDRef note = NoteFrame("旁注");
    Anchor(second, 1, note);
    const std::string before = Saved();

    ASSERT_EQ(qtest::InSequence(
                  [&] { return qhost::text::LinkFrames(t->FrameObject(a), t->FrameObject(c)); }),
              kSuccess);
    EXPECT_EQ(t->Text(first), std::string("前文后") + kObject + "文\r");
    ExpectCopyOf(ItemAt(first, 3), note, "旁注\r");
    EXPECT_FALSE(db->IsValidUID(note.GetUID())); // went with the joined story
    EXPECT_EQ(Wrappers(), 1);
    EXPECT_EQ(Wax(first)->GetFrameIndexOfTextIndex(3), 0);

    // Breaking the thread keeps the text, and the item, where they are.
    const UIDRef linked = ItemAt(first, 3);
    ASSERT_EQ(qtest::InSequence([&] { return qhost::text::UnthreadAfter(t->FrameObject(a)); }),
              kSuccess);
    EXPECT_EQ(ItemAt(first, 3), linked);
    EXPECT_EQ(Wrappers(), 1);

    // Deleting the frame that holds the story takes its items with it.
    ASSERT_EQ(qtest::InSequence([&] {
                  DeleteCmd cmd;
                  cmd.SetItemList(UIDList(a));
                  return CmdUtils::ProcessCommand(&cmd);
              }),
              kSuccess);
    EXPECT_FALSE(db->IsValidUID(linked.GetUID()));
    EXPECT_EQ(Wrappers(), 0);
    for (int32 i = 0; i < 3; ++i)
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

} // namespace
