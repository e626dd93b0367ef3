/*
 * Wraps host commands on page items and walks that read them. The command functions fill a command
 * object, run it at once through CmdUtils::ProcessCommand and read what it produced from the
 * command's own item list. Copying and duplicating share RunCopy and differ in the flag given to
 * CopyCmd and in the parent. On the reading side, CollectItemTree flattens item trees and
 * ScanDocumentItems runs it page by page over the front document to keep the flagged items.
 * Functions returning int32 reduce a host error to kFailure; DeleteItems, SetItemsLocked and
 * DuplicateItemInPlace pass the command's code on.
 */
#include "frame/document/ItemCommands.h"

#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/ObjectStyleUtils.h"
#include "host/model/PageItemUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "tables/TableServices.h"

#include <unordered_set>
#include <vector>

namespace {

// Runs a copy or duplicate command; the first produced item goes to newItem.
[[nodiscard]] ErrorCode RunCopy(CopyCmd& cmd, const UIDRef& item, const UIDRef& parent,
                                UIDRef* newItem) {
    cmd.Data().items = UIDList(item);
    cmd.Data().parent = parent;
    cmd.Data().option = 0;
    const ErrorCode result = CmdUtils::ProcessCommand(&cmd);
    // A command can succeed and still list no item. newItem then keeps the value the caller gave
    // it, so success alone does not prove that it was written.
    if (result == kSuccess && newItem && !cmd.GetItemList().IsEmpty())
        *newItem = cmd.GetItemList().GetRef(0);
    return result;
}

} // namespace

int32 CopyItemToDatabase(const UIDRef& item, IDataBase* target, UIDRef* newItem) {
    // The invalid reference is answered with an information alert "??" once the
    // host's alert service is available to the frame; until then it only fails.
    if (item == kInvalidUIDRef) return kFailure;
    CopyCmd cmd(false);
    // The parent reference carries only the target database; its invalid UID means that no parent
    // object is named there.
    return RunCopy(cmd, item, UIDRef(target, kInvalidUID), newItem) == kSuccess ? kSuccess
                                                                                : kFailure;
}

int32 DuplicateItemInto(const UIDRef& item, const UIDRef& parent, UIDRef* newItem) {
    CopyCmd cmd(true);
    return RunCopy(cmd, item, parent, newItem) == kSuccess ? kSuccess : kFailure;
}

[[nodiscard]] ErrorCode DuplicateItemInPlace(const UIDRef& item, UIDRef* newItem) {
    IDataBase* db = item.GetDataBase();
    InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
    if (!db || !h) return kFailure;
    CopyCmd cmd(true);
    // The parent is the item's spread layer, not its direct parent, so the duplicate of an item
    // nested in a group is directed to the layer and not into that group.
    return RunCopy(cmd, item, UIDRef(db, h->GetSpreadLayerUID()), newItem);
}

int32 GroupItems(const UIDList& items, UIDRef* group) {
    GroupCmd cmd;
    cmd.Data() = items;
    cmd.SetItemList(items);
    // The group is read from the item list after processing, so an empty list counts as failure
    // even when the command itself succeeded.
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess || cmd.GetItemList().IsEmpty()) return kFailure;
    if (group) *group = cmd.GetItemList().GetRef(0);
    return kSuccess;
}

int32 UngroupItem(const UIDRef& group, UIDList* children) {
    UngroupCmd cmd;
    cmd.SetItemList(UIDList(group));
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess) return kFailure;
    // Children are appended, so entries already in the caller's list stay in front of them.
    if (children)
        for (UID uid : cmd.GetItemList())
            children->Append(UIDRef(cmd.GetItemList().GetDataBase(), uid));
    return kSuccess;
}

