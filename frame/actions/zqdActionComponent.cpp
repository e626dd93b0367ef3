/*
 * Turns an action ID from the host into work on the front document. A constant table maps worker
 * actions to their function, step name and runner; an ID not found there is compared with the four
 * actions that need no worker, and an unknown ID does nothing. The space-clearing worker picks its
 * stories from the current selection and cleans them one after another, stopping at the first
 * failure. Workers report kSuccess or kFailure to their caller.
 */
#include "frame/actions/zqdActionComponent.h"

#include "frame/CommandSequenceRunner.h"
#include "frame/actions/ActionIDs.h"
#include "frame/actions/ContextMenuItems.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/StoryParagraphUtils.h"
#include "frame/script/ScriptBridge.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"
#include "items/FrameServices.h"
#include "plugin/ImplementationList.h"
#include "tables/TableServices.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using Worker = int32 (*)();
using MemberWorker = int32 (zqdActionComponent::*)();

enum class Runner { kPlain, kAfterIdentityTransform };

// Exactly one of worker and member is set in a row: member for the two workers that are methods of
// the component, worker for free functions. RunWorkerRow tests member first.
struct WorkerRow {
    ActionID action;
    const char* sequenceName;
    Worker worker;
    MemberWorker member;
    Runner runner;
};

constexpr std::array<WorkerRow, 15> kWorkerRows = {{
    {kClearSpaceActionID, "Clear Space", nullptr, &zqdActionComponent::ClearSpaceAction,
     Runner::kPlain},
    {kFitFrameWidthActionID, "Fit TextFrame Width", nullptr,
     &zqdActionComponent::FitFrameWidthAction, Runner::kPlain},
    {kLinkTextFramesActionID, "Link TextFrames", &LinkTextFrames, nullptr, Runner::kPlain},
    {kSplitTextFramesActionID, "Split TextFrames", &SplitTextFrames, nullptr, Runner::kPlain},
    {kBreakTextFramesActionID, "Break TextFrames", &BreakTextFrames, nullptr, Runner::kPlain},
    {kSinglePageActionID, "Single Page", &ApplySinglePage, nullptr, Runner::kPlain},
    {kRemoveEmptyFramesActionID, "Remove Empty Frames", &RemoveEmptyFrames, nullptr,
     Runner::kPlain},
    {kFitOverflowActionID, "fit overflow", &FitOverflowFrames, nullptr, Runner::kPlain},
    {kSplitTableAtRowActionID, "chaifenhang", &SplitTableRows, nullptr, Runner::kPlain},
    {kSplitTableAtColumnActionID, "chaifenlie", &SplitTableColumns, nullptr, Runner::kPlain},
    {kDeleteEmptyRowsColumnsActionID, "deletenull", &DeleteEmptyRowsInDocument, nullptr,
     Runner::kPlain},
    {kTablesOnOwnParagraphsActionID, "splittextandtable", &PutDocumentTablesOnOwnParagraphs,
     nullptr, Runner::kAfterIdentityTransform},
    {kFitPageToItemActionID, "PTI", &FitPageToItem, nullptr, Runner::kPlain},
    {kTransposeTableActionID, "TransTable", &TransposeTable, nullptr, Runner::kPlain},
    {kToggleTableFlagActionID, "TransTable", &ToggleTableFlag, nullptr, Runner::kPlain},
}};

// The pointer refers into the constant table, so it stays valid after the call; null means the
// action has no worker.
const WorkerRow* FindWorkerRow(ActionID action) {
    auto it = std::find_if(kWorkerRows.begin(), kWorkerRows.end(),
                           [action](const WorkerRow& row) { return row.action == action; });
    return it == kWorkerRows.end() ? nullptr : &*it;
}

void RunWorkerRow(zqdActionComponent& component, const WorkerRow& row) {
    // The handler holds the component by reference and so must not outlive it; the member pointer
    // is copied.
    const SequenceHandler handler =
        row.member
            ? SequenceHandler([&component, member = row.member] { return (component.*member)(); })
            : SequenceHandler(row.worker);
    const PMString name(row.sequenceName, PMString::kDontTranslateDuringCall);
    if (row.runner == Runner::kAfterIdentityTransform)
        RunInAbortableSequenceAfterIdentityTransform(handler, name);
    else
        RunInAbortableSequence(handler, name);
}

// The text models to clean, and whether a story that cannot be had fails the worker.
struct ClearSpaceScope {
    UIDList stories;
    bool wholeDocument = false;
    bool strict = false;
};

