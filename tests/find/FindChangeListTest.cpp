// The batch and one-by-one find/change lists: list files, the dialog as a
// user drives it, every scope, the once-only rule, and roll-back.

#include "styles/FindChangeList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/text/editing/TextOps.h"
#include "host/text/editing/TextSelection.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "styles/FindChangeDialogIDs.h"
#include "styles/FindChangeRuns.h"
#include "styles/FindChangeSearch.h"
#include "support/ScratchDir.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using qtest::W;
namespace fs = std::filesystem;

K2Vector<FindChangePair> Pairs(std::initializer_list<std::pair<const char*, const char*>> list) {
    K2Vector<FindChangePair> pairs;
    for (const auto& [f, c] : list)
        pairs.push_back({W(f), W(c)});
    return pairs;
}

class FindChangeListTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        services = InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
        ASSERT_TRUE(services);
    }
    void TearDown() override {
        services.reset();
        fs::remove(listFile);
        TextFixture::TearDown();
    }
    const fs::path& WriteList(const std::string& bytes) {
        std::ofstream(listFile, std::ios::binary) << bytes;
        return listFile;
    }
    void Select(const UIDRef& story, int32 start, int32 end) {
        InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
        ASSERT_TRUE(text->Select(story.GetUID(), {start, end}));
    }
    // Runs as the dialog's OK button does: one abortable sequence.
    template <class Run> int32 RunInSequence(Run run) {
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        seq->SetName("findchange");
        const int32 result = run();
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        if (result != 0) CmdUtils::RollBackCommandSequence(seq, SequenceMark(mark));
        return result;
    }
    int32 Batch(const K2Vector<FindChangePair>& pairs, FindChangeRunSettings s = {}) {
        return RunInSequence([&] { return RunBatchFindChange(pairs, s); });
    }
    int32 OneByOne(const K2Vector<FindChangePair>& pairs, FindChangeRunSettings s = {}) {
        return RunInSequence([&] { return RunFindChangeList(pairs, s); });
    }
    bool AlertShown(const std::string& part) const {
        for (const auto& shown : services->Record())
            if (shown.kind == IUIServices::kInformation &&
                shown.message.find(part) != std::string::npos)
                return true;
        return false;
    }
    InterfacePtr<IUIServices> services;
    qtest::ScratchDir scratch;
    fs::path listFile = scratch / "findlist.txt";
};

TEST_F(FindChangeListTest, ListFilesGivePairsAndReportLinesWithoutATab) {
    K2Vector<WideString> lines;
    const FindChangeListContent c =
        ReadFindChangeList(WriteList("\xEF\xBB\xBF"
                                     "，\t, \r\n\tlost\nno tab here\n\n三\t3\textra\nbad\xFF\t?\n"),
                           lines);
    ASSERT_EQ(c.pairs.size(), 3u);
    EXPECT_EQ(c.pairs[0], (FindChangePair{W("，"), W(", ")}));
    EXPECT_EQ(c.pairs[1], (FindChangePair{W("三"), W("3")})); // the third column is ignored
    EXPECT_EQ(c.pairs[2].find, W("bad\xEF\xBF\xBD"));         // a bad byte reads as U+FFFD
    EXPECT_EQ(c.summary, W("，\t, \r三\t3\rbad\xEF\xBF\xBD\t?\r"));
    ASSERT_EQ(c.linesWithoutTab.size(), 1u);
    EXPECT_EQ(c.linesWithoutTab[0], 3);
    // UTF-16 with its byte-order mark.
    const std::string utf16("\xFF\xFE"
                            "a\0\t\0b\0",
                            8);
    EXPECT_EQ(ReadFindChangeList(WriteList(utf16), lines).pairs.size(), 1u);
}

