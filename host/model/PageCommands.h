#pragma once
// Commands on pages: resizing a page. The spread's other pages and the items
// on them make room (pages stand side by side in a spread), and the spreads
// are stacked again, so that no page overlaps another.

#include "host/base/PMRect.h"
#include "host/base/UID.h"
#include "host/model/ModelIDs.h"

constexpr ClassID kResizePageCmdBoss = qhost::ids::M + 0xA0;

namespace qhost::model {

// Gives the page the width and height, keeping the pasteboard point `fixed`
// in place. The pages after it in its spread, with the items whose centre lies
// on them, move sideways by the change of width.
ErrorCode ResizePage(const UIDRef& page, const PMPoint& fixed, PMReal width, PMReal height);

} // namespace qhost::model
