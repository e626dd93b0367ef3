/*
 * Gives page items an adornment and has them drawn again. EnsureItemAdornment sorts the items in
 * one pass: those that already carry the adornment are redrawn at once through
 * RefreshItemAdornment, the others are collected and handed to a single add command after the
 * loop. The views of the document are invalidated last, once the item changes have been tried.
 */
#include "graphics/GraphicsServices.h"
#include "graphics/ItemAdornment.h"

#include "host/command/CmdUtils.h"
#include "host/model/LayoutUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

#include <algorithm>

namespace {

// Asks only for the adornments at the given draw order, so the same class attached at another
// order does not count as present.
bool HasAdornmentOfOrder(const IPageItemAdornmentList& list, ClassID cls, int32 drawOrder) {
    const K2Vector<ClassID> same = list.GetAdornments(drawOrder);
    return std::find(same.begin(), same.end(), cls) != same.end();
}

} // namespace

// Class and draw order together decide whether an item is left as it is: one that has the class at
// a different order gets it added again at this order.
[[nodiscard]] ErrorCode EnsureItemAdornment(const UIDList& items, ClassID adornmentClass,
                                            int32 drawOrder) {
    IDataBase* db = items.GetDataBase();
    // Without a database there is nothing to look items up in, and this is the one failure
    // reported before any item is touched.
    if (!db) return kFailure;
    UIDList missing(db);
    for (UID uid : items) {
        const UIDRef item(db, uid);
        InterfacePtr<IPageItemAdornmentList> list(item, IID_IPAGEITEMADORNMENTLIST);
        // An item without the adornment list interface is skipped and does not turn the result
        // into an error.
        if (!list) continue;
        if (HasAdornmentOfOrder(*list, adornmentClass, drawOrder))
            RefreshItemAdornment(item);
        else
            missing.push_back(uid);
    }
    // Stays at success when no item lacks the adornment, so a call that only redraws, or an empty
    // item list, runs no command and returns kSuccess.
    ErrorCode result = kSuccess;
    if (!missing.IsEmpty()) {
        AddPageItemAdornmentCmd add;
        add.SetAdornment(adornmentClass, drawOrder);
        // One command covers all the collected items, so they share one error code.
        add.SetItemList(missing);
        result = CmdUtils::ProcessCommand(&add);
    }
    // Reached whether or not the command succeeded, because items redrawn in the loop need their
    // views updated in either case; the command's error is still what the caller gets.
    InterfacePtr<IDocument> doc(db, db->GetRootUID(), IID_IDOCUMENT);
    LayoutUtils::InvalidateViews(doc.get());
    return result;
}

// Works through the item's parent in the hierarchy, since the redraw interface is asked of the
// parent and is told which child to draw. An item with no hierarchy, or whose parent has no such
// interface, is left alone without any error.
void RefreshItemAdornment(const UIDRef& item) {
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    if (!hierarchy) return;
    InterfacePtr<IItemRedraw> parent(item.GetDataBase(), hierarchy->GetParentUID(),
                                     IID_IITEMREDRAW);
    if (parent) parent->Redraw(hierarchy.get());
}
