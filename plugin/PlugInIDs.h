#pragma once
// Every plug-in ID is the plug-in prefix plus a number, named once in its
// subsystem's IDs header as a list of ID(kind, name, number) entries. The same
// list defines the constants the code uses and gives the host the names the
// resource definitions use, so a name cannot mean one number in the code and
// another in a resource.

#include "host/base/IDs.h"
#include "host/session/PlugIn.h"

// Defines one entry as a constant.
#define QUORVANE_DEFINE_ID(Kind, name, number)                                                     \
    inline constexpr Kind name = static_cast<Kind>(kQuorvanePrefix + (number));

// Gives one entry as the name the resources use for it.
#define QUORVANE_NAME_ID(Kind, name, number) PlugInIDName{#name, kQuorvanePrefix + (number)},
