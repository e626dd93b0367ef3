#pragma once
// The box of one composed character's glyph as a quadrilateral in pasteboard
// coordinates: rotated, skewed or scaled frames give a non-rectangular quad.

#include "host/base/PMPolygon4.h"

class ITextModel;

// The empty polygon (four points at the origin) without a model, for text
// not composed (overset, outside the story, in no frame) and for a glyph
// without ink (a space, a break).
PMPolygon4 GetCharacterQuad(const ITextModel* model, int32 index);
