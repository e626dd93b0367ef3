#pragma once
// What the bounds of groups cost: a group's box is the union of its
// children's, so each computation visits every child. Tests and benchmarks
// watch the count to tell that the checks after a command look at a group
// once, not once per child it gained.

#include "host/base/Types.h"

namespace qhost::model {

// The children visited by group bounds since the process began.
uint64 GroupBoundsChildVisits();

} // namespace qhost::model
