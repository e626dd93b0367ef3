/*
 * Gives the table toolbox its numbers, kept as rows of ID(kind, name, number) in one macro per
 * sort of ID. A list defines nothing by itself; it is expanded with whatever macro is passed as
 * ID, so the same rows can define the constants and also be named to the host without a second
 * copy that could drift apart. The combined list forwards that macro to the six smaller ones, and
 * the last line of the header expands it with QUORVANE_DEFINE_ID. Other code then uses the names:
 * the set-up of the widgets takes the widget IDs, and TableColWidthNodeID takes its node type.
 */
#pragma once
// IDs of the table toolbox dialog: its classes, implementations, service and
// tree node type, and the widgets of its panels (resources/ui-dialogs.json).
// The workbook import's widgets are named in tables/workbook/WorkbookIDs.h,
// the column-width list's in ColumnWidthListIDs.h.

#include "plugin/PlugInIDs.h"

// Some numbers here carry meaning by their position. The scope boxes come in threes, document,
// story, selection, with consecutive numbers, and ChooseFirstScope reaches the second and third by
// adding 1 and 2: 0x22B gives 0x22C and 0x22D for the row positions. The filter widgets have no
// single step: for cell patterns a style list is its check box plus 4 (0x1C2 and 0x1C6), while for
// rows, columns and tables it is the next number (0x1D5 and 0x1D6). A comment put between rows
// would swallow those after it, since the backslashes join the lines first.
#define QUORVANE_TABLE_DIALOG_WIDGET_IDS(ID)                                                       \
    ID(WidgetID, kAddTableLabelsButtonWidgetID, 0x171)                                             \
    ID(WidgetID, kTableObjectStylesTriggerWidgetID, 0x174)                                         \
    ID(WidgetID, kTableCharStylesTriggerWidgetID, 0x175)                                           \
    ID(WidgetID, kTableParaStylesTriggerWidgetID, 0x176)                                           \
    ID(WidgetID, kTableTableStylesTriggerWidgetID, 0x177)                                          \
    ID(WidgetID, kTableCellStylesTriggerWidgetID, 0x178)                                           \
    ID(WidgetID, kRemoveTableLabelsButtonWidgetID, 0x179)                                          \
    ID(WidgetID, kTableLabelsDocumentScopeWidgetID, 0x17A)                                         \
    ID(WidgetID, kTableLabelsStoryScopeWidgetID, 0x17B)                                            \
    ID(WidgetID, kTableLabelsSelectionScopeWidgetID, 0x17C)                                        \
    ID(WidgetID, kTableLabelObjectStyleWidgetID, 0x17E)                                            \
    ID(WidgetID, kTableLabelTextWidgetID, 0x17F)                                                   \
    ID(WidgetID, kTableLabelNumberedCheckBoxWidgetID, 0x181)                                       \
    ID(WidgetID, kTableLabelArabicRadioWidgetID, 0x182)                                            \
    ID(WidgetID, kTableLabelChineseRadioWidgetID, 0x183)                                           \
    ID(WidgetID, kSplitTableButtonWidgetID, 0x185)                                                 \
    ID(WidgetID, kDeleteEmptyLinesButtonWidgetID, 0x186)                                           \
    ID(WidgetID, kTablesOnOwnParagraphsButtonWidgetID, 0x187)                                      \
    ID(WidgetID, kSplitAboveRowRadioWidgetID, 0x188)                                               \
    ID(WidgetID, kSplitLeftOfColumnRadioWidgetID, 0x189)                                           \
    ID(WidgetID, kEmptyLinesDocumentScopeWidgetID, 0x18A)                                          \
    ID(WidgetID, kEmptyLinesStoryScopeWidgetID, 0x18B)                                             \
    ID(WidgetID, kEmptyLinesSelectionScopeWidgetID, 0x18C)                                         \
    ID(WidgetID, kOwnParagraphDocumentScopeWidgetID, 0x18D)                                        \
    ID(WidgetID, kOwnParagraphStoryScopeWidgetID, 0x18E)                                           \
    ID(WidgetID, kOwnParagraphSelectionScopeWidgetID, 0x18F)                                       \
    ID(WidgetID, kColumnWidthsDocumentScopeWidgetID, 0x199)                                        \
    ID(WidgetID, kColumnWidthsStoryScopeWidgetID, 0x19A)                                           \
    ID(WidgetID, kColumnWidthsSelectionScopeWidgetID, 0x19B)                                       \
    ID(WidgetID, kWidthOfTextFrameRadioWidgetID, 0x19C)                                            \
    ID(WidgetID, kWidthOfFrameColumnRadioWidgetID, 0x19D)                                          \
    ID(WidgetID, kWidthTypedRadioWidgetID, 0x19E)                                                  \
    ID(WidgetID, kEqualWidthsRadioWidgetID, 0x19F)                                                 \
    ID(WidgetID, kProportionalWidthsRadioWidgetID, 0x1A0)                                          \
    ID(WidgetID, kEqualIncrementsRadioWidgetID, 0x1A1)                                             \
    ID(WidgetID, kRowHeightsDocumentScopeWidgetID, 0x1A2)                                          \
    ID(WidgetID, kRowHeightsStoryScopeWidgetID, 0x1A3)                                             \
    ID(WidgetID, kRowHeightsSelectionScopeWidgetID, 0x1A4)                                         \
    ID(WidgetID, kFillRowGapsRadioWidgetID, 0x1A5)                                                 \
    ID(WidgetID, kShrinkRowsRadioWidgetID, 0x1A6)                                                  \
    ID(WidgetID, kLargestGapLabelWidgetID, 0x1A7)                                                  \
    ID(WidgetID, kSetColumnWidthsButtonWidgetID, 0x1AC)                                            \
    ID(WidgetID, kSetRowHeightsButtonWidgetID, 0x1AD)                                              \
    ID(WidgetID, kTypedWidthWidgetID, 0x1AE)                                                       \
    ID(WidgetID, kLargestGapWidgetID, 0x1AF)                                                       \
    ID(WidgetID, kTypedWidthLabelWidgetID, 0x1B0)                                                  \
    ID(WidgetID, kCellPatternDocumentScopeWidgetID, 0x1BB)                                         \
    ID(WidgetID, kCellPatternStoryScopeWidgetID, 0x1BC)                                            \
    ID(WidgetID, kCellPatternSelectionScopeWidgetID, 0x1BD)                                        \
    ID(WidgetID, kCellPatternPatternWidgetID, 0x1BF)                                               \
    ID(WidgetID, kCellPatternPatternPresetWidgetID, 0x1C0)                                         \
    ID(WidgetID, kCellPatternParaFilterCheckBoxWidgetID, 0x1C2)                                    \
    ID(WidgetID, kCellPatternCharFilterCheckBoxWidgetID, 0x1C3)                                    \
    ID(WidgetID, kCellPatternTableFilterCheckBoxWidgetID, 0x1C4)                                   \
    ID(WidgetID, kCellPatternCellFilterCheckBoxWidgetID, 0x1C5)                                    \
    ID(WidgetID, kCellPatternParaFilterStyleWidgetID, 0x1C6)                                       \
    ID(WidgetID, kCellPatternCharFilterStyleWidgetID, 0x1C7)                                       \
    ID(WidgetID, kCellPatternTableFilterStyleWidgetID, 0x1C8)                                      \
    ID(WidgetID, kCellPatternCellFilterStyleWidgetID, 0x1C9)                                       \
    ID(WidgetID, kStyleMatchingCellsButtonWidgetID, 0x1CB)                                         \
    ID(WidgetID, kCellPatternCellStyleWidgetID, 0x1CC)                                             \
    ID(WidgetID, kRowPatternDocumentScopeWidgetID, 0x1CE)                                          \
    ID(WidgetID, kRowPatternStoryScopeWidgetID, 0x1CF)                                             \
    ID(WidgetID, kRowPatternSelectionScopeWidgetID, 0x1D0)                                         \
    ID(WidgetID, kRowPatternPatternWidgetID, 0x1D2)                                                \
    ID(WidgetID, kRowPatternPatternPresetWidgetID, 0x1D3)                                          \
    ID(WidgetID, kRowPatternParaFilterCheckBoxWidgetID, 0x1D5)                                     \
    ID(WidgetID, kRowPatternParaFilterStyleWidgetID, 0x1D6)                                        \
    ID(WidgetID, kRowPatternCharFilterCheckBoxWidgetID, 0x1D7)                                     \
    ID(WidgetID, kRowPatternCharFilterStyleWidgetID, 0x1D8)                                        \
    ID(WidgetID, kRowPatternTableFilterCheckBoxWidgetID, 0x1D9)                                    \
    ID(WidgetID, kRowPatternTableFilterStyleWidgetID, 0x1DA)                                       \
    ID(WidgetID, kRowPatternCellFilterCheckBoxWidgetID, 0x1DB)                                     \
    ID(WidgetID, kRowPatternCellFilterStyleWidgetID, 0x1DC)                                        \
    ID(WidgetID, kRowPatternCellStyleWidgetID, 0x1DE)                                              \
    ID(WidgetID, kRowPatternApplyStyleCheckBoxWidgetID, 0x1DF)                                     \
    ID(WidgetID, kRowPatternHeaderRadioWidgetID, 0x1E0)                                            \
    ID(WidgetID, kRowPatternBodyRadioWidgetID, 0x1E1)                                              \
    ID(WidgetID, kRowPatternFooterRadioWidgetID, 0x1E2)                                            \
    ID(WidgetID, kDeleteMatchingRowsButtonWidgetID, 0x1E3)                                         \
    ID(WidgetID, kFormatMatchingRowsButtonWidgetID, 0x1E4)                                         \
    ID(WidgetID, kColumnPatternDocumentScopeWidgetID, 0x1E6)                                       \
    ID(WidgetID, kColumnPatternStoryScopeWidgetID, 0x1E7)                                          \
    ID(WidgetID, kColumnPatternSelectionScopeWidgetID, 0x1E8)                                      \
    ID(WidgetID, kColumnPatternPatternWidgetID, 0x1EA)                                             \
    ID(WidgetID, kColumnPatternPatternPresetWidgetID, 0x1EB)                                       \
    ID(WidgetID, kColumnPatternParaFilterCheckBoxWidgetID, 0x1ED)                                  \
    ID(WidgetID, kColumnPatternParaFilterStyleWidgetID, 0x1EE)                                     \
    ID(WidgetID, kColumnPatternCharFilterCheckBoxWidgetID, 0x1EF)                                  \
    ID(WidgetID, kColumnPatternCharFilterStyleWidgetID, 0x1F0)                                     \
    ID(WidgetID, kColumnPatternTableFilterCheckBoxWidgetID, 0x1F1)                                 \
    ID(WidgetID, kColumnPatternTableFilterStyleWidgetID, 0x1F2)                                    \
    ID(WidgetID, kColumnPatternCellFilterCheckBoxWidgetID, 0x1F3)                                  \
    ID(WidgetID, kColumnPatternCellFilterStyleWidgetID, 0x1F4)                                     \
    ID(WidgetID, kColumnPatternCellStyleWidgetID, 0x1F6)                                           \
    ID(WidgetID, kDeleteMatchingColumnsButtonWidgetID, 0x1F7)                                      \
    ID(WidgetID, kStyleMatchingColumnsButtonWidgetID, 0x1F8)                                       \
    ID(WidgetID, kTablePatternDocumentScopeWidgetID, 0x1FA)                                        \
    ID(WidgetID, kTablePatternStoryScopeWidgetID, 0x1FB)                                           \
    ID(WidgetID, kTablePatternSelectionScopeWidgetID, 0x1FC)                                       \
    ID(WidgetID, kTablePatternPatternWidgetID, 0x1FE)                                              \
    ID(WidgetID, kTablePatternPatternPresetWidgetID, 0x1FF)                                        \
    ID(WidgetID, kTablePatternParaFilterCheckBoxWidgetID, 0x201)                                   \
    ID(WidgetID, kTablePatternParaFilterStyleWidgetID, 0x202)                                      \
    ID(WidgetID, kTablePatternCharFilterCheckBoxWidgetID, 0x203)                                   \
    ID(WidgetID, kTablePatternCharFilterStyleWidgetID, 0x204)                                      \
    ID(WidgetID, kTablePatternTableFilterCheckBoxWidgetID, 0x205)                                  \
    ID(WidgetID, kTablePatternTableFilterStyleWidgetID, 0x206)                                     \
    ID(WidgetID, kTablePatternCellFilterCheckBoxWidgetID, 0x207)                                   \
    ID(WidgetID, kTablePatternCellFilterStyleWidgetID, 0x208)                                      \
    ID(WidgetID, kTablePatternTableStyleWidgetID, 0x20A)                                           \
    ID(WidgetID, kStyleMatchingTablesButtonWidgetID, 0x20B)                                        \
    ID(WidgetID, kRowPositionFirstRadioWidgetID, 0x20C)                                            \
    ID(WidgetID, kRowPositionFirstCountWidgetID, 0x20D)                                            \
    ID(WidgetID, kRowPositionFirstLabelWidgetID, 0x20E)                                            \
    ID(WidgetID, kRowPositionLastRadioWidgetID, 0x210)                                             \
    ID(WidgetID, kRowPositionLastCountWidgetID, 0x211)                                             \
    ID(WidgetID, kRowPositionLastLabelWidgetID, 0x212)                                             \
    ID(WidgetID, kRowPositionNthRadioWidgetID, 0x214)                                              \
    ID(WidgetID, kRowPositionNthIndexWidgetID, 0x215)                                              \
    ID(WidgetID, kRowPositionNthLabelWidgetID, 0x216)                                              \
    ID(WidgetID, kRowPositionRepeatingStartWidgetID, 0x220)                                        \
    ID(WidgetID, kRowPositionRepeatingGapWidgetID, 0x221)                                          \
    ID(WidgetID, kRowPositionRepeatingCountWidgetID, 0x222)                                        \
    ID(WidgetID, kRowPositionRepeatingEndMarginWidgetID, 0x223)                                    \
    ID(WidgetID, kRowPositionRepeatingRadioWidgetID, 0x224)                                        \
    ID(WidgetID, kRowPositionRepeatingLabelWidgetID, 0x225)                                        \
    ID(WidgetID, kDeleteRowsByPositionButtonWidgetID, 0x228)                                       \
    ID(WidgetID, kFormatRowsByPositionButtonWidgetID, 0x229)                                       \
    ID(WidgetID, kRowPositionDocumentScopeWidgetID, 0x22B)                                         \
    ID(WidgetID, kRowPositionStoryScopeWidgetID, 0x22C)                                            \
    ID(WidgetID, kRowPositionSelectionScopeWidgetID, 0x22D)                                        \
    ID(WidgetID, kRowPositionApplyStyleCheckBoxWidgetID, 0x22F)                                    \
    ID(WidgetID, kRowPositionCellStyleWidgetID, 0x230)                                             \
    ID(WidgetID, kRowPositionHeaderRadioWidgetID, 0x231)                                           \
    ID(WidgetID, kRowPositionBodyRadioWidgetID, 0x232)                                             \
    ID(WidgetID, kRowPositionFooterRadioWidgetID, 0x233)                                           \
    ID(WidgetID, kColumnPositionDocumentScopeWidgetID, 0x236)                                      \
    ID(WidgetID, kColumnPositionStoryScopeWidgetID, 0x237)                                         \
    ID(WidgetID, kColumnPositionSelectionScopeWidgetID, 0x238)                                     \
    ID(WidgetID, kColumnPositionFirstRadioWidgetID, 0x239)                                         \
    ID(WidgetID, kColumnPositionFirstLabelWidgetID, 0x23A)                                         \
    ID(WidgetID, kColumnPositionFirstCountWidgetID, 0x23C)                                         \
    ID(WidgetID, kColumnPositionLastRadioWidgetID, 0x23D)                                          \
    ID(WidgetID, kColumnPositionLastLabelWidgetID, 0x23E)                                          \
    ID(WidgetID, kColumnPositionLastCountWidgetID, 0x240)                                          \
    ID(WidgetID, kColumnPositionNthRadioWidgetID, 0x241)                                           \
    ID(WidgetID, kColumnPositionNthLabelWidgetID, 0x242)                                           \
    ID(WidgetID, kColumnPositionNthIndexWidgetID, 0x244)                                           \
    ID(WidgetID, kColumnPositionRepeatingRadioWidgetID, 0x245)                                     \
    ID(WidgetID, kColumnPositionRepeatingLabelWidgetID, 0x246)                                     \
    ID(WidgetID, kColumnPositionRepeatingStartWidgetID, 0x248)                                     \
    ID(WidgetID, kColumnPositionRepeatingGapWidgetID, 0x24A)                                       \
    ID(WidgetID, kColumnPositionRepeatingCountWidgetID, 0x24C)                                     \
    ID(WidgetID, kColumnPositionRepeatingEndMarginWidgetID, 0x24E)                                 \
    ID(WidgetID, kColumnPositionCellStyleWidgetID, 0x250)                                          \
    ID(WidgetID, kDeleteColumnsByPositionButtonWidgetID, 0x251)                                    \
    ID(WidgetID, kStyleColumnsByPositionButtonWidgetID, 0x252)                                     \
    ID(WidgetID, kTableStyleDocumentScopeWidgetID, 0x255)                                          \
    ID(WidgetID, kTableStyleStoryScopeWidgetID, 0x256)                                             \
    ID(WidgetID, kTableStyleSelectionScopeWidgetID, 0x257)                                         \
    ID(WidgetID, kApplyTableStyleButtonWidgetID, 0x258)                                            \
    ID(WidgetID, kTableStyleToApplyWidgetID, 0x25A)                                                \
    ID(WidgetID, kUnmergeDocumentScopeWidgetID, 0x260)                                             \
    ID(WidgetID, kUnmergeStoryScopeWidgetID, 0x261)                                                \
    ID(WidgetID, kUnmergeSelectionScopeWidgetID, 0x262)                                            \
    ID(WidgetID, kUnmergeAllCellsButtonWidgetID, 0x263)                                            \
    ID(WidgetID, kRefreshTableLabelsButtonWidgetID, 0x264)                                         \
    ID(WidgetID, kFillFromNeighboursButtonWidgetID, 0x2F4)                                         \
    ID(WidgetID, kFillVerticallyCheckBoxWidgetID, 0x2F5)                                           \
    ID(WidgetID, kFillHorizontallyCheckBoxWidgetID, 0x2F6)                                         \
    ID(WidgetID, kFillReverseCheckBoxWidgetID, 0x2F7)                                              \
    ID(WidgetID, kRepeatedRowsRadioWidgetID, 0x2F8)                                                \
    ID(WidgetID, kRepeatedColumnsRadioWidgetID, 0x2F9)                                             \
    ID(WidgetID, kDeleteRepeatedLinesButtonWidgetID, 0x2FA)                                        \
    ID(WidgetID, kMaxRowHeightCheckBoxWidgetID, 0x387)                                             \
    ID(WidgetID, kMaxRowHeightLabelWidgetID, 0x388)                                                \
    ID(WidgetID, kMaxRowHeightWidgetID, 0x389)                                                     \
    ID(WidgetID, kSetMaxRowHeightButtonWidgetID, 0x38A)                                            \
    ID(WidgetID, kRepeatsDownColumnsRadioWidgetID, 0x3C2)                                          \
    ID(WidgetID, kRepeatsAlongRowsRadioWidgetID, 0x3C3)                                            \
    ID(WidgetID, kClearRepeatedCellsButtonWidgetID, 0x3C4)                                         \
    ID(WidgetID, kEmptyCellTextWidgetID, 0x3C5)                                                    \
    ID(WidgetID, kFillEmptyCellsButtonWidgetID, 0x3C6)                                             \
    ID(WidgetID, kRepeatsReverseCheckBoxWidgetID, 0x3C9)                                           \
    ID(WidgetID, kTransposeTableButtonWidgetID, 0x469)                                             \
    ID(WidgetID, kToggleTableSettingButtonWidgetID, 0x46A)                                         \
    ID(WidgetID, kSideBySideBlocksWidgetID, 0x46D)                                                 \
    ID(WidgetID, kSideBySideByRowsRadioWidgetID, 0x46E)                                            \
    ID(WidgetID, kSideBySideByGroupsRadioWidgetID, 0x46F)                                          \
    ID(WidgetID, kSideBySideSeparatorsCheckBoxWidgetID, 0x470)                                     \
    ID(WidgetID, kArrangeRowsSideBySideButtonWidgetID, 0x471)

