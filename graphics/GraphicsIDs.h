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

// The barcode dialog: its preview and the widgets of its panels (the
// options by number have no role beyond being enabled by barcode type).
#define QUORVANE_GRAPHICS_BARCODE_IDS(ID)                                                          \
    ID(ClassID, kVoraDPreviewBoss, 0x3235)                                                         \
    ID(ImplementationID, kVoraDWidgetControlViewImpl, 244)                                         \
    ID(WidgetID, kVoraDPreviewWidgetID, 1)                                                         \
    ID(WidgetID, kVoraDWidthWidgetID, 20)                                                          \
    ID(WidgetID, kVoraDHeightWidgetID, 22)                                                         \
    ID(WidgetID, kVoraDAddOnGapWidgetID, 24)                                                       \
    ID(WidgetID, kVoraDInkRatioWidgetID, 25)                                                       \
    ID(WidgetID, kVoraDFontFamilyWidgetID, 26)                                                     \
    ID(WidgetID, kVoraDFontStyleWidgetID, 27)                                                      \
    ID(WidgetID, kVoraDOption28WidgetID, 28)                                                       \
    ID(WidgetID, kVoraDOption29WidgetID, 29)                                                       \
    ID(WidgetID, kVoraDChoice31WidgetID, 31)                                                       \
    ID(WidgetID, kVoraDChoice32WidgetID, 32)                                                       \
    ID(WidgetID, kVoraDChoice33WidgetID, 33)                                                       \
    ID(WidgetID, kVoraDOption34WidgetID, 34)                                                       \
    ID(WidgetID, kVoraDOption35WidgetID, 35)                                                       \
    ID(WidgetID, kVoraDGuardBarsWidgetID, 36)                                                      \
    ID(WidgetID, kVoraDOption37WidgetID, 37)                                                       \
    ID(WidgetID, kVoraDOption38WidgetID, 38)                                                       \
    ID(WidgetID, kVoraDOption39WidgetID, 39)                                                       \
    ID(WidgetID, kVoraDOption40WidgetID, 40)                                                       \
    ID(WidgetID, kVoraDOption41WidgetID, 41)                                                       \
    ID(WidgetID, kVoraDOption42WidgetID, 42)                                                       \
    ID(WidgetID, kVoraDOption43WidgetID, 43)                                                       \
    ID(WidgetID, kVoraDNoteWidgetID, 64)                                                           \
    ID(WidgetID, kVoraDSizesPanelWidgetID, 1098)                                                   \
    ID(WidgetID, kVoraDChoice1102WidgetID, 1102)                                                   \
    ID(WidgetID, kVoraDChoice1103WidgetID, 1103)                                                   \
    ID(WidgetID, kVoraDChooseFolderButtonWidgetID, 1105)                                           \
    ID(WidgetID, kVoraDFolderWidgetID, 1106)                                                       \
    ID(WidgetID, kVoraDCodeListWidgetID, 1107)                                                     \
    ID(WidgetID, kVoraDTypeWidgetID, 1108)

// All of them, for the plug-in to name to the host.
#define QUORVANE_GRAPHICS_IDS(ID)                                                                  \
    QUORVANE_GRAPHICS_CLASS_IDS(ID)                                                                \
    QUORVANE_GRAPHICS_INTERFACE_IDS(ID)                                                            \
    QUORVANE_GRAPHICS_WIDGET_IDS(ID)                                                               \
    QUORVANE_GRAPHICS_BARCODE_IDS(ID)

QUORVANE_GRAPHICS_IDS(QUORVANE_DEFINE_ID)
