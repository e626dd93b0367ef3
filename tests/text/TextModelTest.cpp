// The text model: threads, edits, strands, tables, selection, copy and paste,
// undo and the save/load round trip.

#include "host/command/CmdUtils.h"
#include "host/model/ModelCommands.h"
#include "host/text/editing/TextOps.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIterator.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using qtest::W;
using namespace qhost::text;

// The shortcuts here sit on top of the fixture's t, which builds stories, styles and tables. Where
// a test must show that a refused call or an undo left nothing behind, it compares the whole saved
// text from Saved() before and after, so a change in a strand or a table counts as much as one in
// the characters.
class TextModelTest : public qtest::TextFixture {
protected:
    // The cast holds only because the interface asked for is IID_IATTRIBUTESTRAND; another id here
    // would need another type. A story can lack a strand, as the ruby strand of a new story shows,
    // so a caller that is not sure of it must test the result before use.
    InterfacePtr<IAttributeStrand> Strand(const UIDRef& story, ClassID cls) {
        return InterfacePtr<IAttributeStrand>(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(cls, IID_IATTRIBUTESTRAND)));
    }
    // Taking the command by value keeps it alive until ProcessCommand has returned, so a command
    // made inside the call expression can be passed straight in.
    ErrorCode Cmd(ITextModelCmds::Cmd cmd) { return CmdUtils::ProcessCommand(cmd.get()); }
    InterfacePtr<ITableCommands> Cmds(const UIDRef& table) const {
        return InterfacePtr<ITableCommands>(table, IID_ITABLECOMMANDS);
    }
};

TEST_F(TextModelTest, NewStoryHoldsOnlyItsFinalReturnAndIsListed) {
    const UIDRef story = t->Story();
    auto model = t->Model(story);
    EXPECT_EQ(t->Text(story), "\r");
    EXPECT_EQ(model->GetThreadCount(), 1);
    InterfacePtr<IStoryList> list(doc, IID_ISTORYLIST);
    ASSERT_EQ(list->GetUserAccessibleStoryCount(), 1);
    EXPECT_EQ(list->GetNthUserAccessibleStoryUID(0), story);
    // The ruby strand is missing from a story that has had no ruby, so null is a normal answer
    // here and not a failed query.
    EXPECT_TRUE(model->QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND) == nullptr);
}

TEST_F(TextModelTest, EditsKeepThreadsAndRefuseBadRangesWithoutChange) {
    const UIDRef story = t->Story("ab𠀀c");
    auto model = t->Model(story);
    EXPECT_EQ(model->TotalLength(), 6); // the ideograph beyond the BMP takes two units
    // The iterator moves by whole characters while positions count UTF-16 units: from 2 it reads
    // both halves of the ideograph as one value, and one step takes it to 4.
    TextIterator it(model, 2);
    EXPECT_EQ(*it, U'𠀀');
    EXPECT_EQ((++it).Position(), 4);

    // One snapshot serves the five refused edits below. An edit that fails only after it has
    // changed something would show in the comparison at the end, even though its error code was
    // right.
    const std::string before = Saved();
    const WideString x = W("x");
    EXPECT_NE(model->Insert(model->TotalLength(), &x), kSuccess); // after the final return
    EXPECT_NE(model->Insert(-1, &x), kSuccess);
    EXPECT_NE(model->Delete(0, model->TotalLength()), kSuccess); // the final return stays
    EXPECT_NE(model->Delete(3, -1), kSuccess);
    const WideString anchor(std::u16string(1, u'\x16'));
    EXPECT_NE(model->Insert(0, &anchor), kSuccess); // anchors come only with tables
    EXPECT_EQ(Saved(), before);

    const WideString yz = W("yz");
    // Replace swaps units 0 and 1 for two others, so the ideograph still starts at 2. Deleting two
    // units from there takes both halves of the surrogate pair and leaves no lone half.
    ASSERT_EQ(model->Replace(0, 2, &yz), kSuccess);
    EXPECT_EQ(t->Text(story), "yz𠀀c\r");
    ASSERT_EQ(model->Delete(2, 2), kSuccess);
    EXPECT_EQ(t->Text(story), "yzc\r");
}