[[nodiscard]] ErrorCode DeleteItems(const UIDList& items) {
    DeleteCmd cmd;
    cmd.SetItemList(items);
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode SetItemsLocked(const UIDList& items, bool16 lock) {
    LockPositionCmd cmd;
    cmd.SetLock(lock != kFalse);
    cmd.SetItemList(items);
    return CmdUtils::ProcessCommand(&cmd);
}

// Only an item whose lock state can be read and is set counts as locked. An item without the lock
// interface goes to the unlocked list, and both lists keep the order of the input.
UIDList SplitLockedItems(const UIDList& items, UIDList* unlocked) {
    IDataBase* db = items.GetDataBase();
    UIDList locked(db);
    for (UID uid : items) {
        InterfacePtr<ILockPosition> lock(db, uid, IID_ILOCKPOSITION);
        if (db && lock && lock->IsLocked())
            locked.Append(uid);
        else if (unlocked)
            unlocked->Append(UIDRef(db, uid));
    }
    return locked;
}

[[nodiscard]] ErrorCode ApplyObjectStyle(const UIDList& items, const UID& style) {
    IDocument* doc = LayoutUtils::GetFrontDocument();
    if (!doc) return kFailure;
    const UIDRef workspace = doc->GetDocWorkSpace();
    InterfacePtr<IWorkspace> ws(workspace, IID_IWORKSPACE);
    if (!workspace.GetDataBase() || !ws) return kFailure;
    // The style's UID is resolved in the front document's database, so a UID taken from another
    // document must not be passed here. The keys read from the style are the attribute list handed
    // to the host call.
    InterfacePtr<IStyleAttributes> styleData(doc->GetDocDataBase(), style, IID_ISTYLEATTRIBUTES);
    if (!styleData) return kFailure;
    const K2Vector<uint32> attributes = styleData->GetKeys();
    return ObjectStyleUtils::ApplyObjectStyle(items, workspace, style, attributes, 0);
}

[[nodiscard]] ErrorCode ApplyStyleToRange(ITextModel* model, const UID& style,
                                          const TextRange& range, ClassID strandClass) {
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    if (!cmds) return kFailure;
    // The command takes a start and a length, not an end: the range [10, 25) is sent as 10 and 15.
    auto cmd =
        cmds->ApplyStyleCmd(range.start, range.end - range.start, style, strandClass, kTrue, kTrue);
    if (!cmd) return kFailure;
    return CmdUtils::ProcessCommand(cmd.get());
}

void ApplyIdentityTransformToFirstPage() {
    (void)IdentityTransformFirstSpread();
}

// Uses an explicit stack instead of recursion. For the input A, B, where B has the children c and
// d, the output is B, d, c, A. Nothing removes duplicates: an item listed together with its own
// ancestor comes out twice.
void CollectItemTree(const UIDList& in, UIDList& out) {
    IDataBase* db = in.GetDataBase();
    std::vector<UID> stack(in.begin(), in.end());
    while (!stack.empty()) {
        const UID uid = stack.back();
        stack.pop_back();
        const UIDRef ref(db, uid);
        // Skipping happens before the children are pushed, so whatever lies below an inline
        // wrapper is left out with it.
        if (PageItemUtils::IsInlineWrapper(ref)) continue;
        InterfacePtr<IHierarchy> h(ref, IID_IHIERARCHY);
        if (!h) continue;
        out.Append(ref);
        for (UID child : h->GetChildren())
            stack.push_back(child);
    }
}

void ScanDocumentItems(const uint32& key, UIDList& out) {
    IDocument* doc = LayoutUtils::GetFrontDocument();
    if (!doc) return;
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    if (!spreads) return;
    // An item the host lists on two pages is taken once, where it is first met;
    // the order is that of the walk, so the same document always gives the same list.
    std::unordered_set<UID> taken;
    for (UID spreadUID : spreads->GetSpreads()) {
        InterfacePtr<ISpread> spread(db, spreadUID, IID_ISPREAD);
        if (!spread) continue;
        for (int32 p = 0; p < spread->GetNumPages(); ++p) {
            UIDList onPage(db), tree(db);
            spread->GetItemsOnPage(p, &onPage, kFalse, kTrue, kTrue);
            CollectItemTree(onPage, tree);
            for (UID uid : tree) {
                if (!tree.GetDataBase()) continue;
                InterfacePtr<IKeyedItemData> data(db, uid, IID_IKEYEDITEMDATA);
                // The order of the tests matters: an item enters the taken set only after its flag
                // was found non-zero. A missing value reads as 0 and so counts as not flagged.
                if (data && data->GetInt16(key, 0) != 0 && taken.insert(uid).second)
                    out.Append(UIDRef(db, uid));
            }
        }
    }
}

// The fallback also answers for an item without a database or without keyed data, so a caller who
// must tell a missing value from a stored one needs a fallback that is never stored.
int16 ReadItemFlag(const UIDRef& item, uint32 key, const int16& fallback) {
    if (!item.GetDataBase()) return fallback;
    InterfacePtr<IKeyedItemData> data(item, IID_IKEYEDITEMDATA);
    if (!data) return fallback;
    return data->GetInt16(key, fallback);
}
