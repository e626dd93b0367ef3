#pragma once
// What the frame's column-width list asks of the current table: finding it,
// its widths, and stepping to the next or previous table of as many columns.

#include "tables/CurrentTable.h"