TEST_F(TextModelTest, DeletingAFinalReturnAfterAnotherDeletesTheOtherOne) {
    const UIDRef story = t->Story("ab\r");
    auto model = t->Model(story);
    // The story holds "ab\r\r", as Story adds the final return to the given text. Index 3 is that
    // final return, yet the call succeeds because the return at 2 can end the thread in its place.
    // Three units remain, and the same request at index 2 is then refused.
    ASSERT_EQ(model->Delete(3, 1), kSuccess);
    EXPECT_EQ(t->Text(story), "ab\r");
    EXPECT_NE(model->Delete(2, 1), kSuccess); // now it is the only one
}

TEST_F(TextModelTest, InsertedTextTakesTheAttributesBeforeItAndParagraphStylesCoverParagraphs) {
    const UIDRef story = t->Story("one\rtwo");
    const UID big = t->CharStyle("Big", 20);
    const UID head = t->ParaStyle("Head");
    t->ApplyCharStyle(story, 0, 3, big);
    t->ApplyParaStyle(story, 1, 2, head); // a caret-sized range styles its whole paragraph
    auto chars = Strand(story, kCharAttrStrandBoss);
    auto paras = Strand(story, kParaAttrStrandBoss);
    int32 run = 0;
    EXPECT_EQ(paras->GetStyleUID(0, &run), head);
    // The run covers "one" and its return, four units, although the style was applied to 1 up to 2
    // only. The paragraph that starts at 4 keeps no named style.
    EXPECT_EQ(run, 4);
    EXPECT_EQ(paras->GetStyleUID(4), kInvalidUID);

    // Index 3 is the first paragraph's return, which lies outside the styled units 0 to 2. The new
    // character takes its style from the unit before it, so the run of Big grows from 3 to 4.
    t->Insert(story, 3, "!");
    EXPECT_EQ(chars->GetStyleUID(3), big);
    EXPECT_EQ(chars->GetStyleUID(0, &run), big);
    EXPECT_EQ(run, 4);
    InterfacePtr<IComposeScanner> scanner(story, IID_ICOMPOSESCANNER);
    // Only a character style was applied to this text, with no size of its own. The scanner must
    // therefore resolve the style to its 20 points, where the strand gives just the style's UID.
    auto size = scanner->QueryAttributeAt(2, kTextAttrPointSizeBoss);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(std::get<PMReal>(*size), 20);

    // Joining two paragraphs gives the joined paragraph the first one's attributes.
    ASSERT_EQ(t->Model(story)->Delete(4, 1), kSuccess);
    // Deleting the return at 4 turns "one!\rtwo\r" into "one!two\r". The eight units are now one
    // paragraph, and the part that had no style takes Head from the first.
    EXPECT_EQ(paras->GetStyleUID(0, &run), head);
    EXPECT_EQ(run, 8);
}

TEST_F(TextModelTest, RubyGoesToItsOwnStrandAsGroups) {
    const UIDRef story = t->Story("汉字汉字");
    AttributeBossList ruby{{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, W("han zi")}};
    t->ApplyAttributes(story, 0, 2, ruby);
    t->ApplyAttributes(story, 2, 4, ruby);
    auto strand = Strand(story, kRubyStrandBoss);
    ASSERT_TRUE(strand);
    // The runs are asked for by an index inside them: 1 lies in the group 0 to 2, and 2 opens the
    // next. If neighbours with equal values were merged, the first run would have length 4 and the
    // second would start at 0.
    const AttributeRun first = strand->GetRunAt(1);
    const AttributeRun second = strand->GetRunAt(2);
    EXPECT_EQ(first.start, 0);
    EXPECT_EQ(first.length, 2);
    EXPECT_EQ(second.start, 2); // same reading, still two groups
    EXPECT_EQ(*AttrAs<WideString>(second.value->overrides.QueryByClassID(kTextAttrRubyStringBoss)),
              W("han zi"));
    // The character strand keeps no override from the ruby calls. Ruby stored in both strands
    // would pass the checks above and fail here.
    EXPECT_TRUE(Strand(story, kCharAttrStrandBoss)->GetRunAt(0).value->overrides.IsEmpty());
}

