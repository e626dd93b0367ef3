#pragma once
// Runs a feature's worker as one named, undoable step: the worker's changes
// stay when it returns 0 and are rolled back silently otherwise.

#include "host/base/PMString.h"
#include "host/base/Types.h"

#include <functional>

// Any callable without arguments returning an error code (0 success).
using SequenceHandler = std::function<int32()>;

void RunInAbortableSequence(const SequenceHandler& handler, const PMString& name);
// The same, after applying the identity transform to the front document's
// first spread inside the sequence, so that a roll-back undoes it too.
void RunInAbortableSequenceAfterIdentityTransform(const SequenceHandler& handler,
                                                  const PMString& name);
