// The anchored-object dialog: copies of the selected item anchored before,
// after or in place of every occurrence of a text, and every way it ends.

#include "ItemDialogFixture.h"
#include "frame/document/ItemCommands.h"
#include "host/text/story/AnchoredItems.h"
#include "items/AnchoredCopies.h"
#include "items/ItemDialogIDs.h"

namespace {

using qtest::ItemDialogFixture;

const std::string kAnchor = "\xEF\xBF\xBC"; // U+FFFC

// Each test starts from one framed story with ABC at indexes 2 and 7, and from a selected
// rectangle, 100 by 50, which is the item to be copied.
class AnchoredObjectDialogTest : public ItemDialogFixture {
protected:
    void SetUp() override {
        ItemDialogFixture::SetUp();
        story = t->Story("xxABCyyABCzz");
        t->Frame(story, {50, 50, 400, 200});
        item = b->Rect({400, 400, 500, 450});
        b->Select({item});
    }
    // Opens the dialog, types the text, sets the placement boxes and clicks OK.
    void RunDialog(const std::string& text, std::vector<std::pair<WidgetID, bool>> boxes = {}) {
        // An ASSERT that fails returns from this helper only, so the calling test still runs its
        // own checks afterwards.
        IControlView* panel = Open(kAnchoredObjectDialogResourceID);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(qhost::ui::TypeText(panel, kAnchorFindTextWidgetID, text));
        // The boxes are set in the order given, which matters because turning one on can turn
        // others off: with After and then Replace, Replace is the one left on.
        for (auto [id, on] : boxes)
            ASSERT_TRUE(qhost::ui::SetCheck(panel, id, on));
        ASSERT_TRUE(qhost::ui::Click(panel, kOKButtonWidgetID));
    }
    // Drops the last byte, the paragraph end that closes the story, so that expected texts can be
    // written without it.
    std::string Text() const {
        const std::string s = t->Text(story);
        return s.substr(0, s.size() - 1);
    }
    // Lists the anchors of the whole story and returns their positions. On the way it checks that
    // each leads to a valid item other than the selected one, so a copy was anchored and not the
    // original. Positions count characters: a placeholder takes one place here, though it is three
    // bytes in Text().
    std::vector<int32> AnchorIndexes() const {
        std::vector<int32> at;
        auto model = t->Model(story);
        for (const auto& r : qhost::text::ListAnchoredItems(model, {0, model->TotalLength()})) {
            at.push_back(r.index);
            const UIDRef anchored = qhost::text::AnchoredItemOf(db, r.inlineItem);
            EXPECT_TRUE(anchored.IsValid());
            EXPECT_NE(anchored.GetUID(), item.GetUID());
        }
        return at;
    }

    UIDRef story, item;
};

TEST_F(AnchoredObjectDialogTest, EachPlacementAnchorsOneFreshCopyPerOccurrence) {
    struct Case {
        const char* what;
        std::vector<std::pair<WidgetID, bool>> boxes;
        std::string text;
        // Positions in the changed text, so the second one is shifted by what the first match
        // gained or lost. Before: matches at 2 and 7 give 2 and 8. After: their ends at 5 and 10
        // give 5 and 11. Replace: each match shrinks from 3 characters to 1, so 7 becomes 5.
        std::vector<int32> anchors;
    };
    const Case cases[] = {
        {"before (the box set when the dialog opens)",
         {},
         "xx" + kAnchor + "ABCyy" + kAnchor + "ABCzz",
         {2, 8}},
        {"after",
         {{kAnchorAfterWidgetID, true}},
         "xxABC" + kAnchor + "yyABC" + kAnchor + "zz",
         {5, 11}},
        {"no box on: after",
         {{kAnchorBeforeWidgetID, false}},
         "xxABC" + kAnchor + "yyABC" + kAnchor + "zz",
         {5, 11}},
        {"replace (the other boxes go off)",
         {{kAnchorAfterWidgetID, true}, {kAnchorReplaceWidgetID, true}},
         "xx" + kAnchor + "yy" + kAnchor + "zz",
         {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t steps = Steps();
        const std::string before = Saved();
        RunDialog("ABC", c.boxes);
        // Both copies belong to a single undo step.
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStep(), "Anchored Object");
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(AnchorIndexes(), c.anchors);
        EXPECT_POINT(Centre(item), 450, 425); // the selected item stays where it was
        const std::string anchored = Saved();
        EXPECT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Text(), "xxABCyyABCzz");
        EXPECT_TRUE(Saved() == before);
        // Redo has to give the same bytes as the first run. The Undo after it puts the original
        // text back for the next case.
        EXPECT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_TRUE(Saved() == anchored);
        EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    }
}

TEST_F(AnchoredObjectDialogTest, NothingToAnchorCommitsAnUnchangedDocument) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<UIDRef> selection;
    };
    const Case cases[] = {{"text not found", "QQ", {item}}, {"nothing selected", "ABC", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b->Select(c.selection);
        const std::string before = Saved();
        RunDialog(c.text);
        // OK with nothing to do still leaves the named step last on the undo stack, unlike a
        // cancel, which adds no step.
        EXPECT_EQ(LastStep(), "Anchored Object");
        EXPECT_TRUE(Saved() == before);
    }
}