// A list of ruby groups applied in one command writes the same strand,
// group numbers and saved bytes as the groups applied one by one, over ruby
// already there; its undo brings back the bytes from before.
TEST_F(TextModelTest, RubyGroupsInOneCommandEqualTheGroupsOneByOne) {
    using Groups = std::vector<std::pair<TextRange, const char*>>;
    // The ranges are start and end in a text of eight characters, with ruby "old" already on 2 to
    // 4. Between them the cases replace it whole, cut into it, and meet it with empty groups. In
    // the last case 0 to 2 and 1 to 3 share index 1, so the order in which groups are applied
    // matters and the list must keep it.
    const std::vector<Groups> cases = {
        {{{0, 1}, "han"}, {{1, 2}, "zi"}, {{2, 3}, "han"}, {{3, 4}, "zi"}, {{4, 5}, "wen"}},
        {{{0, 1}, "a"}, {{1, 2}, "a"}, {{2, 3}, "a"}},               // equal readings stay groups
        {{{0, 2}, "han zi"}, {{3, 4}, "zi"}, {{5, 6}, "zhang"}},     // gaps; cuts the ruby there
        {{{1, 1}, "none"}, {{2, 5}, "zi han zi"}, {{6, 6}, "none"}}, // empty groups
        {{{4, 5}, "b"}, {{0, 2}, "a"}, {{1, 3}, "c"}},               // out of order, overlapping
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Each round makes its own story in the same document, so Saved() also holds the stories
        // of earlier rounds. Only snapshots from the same round can be compared.
        const UIDRef story = t->Story("汉字汉字汉字文章");
        t->ApplyAttributes(story, 2, 4,
                           {{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, W("old")}});
        const std::string before = Saved();
        InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
        // The sequence gathers the commands into one undo step, however many groups the case has.
        // The single Undo below depends on that: with a step for each group it would take back
        // only the last one.
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        // The commands name the character strand, yet the ruby attributes end up in the ruby
        // strand. The group command is given no strand at all and must still write the same bytes.
        for (const auto& [range, ruby] : cases[i])
            EXPECT_EQ(Cmd(cmds->ApplyAttributesCmd(
                          range.start, range.Length(),
                          std::make_shared<AttributeBossList>(AttributeBossList{
                              {kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, W(ruby)}}),
                          kCharAttrStrandBoss)),
                      kSuccess);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        const std::string oneByOne = Saved();
        // The second way has to start from exactly the state the first one started from. ASSERT
        // stops the test if it does not, since the later comparisons would then mean nothing.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        ASSERT_EQ(Saved(), before);

        std::vector<ITextModelCmds::RubyGroup> groups;
        for (const auto& [range, ruby] : cases[i])
            groups.push_back({range, W(ruby)});
        seq = CmdUtils::BeginCommandSequence();
        EXPECT_EQ(Cmd(cmds->ApplyRubyGroupsCmd(std::move(groups))), kSuccess);
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        EXPECT_EQ(Saved(), oneByOne);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        // Redo must bring back the same group numbers too, not just the same readings, because the
        // full saved bytes are compared.
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_EQ(Saved(), oneByOne);
    }
}