// The creators of the fourteen panels follow a rule: 0x3260 plus the panel's number, written in
// hexadecimal, so panel 9 is 0x3269, panel 10 is 0x326a and panel 14 is 0x326e. The dialog, its
// panel and the panel list stand outside that run. From panel 2 on, the matching panel widget in
// the panel list below is 0x200 higher, as 0x3262 and 0x3462 show. The classes of the column-width
// list, 0x3390 and 0x3391, are kept in ColumnWidthListIDs.h and need to stay distinct from these.
#define QUORVANE_TABLE_DIALOG_CLASS_IDS(ID)                                                        \
    ID(ClassID, kTablePanel1CreatorBoss, 0x3261)                                                   \
    ID(ClassID, kTablePanel2CreatorBoss, 0x3262)                                                   \
    ID(ClassID, kTablePanel3CreatorBoss, 0x3263)                                                   \
    ID(ClassID, kTablePanel4CreatorBoss, 0x3264)                                                   \
    ID(ClassID, kTablePanel5CreatorBoss, 0x3265)                                                   \
    ID(ClassID, kTablePanel6CreatorBoss, 0x3266)                                                   \
    ID(ClassID, kTablePanel7CreatorBoss, 0x3267)                                                   \
    ID(ClassID, kTablePanel8CreatorBoss, 0x3268)                                                   \
    ID(ClassID, kTablePanel9CreatorBoss, 0x3269)                                                   \
    ID(ClassID, kTablePanel10CreatorBoss, 0x326a)                                                  \
    ID(ClassID, kTablePanel11CreatorBoss, 0x326b)                                                  \
    ID(ClassID, kTablePanel12CreatorBoss, 0x326c)                                                  \
    ID(ClassID, kTablePanel13CreatorBoss, 0x326d)                                                  \
    ID(ClassID, kTablePanel14CreatorBoss, 0x326e)                                                  \
    ID(ClassID, kTableDialogBoss, 32)                                                              \
    ID(ClassID, kTableDialogPanelBoss, 0x3106)                                                     \
    ID(ClassID, kTablePanelListBoss, 0x3186)

