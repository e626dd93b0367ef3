#pragma once
// The plug-in object the host receives from GetPlugIn.

#include "host/session/PlugIn.h"

class QuorvanePlugIn : public PlugIn {
public:
    static QuorvanePlugIn& Instance();
    PluginID GetPluginID() const override;
    [[nodiscard]] bool Register() override;
};

extern "C" PlugIn* GetPlugIn();