TEST_F(TextModelTest, UndoRedoAndRoundTripKeepTextStrandsAndTables) {
    const UIDRef story = t->Story("alpha\rbeta");
    const UID style = t->CharStyle("Em");
    t->ApplyCharStyle(story, 1, 3, style);
    t->ApplyAttributes(story, 0, 2,
                       {{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, W("a")}});
    const UIDRef table = t->Table(story, 6, 2, 2, 1);
    t->CellText(table, 1, 1, "cell");
    const std::string saved = Saved();
    // The document is compared after a save and a load while it holds a style run, ruby and a
    // table with cell text together, so a part lost on either way would show.
    EXPECT_EQ(RoundTrip(), saved);

    t->Insert(story, 0, "X");
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), saved);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(t->Text(story).substr(0, 6), "Xalpha");
    // The inserted X moves the styled units from 1 up to 3 to 2 up to 4. Index 2 therefore has the
    // style only if redo shifts the strand along with the text.
    EXPECT_EQ(Strand(story, kCharAttrStrandBoss)->GetStyleUID(2), style);
}

TEST_F(TextModelTest, TablesOwnCellThreadsInAnchorOrder) {
    const UIDRef story = t->Story("ab");
    // The later anchor is made first on purpose. Creation order and anchor order then differ, and
    // the list and the threads must follow the anchors.
    const UIDRef second = t->Table(story, 1, 1, 2);
    const UIDRef first = t->Table(story, 0, 2, 1);
    auto model = t->Model(story);
    InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
    ASSERT_EQ(tables->GetModelCount(), 2);
    EXPECT_EQ(tables->GetNthModelUID(0), first.GetUID());
    // One primary thread and two cells for each table make five. Threads 1 and 2 are the cells of
    // the table at index 0, threads 3 and 4 those of the other.
    ASSERT_EQ(model->GetThreadCount(), 5);
    EXPECT_EQ(model->GetThread(1).owner, first.GetUID());
    EXPECT_EQ(model->GetThread(3).owner, second.GetUID());
    InterfacePtr<ITableAnchor> anchor(second, IID_ITABLEANCHOR);
    // This anchor was put at 1 and moved to 2 when the other table's anchor went in before it.
    EXPECT_EQ(anchor->GetAnchorRange(), TextRange(2, 3));

    t->CellText(second, 0, 1, "xy");
    InterfacePtr<ITableTextContainer> cells(second, IID_ITABLETEXTCONTAINER);
    int32 start = -1;
    // The span counts the cell's own return, so "xy" gives 3. A caller that wants just the text
    // must leave out the last unit.
    EXPECT_EQ(cells->GetCellTextSpan({0, 1}, &start), 3);
    EXPECT_EQ(model->CopyText(start, 2), W("xy"));
    EXPECT_EQ(cells->GetCellAtTextIndex(start), (GridAddress{0, 1}));
    EXPECT_EQ(model->QueryTextOwner(start), second);
    EXPECT_EQ(model->QueryTextOwner(0), story);

    // Deleting the anchor deletes the table and its threads.
    ASSERT_EQ(model->Delete(2, 1), kSuccess);
    EXPECT_FALSE(db->IsValidUID(second.GetUID()));
    EXPECT_EQ(tables->GetModelCount(), 1);
    EXPECT_EQ(model->GetThreadCount(), 3);
    // The text covers all threads: the first return ends the primary thread, the other two are the
    // empty cells of the table that is left. The literal is split after \x16 because a and b are
    // hex digits and would otherwise become part of the escape.
    EXPECT_EQ(t->Text(story), "\x16"
                              "ab\r\r\r");
}

