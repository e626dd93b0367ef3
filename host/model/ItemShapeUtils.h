#pragma once
// The host's path and hierarchy utilities as the plug-in's item tools reach
// them: new rectangles and ovals, the straight-line test, re-parenting an item
// while keeping its place, and moving a child within its parent's stacking
// order. Changes run as model commands inside the caller's sequence.

#include "host/base/PMMatrix.h"
#include "host/base/PMRect.h"
#include "host/command/ICommand.h"
#include "host/model/PageItemInterfaces.h"

// The host command that sets a flag on the items of its list (class 25174):
// the host keeps the flag for itself; the command fails only for an empty
// list or an item that does not exist.
constexpr ClassID kSetItemListFlagCmdBoss = 25174;

class SetItemListFlagCmd : public ICommand {
public:
    SetItemListFlagCmd()
        : ICommand(PMString("Set Item Flag", PMString::kDontTranslateDuringCall),
                   kSetItemListFlagCmdBoss) {}
    void SetFlag(bool16 value) { flag_ = value; }
    bool16 GetFlag() const { return flag_; }
    [[nodiscard]] ErrorCode Do() override;

private:
    bool16 flag_ = kFalse;
};

namespace PathUtils {
// A closed four-point path of the rectangle, and the four-curve ellipse
// inscribed in it, top point first.
PMPathData RectanglePath(const PMRect& r);
PMPathData OvalPath(const PMRect& r);
// A new spline in front of `parent`'s children whose shape is the rectangle
// (pasteboard coordinates) carried by `matrix` (identity: where it is given).
// The two flags (default graphic attributes, undoable) are accepted as the
// host's shape utility takes them. An invalid reference when it fails.
UIDRef CreateRectangleSpline(const UIDRef& parent, const PMRect& bounds, bool16 defaultAttributes,
                             bool16 undoable, const PMMatrix& matrix);
UIDRef CreateOvalSpline(const UIDRef& parent, const PMRect& bounds, bool16 defaultAttributes,
                        bool16 undoable, const PMMatrix& matrix);
// One open path of two points joined by a straight segment.
bool16 IsStraightLine(const IPathGeometry* path);
} // namespace PathUtils

namespace HierarchyUtils {
// Checks the item may change parent (it exists and is a page item).
[[nodiscard]] ErrorCode PrepareReparent(const UIDRef& item);
// Puts the item under `parent` at `position` (−1: in front), keeping its place
// on the pasteboard. One command.
[[nodiscard]] ErrorCode ReparentItem(const UIDRef& item, UID parent, int32 position);
// Moves a child of `parent` to `index` of its stacking order (0: back-most).
[[nodiscard]] ErrorCode MoveChild(const UIDRef& parent, UID child, int32 index);
} // namespace HierarchyUtils