TEST_F(AnchoredObjectDialogTest, ACancelPartWayLeavesTheDocumentByteIdentical) {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    // The cancel is queued before the dialog opens, because the work is already over when
    // RunDialog returns.
    ui->PushProgressCancel(1);
    const std::string before = Saved();
    const size_t steps = Steps();
    RunDialog("ABC");
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(AnchoredObjectDialogTest, OccurrencesInsideCellsLeaveNoStrayPlaceholder) {
    // A table after the story's text: its cell reads ABC too.
    const UIDRef table = t->Table(story, 12, 1, 1);
    t->CellText(table, 0, 0, "ABC");
    RunDialog("ABC");
    const std::string all = t->Text(story);
    size_t placeholders = 0;
    for (size_t at = all.find(kAnchor); at != std::string::npos; at = all.find(kAnchor, at + 1))
        ++placeholders;
    EXPECT_EQ(placeholders, 2u) << all; // none in the cell
    // The table stands at 12, behind both outer matches, so their anchors have the same indexes as
    // without it.
    EXPECT_EQ(AnchorIndexes(), (std::vector<int32>{2, 8}));
}

TEST_F(AnchoredObjectDialogTest, StyleFiltersNarrowTheOccurrences) {
    const UID note = t->ParaStyle("Note");
    t->Append(story, "\rABC");
    // The added paragraph end takes index 12 and the new ABC 13 to 15; the range leaves its end,
    // 16, out. Of the three matches just this one has the style, so it alone gets an anchor.
    t->ApplyParaStyle(story, 13, 16, note);
    AnchorRequest request;
    request.text = PMString("ABC");
    request.paragraphStyle = UIDRef(db, note);
    request.placement = AnchorPlacement::kBefore;
    EXPECT_EQ(qtest::InSequence([&] { return AnchorCopiesAtOccurrences(item, request); }),
              kSuccess);
    EXPECT_EQ(Text(), "xxABCyyABCzz\r" + kAnchor + "ABC");
}

TEST_F(AnchoredObjectDialogTest, TheSummaryNamesTheStyleAndTheSize) {
    PMString summary;
    EXPECT_FALSE(DescribeAnchorItem(item, summary)); // no object style applied
    const UID badge = b->Style(StyleKind::kObject, "Badge");
    ASSERT_EQ(qtest::InSequence([&] { return ApplyObjectStyle(UIDList(item), badge); }), kSuccess);
    // The size in the text follows from the rectangle, 400 to 500 across and 400 to 450 down.
    ASSERT_TRUE(DescribeAnchorItem(item, summary));
    const std::string s = summary.GetPlatformString();
    EXPECT_EQ(s, "应用样式：\r    Badge\r大小：100pt × 50pt");
    IControlView* panel = Open(kAnchoredObjectDialogResourceID);
    InterfacePtr<IPanelControlData> data(panel, IID_IPANELCONTROLDATA);
    EXPECT_EQ(GetWidgetText(data, kAnchorSummaryWidgetID).GetPlatformString(), s);
    EXPECT_FALSE(IsWidgetEnabled(data, kAnchorParaStyleWidgetID));
    ASSERT_TRUE(qhost::ui::SetCheck(panel, kAnchorUseParaStyleWidgetID, true));
    EXPECT_TRUE(IsWidgetEnabled(data, kAnchorParaStyleWidgetID));
    // No OK is clicked in this test, so the dialog has to be closed here.
    dialog->Close();
}

} // namespace
