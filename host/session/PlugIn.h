#pragma once
// What a plug-in library gives the host: its exported GetPlugIn returns the
// one PlugIn object, which registers the library's implementations when asked.

#include "host/base/IDs.h"

class PlugIn {
public:
    virtual ~PlugIn() = default;
    virtual PluginID GetPluginID() const = 0;
    // Hands every implementation record to the session's registry; false when
    // there is no session registry or a record is refused.
    [[nodiscard]] virtual bool Register() = 0;
};

extern "C" {
using GetPlugInProc = PlugIn* (*)();
}
