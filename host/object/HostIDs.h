#pragma once
// The host's own IDs. Each area of the host takes numbers from its own range so
// that IDs never collide; the plug-in's IDs start at kQuorvanePrefix.

#include "host/base/IDs.h"

namespace qhost::ids {
constexpr uint32 kObjectBase = kHostPrefix + 0x000;  // object and command core
constexpr uint32 kSessionBase = kHostPrefix + 0x100; // session, services, menus
constexpr uint32 kModelBase = kHostPrefix + 0x200;   // document model (0x200..0x3FF)
constexpr uint32 kUIBase = kHostPrefix + 0x400;      // widgets, dialogs (0x400..0x5FF)
constexpr uint32 kRenderBase = kHostPrefix + 0x600;  // drawing
} // namespace qhost::ids

// Interfaces of the core.
constexpr PMIID IID_ISUBJECT = qhost::ids::kObjectBase + 1;
constexpr PMIID IID_IOBSERVER = qhost::ids::kObjectBase + 2;
constexpr ImplementationID kSubjectImpl = qhost::ids::kObjectBase + 1;

// Generic change messages that the host's commands and undo send.
constexpr ClassID kUndoChangeMessage = qhost::ids::kObjectBase + 10;
constexpr ClassID kRedoChangeMessage = qhost::ids::kObjectBase + 11;
constexpr PMIID IID_IDOCUMENTCHANGED = qhost::ids::kObjectBase + 12;
