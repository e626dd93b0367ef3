// Workers whose tools are not built yet: each fails without touching the document.

#include "items/FrameServices.h"

int32 CreateFramesFromText() {
    return kFailure;
}
