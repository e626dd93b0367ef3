#pragma once
// Services called when the session starts (after the plug-ins have
// registered) and when it shuts down.

#include "host/base/K2Vector.h"
#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

class IStartupShutdownService : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTARTUPSHUTDOWN;
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
};

// On a service-provider boss: which service it provides.
class IK2ServiceProvider : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IK2SERVICEPROVIDER;
    virtual ServiceID GetServiceID() const = 0;
    // Every service the provider offers; by default the one above.
    virtual void GetServiceIDs(K2Vector<ServiceID>& ids) const { ids.push_back(GetServiceID()); }
};
