#pragma once
// What the Chinese tools offer subsystem 1's dialogs: the Chinese index, made
// from text in chosen character or paragraph styles with the options of the
// Chinese index dialog's widgets. Both operations that change the index run
// inside the caller's sequence and return 0 on success, 1 on any failure,
// refusal or cancel (the caller rolls back).

#include "host/base/Types.h"

class IPanelControlData;

int32 BuildChineseIndex(IPanelControlData* panel);

// Deletes every topic of the front document's index. `deleted` (optional)
// receives the number of topics deleted.
int32 DeleteChineseIndex(int32* deleted = nullptr);

// The number of topics in the front document's index (0 without one).
int32 CountChineseIndexTopics();
