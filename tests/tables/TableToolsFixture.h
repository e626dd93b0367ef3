#pragma once
// The table fixture with what the table tools' tests do as a user does:
// put the caret in a cell, select cells, run a menu action and read what it
// left in the undo history and the alerts.

#include "TableFixture.h"
#include "host/session/ActionManager.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/StoryInterfaces.h"

#include <string>
#include <vector>

namespace qtest {

class TableToolsFixture : public TableFixture {
protected:
    void SelectCaretInCell(const UIDRef& which, int32 row, int32 col) {
        InterfacePtr<ITableTextContainer> text(which, IID_ITABLETEXTCONTAINER);
        int32 start = -1;
        ASSERT_GT(text->GetCellTextSpan({row, col}, &start), 0);
        InterfacePtr<ITextSelection> sel(doc, IID_ITEXTSELECTION);
        ASSERT_TRUE(sel->SelectCaret(text->GetTextModelRef().GetUID(), start));
    }
    void SelectText(const UIDRef& inStory, int32 start, int32 end) {
        InterfacePtr<ITextSelection> sel(doc, IID_ITEXTSELECTION);
        ASSERT_TRUE(sel->Select(inStory.GetUID(), {start, end}));
    }
    void SelectCells(const UIDRef& which, const GridArea& area) {
        InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
        ASSERT_TRUE(cells->Select(which.GetUID(), area));
    }
    // Runs the menu action; the name of the undo step it left, "" for none.
    std::string RunAction(const char* menuName) {
        app->Processor().ClearHistory(db);
        auto action = qhost::FindActionByName(menuName);
        EXPECT_TRUE(action) << menuName;
        if (!action) return "?";
        EXPECT_EQ(qhost::PerformAction(*action), kSuccess);
        const auto& steps = app->Processor().UndoSteps(db);
        return steps.empty() ? std::string() : steps.back().name.GetPlatformString();
    }
    // The tables of the story, in story order.
    std::vector<UIDRef> Tables(const UIDRef& inStory) const {
        InterfacePtr<ITableList> list(inStory, IID_ITABLELIST);
        std::vector<UIDRef> out;
        for (int32 i = 0; list && i < list->GetModelCount(); ++i)
            out.emplace_back(db, list->GetNthModelUID(i));
        return out;
    }
    // The story's own text, the table anchors shown as "#".
    std::string StoryText(const UIDRef& inStory) const {
        auto model = t->Model(inStory);
        std::string text = model->CopyText(0, model->GetPrimaryStoryThreadSpan()).ToUTF8();
        for (char& ch : text)
            if (ch == '\x16') ch = '#';
        return text;
    }
};

} // namespace qtest
