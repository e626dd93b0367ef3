#pragma once
// What the adornments' code offers the rest of the plug-in: the font and
// drop-down functions, swatches as port colours, and the path functions.

#include "adornments/FontFunctions.h"
#include "adornments/PathFunctions.h"
#include "adornments/PortColor.h"
