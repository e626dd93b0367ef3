// The names under which a plug-in's resources define its attribute, adornment
// and data bosses: the attribute value interfaces and their implementations,
// attribute reports, text adornments and the generic data of data objects.

#include "host/compose/GenericData.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/model/WorkspaceObjects.h"
#include "host/session/HostModule.h"
#include "host/session/Resources.h"

namespace {

void RegisterTextAdornmentNames(ObjectModel&) {
    for (auto [name, id] : std::initializer_list<std::pair<const char*, uint32>>{
             {"IID_IATTRBOOLVALUE", IID_IATTRBOOLVALUE.Get()},
             {"IID_IATTRREALVALUE", IID_IATTRREALVALUE.Get()},
             {"IID_IATTRSTRINGVALUE", IID_IATTRSTRINGVALUE.Get()},
             {"IID_IATTRUIDVALUE", IID_IATTRUIDVALUE.Get()},
             {"kAttrBoolValueImpl", kAttrBoolValueImpl.Get()},
             {"kAttrRealValueImpl", kAttrRealValueImpl.Get()},
             {"kAttrStringValueImpl", kAttrStringValueImpl.Get()},
             {"kAttrUIDValueImpl", kAttrUIDValueImpl.Get()},
             {"IID_IATTRREPORT", IID_IATTRREPORT.Get()},
             {"IID_ITEXTADORNMENT", IID_ITEXTADORNMENT.Get()},
             {"IID_ITEXTADORNMENTDATA", IID_ITEXTADORNMENTDATA.Get()},
             {"IID_IUIDDATA", IID_IUIDDATA.Get()},
             {"IID_ISTRINGDATA", IID_ISTRINGDATA.Get()},
             {"IID_IREALNUMBERDATA", IID_IREALNUMBERDATA.Get()},
             {"kUIDDataImpl", kUIDDataImpl.Get()},
             {"kStringDataImpl", kStringDataImpl.Get()},
             {"kRealNumberDataImpl", kRealNumberDataImpl.Get()}})
        qhost::RegisterNamedID(name, id);
}

} // namespace

HOST_MODULE(textAdornmentNames, RegisterTextAdornmentNames);
