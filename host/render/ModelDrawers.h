#pragma once
// Drawers for the layout model's page items, so that documents can be drawn:
// paths with their fill and stroke, graphic frames with their placed
// pictures (a placed file that is not a picture draws as a labelled box),
// groups, and text frames with the composer's lines, glyph by glyph in the
// composer's fonts and positions.
//
// Each drawer paints in pasteboard coordinates: it concatenates its item's
// inner-to-pasteboard matrix for its own shape and leaves the port's matrix
// as it found it for its children, which place themselves the same way.

#include "host/render/FontLibrary.h"
#include "host/render/PageItemDrawers.h"

#include <memory>

namespace qhost {

// Font files as composition finds them: the font manager's font of that family
// and style, its file when it has one. Fonts without a file (the built-in font,
// fonts of fixed metrics) draw as boxes.
FontFileFinder ModelFontFinder();

// Registers the model's drawers (page items, splines, text frames, groups,
// placed content, anchored-item wrappers) into `drawers`.
void RegisterModelDrawers(PageItemDrawers& drawers);

// A fresh set with the model's drawers.
PageItemDrawers ModelDrawers();

// What a typesetter sees on screen over the drawn items, in pasteboard
// coordinates: the edges of frames and paths (group members too, not the
// content inside a frame), each text frame's in and out ports, the thread from
// each text frame's out port to the in port of the next frame of its story,
// and the overset marker (a red plus in the out port) on the last frame of a
// story whose text does not fit. `items`: top-level items, back to front.
void DrawScreenMarks(const UIDList& items, IGraphicsPort& port);

} // namespace qhost