TEST_F(FindChangeListTest, TheDialogLoadsAListAndRunsItAsOneUndoableStep) {
    const UIDRef story = t->Story("他说：“好。”\r中文English混排");
    WriteList("English\t English \n：\t: \n");
    const std::string before = Saved();
    OpenPluginDialog(kFindChangeDialogResourceID, 0);
    IDialog* dialog = qhost::ui::FrontDialog();
    ASSERT_TRUE(dialog);
    IControlView* panel = dialog->GetDialogPanel();
    InterfacePtr<IPanelControlData> controls(panel, IID_IPANELCONTROLDATA);
    // The opening state: text mode, the whole document, no selection scopes.
    EXPECT_TRUE(IsWidgetSelected(controls, kFindChangeTextModeWidgetID));
    EXPECT_TRUE(IsWidgetSelected(controls, kFindChangeDocumentScopeWidgetID));
    EXPECT_FALSE(IsWidgetEnabled(controls, kFindChangeStoryScopeWidgetID));
    EXPECT_FALSE(IsWidgetEnabled(controls, kFindChangeFindParagraphStyleListWidgetID));
    qhost::ui::Click(panel, kFindChangeFindParagraphStyleCheckBoxWidgetID);
    EXPECT_TRUE(IsWidgetEnabled(controls, kFindChangeFindParagraphStyleListWidgetID));
    qhost::ui::Click(panel, kFindChangeFindParagraphStyleCheckBoxWidgetID);
    qhost::ui::Click(panel, kFindChangeGrepModeWidgetID);
    EXPECT_FALSE(IsWidgetSelected(controls, kFindChangeTextModeWidgetID));
    qhost::ui::Click(panel, kFindChangeTextModeWidgetID);

    services->PushChooserAnswer(listFile.string());
    ASSERT_TRUE(qhost::ui::Click(panel, kFindChangeLoadButtonWidgetID));
    EXPECT_EQ(GetWidgetText(controls, kFindChangeListFieldWidgetID).GetPlatformString(),
              "English\t English \r：\t: \r");
    ASSERT_TRUE(qhost::ui::Click(panel, kOKButtonWidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(t->Text(story), "他说: “好。”\r中文 English 混排\r");
    const auto& steps = app->Processor().UndoSteps(db);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().name.GetPlatformString(), "findchange");
    EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(FindChangeListTest, BatchRunsEveryPairOverEveryStoryInListOrder) {
    const UIDRef first = t->Story("aa b");
    const UIDRef second = t->Story("ab");
    // Pair 2 sees what pair 1 made, story by story.
    EXPECT_EQ(Batch(Pairs({{"a", "b"}, {"bb", "c"}})), 0);
    EXPECT_EQ(t->Text(first), "c b\r");
    EXPECT_EQ(t->Text(second), "c\r");
}

TEST_F(FindChangeListTest, BatchOverTheStoryOrTheSelectionOnly) {
    const UIDRef story = t->Story("x x x");
    const UIDRef other = t->Story("x");
    Select(story, 2, 5);
    FindChangeRunSettings s;
    s.scope = FindChangeRunScope::kSelection;
    EXPECT_EQ(Batch(Pairs({{"x", "y"}}), s), 0);
    EXPECT_EQ(t->Text(story), "x y y\r");
    s.scope = FindChangeRunScope::kStory;
    EXPECT_EQ(Batch(Pairs({{"x", "z"}}), s), 0);
    EXPECT_EQ(t->Text(story), "z y y\r");
    EXPECT_EQ(t->Text(other), "x\r");
    // Without a text selection there is no story: a failure, nothing changed.
    InterfacePtr<ITextSelection>(doc, IID_ITEXTSELECTION)->Deselect();
    const std::string before = Saved();
    EXPECT_EQ(Batch(Pairs({{"z", "q"}}), s), 1);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(FindChangeListTest, AFailingOrCancelledBatchLeavesTheDocumentAsItWas) {
    const UIDRef story = t->Story("one two three");
    t->Story("two");
    const std::string before = Saved();
    FindChangeRunSettings grep;
    grep.mode = kGrepSearch;
    // The second pair is not a valid pattern: the first pair's change goes too.
    EXPECT_EQ(Batch(Pairs({{"one", "1"}, {"(two", "2"}}), grep), 1);
    EXPECT_TRUE(Saved() == before);
    EXPECT_TRUE(AlertShown("\"(two\": the GREP pattern is not valid"));
    // Cancelled in the second story's bar.
    services->PushProgressCancel(-1);      // the stories' bar runs on
    services->PushProgressCancel(1 << 30); // the first story's pairs run
    services->PushProgressCancel(0);       // the second story's are cancelled
    EXPECT_EQ(Batch(Pairs({{"one", "1"}, {"two", "2"}})), 1);
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(t->Text(story), "one two three\r");
}

TEST_F(FindChangeListTest, OneByOneChangesEachPairOnceInDocumentOrder) {
    const UIDRef first = t->Story("a b a b");
    const UIDRef second = t->Story("c a");
    // "a" once, then "b" after it, then "c" in the next story, then "a" again
    // from there: each pair once.
    EXPECT_EQ(OneByOne(Pairs({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"a", "4"}})), 0);
    EXPECT_EQ(t->Text(first), "1 2 a b\r");
    EXPECT_EQ(t->Text(second), "3 4\r");
}

TEST_F(FindChangeListTest, OneByOneGoesBackForPairsMissedAfterThePosition) {
    const UIDRef story = t->Story("early late");
    // "late" moves the position past "early": the second pass finds it.
    EXPECT_EQ(OneByOne(Pairs({{"late", "L"}, {"early", "E"}, {"none", "N"}})), 0);
    EXPECT_EQ(t->Text(story), "E L\r");
    // The next search starts at the start of the change: a match at the very
    // start of the replacement text is found.
    const UIDRef chain = t->Story("xy");
    EXPECT_EQ(OneByOne(Pairs({{"x", "ab"}, {"ab", "c"}})), 0);
    EXPECT_EQ(t->Text(chain), "cy\r");
}

TEST_F(FindChangeListTest, OneByOneInTheStoryKeepsItsPlaceForAMissedPair) {
    const UIDRef story = t->Story("k m k m");
    Select(story, 0, 0);
    FindChangeRunSettings s;
    s.scope = FindChangeRunScope::kStory;
    EXPECT_EQ(OneByOne(Pairs({{"m", "1"}, {"zz", "x"}, {"k", "2"}}), s), 0);
    // "k" is searched from the first change on, the missed pair leaving the
    // position where it was.
    EXPECT_EQ(t->Text(story), "k 1 2 m\r");
}

TEST_F(FindChangeListTest, AFailingOneByOneRunIsRolledBack) {
    const UIDRef story = t->Story("abc");
    const std::string before = Saved();
    FindChangeRunSettings grep;
    grep.mode = kGrepSearch;
    EXPECT_EQ(OneByOne(Pairs({{"a", "x"}, {"[b", "y"}}), grep), 1);
    EXPECT_TRUE(Saved() == before);
    services->PushProgressCancel(1);
    EXPECT_EQ(OneByOne(Pairs({{"a", "x"}, {"b", "y"}, {"c", "z"}})), 1);
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(t->Text(story), "abc\r");
}

TEST_F(FindChangeListTest, NothingToRunIsNotAFailure) {
    t->Story("abc");
    EXPECT_EQ(Batch({}), 0);
    EXPECT_EQ(OneByOne({}), 0);
}

} // namespace

namespace {

TEST_F(FindChangeListTest, TheScopeOptionsTheUserTicksTakeEffect) {
    const UIDRef open = t->Story("x");
    const UIDRef locked = t->Story("x");
    const UIDRef hidden = t->Story("x");
    t->Frame(open, PMRect(72, 72, 200, 100));
    const UIDRef lockedFrame = t->Frame(locked, PMRect(72, 120, 200, 150));
    t->Layout().Lock(lockedFrame);
    const UIDRef layer = t->Layout().AddLayer("Notes");
    t->Layout().SetActiveLayer(layer);
    t->Frame(hidden, PMRect(72, 200, 200, 230));
    qtest::InSequence([&] {
        InterfacePtr<IDocumentLayer>(layer, IID_IDOCUMENTLAYER)->SetVisible(false);
        return 0;
    });
    FindChangeRunSettings s; // locked stories (+197) on, hidden layers (+195) off
    EXPECT_EQ(Batch(Pairs({{"x", "1"}}), s), 0);
    EXPECT_EQ(t->Text(open) + t->Text(locked) + t->Text(hidden), "1\r1\rx\r");
    s.flags.includeHiddenLayers = kTrue;
    s.flags.includeLockedStories = kFalse;
    EXPECT_EQ(Batch(Pairs({{"x", "2"}, {"1", "3"}}), s), 0);
    EXPECT_EQ(t->Text(open) + t->Text(locked) + t->Text(hidden), "3\r1\r2\r");
}

TEST_F(FindChangeListTest, FootnoteTextIsSearchedWhenItsOptionIsOn) {
    const UIDRef story = t->Story("正文");
    ASSERT_EQ(qtest::InSequence([&] { return qhost::text::InsertFootnote(story, 1, W("注文")); }),
              kSuccess);
    auto model = t->Model(story);
    for (bool16 footnotes : {kFalse, kTrue}) {
        K2Vector<TextRange> hits;
        EXPECT_EQ(FindGrepInRange(hits, W("文"), model, TextRange(0, model->TotalLength()),
                                  kInvalidUIDRef, kInvalidUIDRef,
                                  {.includeFootnotes = footnotes,
                                   .includeTableCells = kTrue,
                                   .includeHiddenLayers = kTrue,
                                   .includeLockedLayers = kTrue,
                                   .includeLockedStories = kTrue,
                                   .widthSensitive = kTrue,
                                   .kanaSensitive = kTrue}),
                  0);
        EXPECT_EQ(hits.size(), footnotes ? 2u : 1u);
    }
}

} // namespace

namespace {

TEST_F(FindChangeListTest, TheOneByOneDialogOpensWithItsHelpAndRunsOnOK) {
    const UIDRef story = t->Story("一二一二");
    WriteList("一\t1\n二\t2\n");
    OpenPluginDialog(kOneFindChangeDialogResourceID, 0);
    IDialog* dialog = qhost::ui::FrontDialog();
    ASSERT_TRUE(dialog);
    IControlView* panel = dialog->GetDialogPanel();
    InterfacePtr<IPanelControlData> controls(panel, IID_IPANELCONTROLDATA);
    EXPECT_EQ(GetWidgetText(controls, kFindChangeListFieldWidgetID)
                  .GetPlatformString()
                  .rfind("依次查找只会查找到第一个匹配项", 0),
              0u);
    services->PushChooserAnswer(listFile.string());
    qhost::ui::Click(panel, kFindChangeLoadButtonWidgetID);
    EXPECT_EQ(GetWidgetText(controls, kFindChangeListFieldWidgetID).GetPlatformString(),
              "一\t1\r二\t2\r");
    qhost::ui::Click(panel, kOKButtonWidgetID);
    EXPECT_EQ(t->Text(story), "12一二\r");
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name.GetPlatformString(), "findchange");
}

} // namespace

