#pragma once
// Where the glyphs of a composed run stand, as the renderer draws them.
// Glyph coordinates are ems of the run's font, as Font::GlyphBounds gives
// them. Run coordinates are the frame's inner coordinates moved to the run's
// origin: on the baseline where the run starts (horizontal lines), or on the
// centre line at the run's top (vertical lines, whose glyphs stand upright).

#include "host/base/PMMatrix.h"
#include "host/text/story/IComposedLineStrand.h"

#include <vector>

class IDataBase;
class WideString;

// The run of the line that holds the text index; null when none does.
const ComposedRun* FindComposedRun(const ComposedLine& line, int32 index);
// Where each UTF-16 unit's character begins along the run, from the run's
// start: the font's advances, with what tracking added to the run's width
// spread evenly over its characters (breaks take no room).
std::vector<PMReal> GetRunCharacterPositions(const WideString& text, const ComposedRun& run);
// Glyph coordinates to run coordinates for the character `offset` units into the run.
PMMatrix GetGlyphMatrix(const WideString& text, const ComposedLine& line, const ComposedRun& run,
                        int32 offset);
// Run coordinates to pasteboard coordinates through the frame showing the
// line; false when that frame or its page item is gone.
bool GetRunToPasteboardMatrix(IDataBase* db, const ComposedLine& line, const ComposedRun& run,
                              PMMatrix* matrix);
