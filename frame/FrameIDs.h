#pragma once
// IDs of the frame: its interfaces, implementations and boss classes. Plug-in
// IDs are the plug-in prefix plus a small number; the same number may be used
// by different kinds, so each constant names its kind.

#include "host/base/IDs.h"

// Interfaces on the session.
constexpr PMIID IID_IMENUSETDATA = kQuorvanePrefix + 30;
// Two IPersistBoolData instances on the session, told apart by their IDs.
constexpr PMIID IID_INNERUSEFLAG = kQuorvanePrefix + 22;
constexpr PMIID IID_HUBINDICATORFLAG = kQuorvanePrefix + 24;

// Implementations.
constexpr ImplementationID kZqdstartShutImpl = kQuorvanePrefix + 69;
constexpr ImplementationID kPersistBoolDataImpl = kQuorvanePrefix + 214;
constexpr ImplementationID kMenuSetDataImpl = kQuorvanePrefix + 271;

// The boss that provides the plug-in's start-up service (resources/quorvane-frame.json).
constexpr ClassID kZqdStartupBoss = kQuorvanePrefix + 0xF00;