// Each thread starts where the threads before it end, and each index is
// found in the thread that covers it, whichever is read first after an edit.
void ExpectThreadsCoverTheText(const ITextModel& model) {
    // The expected starts are summed from the spans, so the starts that the model reports are
    // checked against something they do not supply themselves.
    std::vector<int32> starts{0};
    for (int32 i = 0; i + 1 < model.GetThreadCount(); ++i)
        starts.push_back(starts.back() + model.GetThread(i).span); // spans only
    // The indexes run from the last down to the first, so the first lookup needs the last thread's
    // place. A failing ASSERT returns from this function only; the test that called it goes on.
    for (int32 index = model.TotalLength() - 1; index >= 0; --index) {
        // upper_bound finds the first start beyond the index, and the thread before it covers the
        // index. With starts 0, 5 and 6, index 5 gives position 2 and so thread 1.
        const auto expected =
            std::upper_bound(starts.begin(), starts.end(), index) - starts.begin() - 1;
        ASSERT_EQ(model.FindThread(index), expected) << "index " << index;
    }
    for (int32 i = model.GetThreadCount() - 1; i >= 0; --i)
        ASSERT_EQ(model.GetThread(i).start, starts[static_cast<size_t>(i)]) << "thread " << i;
}

TEST_F(TextModelTest, ThreadStartsFollowEditsWhateverIsReadFirst) {
    const UIDRef story = t->Story("甲乙丙丁");
    const UIDRef second = t->Table(story, 3, 3, 2);
    const UIDRef first = t->Table(story, 1, 2, 2);
    auto model = t->Model(story);
    // Edits early and late in the threads, each followed by a different
    // first read: the last index, the last thread, a middle thread.
    const std::function<void()> reads[] = {
        [&] { model->FindThread(model->TotalLength() - 1); },
        [&] { model->GetThread(model->GetThreadCount() - 1); },
        [&] { model->GetThread(model->GetThreadCount() / 2); },
        [] {},
    };
    int step = 0;
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        // The counter runs on through the test, so the nine checks go round the four reads and use
        // each at least twice. The empty one leaves the first read to the checking function.
        // Adding or moving a check changes which read follows which edit.
        reads[step++ % 4]();
        ExpectThreadsCoverTheText(*model);
    };
    t->CellText(second, 2, 1, "末格");
    check("the last cell");
    t->CellText(first, 0, 0, "首格文字");
    check("the first cell");
    t->CellText(second, 0, 0, "中");
    check("a middle cell");
    t->Insert(story, 0, "前");
    check("the story's own text");
    ASSERT_EQ(Cmds(first)->InsertRows({0, 1}, Tables::eAfter, 20), kSuccess);
    check("rows in the first table");
    // A range is a first row and a count, so this takes rows 0 and 2 and leaves row 1. The threads
    // removed are not in one piece: those of the middle row stay between the two gaps and must
    // move by the first gap only.
    ASSERT_EQ(Cmds(second)->DeleteRowSet({{0, 1}, {2, 1}}), kSuccess);
    check("two runs of the second table");
    ASSERT_EQ(Cmds(first)->DeleteRows({1, 1}), kSuccess);
    check("a row of the first table");
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    check("undo of a row");
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    check("undo of the runs");
}

