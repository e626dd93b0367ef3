#pragma once
// Swatches as port colours: the one way drawing code turns a document swatch
// into the colour it paints with.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/render/DisplayList.h"

#include <optional>

namespace qhost {

// The colour a swatch paints; nothing for None or a swatch that is not there.
std::optional<PortColor> SwatchColor(IDataBase* db, UID swatch);
void SetColor(IGraphicsPort& port, const PortColor& c);

} // namespace qhost

namespace SwatchUtils {
// Makes the swatch the port's colour (a tint swatch: its base colour lightened
// by its tint) and `tint` (1: as it is) the port's tint. A reference without
// a database, a UID that names no swatch, and the None swatch leave the port
// as it was and answer kInvalidParameterError.
[[nodiscard]] ErrorCode SetPortColor(IGraphicsPort* port, const UIDRef& swatch, PMReal tint = 1);
// The same from colour values: the space (kPMCsCalRGB or kPMCsCalCMYK) and
// components 0..1; `swatches` names where they came from and is not read.
[[nodiscard]] ErrorCode SetPortColor(IGraphicsPort* port, int32 space,
                                     const K2Vector<PMReal>& values, PMReal tint,
                                     const UIDList& swatches);
} // namespace SwatchUtils
