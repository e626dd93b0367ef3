/*
 * Keeps each ID of the page-item tools as one entry of type, name and number, in list macros that
 * apply whatever macro they are given to every entry. One list can thus serve both the definitions
 * made on the last line and any other use. Numbers are kept per type, and widget numbers also
 * recur between dialogs: 36 is both kMoveFirstFromWidgetID and kBindCurrentUID, so a widget number
 * means something only together with its dialog. In a list, every line but the last needs its
 * closing backslash, and a line comment there would swallow the entries after it.
 */
#pragma once
// IDs of the page-item tools: the dialogs that arrange many items, frame
// creation, text transform and object binding (resources/quorvane-itemdialogs.json,
// ui-objectbinding.json).

#include "plugin/PlugInIDs.h"

// Boss classes.
#define QUORVANE_ITEMS_CLASS_IDS(ID)                                                               \
    ID(ClassID, kMoveItemsDialogBoss, 0x3150)                                                      \
    ID(ClassID, kTransformDialogBoss, 0x3151)                                                      \
    ID(ClassID, kRemoveFramesDialogBoss, 0x3152)                                                   \
    ID(ClassID, kDingWDialogBoss, 0x3153)                                                          \
    ID(ClassID, kCreatFramesPanelBoss, 0x3154)                                                     \
    ID(ClassID, kTextTransformPanelBoss, 0x3320)                                                   \
    ID(ClassID, kBindObjectItemListBoss, 0x3341)                                                   \
    ID(ClassID, kBindObjectRowBoss, 0x3342)

// Interfaces.
#define QUORVANE_ITEMS_INTERFACE_IDS(ID)                                                           \
    ID(PMIID, IID_IBOUNDITEMLISTDATA, 0x3340)                                                      \
    ID(PMIID, IID_IBINDOBJECTDATA, 28)

// Implementations.
#define QUORVANE_ITEMS_IMPLEMENTATION_IDS(ID)                                                      \
    ID(ImplementationID, kTextChangePanelObserverImpl, 236)                                        \
    ID(ImplementationID, kBindObjectNodeViewAdapterImpl, 258)                                      \
    ID(ImplementationID, kBindObjectListTVWidgetMgrImpl, 257)                                      \
    ID(ImplementationID, kBoundItemListDataImpl, 0x3340)                                           \
    ID(ImplementationID, kBindObjectObserverImpl, 256)                                             \
    ID(ImplementationID, kBindObjectDataImpl, 259)                                                 \
    ID(ImplementationID, kBindObjectDialogObserverImpl, 248)

