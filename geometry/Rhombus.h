#pragma once
// A thin rhombus tile (36° at the top and the bottom), clockwise on the page:
// right, bottom, left, top. Rhombuses add nothing when they grow.

#include "geometry/PenrosePic.h"

class Rhombus : public PenrosePic {
public:
    Rhombus(const PMPoint& center, const PMReal& size);
};
