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

// Commands of this class make page items: once one has run, each item it made
// is signalled to the new-page-item responders. Areas declare their own
// commands when the running application installs them.
void DeclarePageItemCommand(ClassID command);

} // namespace qhost
