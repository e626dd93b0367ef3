#pragma once
// Swatches as the colour the plug-in's drawing paints with.

#include "host/base/UID.h"

class IGraphicsPort;

// Makes the swatch the port's current colour, with the swatch's own tint in
// its colour values. A reference without a database, a UID that names no
// swatch or a swatch without colour (None) leave the port's colour as it was.
void SetPortColorFromSwatch(const UIDRef& swatch, IGraphicsPort* port);
