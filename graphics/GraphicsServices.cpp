#include "graphics/GraphicsServices.h"

// The word cloud and its adornment are not built yet.

ErrorCode EnsureItemAdornment(const UIDList&, ClassID, int32) {
    return kFailure;
}
