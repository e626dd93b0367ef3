#pragma once
// A running host with the plug-in linked in, for tests.

#include "host/session/Application.h"
#include "plugin/QuorvanePlugIn.h"

#include <gtest/gtest.h>

#include <memory>

namespace qtest {

inline qhost::ApplicationOptions PluginOptions() {
    qhost::ApplicationOptions options;
    options.linkedPlugins.push_back(&QuorvanePlugIn::Instance());
    // Layout is measured in the font of fixed metrics, the same on every machine.
    options.defaultTextFamily = "Quorvane Fixed";
    return options;
}

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override { app = std::make_unique<qhost::Application>(PluginOptions()); }
    void TearDown() override { app.reset(); }
    std::unique_ptr<qhost::Application> app;
};

} // namespace qtest
