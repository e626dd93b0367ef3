/*
 * Reads a swatch's colour as plain numbers and converts such numbers between RGB and CMYK.
 * GetColorSpaceAndValues resolves a tint through its base colour, so callers get a space and
 * values that fit together; ConvertColorValues then rewrites the values in place for another
 * space. Neither function keeps state, and both leave their outputs untouched when they return an
 * error.
 */
#include "host/model/SwatchUtils.h"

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

namespace SwatchUtils {

[[nodiscard]] ErrorCode GetColorSpaceAndValues(const UIDRef& color, int32& space,
                                               K2Vector<PMReal>& values, int32) {
    InterfacePtr<IColorData> data(color, IID_ICOLORDATA);
    InterfacePtr<ISwatchInfo> info(color, IID_ISWATCHINFO);
    if (!data) return kInvalidParameterError;
    // A swatch without ISwatchInfo counts as a plain colour. For a tint, space and values both
    // come from the base colour, looked up in the same database.
    if (info && info->GetKind() == SwatchKind::kTint) {
        InterfacePtr<IColorData> base(color.GetDataBase(), info->GetBaseColor(), IID_ICOLORDATA);
        if (!base) return kInvalidParameterError;
        const PMReal t = info->GetTintPercent() / 100;
        space = base->GetColorSpace();
        values = base->GetColorData();
        // A tint moves towards paper white, which is 1 in RGB and 0 in the ink spaces. At 40
        // percent, an RGB value of 0.5 becomes 1 - 0.5 * 0.4 = 0.8, and a CMYK value of 0.5
        // becomes 0.2.
        for (auto& v : values)
            v = space == kPMCsCalRGB ? 1 - (1 - v) * t : v * t;
        return kSuccess;
    }
    space = data->GetColorSpace();
    values = data->GetColorData();
    return kSuccess;
}

[[nodiscard]] ErrorCode ConvertColorValues(IDocument* doc, int32 from, int32 to,
                                           K2Vector<PMReal>& values, int32, int32) {
    if (!doc) return kInvalidParameterError;
    // Equal spaces succeed for any space and any number of values, before the checks on size
    // below.
    if (from == to) return kSuccess;
    if (from == kPMCsCalRGB && to == kPMCsCalCMYK && values.size() == 3) {
        const PMReal r = values[0], g = values[1], b = values[2];
        const PMReal k = 1 - std::max({r, g, b});
        // Pure black gives k = 1, which would make the divisor 1 - k zero below, so it is answered
        // directly with black ink alone.
        if (k >= 1) {
            values = {0, 0, 0, 1};
            return kSuccess;
        }
        // RGB (0.2, 0.4, 0.8) gives k = 0.2 and so CMYK (0.75, 0.5, 0, 0.2); the branch below
        // turns that back into the same RGB.
        values = {(1 - r - k) / (1 - k), (1 - g - k) / (1 - k), (1 - b - k) / (1 - k), k};
        return kSuccess;
    }
    if (from == kPMCsCalCMYK && to == kPMCsCalRGB && values.size() == 4) {
        const PMReal k = values[3];
        values = {(1 - values[0]) * (1 - k), (1 - values[1]) * (1 - k), (1 - values[2]) * (1 - k)};
        return kSuccess;
    }
    return kInvalidParameterError;
}

} // namespace SwatchUtils
