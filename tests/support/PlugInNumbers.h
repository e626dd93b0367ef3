#pragma once
// Plug-in IDs that tests make up for themselves (test bosses, table rows read
// by number), as the plug-in prefix plus a number. The plug-in's own IDs have
// names in its subsystems' IDs headers.

#include "host/base/IDs.h"

constexpr uint32 QuorvaneID(uint32 n) {
    return kQuorvanePrefix + n;
}
