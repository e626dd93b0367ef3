#pragma once
// What a plug-in library gives the host: its exported GetPlugIn returns the
// one PlugIn object, which registers the library's implementations when asked.

#include "host/base/IDs.h"

#include <span>

// A name the plug-in's resource definitions use for one of its IDs.
struct PlugInIDName {
    const char* name;
    uint32 id;
};

class PlugIn {
public:
    virtual ~PlugIn() = default;
    virtual PluginID GetPluginID() const = 0;
    // Hands every implementation record to the session's registry; false when
    // there is no session registry or a record is refused.
    virtual bool Register() = 0;
    // The names of the plug-in's own IDs, which its resources use as they use
    // the host's; the host knows them before it reads the resources.
    virtual std::span<const PlugInIDName> GetIDNames() const { return {}; }
};

extern "C" {
using GetPlugInProc = PlugIn* (*)();
}
