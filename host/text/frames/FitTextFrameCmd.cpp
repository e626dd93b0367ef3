/*
 * Measures and reshapes the items one at a time: FitTextFrameBounds works out the new bounds and
 * may itself reshape the frame on the way, then a plain rectangle replaces the item's paths.
 */
#include "host/text/frames/FitTextFrameCmd.h"

#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/frames/TextFrameFitting.h"

ErrorCode FitTextFrameCmd::Do() {
    const UIDList& items = GetItemList();
    IDataBase* db = items.GetDataBase();
    if (!db || items.IsEmpty()) return kInvalidParameterError;
    for (UID uid : items) {
        const UIDRef item(db, uid);
        InterfacePtr<ILockPosition> lock(item, IID_ILOCKPOSITION);
        if (lock && lock->IsLocked()) return kCommandNotAllowed;
        PMRect bounds;
        if (!qhost::text::FitTextFrameBounds(item, option_, &bounds) || bounds.IsEmpty())
            return kInvalidParameterError;
        // Needs no null test: FitTextFrameBounds has already returned false for an item without
        // path geometry.
        InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
        path->SetPaths({qhost::model::RectPath(bounds)});
    }
    return kSuccess;
}
