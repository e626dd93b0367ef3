#pragma once
// IDs of the glyph and stroke-order adornments.

#include "plugin/PlugInIDs.h"

// Boss classes: the character attributes every document keeps an object of.
#define QUORVANE_ADORNMENTS_CLASS_IDS(ID)                                                          \
    ID(ClassID, kBGStrokesAttrBoss, 0x3A)                                                          \
    ID(ClassID, kBGStrokesColorAttrBoss, 0x3E)                                                     \
    ID(ClassID, kBGStrokesTintAttrBoss, 0x3F)                                                      \
    ID(ClassID, kTestGGAttrBoss, 0x45)                                                             \
    ID(ClassID, kBGStrokesWSAttrBoss, 0x48)

// All of them, for the plug-in to name to the host.
#define QUORVANE_ADORNMENTS_IDS(ID) QUORVANE_ADORNMENTS_CLASS_IDS(ID)

QUORVANE_ADORNMENTS_IDS(QUORVANE_DEFINE_ID)