TEST_F(TextModelTest, TableStructureChangesKeepCellTextAndRefuseBadInput) {
    const UIDRef story = t->Story("x");
    const UIDRef table = t->Table(story, 0, 3, 2, 1, 1);
    t->CellText(table, 1, 0, "b0");
    t->CellText(table, 1, 1, "b1");
    InterfacePtr<ITableModel> grid(table, IID_ITABLEMODEL);
    InterfacePtr<ITableTextContainer> cells(table, IID_ITABLETEXTCONTAINER);
    auto text = [&](int32 r, int32 c) {
        int32 start = -1;
        // The span includes the cell's return, which is cut off here so that an empty cell reads
        // as an empty string.
        const int32 span = cells->GetCellTextSpan({r, c}, &start);
        return t->Model(story)->CopyText(start, span - 1).ToUTF8();
    };
    const std::string before = Saved();
    // The table has three rows, one of them a header and one a footer, so row 1 is its whole body.
    // The calls up to the snapshot's comparison must all leave the saved text as it was.
    EXPECT_NE(DeleteRows(table, 1, 1), kSuccess); // the only body row
    ErrorCode e = kSuccess;
    // The primary thread is the anchor, x and the return, three units, so index 4 already lies in
    // a cell's thread.
    EXPECT_FALSE(InsertTable(story, 4, 2, 2, 20, 50, 0, 0, &e).IsValid()); // not in the primary
    EXPECT_NE(e, kSuccess);
    EXPECT_NE(InsertTable(story, 0, 2, 2, 20, 50, 1, 1, &e).IsValid(), true); // no body row
    EXPECT_NE(MergeCells(table, {0, 0, 5, 1}), kSuccess);
    EXPECT_EQ(Saved(), before);

    // Two rows go in at row 1, so the old body row with b0 and b1 moves to row 3 and the new cells
    // are empty.
    ASSERT_EQ(InsertRows(table, 1, 2, 30), kSuccess);
    EXPECT_EQ(grid->GetTotalRows(), 5);
    EXPECT_EQ(text(3, 1), "b1");
    EXPECT_EQ(text(1, 1), "");
    // The area is top, left, bottom, right with the last two exclusive: row 3, both columns. The
    // texts are joined with a return between them in the top left cell, which then answers for
    // both addresses.
    ASSERT_EQ(MergeCells(table, {3, 0, 4, 2}), kSuccess);
    EXPECT_EQ(text(3, 0), "b0\rb1");
    EXPECT_EQ(grid->GetCellAnchor({3, 1}), (GridAddress{3, 0}));
    ASSERT_EQ(DeleteColumns(table, 0, 1), kSuccess);
    EXPECT_EQ(grid->GetTotalCols(), 1);
    EXPECT_EQ(text(3, 0), "b0\rb1"); // the merged cell shrank, its text stayed
    // Five rows of one column give five cells, each with a thread, and the primary thread makes
    // six. A thread left over from the merge or the deleted column would raise the count.
    EXPECT_EQ(t->Model(story)->GetThreadCount(), 1 + 5);
    EXPECT_EQ(RoundTrip(), Saved());
}

TEST_F(TextModelTest, CopyAndPasteKeepAttributesAndAnchoredTablesAndFootnotes) {
    const UIDRef story = t->Story("ab\rcd\r");
    const UID em = t->CharStyle("Em");
    const UID head = t->ParaStyle("Head");
    t->ApplyCharStyle(story, 1, 2, em);
    t->ApplyParaStyle(story, 0, 1, head);
    const UIDRef table = t->Table(story, 1, 1, 2, 0, 0, 20, 40);
    t->CellText(table, 0, 1, "x");
    ASSERT_EQ(qtest::InSequence([&] { return InsertFootnote(story, 5, W("note")); }), kSuccess);
    // a|T|b\r c|N|d\r \r, then the cells' threads and the note's.
    ASSERT_EQ(t->Text(story), std::string("a\x16"
                                          "b\rc\x04"
                                          "d\r\r"
                                          "\rx\r"
                                          "note\r"));
    TextClipping clip;
    // The clip takes the first two paragraphs, units 0 to 7, and leaves the final return at 8. The
    // anchors at 1 and 5 lie inside, so the table and the note are carried along with their own
    // text.
    ASSERT_EQ(CopyText(t->Model(story), TextRange(0, 8), clip), kSuccess);
    ASSERT_EQ(clip.anchored.size(), 2u);
    ASSERT_EQ(qtest::InSequence([&] { return PasteText(t->Model(story), 8, clip); }), kSuccess);
    EXPECT_EQ(t->Text(story), std::string("a\x16"
                                          "b\rc\x04"
                                          "d\ra\x16"
                                          "b\rc\x04"
                                          "d\r\r"
                                          "\rx\r"
                                          "note\r"
                                          "\rx\r"
                                          "note\r"));
    // Pasting at 8 puts each copied unit 8 further on. The styled b goes from 2 to 10, the first
    // paragraph from 0 to 8, and the table's anchor from 1 to 9.
    EXPECT_EQ(Strand(story, kCharAttrStrandBoss)->GetStyleUID(10), em);
    EXPECT_EQ(Strand(story, kParaAttrStrandBoss)->GetStyleUID(8), head);
    // The copy is a table of its own with the same grid, second in the list.
    InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
    ASSERT_EQ(tables->GetModelCount(), 2);
    EXPECT_EQ(tables->GetNthModelUID(0), table.GetUID());
    InterfacePtr<ITableModel> copy(db, tables->GetNthModelUID(1), IID_ITABLEMODEL);
    EXPECT_EQ(copy->GetTotalCols(), 2);
    EXPECT_DOUBLE_EQ(copy->GetColWidth(1), 40);
    InterfacePtr<ITableAnchor> anchor(db, tables->GetNthModelUID(1), IID_ITABLEANCHOR);
    EXPECT_EQ(anchor->GetAnchorTextIndex(), 9);
    EXPECT_EQ(RoundTrip(), Saved());
    // Anchored text cannot go into a cell's or a note's thread.
    const int32 cellThread = t->Model(story)->GetThread(2).start;
    EXPECT_NE(PasteText(t->Model(story), cellThread, clip), kSuccess);
    // The end lies before the start, so the range is refused instead of being read as empty or
    // turned round.
    EXPECT_NE(CopyText(t->Model(story), TextRange(3, 2), clip), kSuccess);
    // A range reaching from the primary thread into the cells' is refused.
    EXPECT_NE(CopyText(t->Model(story), TextRange(0, cellThread + 1), clip), kSuccess);
}