// Unlike the classes, these have no single rule for the panels. Panel 1 is 50, panels 2 to 12 are
// their number plus 51, so 53 to 63, and panels 13 and 14 are 280 and 281. The numbers skipped, 51
// and 52, belong to the tree view's widget manager and adapter, and 47 to 49 to the dialog's
// creator, observer and switcher, so the whole run from 47 to 63 is taken. After 281, the
// column-width list goes on with 0x11A, which is 282. A number worked out from a panel's number
// would therefore hit the wrong implementation.
#define QUORVANE_TABLE_DIALOG_IMPLEMENTATION_IDS(ID)                                               \
    ID(ImplementationID, kTablePanel_1_CreatorImpl, 50)                                            \
    ID(ImplementationID, kTablePanel_2_CreatorImpl, 53)                                            \
    ID(ImplementationID, kTablePanel_3_CreatorImpl, 54)                                            \
    ID(ImplementationID, kTablePanel_4_CreatorImpl, 55)                                            \
    ID(ImplementationID, kTablePanel_5_CreatorImpl, 56)                                            \
    ID(ImplementationID, kTablePanel_6_CreatorImpl, 57)                                            \
    ID(ImplementationID, kTablePanel_7_CreatorImpl, 58)                                            \
    ID(ImplementationID, kTablePanel_8_CreatorImpl, 59)                                            \
    ID(ImplementationID, kTablePanel_9_CreatorImpl, 60)                                            \
    ID(ImplementationID, kTablePanel_10_CreatorImpl, 61)                                           \
    ID(ImplementationID, kTablePanel_11_CreatorImpl, 62)                                           \
    ID(ImplementationID, kTablePanel_12_CreatorImpl, 63)                                           \
    ID(ImplementationID, kTablePanel_13_CreatorImpl, 280)                                          \
    ID(ImplementationID, kTablePanel_14_CreatorImpl, 281)                                          \
    ID(ImplementationID, kTableDialogCreatorImpl, 47)                                              \
    ID(ImplementationID, kTableTreeViewDlgSwitcherImpl, 49)                                        \
    ID(ImplementationID, kTableDialogObserverImpl, 48)                                             \
    ID(ImplementationID, kTableTreeViewAdapterImpl, 52)                                            \
    ID(ImplementationID, kTableTreeViewWidgetMgrImpl, 51)

