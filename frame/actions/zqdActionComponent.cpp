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
#include "host/text/ITextModel.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextIDs.h"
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

struct WorkerRow {
    uint32 n;
    const char* sequenceName;
    Worker worker;
    MemberWorker member;
    Runner runner;
};

constexpr std::array<WorkerRow, 15> kWorkerRows = {{
    {0x0B, "Clear Space", nullptr, &zqdActionComponent::ClearSpaceAction, Runner::kPlain},
    {0x10, "Fit TextFrame Width", nullptr, &zqdActionComponent::FitFrameWidthAction,
     Runner::kPlain},
    {0x11, "Link TextFrames", &LinkTextFrames, nullptr, Runner::kPlain},
    {0x12, "Split TextFrames", &SplitTextFrames, nullptr, Runner::kPlain},
    {0x13, "Break TextFrames", &BreakTextFrames, nullptr, Runner::kPlain},
    {0x14, "Single Page", &ApplySinglePage, nullptr, Runner::kPlain},
    {0x15, "Remove Empty Frames", &RemoveEmptyFrames, nullptr, Runner::kPlain},
    {0x16, "fit overflow", &FitOverflowFrames, nullptr, Runner::kPlain},
    {0x17, "chaifenhang", &SplitTableAtRow, nullptr, Runner::kPlain},
    {0x18, "chaifenlie", &SplitTableAtColumn, nullptr, Runner::kPlain},
    {0x19, "deletenull", &DeleteEmptyTableRowsAndColumns, nullptr, Runner::kPlain},
    {0x1A, "splittextandtable", &PutAllTablesOnOwnParagraphs, nullptr,
     Runner::kAfterIdentityTransform},
    {0x21, "PTI", &FitPageToItem, nullptr, Runner::kPlain},
    {0x22, "TransTable", &TransposeTable, nullptr, Runner::kPlain},
    {0x23, "TransTable", &ToggleTableFlag, nullptr, Runner::kPlain},
}};

const WorkerRow* FindWorkerRow(uint32 n) {
    auto it = std::find_if(kWorkerRows.begin(), kWorkerRows.end(),
                           [n](const WorkerRow& row) { return row.n == n; });
    return it == kWorkerRows.end() ? nullptr : &*it;
}

void RunWorkerRow(zqdActionComponent& component, const WorkerRow& row) {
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

UIDList AllStories(IDocument* doc) {
    IDataBase* db = doc->GetDocDataBase();
    UIDList stories(db);
    InterfacePtr<IStoryList> list(doc, IID_ISTORYLIST);
    if (!list) return stories;
    for (int32 i = 0; i < list->GetUserAccessibleStoryCount(); ++i)
        stories.push_back(list->GetNthUserAccessibleStoryUID(i).GetUID());
    return stories;
}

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

[[nodiscard]] int32 ClearStory(ITextModel* model, bool wholeDocument) {
    if (TrimParagraphSpaces(model) != kSuccess) return kFailure;
    if (wholeDocument) {
        const int32 length = std::max<int32>(model->TotalLength(), 0);
        if (DeleteCharInRange(model, TextRange(0, length, 0), UTF32TextChar(0xFEFF)) != kSuccess)
            return kFailure;
    }
    return PutTablesOnOwnParagraphs(model) == kSuccess ? kSuccess : kFailure;
}

} // namespace

void zqdActionComponent::PerformAction(IActiveContext*, ActionID actionID, SysPoint, IPMUnknown*) {
    const uint32 n = actionID.Get() - kQuorvanePrefix; // wraps for IDs below the prefix
    if (n > kLastActionNumber) return;
    if (const WorkerRow* row = FindWorkerRow(n)) {
        RunWorkerRow(*this, *row);
        return;
    }
    switch (n) {
    case 0x00:
        OpenUrlInSafari(PMString(ShopPageAddress(), PMString::kDontTranslateDuringCall));
        break;
    case 0x04:
        OpenDialogAction();
        break;
    case 0x1B:
        InstallContextMenuItems();
        break;
    case 0x1C:
        RemoveContextMenuItems();
        break;
    default:
        break;
    }
}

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
            if (scope.strict) return kFailure;
            continue;
        }
        if (ClearStory(model, scope.wholeDocument) != kSuccess) return kFailure;
    }
    return kSuccess;
}

int32 zqdActionComponent::FitFrameWidthAction() {
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    for (int32 i = 0; i < items.Length(); ++i)
        if (BreakLinesAtLineEnds(items.GetRef(i)) != kSuccess) return kFailure;
    return kSuccess;
}

CREATE_PMINTERFACE(zqdActionComponent, kZqdActionComponentImpl);
