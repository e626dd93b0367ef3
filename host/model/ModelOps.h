#pragma once
// The model's raw operations. They change objects directly (each setter calls
// PreDirty) and keep related objects consistent; the commands of
// ModelCommands.h call them inside a sequence, and new documents are set up
// with them before the undo history starts.

#include "host/base/PMRect.h"
#include "host/base/PMString.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"

#include <functional>
#include <vector>

class IDataBase;

namespace qhost::model {

constexpr PMReal kDefaultPageWidth = 612;
constexpr PMReal kDefaultPageHeight = 792;
constexpr PMReal kSpreadGap = 72; // pasteboard between spreads, vertically

// A rectangle as a closed path of four corner points (top-left first, clockwise on screen).
PMPathData RectPath(const PMRect& r);

// Spreads: `pages` pages of the given size side by side, placed below the
// spread before it; one spread layer per document layer. Returns the spread.
UID CreateSpread(IDataBase* db, int32 index, int32 pages, PMReal width, PMReal height,
                 bool master = false, const PMString& masterName = {});
// A document layer at the top, with its spread layer on every spread and master.
UID CreateDocumentLayer(IDataBase* db, const PMString& name);
// A page item of class `cls` under `parent` (a spread layer or group), in front.
UID CreatePageItem(IDataBase* db, ClassID cls, UID parent, const std::vector<PMPathData>& paths,
                   const PMMatrix& innerToParent = {});
// Sets the stored bounds of a page, spread or placed content (their geometry is a rectangle).
void SetRectGeometry(IGeometry* g, const PMRect& r);
// Puts `item` under `parent` at `index` (−1: in front), keeping its pasteboard place.
[[nodiscard]] ErrorCode Reparent(IDataBase* db, UID item, UID parent, int32 index);
// Puts the items, in this order, in front of the children of `parent`, each
// keeping its pasteboard place. Many items from one parent cost as much as
// the items, not the items times the parent's children.
[[nodiscard]] ErrorCode ReparentAll(IDataBase* db, const std::vector<UID>& items, UID parent);
// Stacks the document's spreads top to bottom with a gap between them.
void StackSpreads(IDataBase* db);

// Deletes the item and its descendants and takes it off its parent.
[[nodiscard]] ErrorCode DeleteItemTree(IDataBase* db, UID item);
// Copies the item and its descendants from one database under a parent of
// another (or the same); the copy keeps its pasteboard place when both have one.
UID CopyItemTree(IDataBase* from, UID item, IDataBase* to, UID parent);

UID CreateSwatch(IDataBase* db, const PMString& name, SwatchKind kind, int32 space,
                 const K2Vector<PMReal>& values, UID base = kInvalidUID, PMReal tint = 100,
                 int32 rendering = 0);
UID CreateStyle(IDataBase* db, UID table, const PMString& name, UID basedOn, UID group,
                bool atRoot = true);
UID CreateStyleGroup(IDataBase* db, UID table, const PMString& name, UID parentGroup);

// Called after an item has been copied (source, copy); the text model hangs
// its own copying (a text frame's frame object and story) here.
using ItemCopyHook = std::function<void(const UIDRef& source, const UIDRef& copy)>;
std::vector<ItemCopyHook>& ItemCopyHooks();
// Fitting a text frame to its text: the text model answers the frame's new
// inner bounds, or false when it cannot.
using FitTextFrameHook = std::function<bool(const UIDRef& frame, PMRect* innerBounds)>;
std::vector<FitTextFrameHook>& FitTextFrameHooks();
// Called inside the delete, before an item goes; the text model takes a text
// frame's frame object out of its story here, so no text flows into a frame
// that no longer exists.
using ItemDeleteHook = std::function<ErrorCode(const UIDRef& item)>;
std::vector<ItemDeleteHook>& ItemDeleteHooks();
// Called inside ApplyObjectStyleCmd for each item the style goes on, when the
// style's paragraph style is among the attributes applied; the text model
// gives a text frame's story that paragraph style here.
using ObjectStyleTextHook = std::function<ErrorCode(const UIDRef& item, UID style)>;
std::vector<ObjectStyleTextHook>& ObjectStyleTextHooks();

} // namespace qhost::model
