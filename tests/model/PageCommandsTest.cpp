// The page commands the plug-in processes: new pages, deleting pages and
// resizing a page. Each does its change as one undoable step that undo takes
// back to the same saved bytes, and refuses bad input with an error, leaving
// the document as it was.

#include "host/command/CmdUtils.h"
#include "host/model/DeletePageCmd.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/NewPageCmd.h"
#include "host/model/ResizePageCmd.h"
#include "host/object/InterfacePtr.h"
#include "support/ModelFixture.h"

#include <functional>
#include <memory>

namespace {

// Successful commands go through `ProcessAndUndo`, with the checks on the changed document passed
// in as a function, since they hold only until the step is undone. Failing commands go through
// `Process`, and the saved text is compared afterwards.
class PageCommandsTest : public qtest::ModelFixture {
protected:
    // Gives -1 for a reference that is not a spread, a value no real page count can equal.
    int32 PagesOf(const UIDRef& spread) {
        InterfacePtr<ISpread> s(spread, IID_ISPREAD);
        return s ? s->GetNumPages() : -1;
    }
    int32 SpreadCount() {
        InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
        return spreads->GetSpreadCount();
    }
};

TEST_F(PageCommandsTest, NewPagesJoinTheSpreadAndComeBackInTheItemList) {
    const UIDRef spread = b->Spread(0);
    const int32 pages = PagesOf(spread);
    NewPageCmd cmd;
    // The position is an index among the spread's pages, so passing the current count puts the two
    // new pages after the last one.
    cmd.SetData(2, pages);
    cmd.SetItemList(UIDList(spread));
    EXPECT_EQ(ProcessAndUndo(cmd,
                             [&] {
                                 EXPECT_EQ(PagesOf(spread), pages + 2);
                                 // The same list that named the target spread on the way in names
                                 // the new pages on the way out, in spread order.
                                 const UIDList& made = cmd.GetItemList();
                                 // Inside a lambda a failed assertion leaves just the lambda,
                                 // which is enough to keep the lines below from reading missing
                                 // entries.
                                 ASSERT_EQ(made.Length(), 2);
                                 InterfacePtr<ISpread> s(spread, IID_ISPREAD);
                                 EXPECT_EQ(s->GetNthPageUID(pages), made[0]);
                                 EXPECT_EQ(s->GetNthPageUID(pages + 1), made[1]);
                             }),
              kSuccess);
}

TEST_F(PageCommandsTest, DeletingAPageUnkeptSplitsItsSpreadAndUndoes) {
    const UIDRef spread = b->AddSpread(3, 300, 400);
    const int32 spreads = SpreadCount();
    InterfacePtr<ISpread> s(spread, IID_ISPREAD);
    DeletePageCmd cmd;
    cmd.SetKeepSpreadsTogether(kFalse);
    // The middle one of three pages is deleted, so a page is left on either side of the gap.
    cmd.SetItemList(UIDList(UIDRef(db, s->GetNthPageUID(1))));
    EXPECT_EQ(ProcessAndUndo(cmd,
                             [&] {
                                 // Of the two pages left, the second moved to a spread of its own.
                                 EXPECT_EQ(PagesOf(spread), 1);
                                 // Three pages less one leaves two; with one still in the old
                                 // spread, the other accounts for exactly one more spread.
                                 EXPECT_EQ(SpreadCount(), spreads + 1);
                             }),
              kSuccess);
}

TEST_F(PageCommandsTest, ResizingAPageMovesTheLaterPagesAndUndoes) {
    const UIDRef spread = b->AddSpread(2, 300, 400);
    InterfacePtr<ISpread> s(spread, IID_ISPREAD);
    const UIDRef first(db, s->GetNthPageUID(0)), second(db, s->GetNthPageUID(1));
    const PMRect before = GetPasteboardBounds(first);
    // Read before the command runs, as the shift can be measured only against the old place.
    const PMReal secondLeft = GetPasteboardBounds(second).Left();
    ResizePageCmd cmd;
    // The page grows from 300 by 400 to 350 by 500, given from its own top-left corner.
    cmd.SetData(before.LeftTop(), 350, 500);
    cmd.SetItemList(UIDList(first));
    EXPECT_EQ(ProcessAndUndo(cmd,
                             [&] {
                                 const PMRect after = GetPasteboardBounds(first);
                                 EXPECT_NEAR(after.Width(), 350, 1e-9);
                                 EXPECT_NEAR(after.Height(), 500, 1e-9);
                                 // The second page must move by the growth in width, 350 - 300 =
                                 // 50. The extra height has no part in it.
                                 EXPECT_NEAR(GetPasteboardBounds(second).Left(), secondLeft + 50,
                                             1e-9);
                             }),
              kSuccess);
}

TEST_F(PageCommandsTest, BadInputFailsWithAnErrorAndChangesNothing) {
    const UIDRef spread = b->Spread(0);
    InterfacePtr<ISpread> s(spread, IID_ISPREAD);
    // The table below depends on this: deleting the page is refused because it is the last one,
    // and position 2 is out of range because a one-page spread takes new pages at 0 or 1.
    ASSERT_EQ(PagesOf(spread), 1);
    const UIDRef onlyPage(db, s->GetNthPageUID(0));
    // A valid object of the wrong kind, so the refusal has to come from checking what the item is,
    // not from a reference that fails to resolve.
    const UIDRef box = b->Rect(PMRect(10, 10, 50, 50));

    struct Case {
        const char* what;
        // Makes a new command for each row, so no state passes from one failure to the next.
        std::function<std::unique_ptr<ICommand>()> make;
        ErrorCode expected;
    };
    const auto newPages = [&](int32 count, int32 position, const UIDRef& target) {
        auto cmd = std::make_unique<NewPageCmd>();
        cmd->SetData(count, position);
        cmd->SetItemList(UIDList(target));
        return cmd;
    };
    const auto resize = [&](const UIDRef& target, PMReal w, PMReal h) {
        auto cmd = std::make_unique<ResizePageCmd>();
        cmd->SetData(PMPoint(0, 0), w, h);
        cmd->SetItemList(UIDList(target));
        return cmd;
    };
    // Most rows spoil one thing and keep the rest valid: a zero count with a real spread, or a
    // negative height with a real page. The expected error can then be traced to that one input.
    const Case cases[] = {
        {"deleting the document's last page",
         [&] {
             auto cmd = std::make_unique<DeletePageCmd>();
             cmd->SetItemList(UIDList(onlyPage));
             return cmd;
         },
         kInvalidParameterError},
        {"deleting an item that is no page",
         [&] {
             auto cmd = std::make_unique<DeletePageCmd>();
             cmd->SetItemList(UIDList(box));
             return cmd;
         },
         kInvalidParameterError},
        {"deleting nothing", [&] { return std::make_unique<DeletePageCmd>(); },
         kInvalidParameterError},
        {"no pages to add", [&] { return newPages(0, 0, spread); }, kInvalidParameterError},
        {"adding pages past the spread's end", [&] { return newPages(1, 2, spread); },
         kInvalidParameterError},
        {"adding pages to an item that is no spread", [&] { return newPages(1, 0, box); },
         kInvalidParameterError},
        {"a page of no width", [&] { return resize(onlyPage, 0, 100); }, kInvalidParameterError},
        {"a page of negative height", [&] { return resize(onlyPage, 100, -1); },
         kInvalidParameterError},
        {"resizing an item that is no page", [&] { return resize(box, 100, 100); },
         kInvalidParameterError},
    };
    // One snapshot serves each row, since a refused command must leave the document as it was.
    const std::string before = Saved();
    for (const Case& row : cases) {
        // Adds the row's description to any failure below, which would otherwise show the same
        // line for each case.
        SCOPED_TRACE(row.what);
        auto cmd = row.make();
        EXPECT_EQ(Process(*cmd), row.expected);
        // The error code alone is not enough: a command could fail halfway and leave part of its
        // change behind.
        EXPECT_EQ(Saved(), before);
    }
}

} // namespace
