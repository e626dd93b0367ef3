#pragma once
// IDs of the workbook import on the table toolbox's panel
// (resources/ui-dialogs.json).

#include "plugin/PlugInIDs.h"

#define QUORVANE_WORKBOOK_WIDGET_IDS(ID)                                                           \
    ID(WidgetID, kImportExcelSheetsButtonWidgetID, 0x259)                                          \
    ID(WidgetID, kChooseExcelFilesButtonWidgetID, 0x25D)                                           \
    ID(WidgetID, kListExcelSheetsButtonWidgetID, 0x25E)                                            \
    ID(WidgetID, kExcelFileListWidgetID, 0x25F)

// The key under which the user asks not to see the import's file warning again.
#define QUORVANE_WORKBOOK_KEY_IDS(ID) ID(uint32, kExcelImportWarningKey, 0x0C)

// All of them, for the plug-in to name to the host.
#define QUORVANE_WORKBOOK_IDS(ID)                                                                  \
    QUORVANE_WORKBOOK_WIDGET_IDS(ID)                                                               \
    QUORVANE_WORKBOOK_KEY_IDS(ID)

QUORVANE_WORKBOOK_IDS(QUORVANE_DEFINE_ID)
