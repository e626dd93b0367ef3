// Menu actions as the host delivers them: every worker action either ends as
// one undo step under its name or, when its worker fails (or is not built
// yet), leaves the document and its history exactly as they were.

#include "frame/actions/ActionIDs.h"
#include "frame/actions/ContextMenuItems.h"
#include "host/command/CmdUtils.h"
#include "host/io/DocumentFile.h"
#include "host/model/LayoutInterfaces.h"
#include "host/session/ActionManager.h"
#include "host/session/ISession.h"
#include "host/session/MenuManager.h"
#include "host/session/ScriptEngine.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextSelection.h"
#include "host/ui/UIDriver.h"
#include "items/FrameServices.h"
#include "support/TextFixture.h"

#include <map>
#include <set>

namespace {

using qtest::W;

class ActionTest : public qtest::TextFixture {
protected:
    const std::vector<CommandProcessor::Step>& Steps() const {
        return app->Processor().UndoSteps(db);
    }
    std::string LastStepName() const {
        return Steps().empty() ? std::string() : Steps().back().name.GetPlatformString();
    }
    // Delivers an action straight to the component, as the host would for any ID.
    void Deliver(ActionID action) {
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

// Every worker row of the action table, by its menu name, with its step name.
TEST_F(ActionTest, EveryWorkerActionEndsAsItsNamedStepOrLeavesNoTrace) {
    const std::map<std::string, std::string> rows = {
        {"Clear Space", "Clear Space"},
        {"Fit TextFrame Width", "Fit TextFrame Width"},
        {"Link TextFrames", "Link TextFrames"},
        {"Split TextFrames", "Split TextFrames"},
        {"Break TextFrames", "Break TextFrames"},
        {"Single Page", "Single Page"},
        {"Remove Empty Frames", "Remove Empty Frames"},
        {"fit overflow", "fit overflow"},
        {"chaifenhang", "chaifenhang"},
        {"chaifenlie", "chaifenlie"},
        {"deletenull", "deletenull"},
        {"splittextandtable", "splittextandtable"},
        {"PTI", "PTI"},
        {"TransTable", "TransTable"},
        {"TransTable Setting", "TransTable"},
    };
    // Something for each worker to act on: two threaded frames with text and
    // a table, both frames selected.
    UIDRef story = t->Story("one  \rtwo\r");
    auto frames = t->Frames(story, 2, 200, 100);
    t->Table(story, 4, 2, 2);
    b->Select({frames[0], frames[1]}, frames[0]);

    for (const auto& [menuName, stepName] : rows) {
        SCOPED_TRACE(menuName);
        auto action = qhost::FindActionByName(menuName);
        ASSERT_TRUE(action);
        const std::string before = Saved();
        const auto stepsBefore = Steps().size();
        ASSERT_EQ(qhost::PerformAction(*action), kSuccess);
        if (Steps().size() == stepsBefore) {
            EXPECT_EQ(Saved(), before) << "a failed worker must leave no change";
        } else {
            ASSERT_EQ(Steps().size(), stepsBefore + 1);
            EXPECT_EQ(LastStepName(), stepName);
            // Undo gives the document back as it was, so the next row starts alike.
            ASSERT_EQ(app->Processor().Undo(db), kSuccess);
            EXPECT_EQ(Saved(), before);
        }
        app->Processor().ClearHistory(db);
        b->Select({frames[0], frames[1]}, frames[0]);
    }
}

TEST_F(ActionTest, ActionsWithoutWorkerRunNoSequence) {
    const std::string before = Saved();
    qhost::PerformAction(kShopPageActionID);
    EXPECT_EQ(qhost::RequestedWebPages(), std::vector<std::string>{ShopPageAddress()});

    qhost::PerformAction(kOpenDialogActionID);
    IDialog* dialog = qhost::ui::FrontDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetRsrcID(), kOpenDialogResourceID);
    dialog->Close();
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(ActionTest, IdleAndUnknownIDsDoNothing) {
    t->Story("text  \r");
    app->Processor().ClearHistory(db);
    const std::string before = Saved();
    std::vector<uint32> idle = {0x01, 0x02, 0x03, 0x05, 0x0A, 0x0C,
                                0x0F, 0x1D, 0x1E, 0x20, 36,   0xFF};
    for (uint32 n : idle)
        Deliver(QuorvaneAction(n));
    Deliver(ActionID(kQuorvanePrefix - 1)); // below the prefix: wraps to a large number
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(Steps().empty());
    EXPECT_TRUE(qhost::RecordedScripts().empty());
    for (const std::string& menu : qhost::ContextMenuNames())
        EXPECT_TRUE(qhost::MenuEntries(menu).empty()) << menu;
    EXPECT_EQ(qhost::PerformAction(ActionID(kQuorvanePrefix + 0x01)), kInvalidParameterError);
}

TEST_F(ActionTest, ContextMenuEntriesInstalledTwiceAndRemovedOnce) {
    qhost::PerformAction(kInstallContextMenusActionID);
    qhost::PerformAction(kInstallContextMenusActionID);
    const std::map<std::string, std::vector<uint32>> expected = {
        {"RtMouseText", {0x0B, 0x1D}},
        {"RtMouseLayout", {0x0B, 0x10, 0x11, 0x12, 0x13, 0x15, 0x1D}},
        {"RtMouseDefault", {0x0B, 0x16, 0x19, 0x1A, 0x1D}},
        {"RtMenuPagesPanel", {0x14, 0x1D}},
        {"RtMouseTable", {0x17, 0x18, 0x22, 0x23, 0x1D}},
    };
    for (const auto& [menu, actions] : expected) {
        SCOPED_TRACE(menu);
        auto entries = qhost::MenuEntries(menu);
        ASSERT_EQ(entries.size(), actions.size());
        for (std::size_t i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(entries[i].action, QuorvaneAction(actions[i]));
            EXPECT_EQ(entries[i].separator, actions[i] == 0x1D);
        }
        EXPECT_DOUBLE_EQ(entries.back().position, 0.1); // the line after the entries
    }
    EXPECT_EQ(qhost::MenuEntries("RtMouseText").front().name, "Clear Space");

    qhost::PerformAction(kRemoveContextMenusActionID);
    for (const std::string& menu : qhost::ContextMenuNames())
        EXPECT_TRUE(qhost::MenuEntries(menu).empty()) << menu;
    EXPECT_TRUE(Steps().empty());
}

// Without the remove-first step of the plug-in the host would hold two of each.
TEST_F(ActionTest, HostMenusKeepDuplicatesThatThePlugInAvoids) {
    InterfacePtr<IMenuManager> menus(GetExecutionContextSession(), UseDefaultIID);
    ASSERT_TRUE(menus);
    const PMString path("RtMouseText", PMString::kDontTranslateDuringCall);
    menus->AddMenuItem(kClearSpaceActionID, path, 0.0);
    menus->AddMenuItem(kClearSpaceActionID, path, 0.0);
    EXPECT_EQ(qhost::MenuEntries("RtMouseText").size(), 2u);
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
    EXPECT_EQ(qhost::FindActionByName("0x2E4D11"), kLinkTextFramesActionID);
    EXPECT_EQ(qhost::FindActionByName("P+0x0B"), kClearSpaceActionID);
    EXPECT_FALSE(qhost::FindActionByName("No Such Action"));
    EXPECT_EQ(qhost::ActionName(kFitPageToItemActionID), "PTI");
}

TEST_F(ActionTest, FitTextFrameWidthWithNothingToDoCommitsAnEmptyStep) {
    UIDRef rect = b->Rect(PMRect(0, 0, 50, 50));
    app->Processor().ClearHistory(db);
    const std::string before = Saved();
    qhost::PerformAction(kFitFrameWidthActionID); // empty selection
    EXPECT_EQ(LastStepName(), "Fit TextFrame Width");
    b->Select({rect});
    // Only a non-text item: the line breaker leaves it alone, in a step of its own.
    qhost::PerformAction(kFitFrameWidthActionID);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Steps().size(), 2u);
    EXPECT_EQ(LastStepName(), "Fit TextFrame Width");
}

TEST_F(ActionTest, ClearSpaceWithATextCaretCleansOnlyThatStory) {
    UIDRef a = t->Story("alpha  \rbeta \r");
    UIDRef other = t->Story("gamma  \r");
    t->Frame(a, PMRect(0, 0, 200, 100));
    app->Processor().ClearHistory(db);
    SelectCaret(a, 2);
    qhost::PerformAction(kClearSpaceActionID);
    EXPECT_EQ(LastStepName(), "Clear Space");
    EXPECT_EQ(t->Text(a).substr(0, 11), "alpha\rbeta\r");
    EXPECT_EQ(t->Text(other).substr(0, 8), "gamma  \r");
}

TEST_F(ActionTest, ClearSpaceWithNothingSelectedCleansEveryStory) {
    UIDRef a = t->Story("al\xEF\xBB\xBFpha  \r");
    UIDRef c = t->Story("gamma \r");
    app->Processor().ClearHistory(db);
    qhost::PerformAction(kClearSpaceActionID);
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
    b->Select({group});
    app->Processor().ClearHistory(db);
    qhost::PerformAction(kClearSpaceActionID);
    EXPECT_EQ(LastStepName(), "Clear Space");
    EXPECT_EQ(t->Text(outside).substr(0, 6), "out  \r");
    EXPECT_EQ(t->Text(inside).substr(0, 3), "in\r");
    (void)f2;
}

} // namespace
