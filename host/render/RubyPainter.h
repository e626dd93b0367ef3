#pragma once
// Draws the ruby of a composed line: above horizontal text, right of
// vertical text, centred over the base characters of each group.

#include "host/text/story/IComposedLineStrand.h"

class IGraphicsPort;

void PaintLineRuby(IGraphicsPort& port, const ComposedLine& line);
