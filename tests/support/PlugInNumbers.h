#pragma once
// IDs in the plug-in's range that tests make up for themselves (test bosses
// and widgets, numbers the plug-in leaves unnamed), as the plug-in prefix plus
// a number. The plug-in's own IDs are used by their names from its
// subsystems' IDs headers.

#include "host/base/IDs.h"

constexpr uint32 QuorvaneID(uint32 n) {
    return kQuorvanePrefix + n;
}
