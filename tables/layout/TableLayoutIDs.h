#pragma once
// Keys the table tools keep on the page items they make.

#include "plugin/PlugInIDs.h"

// On a continued-table label: its mark (2 bytes, 1) and the object style it
// was given (4 bytes).
#define QUORVANE_TABLE_LABEL_KEY_IDS(ID)                                                           \
    ID(uint32, kContinuedLabelMarkKey, 0x23)                                                       \
    ID(uint32, kContinuedLabelStyleKey, 0x2F)

QUORVANE_TABLE_LABEL_KEY_IDS(QUORVANE_DEFINE_ID)
