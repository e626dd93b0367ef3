#pragma once
// The direct-selection tool: clicking anchor points of one path item selects
// those points, and the item itself in the layout, replacing every other
// selection of the document (text, cells, items), as a click does.

#include "host/base/K2Vector.h"
#include "host/base/Types.h"
#include "host/base/UID.h"

#include <string>
#include <utility>

namespace qhost::ui {

// (path index, point index) of each anchor, in the order clicked. An empty
// string when they are selected; otherwise why not (the item is no path, or
// names no such point), and the selection stays as it was.
std::string DirectSelectAnchorPoints(const UIDRef& item,
                                     const K2Vector<std::pair<int32, int32>>& anchors);

} // namespace qhost::ui
