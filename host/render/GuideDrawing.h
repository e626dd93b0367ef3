#pragma once
// Ruler guides as the screen view shows them: over the page's items, each in
// its guide colour, on visible layers only; and the column guides of text
// frames. Printed and exported pages never
// show them.

#include "host/base/UID.h"
#include "host/graphics/IGraphicsPort.h"

namespace qhost {

// Draws the guides of the page's spread (pasteboard coordinates).
void DrawPageGuides(const UIDRef& page, IGraphicsPort& port);

// Draws the edges of a text frame's columns where they face a gutter, in the
// port's present colour and line width (pasteboard coordinates); nothing for
// a frame of one column or an item that is no text frame.
void DrawFrameColumnGuides(const UIDRef& frameItem, IGraphicsPort& port);

} // namespace qhost
