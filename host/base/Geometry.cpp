#include "host/base/Geometry.h"

#include "host/object/IPMStream.h"

void PMPoint::ReadWrite(IPMStream* s) {
    s->XferReal(x_);
    s->XferReal(y_);
}
