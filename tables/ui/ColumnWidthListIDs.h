/*
 * Keeps the IDs of the column-width list as rows of ID(kind, name, number) inside macros, so that
 * one list can serve several uses. Where a list is written nothing is defined yet: the macro
 * passed in as ID decides what a row turns into. The combined list hands that macro on to the four
 * smaller ones, and its use with QUORVANE_DEFINE_ID near the end of the header turns the rows into
 * definitions.
 */
#pragma once
// IDs of the table toolbox's column-width list: its panel's widgets, the list
// widget and its rows, and the classes behind them (resources/ui-dialogs.json).

#include "plugin/PlugInIDs.h"

#define QUORVANE_COLUMN_WIDTH_LIST_WIDGET_IDS(ID)                                                  \
    ID(WidgetID, kColumnWidthBoxWidgetID, 0x474)                                                   \
    ID(WidgetID, kColumnWidthRowLabelWidgetID, 0x475)                                              \
    ID(WidgetID, kColumnCountWidgetID, 0x476)                                                      \
    ID(WidgetID, kColumnWidthListWidgetID, 0x477)                                                  \
    ID(WidgetID, kLoadColumnWidthsButtonWidgetID, 0x478)                                           \
    ID(WidgetID, kKeepTableWidthCheckBoxWidgetID, 0x479)                                           \
    ID(WidgetID, kApplyColumnWidthsButtonWidgetID, 0x47A)                                          \
    ID(WidgetID, kPreviousTableButtonWidgetID, 0x47B)                                              \
    ID(WidgetID, kNextTableButtonWidgetID, 0x47C)

#define QUORVANE_COLUMN_WIDTH_LIST_CLASS_IDS(ID)                                                   \
    ID(ClassID, kColumnWidthListBoss, 0x3390)                                                      \
    ID(ClassID, kColumnWidthRowBoss, 0x3391)

#define QUORVANE_COLUMN_WIDTH_LIST_INTERFACE_IDS(ID) ID(PMIID, IID_ICOLUMNWIDTHLISTDATA, 0x3392)

// 0x11A to 0x11C are 282 to 284 and follow directly on the creator of panel 14, which is 281 in
// TableDialogIDs.h. The last row has the same number as IID_ICOLUMNWIDTHLISTDATA, but under
// another kind.
#define QUORVANE_COLUMN_WIDTH_LIST_IMPLEMENTATION_IDS(ID)                                          \
    ID(ImplementationID, kTable_14_TreeNodeObserverImpl, 0x11A)                                    \
    ID(ImplementationID, kTable_14_ListTVWidgetMgrImpl, 0x11B)                                     \
    ID(ImplementationID, kTable_14_TreeViewAdapterImpl, 0x11C)                                     \
    ID(ImplementationID, kColumnWidthListDataImpl, 0x3392)

// All of them, for the plug-in to name to the host.
#define QUORVANE_COLUMN_WIDTH_LIST_IDS(ID)                                                         \
    QUORVANE_COLUMN_WIDTH_LIST_WIDGET_IDS(ID)                                                      \
    QUORVANE_COLUMN_WIDTH_LIST_CLASS_IDS(ID)                                                       \
    QUORVANE_COLUMN_WIDTH_LIST_INTERFACE_IDS(ID)                                                   \
    QUORVANE_COLUMN_WIDTH_LIST_IMPLEMENTATION_IDS(ID)

QUORVANE_COLUMN_WIDTH_LIST_IDS(QUORVANE_DEFINE_ID)

// The row widget the list builds for each column.
inline constexpr RsrcID kColumnWidthRowResource = 31750;
