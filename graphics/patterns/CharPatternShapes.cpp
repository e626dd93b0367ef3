/*
 * Puts the selected shapes into the one order that the dialog's rows and the styling both rely on,
 * and finds a label for each row.
 */
#include "graphics/patterns/CharPatternShapes.h"

#include "frame/document/ItemGeometry.h"
#include "geometry/GeometryServices.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

UIDList SortPatternShapes(const UIDList& selection, const UIDRef& key) {
    std::vector<UID> shapes(selection.begin(), selection.end());
    // A UID identifies an item only within its database, so a key from another one must not remove
    // a shape that happens to have the same UID.
    if (key.GetDataBase() == selection.GetDataBase()) {
        const auto at = std::find(shapes.begin(), shapes.end(), key.GetUID());
        if (at != shapes.end()) shapes.erase(at);
    }
    IDataBase* db = selection.GetDataBase();
    std::vector<std::pair<int32, UID>> keyed;
    for (UID uid : shapes)
        keyed.emplace_back(GetIndexInParent(UIDRef(db, uid)), uid);
    // Positions A 2, B 5 and C 2 come out as B, A, C: the larger index first, the tie in selection
    // order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    UIDList sorted(db);
    for (const auto& [position, uid] : keyed)
        sorted.Append(uid);
    return sorted;
}

PMString PatternShapeLabel(const UIDRef& item) {
    InterfacePtr<IPageItemName> name(item, IID_IPAGEITEMNAME);
    if (name && !name->GetName().empty()) return name->GetName();
    const PMRect box = GetItemBounds(item, 0);
    // Rounded to whole units: left 12.4 and top 30.6 give "Item at 12, 31".
    const std::string text = "Item at " + std::to_string(std::lround(box.Left())) + ", " +
                             std::to_string(std::lround(box.Top()));
    return PMString(text, PMString::kDontTranslateDuringCall);
}
