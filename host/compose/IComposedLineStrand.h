#pragma once
// The composed-line interface belongs to the text area, which owns the
// strands; this name stays so that code written against it keeps building.

#include "host/text/IComposedLineStrand.h"
