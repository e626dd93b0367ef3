/*
 * Creates a text frame page item from a rectangle and, on request, a new story to go with it. The
 * arguments are checked before anything is made, and `*frame` is set only when all steps
 * succeeded.
 */
#include "host/text/TextFrameUtils.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelOps.h"
#include "host/object/IDataBase.h"
#include "host/object/ObjectModel.h"
#include "host/text/TextStoryOps.h"
#include "host/text/TextThreadOps.h"

#include <cmath>

namespace TextFrameUtils {

namespace {

// A NaN size already fails the comparison with 0; the finite tests catch infinite sizes and bad
// positions.
bool Usable(const PMRect& r) {
    return r.Width() > 0 && r.Height() > 0 && std::isfinite(r.Width()) &&
           std::isfinite(r.Height()) && std::isfinite(r.Left()) && std::isfinite(r.Top());
}

} // namespace

[[nodiscard]] ErrorCode CreateTextFrame(const UIDRef& parent, const PMRect& bounds,
                                        int32 boundsSpace, int32 columns, int32 orientation,
                                        bool16 newStory, ClassID frameClass, UIDRef* frame) {
    IDataBase* db = parent.GetDataBase();
    if (!db || !frame || !Usable(bounds) || columns != 1 || (orientation != 0 && orientation != 1))
        return kInvalidParameterError;
    if (boundsSpace != kPasteboardBounds && boundsSpace != kParentBounds)
        return kInvalidParameterError;
    if (!db->Model().classes.IsA(frameClass, kTextFrameItemBoss)) return kInvalidParameterError;

    PMPoint origin = bounds.LeftTop();
    // Only the top left corner is converted; width and height are used as given.
    if (boundsSpace == kPasteboardBounds) {
        PMMatrix toParent = InnerToPasteboardMatrix(parent);
        if (!toParent.Invert()) return kInvalidParameterError;
        origin = toParent.Transform(origin);
    }
    // The path starts at 0,0 and the matrix carries the position: parent bounds (30, 40, 130, 90)
    // give a path of 100 by 50 moved by (30, 40).
    NewPageItemCmd make(frameClass, parent,
                        {qhost::model::RectPath(PMRect(0, 0, bounds.Width(), bounds.Height()))},
                        PMMatrix(1, 0, 0, 1, origin.X(), origin.Y()));
    if (ErrorCode e = CmdUtils::ProcessCommand(&make); e != kSuccess) return e;
    if (make.GetItemList().IsEmpty()) return kFailure;
    const UIDRef item = make.GetItemList().GetRef(0);
    // Without a new story, no text frame object is attached here.
    if (newStory) {
        const UID story = qhost::text::NewStory(db, orientation);
        if (!story.IsValid()) return kFailure;
        if (!qhost::text::AttachTextFrame(item, UIDRef(db, story)).IsValid()) return kFailure;
    }
    *frame = item;
    return kSuccess;
}

} // namespace TextFrameUtils
