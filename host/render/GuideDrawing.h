#pragma once
// Ruler guides as the screen view shows them: over the page's items, each in
// its guide colour, on visible layers only. Printed and exported pages never
// show them.

#include "host/base/UID.h"
#include "host/graphics/IGraphicsPort.h"

namespace qhost {

// Draws the guides of the page's spread (pasteboard coordinates).
void DrawPageGuides(const UIDRef& page, IGraphicsPort& port);

} // namespace qhost
