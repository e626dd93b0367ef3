/*
 * Turns path and point indices into the document's layout and path-point selections. Checking the
 * indices and building the point list touch no selection, so a bad index found late still changes
 * nothing. Only afterwards are text and cell selections dropped, the item selected and its points
 * set.
 */
#include "host/ui/DirectSelection.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/PathPointSelection.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/editing/TextSelection.h"

namespace qhost::ui {

std::string DirectSelectAnchorPoints(const UIDRef& item,
                                     const K2Vector<std::pair<int32, int32>>& anchors) {
    IDataBase* db = item.GetDataBase();
    if (!db) return "the item is in no document";
    InterfacePtr<IPathGeometry> path(item, IID_IPATHGEOMETRY);
    if (!path) return "the item has no path points";
    PathSelectionList list(db);
    for (const auto& [pathIndex, pointIndex] : anchors) {
        // The path index is tested first because GetNumPoints takes it. Indices start at 0: on a
        // path with 4 points, 0:3 passes and 0:4 is refused.
        if (pathIndex < 0 || pathIndex >= path->GetNumPaths() || pointIndex < 0 ||
            pointIndex >= path->GetNumPoints(pathIndex))
            return "the item has no point " + std::to_string(pathIndex) + ":" +
                   std::to_string(pointIndex);
        list.Add(item.GetUID(), PointSelector(pathIndex, pointIndex, PointSelector::kAnchorPoint));
    }
    const UID document = db->GetRootUID();
    InterfacePtr<ILayoutSelection> layout(db, document, IID_ILAYOUTSELECTION);
    InterfacePtr<IPathPointSelection> points(db, document, IID_IPATHPOINTSELECTION);
    // These two are required, while the text and cell selections below are skipped when absent.
    if (!layout || !points) return "the document has no selection";
    // A click in the layout ends any text or cell selection.
    if (InterfacePtr<ITextSelection> text(db, document, IID_ITEXTSELECTION); text) text->Deselect();
    if (InterfacePtr<ITableSelection> cells(db, document, IID_ITABLESELECTION); cells)
        cells->Deselect();
    layout->Select(UIDList(item), item.GetUID());
    // With no anchors the list is empty, yet the item is still selected.
    points->Select(list);
    return {};
}

} // namespace qhost::ui
