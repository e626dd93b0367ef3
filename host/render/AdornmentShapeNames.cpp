// Gives resources the name of the page-item adornment interface, so that a
// plug-in's adornment classes can be defined where its other classes are.

#include "host/object/ObjectModel.h"
#include "host/render/IAdornmentShape.h"
#include "host/session/HostModule.h"
#include "host/session/Resources.h"

namespace {

void NameAdornmentShape(ObjectModel&) {
    qhost::RegisterNamedID("IID_IADORNMENTSHAPE", IID_IADORNMENTSHAPE.Get());
}

} // namespace

HOST_MODULE(adornmentshapenames, NameAdornmentShape);
