/*
 * Fits or centres placed content by replacing the content's inner-to-parent matrix; the frame's
 * geometry is read, not written. Fit picks a command by number and processes it on the items. For
 * the commands derived from FittingCommand, the shared Do finds each item's frame, measures its
 * content in the frame's coordinates and asks Target where that box should land. A new way of
 * fitting therefore needs a Target override, a command class ID and a case in Fit.
 */
#include "host/model/FittingCommands.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/PageItemUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>
#include <cmath>

namespace {

// The graphic frame of an item: the item itself, or the frame that holds it
// when it is placed content.
UID FrameOf(IDataBase* db, UID item) {
    const UIDRef ref(db, item);
    if (PageItemUtils::IsGraphicFrame(ref)) return item;
    InterfacePtr<IPlacedContent> content(ref, IID_IPLACEDCONTENT);
    InterfacePtr<IHierarchy> hierarchy(ref, IID_IHIERARCHY);
    if (!content || !hierarchy) return kInvalidUID;
    const UID parent = hierarchy->GetParentUID();
    // A parent that is not a graphic frame gives kInvalidUID, which Do turns into
    // kInvalidParameterError.
    return PageItemUtils::IsGraphicFrame(UIDRef(db, parent)) ? parent : kInvalidUID;
}

bool IsLockedItem(IDataBase* db, UID uid) {
    InterfacePtr<ILockPosition> lock(db, uid, IID_ILOCKPOSITION);
    return lock && lock->IsLocked();
}

// Do tests both boxes with this before Target and RectToRect divide by a width or height. NaN
// fails the comparison with 0; infinity passes it, hence isfinite.
bool HasExtent(const PMRect& r) {
    return r.Width() > 0 && r.Height() > 0 && std::isfinite(r.Width()) && std::isfinite(r.Height());
}

// Maps the rectangle `from` onto `to` (both in the same coordinates).
PMMatrix RectToRect(const PMRect& from, const PMRect& to) {
    // For x from 10..30 onto 0..40, sx is 2 and the offset is 0 - 10 * 2 = -20, so 10 goes to 0
    // and 30 to 40.
    const PMReal sx = to.Width() / from.Width();
    const PMReal sy = to.Height() / from.Height();
    return PMMatrix(sx, 0, 0, sy, to.Left() - from.Left() * sx, to.Top() - from.Top() * sy);
}

} // namespace

ErrorCode FittingCommand::Do() {
    IDataBase* db = GetItemList().GetDataBase();
    if (!db || GetItemList().IsEmpty()) return kInvalidParameterError;
    for (UID item : GetItemList()) {
        const UID frame = FrameOf(db, item);
        if (!frame.IsValid()) return kInvalidParameterError;
        InterfacePtr<IHierarchy> frameHierarchy(db, frame, IID_IHIERARCHY);
        InterfacePtr<IGeometry> frameGeometry(db, frame, IID_IGEOMETRY);
        const UID contentUID = frameHierarchy->GetChildUID(0);
        InterfacePtr<IGeometry> content(db, contentUID, IID_IGEOMETRY);
        InterfacePtr<ITransform> transform(db, contentUID, IID_ITRANSFORM);
        if (!frameGeometry || !content || !transform) return kInvalidParameterError;
        if (IsLockedItem(db, contentUID)) return kCommandNotAllowed;
        const PMMatrix toFrame = transform->GetInnerToParentMatrix();
        // Measured through the content's present matrix, so that box and area share the frame's
        // inner coordinates.
        const PMRect box = content->GetBoundingBox(toFrame);
        const PMRect area = frameGeometry->GetInnerBounds();
        if (!HasExtent(box) || !HasExtent(area)) return kInvalidParameterError;
        // The map works in the frame's coordinates and so follows toFrame, which keeps any
        // rotation or scale the content already has. When Target keeps the size, both factors are
        // 1 and the content just moves.
        transform->SetInnerToParentMatrix(toFrame * RectToRect(box, Target(box, area)));
    }
    return kSuccess;
}

PMRect FitContentToFrameCmd::Target(const PMRect&, const PMRect& frame) const {
    return frame;
}

PMRect FitContentPropCmd::Target(const PMRect& content, const PMRect& frame) const {
    // The smaller ratio wins, so neither side overflows: content of 200 x 100 in a frame of 100 x
    // 100 gives min(0.5, 1) = 0.5, a box of 100 x 50 with 25 free above and below.
    const PMReal scale =
        std::min(frame.Width() / content.Width(), frame.Height() / content.Height());
    const PMReal w = content.Width() * scale, h = content.Height() * scale;
    const PMPoint c = frame.GetCenter();
    return PMRect(c.X() - w / 2, c.Y() - h / 2, c.X() + w / 2, c.Y() + h / 2);
}

PMRect CenterContentInFrameCmd::Target(const PMRect& content, const PMRect& frame) const {
    const PMPoint c = frame.GetCenter();
    const PMReal w = content.Width(), h = content.Height();
    return PMRect(c.X() - w / 2, c.Y() - h / 2, c.X() + w / 2, c.Y() + h / 2);
}

namespace FittingUtils {

[[nodiscard]] ErrorCode Fit(const UIDList& items, int32 operation) {
    // The temporary command lives until the return expression is complete, so the pointer stays
    // good throughout ProcessCommand.
    auto run = [&items](ICommand&& cmd) {
        cmd.SetItemList(items);
        return CmdUtils::ProcessCommand(&cmd);
    };
    switch (operation) {
    case kFitContentToFrame:
        return run(FitContentToFrameCmd());
    case kFitContentProportionally:
        return run(FitContentPropCmd());
    case kFitFrameToContent:
        return run(FitFrameToContentCmd());
    case kCenterContentInFrame:
        return run(CenterContentInFrameCmd());
    default:
        return kInvalidParameterError;
    }
}

} // namespace FittingUtils
