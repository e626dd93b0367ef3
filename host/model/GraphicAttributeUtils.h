#pragma once
// Fill and stroke attributes made from a database's swatches.

#include "host/model/ModelCommands.h"

#include <optional>

namespace GraphicAttributeUtils {
// The fill attribute of a swatch of the database; nothing when there is no such swatch.
std::optional<GraphicAttribute> CreateFillSwatchAttribute(IDataBase* db, UID swatch);
std::optional<GraphicAttribute> CreateStrokeSwatchAttribute(IDataBase* db, UID swatch);
} // namespace GraphicAttributeUtils
