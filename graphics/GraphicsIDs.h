/*
 * Keeps every ID of the subsystem in lists that take a macro name, ID, and call it once per row
 * with the ID's type, its name and its number. The lists produce nothing until they are expanded;
 * one combined list joins them, and the last line of the header expands that with
 * QUORVANE_DEFINE_ID. A number has to be unique only within its type: 163 is both a PMIID and an
 * ImplementationID, and ClassID 126 stands beside ActionID 0x7E, which is the same number. Within
 * one type no number occurs twice across the groups, so check all the groups, not just one, before
 * adding a row.
 */
#pragma once
// IDs of the graphics subsystem.

#include "plugin/PlugInIDs.h"

// Boss classes.
#define QUORVANE_GRAPHICS_CLASS_IDS(ID) ID(ClassID, kWordCloudAdornmentBoss, 0x7D)

// Interfaces.
#define QUORVANE_GRAPHICS_INTERFACE_IDS(ID) ID(PMIID, IID_IWORDCLOUDDATA, 20)

// The word cloud: its command and panel bosses, the command's own interface,
// implementations, the panel's menu action and widgets.
#define QUORVANE_GRAPHICS_WORDCLOUD_IDS(ID)                                                        \
    ID(ClassID, kWordCloudDataCmdBoss, 126)                                                        \
    ID(ClassID, kWordCloudPanelBoss, 127)                                                          \
    ID(ClassID, kWordCloudActionComponentBoss, 129)                                                \
    ID(PMIID, IID_IWORDCLOUDDATACMD, 163)                                                          \
    ID(ImplementationID, kMYWordCloudDataImpl, 160)                                                \
    ID(ImplementationID, kWordCloudAdornmentImpl, 162)                                             \
    ID(ImplementationID, kWordCloudDataCmdImpl, 163)                                               \
    ID(ImplementationID, kWordCloudPanelObserverImpl, 164)                                         \
    ID(ImplementationID, kWordCloudActionComponentImpl, 165)                                       \
    ID(ActionID, kWordCloudPanelActionID, 0x7E)                                                    \
    ID(WidgetID, kWordCloudPanelWidgetID, 732)                                                     \
    ID(WidgetID, kWordCloudStoreWidgetID, 733)                                                     \
    ID(WidgetID, kWordCloudShowWidgetID, 734)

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

// The image panel: its boss, observer and widgets (the folder button is the
// host's plain widget number 1538, named here as the panel uses it).
#define QUORVANE_GRAPHICS_IMAGE_IDS(ID)                                                            \
    ID(ClassID, kBmpConvPanelBoss, 229)                                                            \
    ID(ImplementationID, kImagPanelObserverImpl, 229)                                              \
    ID(WidgetID, kImagePhotoshopWidgetID, 2)                                                       \
    ID(WidgetID, kImageFolderWidgetID, 943)                                                        \
    ID(WidgetID, kImageFullResolutionWidgetID, 986)                                                \
    ID(WidgetID, kImageCmykWidgetID, 987)                                                          \
    ID(WidgetID, kImageRgbWidgetID, 988)                                                           \
    ID(WidgetID, kImageGrayWidgetID, 989)                                                          \
    ID(WidgetID, kImageLabWidgetID, 990)                                                           \
    ID(WidgetID, kImageJpgWidgetID, 991)                                                           \
    ID(WidgetID, kImageTifWidgetID, 992)                                                           \
    ID(WidgetID, kImageGifWidgetID, 993)                                                           \
    ID(WidgetID, kImagePngWidgetID, 994)                                                           \
    ID(WidgetID, kImageResolutionAWidgetID, 996)                                                   \
    ID(WidgetID, kImageResolutionBWidgetID, 998)                                                   \
    ID(WidgetID, kImageScaleXWidgetID, 1000)                                                       \
    ID(WidgetID, kImageScaleYWidgetID, 1002)                                                       \
    ID(WidgetID, kImageConvertSelectionWidgetID, 1003)                                             \
    ID(WidgetID, kImageConvertDocumentWidgetID, 1004)                                              \
    ID(WidgetID, kImageHandOverWidgetID, 1005)

// All of them, for the plug-in to name to the host.
#define QUORVANE_GRAPHICS_IDS(ID)                                                                  \
    QUORVANE_GRAPHICS_CLASS_IDS(ID)                                                                \
    QUORVANE_GRAPHICS_INTERFACE_IDS(ID)                                                            \
    QUORVANE_GRAPHICS_WORDCLOUD_IDS(ID)                                                            \
    QUORVANE_GRAPHICS_WIDGET_IDS(ID)                                                               \
    QUORVANE_GRAPHICS_PIE_PATTERN_IDS(ID)                                                          \
    QUORVANE_GRAPHICS_BARCODE_IDS(ID)                                                              \
    QUORVANE_GRAPHICS_IMAGE_IDS(ID)

// Turns each row into a definition by passing QUORVANE_DEFINE_ID as the ID parameter, so that
// macro must be defined by this point. The row ID(WidgetID, kPiePanelWidgetID, 771), for instance,
// becomes QUORVANE_DEFINE_ID(WidgetID, kPiePanelWidgetID, 771). A new group takes effect only once
// it is also named in QUORVANE_GRAPHICS_IDS. Each row but a list's last needs its trailing
// backslash, with nothing after it, or the macro ends early. A // comment cannot stand inside a
// list: lines are joined before comments are removed, so it would swallow all the rows below it.
QUORVANE_GRAPHICS_IDS(QUORVANE_DEFINE_ID)
