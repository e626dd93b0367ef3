#pragma once
// Raising signals: the session signals its responders after a document is
// created, opened or saved, and after a command made a page item. The
// session does this by itself; callers need not.

#include "host/base/IDs.h"
#include "host/base/UID.h"

namespace qhost {

// Signals every responder that provides `service`, each on a fresh object;
// returns how many responded.
int32 SignalResponders(ServiceID service, const UIDRef& document, const UIDRef& pageItem = {});

} // namespace qhost
