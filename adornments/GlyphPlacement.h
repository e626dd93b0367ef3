#pragma once
// Where a glyph adornment draws in a composed run: one point for every
// character that is not white space, and one glyph matrix for the run.

#include "host/base/K2Vector.h"
#include "host/base/PMMatrix.h"

class IComposedRun;
class IGlyphList;

// Appends the points (the glyph origins moved by the offsets along and across
// the line) and overwrites `matrix` once, from the first placed character's
// drawing style, with the adornment's size, scale, skew and rotation; a
// vertical story's matrix is turned a further 90 degrees. Nothing without
// the run's line, text model or drawing styles.
void GetRunGlyphPlacement(const IComposedRun* run, const IGlyphList* glyphs,
                          K2Vector<PMPoint>& points, PMMatrix& matrix, bool samesize,
                          const PMReal& fontsize, const PMReal& xScale, const PMReal& yScale,
                          const PMReal& xOffset, const PMReal& yOffset, const PMReal& rotation,
                          const PMReal& skew);