// doc must not be null. A document without a story list yields an empty list that still carries
// its database.
UIDList AllStories(IDocument* doc) {
    IDataBase* db = doc->GetDocDataBase();
    UIDList stories(db);
    InterfacePtr<IStoryList> list(doc, IID_ISTORYLIST);
    if (!list) return stories;
    for (int32 i = 0; i < list->GetUserAccessibleStoryCount(); ++i)
        stories.push_back(list->GetNthUserAccessibleStoryUID(i).GetUID());
    return stories;
}

// The first non-empty selection wins, in the order layout, text, table. The test is on the
// selection and not on the stories found in it, so selected items without text do not widen the
// scope to the whole document.
ClearSpaceScope ChooseClearSpaceScope(IDocument* doc) {
    const UIDList layout = GetSelectedItems(IID_ILAYOUTSELECTION);
    const UIDList text = GetSelectedItems(IID_ITEXTSELECTION);
    const UIDList table = GetSelectedItems(IID_ITABLESELECTION);
    ClearSpaceScope scope;
    if (!layout.IsEmpty()) {
        scope.stories = UIDList(layout.GetDataBase());
        CollectStoriesOfItems(layout, scope.stories);
    } else if (!text.IsEmpty()) {
        scope.stories = text;
        // The selection names a single story here, so failing to open it fails the worker instead
        // of passing as nothing to do.
        scope.strict = true;
    } else if (!table.IsEmpty()) {
        // The selected table's cells are threads of its story's text model.
        scope.stories = UIDList(table.GetRef(0));
        scope.strict = true;
    } else {
        scope.stories = AllStories(doc);
        scope.wholeDocument = true;
    }
    return scope;
}

// The steps run in a fixed order, spaces first and tables last, and a failed step keeps the later
// ones from running.
[[nodiscard]] int32 ClearStory(ITextModel* model, bool wholeDocument) {
    if (TrimParagraphSpaces(model) != kSuccess) return kFailure;
    if (wholeDocument) {
        // Read after the trimming, which can shorten the story; a length taken earlier could reach
        // past its end.
        const int32 length = std::max<int32>(model->TotalLength(), 0);
        if (DeleteCharInRange(model, TextRange(0, length, 0), UTF32TextChar(0xFEFF)) != kSuccess)
            return kFailure;
    }
    return PutTablesOnOwnParagraphs(model) == kSuccess ? kSuccess : kFailure;
}

} // namespace

void zqdActionComponent::PerformAction(IActiveContext*, ActionID actionID, SysPoint, IPMUnknown*) {
    if (const WorkerRow* row = FindWorkerRow(actionID)) {
        RunWorkerRow(*this, *row);
        return;
    }
    if (actionID == kShopPageActionID)
        OpenUrlInSafari(PMString(ShopPageAddress(), PMString::kDontTranslateDuringCall));
    else if (actionID == kOpenDialogActionID)
        OpenDialogAction();
    else if (actionID == kInstallContextMenusActionID)
        InstallContextMenuItems();
    else if (actionID == kRemoveContextMenusActionID)
        RemoveContextMenuItems();
}

// The transform comes before the clearing and is made here, so the action's table row uses the
// plain runner.
int32 zqdActionComponent::ClearSpaceAction() {
    ApplyIdentityTransformToFirstPage();
    return ClearSpaceInScope();
}

int32 ClearSpaceInScope() {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kFailure;
    const ClearSpaceScope scope = ChooseClearSpaceScope(doc);
    for (int32 i = 0; i < scope.stories.Length(); ++i) {
        const UIDRef story = scope.stories.GetRef(i);
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        if (!story.GetDataBase() || !model) {
            // Only text and table selections are strict; for layout items or the whole document an
            // unavailable story is passed over and the rest are still cleaned.
            if (scope.strict) return kFailure;
            continue;
        }
        if (ClearStory(model, scope.wholeDocument) != kSuccess) return kFailure;
    }
    return kSuccess;
}

// With nothing selected the loop does not run and the action succeeds. The first item that fails
// ends it, leaving later items untouched.
int32 zqdActionComponent::FitFrameWidthAction() {
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    for (int32 i = 0; i < items.Length(); ++i)
        if (BreakLinesAtLineEnds(items.GetRef(i)) != kSuccess) return kFailure;
    return kSuccess;
}

CREATE_PMINTERFACE(zqdActionComponent, kZqdActionComponentImpl);
