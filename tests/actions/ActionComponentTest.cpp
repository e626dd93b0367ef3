// Menu actions as the host delivers them: every worker action either ends as
// one undo step under its name or, when its worker fails (or is not built
// yet), leaves the document and its history exactly as they were.

#include "frame/actions/ActionIDs.h"
#include "frame/actions/ContextMenuItems.h"
#include "frame/document/ItemGeometry.h"
#include "host/command/CmdUtils.h"
#include "host/io/DocumentFile.h"
#include "host/model/LayoutInterfaces.h"
#include "host/session/ActionManager.h"
#include "host/session/ISession.h"
#include "host/session/MenuManager.h"
#include "host/session/ScriptEngine.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableModel.h"
#include "host/ui/UIDriver.h"
#include "items/FrameServices.h"
#include "support/PlugInNumbers.h"
#include "support/TextFixture.h"

#include <functional>
#include <map>
#include <set>

namespace {

using qtest::W;

// Fixture for delivering plug-in actions to a test document and judging the result from two
// sources: the undo steps recorded for `db` and the saved bytes from `Saved()`. Tests build their
// content first and then clear the history, so that only the action under test can add steps. Both
// sources are needed, because a step can be recorded without changing a byte.
class ActionTest : public qtest::TextFixture {
protected:
    // Asks the processor again on each call, so the result follows a later ClearHistory, action or
    // Undo.
    const std::vector<CommandProcessor::Step>& Steps() const {
        return app->Processor().UndoSteps(db);
    }
    // An empty history gives an empty string, so a comparison with a step name fails cleanly
    // instead of reading past the end.
    std::string LastStepName() const {
        return Steps().empty() ? std::string() : Steps().back().name.GetPlatformString();
    }
    // Delivers an action straight to the component, as the host would for any ID.
    void Deliver(ActionID action) {
        // Goes around qhost::PerformAction, which refuses an ID that names no action, so that the
        // component itself can be tested with such IDs. A failed ASSERT here leaves only this
        // helper, not the calling test.
        InterfacePtr<IActionManager> manager(GetExecutionContextSession(), UseDefaultIID);
        ASSERT_TRUE(manager);
        InterfacePtr<IActionComponent> component(manager->QueryComponent(kZqdActionComponentBoss));
        ASSERT_TRUE(component);
        component->PerformAction(GetExecutionContextSession()->GetActiveContext(), action,
                                 kInvalidMousePoint, nullptr);
    }
    void SelectCaret(const UIDRef& story, int32 at) {
        InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
        ASSERT_TRUE(text && text->SelectCaret(story.GetUID(), at));
    }
};

// Every worker row of the action table, reached by its menu name. A built
// worker must show its own effect (a worker wired to the wrong action fails
// here) as one step under its name that one Undo takes back; a worker not
// built yet must leave the document and its history exactly as they were.
TEST_F(ActionTest, EveryWorkerActionDoesItsOwnWorkOrLeavesNoTrace) {
    using Check = std::function<void()>;
    // One case of the table. `arrange` runs before the history is cleared and the snapshot taken;
    // the check it returns runs after the action and before the undo.
    struct Row {
        const char* menuName;
        const char* stepName;           // nullptr: the worker is not built and must leave no trace
        std::function<Check()> arrange; // builds and selects; returns the effect's check
    };
    // Gives the text of the whole story behind the frame, not just the lines the frame shows. Two
    // frames of one thread therefore give the same text, and a split shows as two shorter texts.
    auto frameText = [this](const UIDRef& frame) {
        InterfacePtr<ITextFrameColumn> column(t->FrameObject(frame), IID_ITEXTFRAMECOLUMN);
        return column ? t->Text(column->GetTextModelRef()) : std::string();
    };
    auto storyOf = [this](const UIDRef& frame) {
        InterfacePtr<ITextFrameColumn> column(t->FrameObject(frame), IID_ITEXTFRAMECOLUMN);
        return column ? column->GetStoryUID() : kInvalidUID;
    };
    auto exists = [this](const UIDRef& item) { return db->IsValidUID(item.GetUID()); };
    // For the tools not built yet, and the splits, which refuse the first
    // row and column: table cells selected, in a document where every built
    // worker would leave a step, so that a built worker wired to one of their
    // actions cannot pass for one that did nothing.
    auto tableCellsAmongBait = [this] {
        // Each item is bait for some worker: trailing spaces for Clear Space, an empty table
        // inside a text paragraph for deletenull and splittextandtable, a frame without text for
        // Remove Empty Frames, a thread and a separate frame for the link and split tools, overset
        // text for fit overflow, and a two-page spread for Single Page.
        const UIDRef cellsStory = t->Story("cells  ");
        t->Frames(cellsStory, 2, 200, 100); // the second frame shows nothing
        const UIDRef table = t->Table(cellsStory, 0, 2, 2);
        const auto thread = t->Frames(t->Story("aaaaaaaaaa\rbbbbbbbbbb"), 2, 60, 15);
        const UIDRef other = t->Frame(t->Story("other"), PMRect(300, 300, 360, 315));
        t->Frames(t->Story(std::string(45, 'o')), 1, 60, 15); // overset
        b->AddSpread(2);
        b->Select({thread[1], other});
        InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
        // The area starts at row 0 and column 0, the position the splits refuse, so these rows
        // expect no step.
        EXPECT_TRUE(cells && cells->Select(table.GetUID(), GridArea{0, 0, 2, 2}));
        // The check is empty because rows without a step name leave the loop before it is called.
        return Check([] {});
    };
    // A table of one row and two columns, all of it selected.
    auto SelectedOneRowTable = [this] {
        // The table sits between "a" and "b", and only its second cell has text. The layout
        // selection is emptied before the cells are selected.
        const UIDRef s = t->Story("ab");
        t->Frame(s, PMRect(0, 0, 200, 50));
        const UIDRef table = t->Table(s, 1, 1, 2);
        t->CellText(table, 0, 1, "x");
        b->Select({});
        InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
        EXPECT_TRUE(cells && cells->Select(table.GetUID(), GridArea{0, 0, 1, 2}));
        return table;
    };
    const std::vector<Row> rows = {
        {"Clear Space", "Clear Space",
         [&] {
             // Covers both places where spaces can trail: before a paragraph's return and before
             // the story's final return, which the story adds itself.
             const UIDRef f = t->Frame(t->Story("one  \rtwo "), PMRect(0, 0, 200, 50));
             b->Select({f});
             // Checks capture by value, because the locals of `arrange` are gone by the time the
             // loop calls them.
             return Check([=] { EXPECT_EQ(frameText(f), "one\rtwo\r"); });
         }},
        {"Fit TextFrame Width", "Fit TextFrame Width",
         [&] {
             const UIDRef f = t->Frame(t->Story("aaaa bbbb cc dddddd ee"), PMRect(0, 0, 62, 100));
             b->Select({f});
             return Check([=] {
                 // The frame shrinks from 62 to 60 while the text stays the same, so the tool must
                 // change the frame and not insert breaks.
                 EXPECT_NEAR(GetItemBounds(f, 0).Width(), 60, 1e-9);
                 EXPECT_EQ(frameText(f), "aaaa bbbb cc dddddd ee\r");
             });
         }},
        {"Link TextFrames", "Link TextFrames",
         [&] {
             // The lower frame is created and selected first, yet "alpha" must come first in the
             // joined story: the order follows the position on the page, not the selection.
             const UIDRef lower = t->Frame(t->Story("beta"), PMRect(0, 100, 60, 115));
             const UIDRef upper = t->Frame(t->Story("alpha"), PMRect(0, 0, 60, 15));
             b->Select({lower, upper});
             return Check([=] {
                 EXPECT_EQ(storyOf(lower), storyOf(upper));
                 EXPECT_EQ(frameText(upper), "alpha\rbeta\r");
             });
         }},
        {"Split TextFrames", "Split TextFrames",
         [&] {
             // Each ten-letter paragraph fills one frame. Only the first frame is selected, and
             // the second must still end with a story of its own.
             const auto two = t->Frames(t->Story("aaaaaaaaaa\rbbbbbbbbbb"), 2, 60, 15);
             b->Select({two[0]});
             return Check([=] {
                 EXPECT_NE(storyOf(two[0]), storyOf(two[1]));
                 EXPECT_EQ(frameText(two[0]), "aaaaaaaaaa\r");
                 EXPECT_EQ(frameText(two[1]), "bbbbbbbbbb\r");
             });
         }},
        {"Break TextFrames", "Break TextFrames",
         [&] {
             // Unlike the split, the break makes a single cut before the selected frame:
             // "aaaaaaaaaa" stays in the old story, while "bbbbbbbbbb" and "cc" remain together in
             // the new one.
             const auto three = t->Frames(t->Story("aaaaaaaaaa\rbbbbbbbbbb\rcc"), 3, 60, 15);
             b->Select({three[1]});
             return Check([=] {
                 EXPECT_EQ(frameText(three[0]), "aaaaaaaaaa\r");
                 EXPECT_NE(storyOf(three[0]), storyOf(three[1]));
                 EXPECT_EQ(frameText(three[1]), "bbbbbbbbbb\rcc\r");
             });
         }},
        {"Single Page", "Single Page",
         [&] {
             b->AddSpread(2);
             return Check([=, this] {
                 InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
                 // One original page plus the added spread of two makes three spreads of one page.
                 // The count depends on the row order: spreads added by an arrangement stay in the
                 // document, and the bait rows that add more come later.
                 ASSERT_EQ(spreads->GetSpreadCount(), 3);
                 for (int32 s = 0; s < 3; ++s) {
                     InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(s), IID_ISPREAD);
                     EXPECT_EQ(spread->GetNumPages(), 1);
                 }
             });
         }},
        {"Remove Empty Frames", "Remove Empty Frames",
         [&] {
             // "short" fits in the first frame, so the second is empty. Only the first is
             // selected, which shows that the tool looks at the whole thread.
             const auto two = t->Frames(t->Story("short"), 2, 60, 30);
             b->Select({two[0]});
             return Check([=] {
                 EXPECT_TRUE(exists(two[0]));
                 EXPECT_FALSE(exists(two[1]));
                 EXPECT_EQ(frameText(two[0]), "short\r");
             });
         }},
        {"fit overflow", "fit overflow",
         [&] {
             // At ten letters a line, 45 letters make five lines. Two frames of height 30 hold two
             // lines each, so the last frame must grow to three lines: 3 × 14.4 = 43.2. Nothing is
             // selected, so the tool has to find the overset story itself.
             const auto two = t->Frames(t->Story(std::string(45, 'a')), 2, 60, 30);
             b->Select({});
             return Check([=] { EXPECT_NEAR(GetItemBounds(two[1], 0).Height(), 43.2, 1e-9); });
         }},
        {"PTI", "PTI",
         [&] {
             // The page must take the item's size: 400 - 100 = 300 wide and 300 - 100 = 200 high.
             const UIDRef item = b->Rect(PMRect(100, 100, 400, 300));
             b->Select({item});
             return Check([=, this] {
                 const PMRect page = GetItemBounds(b->Page(0), 0);
                 EXPECT_DOUBLE_EQ(page.Width(), 300);
                 EXPECT_DOUBLE_EQ(page.Height(), 200);
             });
         }},
        {"chaifenhang", nullptr, tableCellsAmongBait},
        {"chaifenlie", nullptr, tableCellsAmongBait},
        {"deletenull", "deletenull",
         [&] {
             const UIDRef s = t->Story("text");
             t->Frame(s, PMRect(0, 0, 200, 50));
             // No cell has text, so the table itself must go, not just some of its rows or
             // columns.
             const UIDRef empty = t->Table(s, 0, 2, 2);
             b->Select({});
             return Check([=, this] { EXPECT_FALSE(db->IsValidUID(empty.GetUID())); });
         }},
        {"splittextandtable", "splittextandtable",
         [&] {
             const UIDRef s = t->Story("ab");
             t->Frame(s, PMRect(0, 0, 200, 50));
             t->Table(s, 1, 1, 1);
             b->Select({});
             // \x16 is the character that anchors the table. "a", the anchor and "b" shared one
             // paragraph and must end in three; the comparison stops after six characters because
             // the cell text follows the main text.
             return Check([=, this] { EXPECT_EQ(t->Text(s).substr(0, 6), "a\r\x16\rb\r"); });
         }},
        {"TransTable", "TransTable",
         [&] {
             const UIDRef table = SelectedOneRowTable();
             return Check([=, this] {
                 EXPECT_FALSE(db->IsValidUID(table.GetUID())) << "the transposed copy replaces it";
             });
         }},
        {"TransTable Setting", "TransTable",
         [&] {
             // Shares its step name with TransTable, so only the check tells the two apart: here
             // the same table survives with its direction turned, there it is replaced.
             const UIDRef table = SelectedOneRowTable();
             return Check([=] {
                 InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
                 EXPECT_EQ(model->GetTableDirection(), Tables::eRightToLeft);
             });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.menuName);
        auto action = qhost::FindActionByName(row.menuName);
        ASSERT_TRUE(action);
        // Arranged content outlives its row, since clearing the history makes it permanent and the
        // later undo takes back only the action. Checks therefore look at their own items rather
        // than at the whole document.
        const Check check = row.arrange();
        // Must come after `arrange`, whose own commands would otherwise count as steps of the
        // action.
        app->Processor().ClearHistory(db);
        const std::string before = Saved();
        // Success only means that the action was delivered; it is expected for unbuilt workers
        // too. The steps and the saved bytes tell what the worker did.
        ASSERT_EQ(qhost::PerformAction(*action), kSuccess);
        if (!row.stepName) {
            EXPECT_TRUE(Steps().empty()) << "an unbuilt worker must leave no undo step";
            EXPECT_EQ(Saved(), before) << "an unbuilt worker must leave no change";
            continue;
        }
        // Records a failure and moves on, so the other rows still run and Undo is not called
        // without exactly one step to take back.
        if (Steps().size() != 1) {
            ADD_FAILURE() << "the worker failed or did nothing: " << Steps().size() << " steps";
            continue;
        }
        EXPECT_EQ(LastStepName(), row.stepName);
        // A step with the right name may still be empty, so the bytes must differ as well.
        EXPECT_NE(Saved(), before);
        check();
        // Undo gives the document back as it was, so the next row starts alike.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(ActionTest, ActionsWithoutWorkerRunNoSequence) {
    const std::string before = Saved();
    EXPECT_EQ(qhost::PerformAction(kShopPageActionID), kSuccess);
    // Comparing the whole list also proves that the page was requested only once.
    EXPECT_EQ(qhost::RequestedWebPages(), std::vector<std::string>{ShopPageAddress()});

    EXPECT_EQ(qhost::PerformAction(kOpenDialogActionID), kSuccess);
    IDialog* dialog = qhost::ui::FrontDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetRsrcID(), kOpenDialogResourceID);
    dialog->Close();
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(ActionTest, IdleAndUnknownIDsDoNothing) {
    // The trailing spaces are bait: a stray ID that reached Clear Space would change the saved
    // bytes.
    t->Story("text  \r");
    app->Processor().ClearHistory(db);
    const std::string before = Saved();
    // Numbers of the plug-in's range that name no action, and one below it.
    std::vector<uint32> idle = {0x01, 0x02, 0x03, 0x05, 0x0A, 0x0C,
                                0x0F, 0x1D, 0x1E, 0x20, 36,   0xFF};
    for (uint32 n : idle)
        Deliver(ActionID(QuorvaneID(n)));
    Deliver(ActionID(QuorvaneID(0) - 1));
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(Steps().empty());
    EXPECT_TRUE(qhost::RecordedScripts().empty());
    for (const std::string& menu : qhost::ContextMenuNames())
        EXPECT_TRUE(qhost::MenuEntries(menu).empty()) << menu;
    // The usual route refuses such an ID before any component sees it, which is why the loop above
    // uses Deliver.
    EXPECT_EQ(qhost::PerformAction(ActionID(QuorvaneID(0x01))), kInvalidParameterError);
}

TEST_F(ActionTest, ContextMenuEntriesInstalledTwiceAndRemovedOnce) {
    EXPECT_EQ(qhost::PerformAction(kInstallContextMenusActionID), kSuccess);
    // The second install must replace the first one's entries; the exact sizes below would show
    // any doubles.
    EXPECT_EQ(qhost::PerformAction(kInstallContextMenusActionID), kSuccess);
    const std::map<std::string, std::vector<ActionID>> expected = {
        {"RtMouseText", {kClearSpaceActionID, kSeparatorActionID}},
        {"RtMouseLayout",
         {kClearSpaceActionID, kFitFrameWidthActionID, kLinkTextFramesActionID,
          kSplitTextFramesActionID, kBreakTextFramesActionID, kRemoveEmptyFramesActionID,
          kSeparatorActionID}},
        {"RtMouseDefault",
         {kClearSpaceActionID, kFitOverflowActionID, kDeleteEmptyRowsColumnsActionID,
          kTablesOnOwnParagraphsActionID, kSeparatorActionID}},
        {"RtMenuPagesPanel", {kSinglePageActionID, kSeparatorActionID}},
        {"RtMouseTable",
         {kSplitTableAtRowActionID, kSplitTableAtColumnActionID, kTransposeTableActionID,
          kToggleTableFlagActionID, kSeparatorActionID}},
    };
    for (const auto& [menu, actions] : expected) {
        SCOPED_TRACE(menu);
        auto entries = qhost::MenuEntries(menu);
        // Stops the test on a wrong count, since the loop indexes `entries` by the expected
        // length.
        ASSERT_EQ(entries.size(), actions.size());
        for (std::size_t i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(entries[i].action, actions[i]);
            EXPECT_EQ(entries[i].separator, actions[i] == kSeparatorActionID);
        }
        EXPECT_DOUBLE_EQ(entries.back().position, 0.1); // the line after the entries
    }
    EXPECT_EQ(qhost::MenuEntries("RtMouseText").front().name, "Clear Space");

    EXPECT_EQ(qhost::PerformAction(kRemoveContextMenusActionID), kSuccess);
    for (const std::string& menu : qhost::ContextMenuNames())
        EXPECT_TRUE(qhost::MenuEntries(menu).empty()) << menu;
    EXPECT_TRUE(Steps().empty());
}

// Without the remove-first step of the plug-in the host would hold two of each.
TEST_F(ActionTest, HostMenusKeepDuplicatesThatThePlugInAvoids) {
    InterfacePtr<IMenuManager> menus(GetExecutionContextSession(), UseDefaultIID);
    ASSERT_TRUE(menus);
    const PMString path("RtMouseText", PMString::kDontTranslateDuringCall);
    EXPECT_EQ(menus->AddMenuItem(kClearSpaceActionID, path, 0.0), kSuccess);
    EXPECT_EQ(menus->AddMenuItem(kClearSpaceActionID, path, 0.0), kSuccess);
    EXPECT_EQ(qhost::MenuEntries("RtMouseText").size(), 2u);
    // The count stays at two because one entry is removed and one added: 2 - 1 + 1. The removal
    // takes a single duplicate, not all of them.
    AddContextMenuItem(kClearSpaceActionID, path, 0.0);
    EXPECT_EQ(qhost::MenuEntries("RtMouseText").size(), 2u);
    EXPECT_EQ(menus->AddMenuItem(ActionID(0), path, 0.0), kInvalidParameterError);
    EXPECT_EQ(menus->RemoveMenuItem(PMString("NoSuchMenu"), kClearSpaceActionID), kFailure);
}

TEST_F(ActionTest, PlugInMenusComeFromTheResources) {
    auto entries = qhost::MenuEntries("Main:&Quorvane");
    std::set<std::string> names;
    for (const auto& e : entries)
        names.insert(e.name);
    for (const char* name : {"Clear Space", "Link TextFrames", "PTI", "TransTable"})
        EXPECT_TRUE(names.contains(name)) << name;
    // Besides menu names, the lookup accepts a whole ID in hex and a plug-in number after "P+". An
    // unknown name gives an empty result.
    EXPECT_EQ(qhost::FindActionByName("0x2E4D11"), kLinkTextFramesActionID);
    EXPECT_EQ(qhost::FindActionByName("P+0x0B"), kClearSpaceActionID);
    EXPECT_FALSE(qhost::FindActionByName("No Such Action"));
    EXPECT_EQ(qhost::ActionName(kFitPageToItemActionID), "PTI");
}

TEST_F(ActionTest, FitTextFrameWidthWithNothingToDoCommitsAnEmptyStep) {
    UIDRef rect = b->Rect(PMRect(0, 0, 50, 50));
    app->Processor().ClearHistory(db);
    const std::string before = Saved();
    EXPECT_EQ(qhost::PerformAction(kFitFrameWidthActionID), kSuccess); // empty selection
    EXPECT_EQ(LastStepName(), "Fit TextFrame Width");
    b->Select({rect});
    // Only a non-text item: the line breaker leaves it alone, in a step of its own.
    EXPECT_EQ(qhost::PerformAction(kFitFrameWidthActionID), kSuccess);
    // Selecting the rectangle in between leaves the bytes equal too, so the selection is not part
    // of what Saved() compares.
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Steps().size(), 2u);
    EXPECT_EQ(LastStepName(), "Fit TextFrame Width");
}

// A frame too small for its first line still holds its story's text: the
// menu action finds nothing to remove, so it records no step, and the text stays.
TEST_F(ActionTest, RemoveEmptyFramesLeavesAFrameTooSmallForItsText) {
    const UIDRef story = t->Story("all of this must stay");
    // Only 4 high, so the frame shows no line although its story has text. Judging by visible
    // lines alone would delete it.
    const UIDRef small = t->Frame(story, PMRect(0, 0, 120, 4));
    b->Select({small});
    app->Processor().ClearHistory(db);
    const std::string before = Saved();
    EXPECT_EQ(qhost::PerformAction(kRemoveEmptyFramesActionID), kSuccess);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(db->IsValidUID(small.GetUID()));
    EXPECT_EQ(t->Text(story), "all of this must stay\r");
}

TEST_F(ActionTest, ClearSpaceWithATextCaretCleansOnlyThatStory) {
    UIDRef a = t->Story("alpha  \rbeta \r");
    UIDRef other = t->Story("gamma  \r");
    // Only `a` gets a frame and the caret; `other` keeps its spaces to show that the caret limits
    // the cleaning to one story.
    t->Frame(a, PMRect(0, 0, 200, 100));
    app->Processor().ClearHistory(db);
    SelectCaret(a, 2);
    EXPECT_EQ(qhost::PerformAction(kClearSpaceActionID), kSuccess);
    EXPECT_EQ(LastStepName(), "Clear Space");
    EXPECT_EQ(t->Text(a).substr(0, 11), "alpha\rbeta\r");
    EXPECT_EQ(t->Text(other).substr(0, 8), "gamma  \r");
}

TEST_F(ActionTest, ClearSpaceWithNothingSelectedCleansEveryStory) {
    // The three bytes inside "alpha" are U+FEFF in UTF-8, an invisible character that must go
    // along with the trailing spaces. Neither story has a frame, so the tool must go through the
    // document's stories, not its frames.
    UIDRef a = t->Story("al\xEF\xBB\xBFpha  \r");
    UIDRef c = t->Story("gamma \r");
    app->Processor().ClearHistory(db);
    EXPECT_EQ(qhost::PerformAction(kClearSpaceActionID), kSuccess);
    EXPECT_EQ(LastStepName(), "Clear Space");
    EXPECT_EQ(t->Text(a).substr(0, 6), "alpha\r");
    EXPECT_EQ(t->Text(c).substr(0, 6), "gamma\r");
}

TEST_F(ActionTest, ClearSpaceWithASelectedGroupCleansTheStoriesInside) {
    UIDRef inside = t->Story("in  \r");
    UIDRef outside = t->Story("out  \r");
    UIDRef f1 = t->Frame(inside, PMRect(0, 0, 100, 50));
    UIDRef f2 = t->Frame(outside, PMRect(0, 100, 100, 150));
    UIDRef plain = b->Rect(PMRect(200, 0, 250, 50));
    UIDRef group = b->Group({f1, plain});
    // Only the group is selected, so the tool must look inside it for text frames and pass over
    // the plain rectangle. `outside` has a frame too, so it is left alone for not being selected,
    // not for being unplaced.
    b->Select({group});
    app->Processor().ClearHistory(db);
    EXPECT_EQ(qhost::PerformAction(kClearSpaceActionID), kSuccess);
    EXPECT_EQ(LastStepName(), "Clear Space");
    EXPECT_EQ(t->Text(outside).substr(0, 6), "out  \r");
    EXPECT_EQ(t->Text(inside).substr(0, 3), "in\r");
    (void)f2;
}

} // namespace
