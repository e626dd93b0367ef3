/*
 * Builds attribute values that refer to a swatch by its UID; no item is touched. The fill and
 * stroke functions share one helper and differ in the kind they pass to it.
 */
#include "host/model/GraphicAttributeUtils.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"

#include <algorithm>

namespace GraphicAttributeUtils {

namespace {
std::optional<GraphicAttribute> SwatchAttribute(IDataBase* db, UID swatch,
                                                GraphicAttribute::Which which) {
    // The interface serves as a test that the UID names a swatch; nothing is read from it. Callers
    // must check for nullopt before using the result.
    InterfacePtr<ISwatchInfo> info(db, swatch, IID_ISWATCHINFO);
    if (!info) return std::nullopt;
    GraphicAttribute a;
    a.which = which;
    a.swatch = swatch;
    return a;
}
} // namespace

std::optional<GraphicAttribute> CreateFillSwatchAttribute(IDataBase* db, UID swatch) {
    return SwatchAttribute(db, swatch, GraphicAttribute::kFillSwatch);
}
std::optional<GraphicAttribute> CreateStrokeSwatchAttribute(IDataBase* db, UID swatch) {
    return SwatchAttribute(db, swatch, GraphicAttribute::kStrokeSwatch);
}

} // namespace GraphicAttributeUtils
