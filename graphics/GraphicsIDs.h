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

// The pie panel and the character-pattern dialog: their bosses, list data,
// implementations and widgets, in one block.
#define QUORVANE_GRAPHICS_PIE_PATTERN_IDS(ID)                                                      \
    ID(ClassID, kPiePanelBoss, 190)                                                                \
    ID(ClassID, kPieTreeBoss, 191)                                                                 \
    ID(ClassID, kPieRowBoss, 192)                                                                  \
    ID(ClassID, kPieValueBoxBoss, 193)                                                             \
    ID(ClassID, kPieStyleDropDownBoss, 194)                                                        \
    ID(ClassID, kCharPatternDialogBoss, 195)                                                       \
    ID(ClassID, kCharPatternListBoss, 196)                                                         \
    ID(ClassID, kCharPatternRowBoss, 197)                                                          \
    ID(ClassID, kCharPatternStyleDropDownBoss, 198)                                                \
    ID(PMIID, IID_IREALLISTDATA, 33)                                                               \
    ID(PMIID, IID_IUIDLISTDATA, 34)                                                                \
    ID(ImplementationID, kPiePanelObserverImpl, 190)                                               \
    ID(ImplementationID, kPieListTVWidgetMgrImpl, 191)                                             \
    ID(ImplementationID, kPieListTreeViewAdapterImpl, 192)                                         \
    ID(ImplementationID, kPieTreeNodeObserverImpl, 194)                                            \
    ID(ImplementationID, kPieObjectstyleddlObserverImpl, 195)                                      \
    ID(ImplementationID, kPieEditboxObserverImpl, 196)                                             \
    ID(ImplementationID, kCharPatternDialogObserverImpl, 198)                                      \
    ID(ImplementationID, kCharPatternListTVWidgetMgrImpl, 199)                                     \
    ID(ImplementationID, kCharPatternListTreeViewAdapterImpl, 200)                                 \
    ID(ImplementationID, kCharPatternCharstyleddlObserverImpl, 201)                                \
    ID(ImplementationID, kRealListDataImpl, 224)                                                   \
    ID(ImplementationID, kUIDListDataImpl, 225)                                                    \
    ID(WidgetID, kPieRowDeleteWidgetID, 773)                                                       \
    ID(WidgetID, kPieRowNumberWidgetID, 774)                                                       \
    ID(WidgetID, kPieRowValueLabelWidgetID, 775)                                                   \
    ID(WidgetID, kPieRowValueWidgetID, 776)                                                        \
    ID(WidgetID, kPieRowStyleLabelWidgetID, 777)                                                   \
    ID(WidgetID, kPieRowAddWidgetID, 778)                                                          \
    ID(WidgetID, kPieTreeWidgetID, 779)                                                            \
    ID(WidgetID, kPieLoadNumbersWidgetID, 780)                                                     \
    ID(WidgetID, kPieNumbersWidgetID, 781)                                                         \
    ID(WidgetID, kPieRefreshWidgetID, 782)                                                         \
    ID(WidgetID, kPieRowStyleWidgetID, 783)                                                        \
    ID(WidgetID, kPieRadiusAWidgetID, 784)                                                         \
    ID(WidgetID, kPieRadiusBWidgetID, 786)                                                         \
    ID(WidgetID, kPieGrowthWidgetID, 788)                                                          \
    ID(WidgetID, kPieRedrawWidgetID, 790)                                                          \
    ID(WidgetID, kPieDrawWidgetID, 791)                                                            \
    ID(WidgetID, kCharPatternRowShapeWidgetID, 793)                                                \
    ID(WidgetID, kCharPatternRowNumberWidgetID, 794)                                               \
    ID(WidgetID, kCharPatternRowListWidgetID, 795)                                                 \
    ID(WidgetID, kCharPatternOneByOneWidgetID, 796)                                                \
    ID(WidgetID, kCharPatternRowStyleWidgetID, 797)                                                \
    ID(WidgetID, kCharPatternPrecisionWidgetID, 798)

// All of them, for the plug-in to name to the host.
#define QUORVANE_GRAPHICS_IDS(ID)                                                                  \
    QUORVANE_GRAPHICS_CLASS_IDS(ID)                                                                \
    QUORVANE_GRAPHICS_INTERFACE_IDS(ID)                                                            \
    QUORVANE_GRAPHICS_WIDGET_IDS(ID)                                                               \
    QUORVANE_GRAPHICS_PIE_PATTERN_IDS(ID)

QUORVANE_GRAPHICS_IDS(QUORVANE_DEFINE_ID)
