#pragma once
// Colour values of swatches and their conversion between RGB and CMYK.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"

class IDocument;

namespace SwatchUtils {
// The colour's space and values; a tint gives its base colour's values
// lightened by the tint. `passThrough` is accepted and has no effect here.
[[nodiscard]] ErrorCode GetColorSpaceAndValues(const UIDRef& color, int32& space,
                                               K2Vector<PMReal>& values, int32 passThrough = 0);
// Converts values between RGB and CMYK. No colour management here: the
// standard uncalibrated formulas (k = 1 − max(r, g, b), c = (1 − r − k)/(1 − k)
// …; r = (1 − c)(1 − k) …). The trailing arguments are accepted and ignored.
[[nodiscard]] ErrorCode ConvertColorValues(IDocument* doc, int32 fromSpace, int32 toSpace,
                                           K2Vector<PMReal>& values, int32 = 0, int32 = 0);
} // namespace SwatchUtils
