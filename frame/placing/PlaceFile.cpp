/*
 * Replaces the content of a frame with a placed file. The old children are deleted, the file is
 * placed at the frame's bounds, the content is moved out of the frame the host made for it, and
 * the fit mode is applied last. A failure on the way returns at once with the earlier steps still
 * done, so undoing them is left to the caller's sequence.
 */
#include "frame/placing/PlaceFile.h"

#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "host/command/CmdUtils.h"
#include "host/model/FittingCommands.h"
#include "host/model/ItemShapeUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/Place.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

namespace {

// Takes down the child UIDs first, so that deleting the items cannot disturb a walk over the live
// hierarchy.
UIDList ChildrenOf(const UIDRef& item, const IHierarchy& hierarchy) {
    UIDList children(item.GetDataBase());
    for (int32 i = 0; i < hierarchy.GetChildCount(); ++i)
        children.push_back(hierarchy.GetChildUID(i));
    return children;
}

[[nodiscard]] ErrorCode PlaceAtFrameBounds(const UIDRef& frame, const IDFile& file,
                                           UIDRef& result) {
    URI uri;
    if (!URIUtils::IDFileToURI(file, uri)) return kFailure;
    const PMRect bounds = GetItemBounds(frame, 0);
    PlaceCmd cmd;
    cmd.GetPlaceData() = PlaceData{frame, bounds.LeftTop(), bounds.RightBottom(), kFalse, kTrue};
    cmd.GetImportData() = ImportData{frame.GetDataBase(), uri};
    if (CmdUtils::ProcessCommand(&cmd) != kSuccess) return kFailure;
    // A command that succeeds but reports no item has placed nothing usable, so this counts as a
    // failure.
    if (cmd.GetItemList().IsEmpty()) return kFailure;
    result = cmd.GetItemList().GetRef(0);
    return kSuccess;
}

// The host's fit utility takes frames: placed content is fitted through the
// frame that holds it.
UIDRef FittingTarget(const UIDRef& placed) {
    InterfacePtr<IPlacedContent> content(placed, IID_IPLACEDCONTENT);
    InterfacePtr<IHierarchy> hierarchy(placed, IID_IHIERARCHY);
    if (!content || !hierarchy) return placed;
    return UIDRef(placed.GetDataBase(), hierarchy->GetParentUID());
}

[[nodiscard]] ErrorCode Fit(const UIDRef& placed, int32 fitMode) {
    // Modes outside 0 to 3, such as -1 or 4, leave the content as placed and still succeed.
    if (fitMode < kPlaceFitContentToFrame || fitMode > kPlaceCenterContent) return kSuccess;
    return FittingUtils::Fit(UIDList(FittingTarget(placed)), fitMode) == kSuccess ? kSuccess
                                                                                  : kFailure;
}

} // namespace

[[nodiscard]] ErrorCode PlaceFileIntoFrameFitted(const UIDRef& frame, const IDFile& file,
                                                 UIDRef* placed, int32 fitMode) {
    IDataBase* db = frame.GetDataBase();
    if (!db || !placed) return kFailure;
    InterfacePtr<IHierarchy> hierarchy(frame, IID_IHIERARCHY);
    // Checked before anything is deleted, so a refused frame keeps its old content.
    if (!hierarchy || db->GetClass(frame.GetUID()) == kPlaceRefusedTargetClass) return kFailure;

    if (hierarchy->GetChildCount() > 0)
        if (ErrorCode e = DeleteItems(ChildrenOf(frame, *hierarchy)); e != kSuccess) return e;

    UIDRef result;
    if (PlaceAtFrameBounds(frame, file, result) != kSuccess) return kFailure;
    InterfacePtr<IGraphicFrameData> resultFrame(result, IID_IGRAPHICFRAMEDATA);
    InterfacePtr<IHierarchy> resultHierarchy(result, IID_IHIERARCHY);
    if (!resultFrame || !resultHierarchy) return kFailure;

    // Without a child the placed item is itself reported as the content; otherwise its first child
    // is taken out and centred in the target frame.
    if (resultHierarchy->GetChildCount() == 0) {
        *placed = result;
    } else {
        const UIDRef child(db, resultHierarchy->GetChildUID(0));
        if (!child.GetUID().IsValid()) return kFailure;
        if (ErrorCode e = MoveIntoFrameCentered(child, frame); e != kSuccess) return e;
        // The frame the host made around the content is empty now.
        if (ErrorCode e = DeleteItems(UIDList(result)); e != kSuccess) return e;
        *placed = child;
    }
    // Fitting comes after the move because FittingTarget looks up the content's current parent,
    // which is now the target frame.
    return Fit(*placed, fitMode);
}

[[nodiscard]] ErrorCode MoveIntoFrameCentered(const UIDRef& item, const UIDRef& frame) {
    if (ErrorCode e = HierarchyUtils::ReparentItem(item, frame.GetUID(), -1); e != kSuccess)
        return e;
    // Both centres are read after the reparenting, so the distance holds for the item's new place
    // in the hierarchy. An item centred at (50, 80) in a frame centred at (200, 100) moves by 150
    // and 20.
    const PMPoint itemCentre = GetItemBoundsPoint(item, PMRect::kCenter);
    const PMPoint frameCentre = GetItemBoundsPoint(frame, PMRect::kCenter);
    return MoveItemBy(item, frameCentre.X() - itemCentre.X(), frameCentre.Y() - itemCentre.Y(),
                      frameCentre);
}
