#pragma once
// Areas of the host (model, user interface, …) define their boss classes when
// a session starts: each registers an install function from its own source.

#include <vector>

struct ObjectModel;

namespace qhost {

struct HostModule {
    const char* name;
    void (*install)(ObjectModel& model);
};

std::vector<HostModule>& HostModules();

struct HostModuleRegistrar {
    HostModuleRegistrar(const char* name, void (*install)(ObjectModel&)) {
        HostModules().push_back({name, install});
    }
};

} // namespace qhost

#define HOST_MODULE(name, installFunction)                                                         \
    static const qhost::HostModuleRegistrar hostModule_##name(#name, installFunction)