// These are of the same kind, WidgetID, as the long widget list above, so a number must be unique
// across both. The rows mix decimal and hexadecimal, which hides how close they are: 367 is 0x16F
// and 368 is 0x170, just below the first button at 0x171, and the node text at 0x173 falls in a
// gap of that list, between 0x171 and 0x174. Panels 2 to 14 are 0x3460 plus their number, but
// panel 1 is 368, so a loop that counts up from the first panel's ID would not reach the second.
#define QUORVANE_TABLE_DIALOG_PANEL_IDS(ID)                                                        \
    ID(WidgetID, kTablePanel1PanelWidgetID, 368)                                                   \
    ID(WidgetID, kTablePanel2PanelWidgetID, 0x3462)                                                \
    ID(WidgetID, kTablePanel3PanelWidgetID, 0x3463)                                                \
    ID(WidgetID, kTablePanel4PanelWidgetID, 0x3464)                                                \
    ID(WidgetID, kTablePanel5PanelWidgetID, 0x3465)                                                \
    ID(WidgetID, kTablePanel6PanelWidgetID, 0x3466)                                                \
    ID(WidgetID, kTablePanel7PanelWidgetID, 0x3467)                                                \
    ID(WidgetID, kTablePanel8PanelWidgetID, 0x3468)                                                \
    ID(WidgetID, kTablePanel9PanelWidgetID, 0x3469)                                                \
    ID(WidgetID, kTablePanel10PanelWidgetID, 0x346a)                                               \
    ID(WidgetID, kTablePanel11PanelWidgetID, 0x346b)                                               \
    ID(WidgetID, kTablePanel12PanelWidgetID, 0x346c)                                               \
    ID(WidgetID, kTablePanel13PanelWidgetID, 0x346d)                                               \
    ID(WidgetID, kTablePanel14PanelWidgetID, 0x346e)                                               \
    ID(WidgetID, kTablePanelWidgetID, 367)                                                         \
    ID(WidgetID, kTableNodeTextWidgetID, 0x173)

