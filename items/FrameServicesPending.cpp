// Workers whose tools are not built yet: each fails without touching the document.

#include "items/FrameServices.h"

ErrorCode UpdateBoundItems(IObserver*, const UIDList&) {
    return kFailure;
}
