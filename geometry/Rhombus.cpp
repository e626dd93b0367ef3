/*
 * Hands the rhombus outline to the base constructor, then sets the tile's kind.
 */
#include "geometry/Rhombus.h"

Rhombus::Rhombus(const PMPoint& center, const PMReal& size)
    : PenrosePic(center, size, RhombusPoints(center, size, 36, true)) {
    kind = kRhombus;
}