// A list of one row, kept in the same form as the others so that the combined list can pass ID on
// to it. The number 3 also needs to be unique only among IDs of its own kind; widgets, classes and
// implementations are numbered separately.
#define QUORVANE_TABLE_DIALOG_SERVICE_IDS(ID) ID(ServiceID, kTableDialogServiceID, 3)

// The column-width list's tree node type.
#define QUORVANE_TABLE_DIALOG_NODE_IDS(ID) ID(uint32, kTableColWidthNodeType, 212)

// All of them, for the plug-in to name to the host.
#define QUORVANE_TABLE_DIALOG_IDS(ID)                                                              \
    QUORVANE_TABLE_DIALOG_CLASS_IDS(ID)                                                            \
    QUORVANE_TABLE_DIALOG_IMPLEMENTATION_IDS(ID)                                                   \
    QUORVANE_TABLE_DIALOG_PANEL_IDS(ID)                                                            \
    QUORVANE_TABLE_DIALOG_WIDGET_IDS(ID)                                                           \
    QUORVANE_TABLE_DIALOG_SERVICE_IDS(ID)                                                          \
    QUORVANE_TABLE_DIALOG_NODE_IDS(ID)

// Here the rows become constants. The preprocessor expands the smaller lists only at this point,
// so they may stand in any order above, but must all be defined by now. A new list has to be added
// to the combined one as well, or its names exist neither here nor for the host. Two different
// names with the same number remain two valid names, so a clash of numbers has to be looked for by
// hand, in ColumnWidthListIDs.h too.
QUORVANE_TABLE_DIALOG_IDS(QUORVANE_DEFINE_ID)