namespace {

// Runs the batch dialog as a user does: GREP mode, the list loaded from a
// file, OK.
class FindChangeListDialogTest : public FindChangeListTest {
protected:
    void RunBatchDialog(const std::string& list, bool grep = true) {
        WriteList(list);
        OpenPluginDialog(kFindChangeDialogResourceID, 0);
        IDialog* dialog = qhost::ui::FrontDialog();
        ASSERT_TRUE(dialog);
        IControlView* panel = dialog->GetDialogPanel();
        if (grep) qhost::ui::Click(panel, kFindChangeGrepModeWidgetID);
        services->PushChooserAnswer(listFile.string());
        ASSERT_TRUE(qhost::ui::Click(panel, kFindChangeLoadButtonWidgetID));
        ASSERT_TRUE(qhost::ui::Click(panel, kOKButtonWidgetID));
    }
};

TEST_F(FindChangeListDialogTest, AnEngineThatGivesUpStopsTheListAndRollsItAllBack) {
    // A runaway pattern over a long run of a's: the engine gives up. That is a
    // failure, never "no hit": the pairs before it are undone and those after
    // it never run.
    const UIDRef story = t->Story("甲乙 " + std::string(200, 'a') + " 丙");
    const std::string before = Saved();
    RunBatchDialog("甲\t1\n(a+)+b\tx\n丙\t3\n");
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(t->Text(story), "甲乙 " + std::string(200, 'a') + " 丙\r");
    EXPECT_TRUE(AlertShown("\"(a+)+b\": the GREP search gave up"));
}

TEST_F(FindChangeListDialogTest, GivingUpIsAFailureOfChangeAllNotANoHit) {
    const UIDRef story = t->Story(std::string(200, 'a'));
    auto model = t->Model(story);
    int32 changes = -1;
    EXPECT_EQ(qtest::InSequence([&] {
                  if (ResetFindChangeOptions() != 0) return 1;
                  SetFindChangeFlags(kGrepSearch, FindChangeFlags{});
                  SetFindChangeStrings(kGrepSearch, W("(a+)+b"), W("x"));
                  return ChangeAllInRange(model, TextRange(0, model->TotalLength()), &changes);
              }),
              1);
    EXPECT_EQ(changes, 0);
    EXPECT_NE(GetFindChangeError().GetPlatformString().find("gave up"), std::string::npos);
    // The one-by-one list stops the same way.
    const std::string before = Saved();
    FindChangeRunSettings grep;
    grep.mode = kGrepSearch;
    EXPECT_EQ(OneByOne(Pairs({{"a", "b"}, {"(a+)+b", "x"}}), grep), 1);
    EXPECT_TRUE(Saved() == before);
}

TEST_F(FindChangeListDialogTest, TheAlertNumbersSkippedLinesAsTheFileDoes) {
    t->Story("x");
    // Empty lines count: "no tab" is the file's line 4 (CR LF is one line end,
    // a lone CR another).
    RunBatchDialog("x\ty\r\n\r\n\rno tab\nx\tz\nalso none", false);
    EXPECT_TRUE(AlertShown("were skipped: 4 6"));
    // The same in UTF-16, with an empty line first.
    const std::string utf16("\xFF\xFE\n\0o\0n\0e\0\n\0", 12);
    K2Vector<WideString> lines;
    const FindChangeListContent c = ReadFindChangeList(WriteList(utf16), lines);
    ASSERT_EQ(c.linesWithoutTab.size(), 1u);
    EXPECT_EQ(c.linesWithoutTab[0], 2);
}

TEST_F(FindChangeListTest, AStyleFilterFindsTheStyledPartOfAMatch) {
    // A styled word followed by unstyled ideographs: `~K+` finds the styled
    // word, the longest match that carries the style, not a later start.
    const UIDRef story = t->Story("重点词语普通文字，另一处强调！");
    const UID strong = t->CharStyle("强调");
    t->ApplyCharStyle(story, 0, 4, strong);
    t->ApplyCharStyle(story, 12, 14, strong);
    K2Vector<TextRange> hits;
    auto model = t->Model(story);
    ASSERT_EQ(FindGrepInRange(hits, W("~K+"), model, TextRange(0, model->TotalLength()),
                              kInvalidUIDRef, UIDRef(db, strong), FindChangeFlags{}),
              0);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], TextRange(0, 4));
    EXPECT_EQ(hits[1], TextRange(12, 14));
    // The batch list with the same filter, as the dialog runs it.
    FindChangeRunSettings s;
    s.mode = kGrepSearch;
    s.findCharStyle = UIDRef(db, strong);
    EXPECT_EQ(Batch(Pairs({{"~K+", "【$0】"}}), s), 0);
    EXPECT_EQ(t->Text(story), "【重点词语】普通文字，另一处【强调】！\r");
}

TEST_F(FindChangeListTest, AStyleFilterOverALongParagraphIsSearchedOnce) {
    // 40,000 ideographs in one paragraph, a styled word at its start and one
    // at its end: each part that carries the style is searched once.
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "汉";
    const UIDRef story = t->Story(text);
    const UID strong = t->CharStyle("强调");
    t->ApplyCharStyle(story, 0, 2, strong);
    t->ApplyCharStyle(story, 39998, 40000, strong);
    FindChangeRunSettings s;
    s.mode = kGrepSearch;
    s.findCharStyle = UIDRef(db, strong);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Batch(Pairs({{"~K+", "字"}}), s), 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(t->Model(story)->TotalLength(), 40000 - 2 + 1);
    // Linear work takes milliseconds; a search from every start position to
    // the paragraph's end took most of a minute.
    EXPECT_LT(seconds, 5.0);
}

} // namespace
