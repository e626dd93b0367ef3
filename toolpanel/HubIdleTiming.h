#pragma once
// When the hub's idle tasks run.

#include "host/base/Types.h"

// The host's answer for "not now": the task runs again when the host is idle.
inline constexpr uint32 kWhenIdleAgain = 0xFFFFFFFE;

// Whether the host's idle flags say it is busy (bits 0x1, 0x4 or 0x8).
inline bool HostIsBusy(uint32 appFlags) {
    return (appFlags & (0x1 | 0x4 | 0x8)) != 0;
}
