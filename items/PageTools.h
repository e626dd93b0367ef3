#pragma once
// Page tools' use of the host's page commands.

#include "host/base/UID.h"

// Adds `count` pages of the neighbouring page's size to the spread before its
// page `position`; the new pages, or an empty list without a database when the
// host's command fails.
UIDList AddPagesToSpread(const UIDRef& spread, int32 count, int32 position);
