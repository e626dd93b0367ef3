/*
 * Checks all arguments first, then builds in steps: a rectangular page item under the parent
 * through NewPageItemCmd, then, if wanted, a new story with the item attached to it as a text
 * frame, and last the columns. The columns live on the object that attaching returns, so that
 * order is fixed. The item list carries the parent in and the new item out.
 */
#include "host/text/frames/CreateTextFrameCmd.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelOps.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/TextStoryOps.h"
#include "host/text/threads/TextThreadOps.h"

#include <cmath>

namespace {

// NaN fails the comparisons with zero. A finite left edge and width also imply a finite right
// edge, and likewise for the bottom, so those two need no test.
bool Usable(const PMRect& r) {
    return r.Width() > 0 && r.Height() > 0 && std::isfinite(r.Width()) &&
           std::isfinite(r.Height()) && std::isfinite(r.Left()) && std::isfinite(r.Top());
}

bool KnownBoundsSpace(int32 space) {
    return space == TextFrameUtils::kPasteboardBounds || space == TextFrameUtils::kParentBounds;
}

} // namespace

ErrorCode CreateTextFrameCmd::Do() {
    if (GetItemList().Length() != 1) return kInvalidParameterError;
    const UIDRef parent = GetItemList().GetRef(0);
    IDataBase* db = parent.GetDataBase();
    if (!db || !Usable(bounds_) || !KnownBoundsSpace(boundsSpace_) ||
        (orientation_ != 0 && orientation_ != 1))
        return kInvalidParameterError;
    if (!db->Model().classes.IsA(frameClass_, kTextFrameItemBoss)) return kInvalidParameterError;
    // One column with the default gutter counts as nothing to set, so it skips both the fit check
    // and SetColumns.
    const bool columns = columns_ != 1 || gutter_ != kDefaultColumnGutter;
    if (columns && (!newStory_ ||
                    !ITextFrameColumn::ColumnsFit(PMRect(0, 0, bounds_.Width(), bounds_.Height()),
                                                  orientation_ != 0, columns_, gutter_)))
        return kInvalidParameterError;

    PMPoint origin = bounds_.LeftTop();
    // For a parent shifted right by 100, a pasteboard x of 150 becomes 50. A matrix without an
    // inverse gives no such position and is refused.
    if (boundsSpace_ == TextFrameUtils::kPasteboardBounds) {
        PMMatrix toParent = InnerToPasteboardMatrix(parent);
        if (!toParent.Invert()) return kInvalidParameterError;
        origin = toParent.Transform(origin);
    }
    // The path starts at 0,0 and the matrix carries the position, so the origin must not be added
    // to the path too.
    NewPageItemCmd make(frameClass_, parent,
                        {qhost::model::RectPath(PMRect(0, 0, bounds_.Width(), bounds_.Height()))},
                        PMMatrix(1, 0, 0, 1, origin.X(), origin.Y()));
    if (ErrorCode e = CmdUtils::ProcessCommand(&make); e != kSuccess) return e;
    if (make.GetItemList().IsEmpty()) return kFailure;
    const UIDRef item = make.GetItemList().GetRef(0);
    if (newStory_) {
        const UID story = qhost::text::NewStory(db, orientation_);
        if (!story.IsValid()) return kFailure;
        const UID frame = qhost::text::AttachTextFrame(item, UIDRef(db, story));
        InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
        if (!column) return kFailure;
        if (columns) column->SetColumns(columns_, gutter_);
    }
    SetItemList(UIDList(item));
    return kSuccess;
}
