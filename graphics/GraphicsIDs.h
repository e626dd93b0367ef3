#pragma once
// IDs of the graphics subsystem.

#include "plugin/PlugInIDs.h"

// Boss classes.
#define QUORVANE_GRAPHICS_CLASS_IDS(ID) ID(ClassID, kWordCloudAdornmentBoss, 0x7D)

// Interfaces.
#define QUORVANE_GRAPHICS_INTERFACE_IDS(ID) ID(PMIID, IID_IWORDCLOUDDATA, 20)

// Widgets: the panels the tool list shows in place.
#define QUORVANE_GRAPHICS_WIDGET_IDS(ID)                                                           \
    ID(WidgetID, kPiePanelWidgetID, 771)                                                           \
    ID(WidgetID, kBmpConvPanelWidgetID, 980)

// All of them, for the plug-in to name to the host.
#define QUORVANE_GRAPHICS_IDS(ID)                                                                  \
    QUORVANE_GRAPHICS_CLASS_IDS(ID)                                                                \
    QUORVANE_GRAPHICS_INTERFACE_IDS(ID)                                                            \
    QUORVANE_GRAPHICS_WIDGET_IDS(ID)

QUORVANE_GRAPHICS_IDS(QUORVANE_DEFINE_ID)