// Widgets, in the order their views lay them out.
#define QUORVANE_ITEMS_WIDGET_IDS(ID)                                                              \
    ID(WidgetID, kMoveFirstGroupWidgetID, 58)                                                      \
    ID(WidgetID, kMoveFirstOptionsWidgetID, 61)                                                    \
    ID(WidgetID, kMoveFirstFromWidgetID, 36)                                                       \
    ID(WidgetID, kMoveFirstToWidgetID, 40)                                                         \
    ID(WidgetID, kMoveFirstDXWidgetID, 44)                                                         \
    ID(WidgetID, kMoveFirstDYWidgetID, 46)                                                         \
    ID(WidgetID, kMoveSecondGroupWidgetID, 59)                                                     \
    ID(WidgetID, kMoveSecondOptionsWidgetID, 62)                                                   \
    ID(WidgetID, kMoveSecondFromWidgetID, 57)                                                      \
    ID(WidgetID, kMoveSecondToWidgetID, 56)                                                        \
    ID(WidgetID, kMoveSecondDXWidgetID, 45)                                                        \
    ID(WidgetID, kMoveSecondDYWidgetID, 47)                                                        \
    ID(WidgetID, kMoveLockedWidgetID, 900)                                                         \
    ID(WidgetID, kMovePreviewWidgetID, 60)                                                         \
    ID(WidgetID, kTransformRotateWidgetID, 124)                                                    \
    ID(WidgetID, kTransformRotateGroupWidgetID, 159)                                               \
    ID(WidgetID, kTransformAngleWidgetID, 151)                                                     \
    ID(WidgetID, kTransformAddAngleWidgetID, 1075)                                                 \
    ID(WidgetID, kTransformRotateProxyWidgetID, 136)                                               \
    ID(WidgetID, kTransformArrangeWidgetID, 123)                                                   \
    ID(WidgetID, kTransformArrangeGroupWidgetID, 126)                                              \
    ID(WidgetID, kTransformStepXWidgetID, 147)                                                     \
    ID(WidgetID, kTransformStepYWidgetID, 149)                                                     \
    ID(WidgetID, kTransformArrangeProxyWidgetID, 127)                                              \
    ID(WidgetID, kTransformCircleWidgetID, 125)                                                    \
    ID(WidgetID, kTransformCircleGroupWidgetID, 145)                                               \
    ID(WidgetID, kTransformKeyCentreWidgetID, 152)                                                 \
    ID(WidgetID, kTransformUnionCentreWidgetID, 153)                                               \
    ID(WidgetID, kTransformKeepTurnWidgetID, 154)                                                  \
    ID(WidgetID, kTransformRadiusWidgetID, 156)                                                    \
    ID(WidgetID, kTransformStartAngleWidgetID, 158)                                                \
    ID(WidgetID, kTransformDistributeWidgetID, 176)                                                \
    ID(WidgetID, kTransformDistributeGroupWidgetID, 175)                                           \
    ID(WidgetID, kTransformHorizontalWidgetID, 177)                                                \
    ID(WidgetID, kTransformVerticalWidgetID, 178)                                                  \
    ID(WidgetID, kTransformDistributeProxyWidgetID, 166)                                           \
    ID(WidgetID, kTransformOffsetWidgetID, 180)                                                    \
    ID(WidgetID, kTransformOffsetGroupWidgetID, 179)                                               \
    ID(WidgetID, kTransformOffsetXWidgetID, 182)                                                   \
    ID(WidgetID, kTransformOffsetYWidgetID, 184)                                                   \
    ID(WidgetID, kTransformSortXWidgetID, 162)                                                     \
    ID(WidgetID, kTransformSortYWidgetID, 163)                                                     \
    ID(WidgetID, kTransformSortUIDWidgetID, 164)                                                   \
    ID(WidgetID, kTransformReverseWidgetID, 165)                                                   \
    ID(WidgetID, kTransformPreviewWidgetID, 160)                                                   \
    ID(WidgetID, kRemoveFramesLimitWidgetID, 66)                                                   \
    ID(WidgetID, kAnchorSummaryWidgetID, 74)                                                       \
    ID(WidgetID, kAnchorFindTextWidgetID, 76)                                                      \
    ID(WidgetID, kAnchorUseParaStyleWidgetID, 78)                                                  \
    ID(WidgetID, kAnchorParaStyleWidgetID, 77)                                                     \
    ID(WidgetID, kAnchorUseCharStyleWidgetID, 80)                                                  \
    ID(WidgetID, kAnchorCharStyleWidgetID, 79)                                                     \
    ID(WidgetID, kAnchorBeforeWidgetID, 83)                                                        \
    ID(WidgetID, kAnchorAfterWidgetID, 84)                                                         \
    ID(WidgetID, kAnchorReplaceWidgetID, 85)                                                       \
    ID(WidgetID, kCreatFramesPanelWidgetID, 907)                                                   \
    ID(WidgetID, kCreatNameWidgetID, 908)                                                          \
    ID(WidgetID, kCreatCountWidgetID, 909)                                                         \
    ID(WidgetID, kCreatCountTextWidgetID, 910)                                                     \
    ID(WidgetID, kCreatPickColumnWidgetID, 920)                                                    \
    ID(WidgetID, kCreatColumnTextWidgetID, 921)                                                    \
    ID(WidgetID, kCreatParaStyleWidgetID, 913)                                                     \
    ID(WidgetID, kCreatParaStylesRefillWidgetID, 929)                                              \
    ID(WidgetID, kCreatInsertTextsWidgetID, 937)                                                   \
    ID(WidgetID, kCreatFitWidgetID, 938)                                                           \
    ID(WidgetID, kCreatWidthWidgetID, 912)                                                         \
    ID(WidgetID, kCreatSetWidthWidgetID, 918)                                                      \
    ID(WidgetID, kCreatExchangeWidgetID, 915)                                                      \
    ID(WidgetID, kCreatPickArrowWidgetID, 933)                                                     \
    ID(WidgetID, kCreatArrowTextWidgetID, 932)                                                     \
    ID(WidgetID, kCreatArrowWidthWidgetID, 936)                                                    \
    ID(WidgetID, kCreatArrowWidgetID, 934)                                                         \
    ID(WidgetID, kCreatOvalWidgetID, 922)                                                          \
    ID(WidgetID, kCreatRectangleWidgetID, 923)                                                     \
    ID(WidgetID, kCreatObjectStyleWidgetID, 926)                                                   \
    ID(WidgetID, kCreatObjectStylesRefillWidgetID, 930)                                            \
    ID(WidgetID, kCreatMarginXWidgetID, 927)                                                       \
    ID(WidgetID, kCreatMarginYWidgetID, 928)                                                       \
    ID(WidgetID, kCreatBackgroundWidgetID, 931)                                                    \
    ID(WidgetID, kTextTransformPanelWidgetID, 1018)                                                \
    ID(WidgetID, kTextTransformStartTextWidgetID, 1093)                                            \
    ID(WidgetID, kTextTransformEndTextWidgetID, 1094)                                              \
    ID(WidgetID, kTextTransformOrderTextWidgetID, 1095)                                            \
    ID(WidgetID, kTextTransformSizeCheckBoxWidgetID, 1019)                                         \
    ID(WidgetID, kTextTransformSizeGroupWidgetID, 1020)                                            \
    ID(WidgetID, kTextTransformSizeStartTextWidgetID, 1021)                                        \
    ID(WidgetID, kTextTransformSizeEndTextWidgetID, 1023)                                          \
    ID(WidgetID, kTextTransformSizeStartFieldWidgetID, 1022)                                       \
    ID(WidgetID, kTextTransformSizeEndFieldWidgetID, 1024)                                         \
    ID(WidgetID, kTextTransformSizeForwardRadioWidgetID, 1025)                                     \
    ID(WidgetID, kTextTransformSizeBackwardRadioWidgetID, 1026)                                    \
    ID(WidgetID, kTextTransformSizeRandomRadioWidgetID, 1027)                                      \
    ID(WidgetID, kTextTransformHorizontalScaleCheckBoxWidgetID, 1028)                              \
    ID(WidgetID, kTextTransformHorizontalScaleGroupWidgetID, 1029)                                 \
    ID(WidgetID, kTextTransformHorizontalScaleStartFieldWidgetID, 1031)                            \
    ID(WidgetID, kTextTransformHorizontalScaleEndFieldWidgetID, 1033)                              \
    ID(WidgetID, kTextTransformHorizontalScaleForwardRadioWidgetID, 1034)                          \
    ID(WidgetID, kTextTransformHorizontalScaleBackwardRadioWidgetID, 1035)                         \
    ID(WidgetID, kTextTransformHorizontalScaleRandomRadioWidgetID, 1036)                           \
    ID(WidgetID, kTextTransformVerticalScaleCheckBoxWidgetID, 1037)                                \
    ID(WidgetID, kTextTransformVerticalScaleGroupWidgetID, 1038)                                   \
    ID(WidgetID, kTextTransformVerticalScaleStartFieldWidgetID, 1040)                              \
    ID(WidgetID, kTextTransformVerticalScaleEndFieldWidgetID, 1042)                                \
    ID(WidgetID, kTextTransformVerticalScaleForwardRadioWidgetID, 1043)                            \
    ID(WidgetID, kTextTransformVerticalScaleBackwardRadioWidgetID, 1044)                           \
    ID(WidgetID, kTextTransformVerticalScaleRandomRadioWidgetID, 1045)                             \
    ID(WidgetID, kTextTransformLeadingCheckBoxWidgetID, 1046)                                      \
    ID(WidgetID, kTextTransformLeadingGroupWidgetID, 1047)                                         \
    ID(WidgetID, kTextTransformLeadingStartFieldWidgetID, 1049)                                    \
    ID(WidgetID, kTextTransformLeadingEndFieldWidgetID, 1051)                                      \
    ID(WidgetID, kTextTransformLeadingForwardRadioWidgetID, 1052)                                  \
    ID(WidgetID, kTextTransformLeadingBackwardRadioWidgetID, 1053)                                 \
    ID(WidgetID, kTextTransformLeadingRandomRadioWidgetID, 1054)                                   \
    ID(WidgetID, kTextTransformTrackingCheckBoxWidgetID, 1055)                                     \
    ID(WidgetID, kTextTransformTrackingGroupWidgetID, 1056)                                        \
    ID(WidgetID, kTextTransformTrackingStartFieldWidgetID, 1058)                                   \
    ID(WidgetID, kTextTransformTrackingEndFieldWidgetID, 1060)                                     \
    ID(WidgetID, kTextTransformTrackingForwardRadioWidgetID, 1061)                                 \
    ID(WidgetID, kTextTransformTrackingBackwardRadioWidgetID, 1062)                                \
    ID(WidgetID, kTextTransformTrackingRandomRadioWidgetID, 1063)                                  \
    ID(WidgetID, kTextTransformBaselineShiftCheckBoxWidgetID, 1064)                                \
    ID(WidgetID, kTextTransformBaselineShiftGroupWidgetID, 1065)                                   \
    ID(WidgetID, kTextTransformBaselineShiftStartFieldWidgetID, 1067)                              \
    ID(WidgetID, kTextTransformBaselineShiftEndFieldWidgetID, 1069)                                \
    ID(WidgetID, kTextTransformBaselineShiftForwardRadioWidgetID, 1070)                            \
    ID(WidgetID, kTextTransformBaselineShiftBackwardRadioWidgetID, 1071)                           \
    ID(WidgetID, kTextTransformBaselineShiftRandomRadioWidgetID, 1072)                             \
    ID(WidgetID, kTextTransformColourCheckBoxWidgetID, 1073)                                       \
    ID(WidgetID, kTextTransformColourGroupWidgetID, 1074)                                          \
    ID(WidgetID, kTextTransformColourStartSwatchWidgetID, 1076)                                    \
    ID(WidgetID, kTextTransformColourEndSwatchWidgetID, 1078)                                      \
    ID(WidgetID, kTextTransformColourForwardRadioWidgetID, 1079)                                   \
    ID(WidgetID, kTextTransformColourBackwardRadioWidgetID, 1080)                                  \
    ID(WidgetID, kTextTransformColourRandomRadioWidgetID, 1081)                                    \
    ID(WidgetID, kTextTransformTintCheckBoxWidgetID, 1082)                                         \
    ID(WidgetID, kTextTransformTintGroupWidgetID, 1083)                                            \
    ID(WidgetID, kTextTransformTintStartFieldWidgetID, 1085)                                       \
    ID(WidgetID, kTextTransformTintEndFieldWidgetID, 1087)                                         \
    ID(WidgetID, kTextTransformTintForwardRadioWidgetID, 1088)                                     \
    ID(WidgetID, kTextTransformTintBackwardRadioWidgetID, 1089)                                    \
    ID(WidgetID, kTextTransformTintRandomRadioWidgetID, 1090)                                      \
    ID(WidgetID, kTextTransformApplyWidgetID, 1091)                                                \
    ID(WidgetID, kTextTransformCloseWidgetID, 1092)                                                \
    ID(WidgetID, kBindDialogWidgetID, 20)                                                          \
    ID(WidgetID, kBindItemMode, 54)                                                                \
    ID(WidgetID, kBindKeyMode, 56)                                                                 \
    ID(WidgetID, kBindItemModeGroup, 55)                                                           \
    ID(WidgetID, kBindTakeSelected, 34)                                                            \
    ID(WidgetID, kBindCurrentUID, 36)                                                              \
    ID(WidgetID, kBindSelectCurrent, 38)                                                           \
    ID(WidgetID, kBindSelectCurrentsKey, 39)                                                       \
    ID(WidgetID, kBindCurrentsKeyUID, 40)                                                          \
    ID(WidgetID, kBindToSelected, 41)                                                              \
    ID(WidgetID, kBindUnbind, 42)                                                                  \
    ID(WidgetID, kBindClearBound, 43)                                                              \
    ID(WidgetID, kBindItemList, 31)                                                                \
    ID(WidgetID, kBindKeyModeGroup, 57)                                                            \
    ID(WidgetID, kBindKeyAndSelection, 58)                                                         \
    ID(WidgetID, kBindKeyUID, 60)                                                                  \
    ID(WidgetID, kBindSelectKey, 61)                                                               \
    ID(WidgetID, kBindKeyList, 63)                                                                 \
    ID(WidgetID, kBindWExpressionWidgetID, 45)                                                     \
    ID(WidgetID, kBindHExpressionWidgetID, 46)                                                     \
    ID(WidgetID, kBindCxExpressionWidgetID, 48)                                                    \
    ID(WidgetID, kBindCyExpressionWidgetID, 49)                                                    \
    ID(WidgetID, kBindRotExpressionWidgetID, 51)                                                   \
    ID(WidgetID, kBindSkewExpressionWidgetID, 52)                                                  \
    ID(WidgetID, kBindApplyExpressions, 27)                                                        \
    ID(WidgetID, kBindHelpText1WidgetID, 44)                                                       \
    ID(WidgetID, kBindHelpText2WidgetID, 47)                                                       \
    ID(WidgetID, kBindHelpText3WidgetID, 50)                                                       \
    ID(WidgetID, kBindRemember, 64)                                                                \
    ID(WidgetID, kBindCopy, 65)                                                                    \
    ID(WidgetID, kBindRowIndex, 28)                                                                \
    ID(WidgetID, kBindRowUID, 29)                                                                  \
    ID(WidgetID, kBindRowButton, 30)

// All of them, for the plug-in to name to the host.
#define QUORVANE_ITEMS_IDS(ID)                                                                     \
    QUORVANE_ITEMS_CLASS_IDS(ID)                                                                   \
    QUORVANE_ITEMS_INTERFACE_IDS(ID)                                                               \
    QUORVANE_ITEMS_IMPLEMENTATION_IDS(ID)                                                          \
    QUORVANE_ITEMS_WIDGET_IDS(ID)

// Defines all the IDs by handing the name of the defining macro to the four lists, so that
// ID(WidgetID, kMovePreviewWidgetID, 60) becomes QUORVANE_DEFINE_ID(WidgetID,
// kMovePreviewWidgetID, 60). Neither the lists nor this line write a semicolon, so the defining
// macro has to end each definition itself. An entry added to one of the four lists is defined here
// without further change; a new list must first be added to QUORVANE_ITEMS_IDS. Another macro
// passed in its place must accept the same three arguments.
QUORVANE_ITEMS_IDS(QUORVANE_DEFINE_ID)
