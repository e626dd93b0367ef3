#pragma once
// Transforms, resizes and fitting of page items; each change runs one model
// command.

#include "host/base/PMMatrix.h"
#include "host/model/ModelCommands.h"

namespace TransformUtils {
[[nodiscard]] ErrorCode TransformItems(const UIDList& items, CoordinateSpace space,
                                       const PMPoint& refPoint, const PMMatrix& m,
                                       TransformKind kind, int32 option);
[[nodiscard]] ErrorCode ResizeItems(const UIDList& items, CoordinateSpace space, int32 boundsKind,
                                    const PMPoint& refPoint, PMReal width, PMReal height);
[[nodiscard]] ErrorCode FitFrameToContent(const UIDList& items);
} // namespace TransformUtils