TEST_F(TextModelTest, SelectionHoldsTextTargetsOrACellArea) {
    const UIDRef story = t->Story("text");
    const UIDRef table = t->Table(story, 0, 2, 2);
    InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
    InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
    // The range ends far past the story. The selection reports this by returning false, and the
    // caret selected next is accepted at once.
    EXPECT_FALSE(text->Select(story.GetUID(), {0, 99}));
    EXPECT_TRUE(text->SelectCaret(story.GetUID(), 2));
    EXPECT_TRUE(cells->Select(table.GetUID(), {0, 0, 1, 2}));
    EXPECT_EQ(text->GetTargetCount(), 0); // one kind of selection at a time
    EXPECT_EQ(cells->GetStory(), story.GetUID());
    EXPECT_FALSE(cells->Select(table.GetUID(), {0, 0, 3, 1}));
}

} // namespace

namespace {

using ItemDeleteTest = qtest::TextFixture;

// Deleting a text frame's page item takes its frame object out of the story:
// text then flows only through the frames that remain, and a story left
// without frames leaves the story list.
TEST_F(ItemDeleteTest, DeletingATextFrameItemTakesItsFrameOutOfTheStory) {
    const UIDRef story = t->Story("one two three");
    auto frames = t->Frames(story, 2, 100, 100);
    const UIDRef lone = t->Story("alone");
    const UIDRef loneFrame = t->Frame(lone, PMRect(300, 300, 400, 400));

    DeleteCmd deleteFirst;
    // The command is given the page item, not the frame object that the story's frame list holds,
    // so the deletion has to find its way from one to the other.
    deleteFirst.SetItemList(UIDList(frames[0]));
    ASSERT_EQ(CmdUtils::ProcessCommand(&deleteFirst), kSuccess);
    InterfacePtr<IFrameList> list(story, IID_IFRAMELIST);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetFrameCount(), 1);

    DeleteCmd deleteLone;
    deleteLone.SetItemList(UIDList(loneFrame));
    ASSERT_EQ(CmdUtils::ProcessCommand(&deleteLone), kSuccess);
    // The check goes further than the story list: the story's UID itself is gone from the database
    // once its last frame is deleted.
    EXPECT_FALSE(lone.ExistsInDB());
}

} // namespace
