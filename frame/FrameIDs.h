/*
 * Turns eight lists of rows into the frame's ID constants. Each row gives a type, a name and a
 * number to a macro passed in as ID, so the same rows can be expanded for different purposes
 * without being written twice. QUORVANE_FRAME_IDS joins the lists, and the last line expands them
 * through QUORVANE_DEFINE_ID, which must be known by then. The numbers are an outside contract:
 * stored sessions hold the tool IDs, so renumbering one would cut it off from saved data. A new
 * list has to be added to QUORVANE_FRAME_IDS, or its names are not defined.
 */
#pragma once
// IDs of the frame: the plug-in's start-up, session data, menu actions and
// responders, and the dialogs, lists and tool-visibility panel it builds for
// the other subsystems (resources/quorvane-frame.json, quorvane-actions.json,
// ui-dialogs.json, ui-toolvisibility.json).

#include "plugin/PlugInIDs.h"

// Boss classes.
#define QUORVANE_FRAME_CLASS_IDS(ID)                                                               \
    ID(ClassID, kZqdStartupBoss, 0xF00)                                                            \
    ID(ClassID, kZqdActionComponentBoss, 0xF01)                                                    \
    ID(ClassID, kZqdResponderBoss, 0xF02)                                                          \
    ID(ClassID, kSetMenuPanelBoss, 0x3300)                                                         \
    ID(ClassID, kSetMenuListBoss, 0x3301)                                                          \
    ID(ClassID, kSetMenuRowBoss, 0x3302)                                                           \
    ID(ClassID, kBindObjectPanel1CreatorBoss, 0x3201)                                              \
    ID(ClassID, kBindObjectPanel2CreatorBoss, 0x3202)                                              \
    ID(ClassID, kBindObjectPanel3CreatorBoss, 0x3203)                                              \
    ID(ClassID, kBindObjectPanel4CreatorBoss, 0x3204)                                              \
    ID(ClassID, kBindObjectPanel5CreatorBoss, 0x3205)                                              \
    ID(ClassID, kBindObjectDialogBoss, 186)                                                        \
    ID(ClassID, kBindObjectDialogPanelBoss, 0x3100)                                                \
    ID(ClassID, kBindObjectPanelListBoss, 0x3180)                                                  \
    ID(ClassID, kChineseIndexPanel1CreatorBoss, 0x3211)                                            \
    ID(ClassID, kChineseIndexPanel2CreatorBoss, 0x3212)                                            \
    ID(ClassID, kChineseIndexPanel3CreatorBoss, 0x3213)                                            \
    ID(ClassID, kChineseIndexPanel4CreatorBoss, 0x3214)                                            \
    ID(ClassID, kChineseIndexDialogBoss, 24)                                                       \
    ID(ClassID, kChineseIndexDialogPanelBoss, 0x3101)                                              \
    ID(ClassID, kChineseIndexPanelListBoss, 0x3181)                                                \
    ID(ClassID, kClearOverRidePanel1CreatorBoss, 0x3221)                                           \
    ID(ClassID, kClearOverRidePanel2CreatorBoss, 0x3222)                                           \
    ID(ClassID, kClearOverRidePanel3CreatorBoss, 0x3223)                                           \
    ID(ClassID, kClearOverRidePanel4CreatorBoss, 0x3224)                                           \
    ID(ClassID, kClearOverRidePanel5CreatorBoss, 0x3225)                                           \
    ID(ClassID, kClearOverRideDialogBoss, 128)                                                     \
    ID(ClassID, kClearOverRideDialogPanelBoss, 0x3102)                                             \
    ID(ClassID, kClearOverRidePanelListBoss, 0x3182)                                               \
    ID(ClassID, kVoraDPanel1CreatorBoss, 0x3231)                                                   \
    ID(ClassID, kVoraDPanel2CreatorBoss, 0x3232)                                                   \
    ID(ClassID, kVoraDPanel3CreatorBoss, 0x3233)                                                   \
    ID(ClassID, kVoraDPanel4CreatorBoss, 0x3234)                                                   \
    ID(ClassID, kVoraDDialogBoss, 0x3001)                                                          \
    ID(ClassID, kVoraDDialogPanelBoss, 0x3103)                                                     \
    ID(ClassID, kVoraDPanelListBoss, 0x3183)                                                       \
    ID(ClassID, kFootnotesPanel1CreatorBoss, 0x3241)                                               \
    ID(ClassID, kFootnotesPanel2CreatorBoss, 0x3242)                                               \
    ID(ClassID, kFootnotesPanel3CreatorBoss, 0x3243)                                               \
    ID(ClassID, kFootnotesPanel4CreatorBoss, 0x3244)                                               \
    ID(ClassID, kFootnotesPanel5CreatorBoss, 0x3245)                                               \
    ID(ClassID, kFootnotesDialogBoss, 31)                                                          \
    ID(ClassID, kFootnotesDialogPanelBoss, 0x3104)                                                 \
    ID(ClassID, kFootnotesPanelListBoss, 0x3184)                                                   \
    ID(ClassID, kDuvuZodPanel1CreatorBoss, 0x3251)                                                 \
    ID(ClassID, kDuvuZodPanel2CreatorBoss, 0x3252)                                                 \
    ID(ClassID, kDuvuZodPanel3CreatorBoss, 0x3253)                                                 \
    ID(ClassID, kDuvuZodPanel4CreatorBoss, 0x3254)                                                 \
    ID(ClassID, kDuvuZodPanel5CreatorBoss, 0x3255)                                                 \
    ID(ClassID, kDuvuZodPanel6CreatorBoss, 0x3256)                                                 \
    ID(ClassID, kDuvuZodDialogBoss, 155)                                                           \
    ID(ClassID, kDuvuZodDialogPanelBoss, 0x3105)                                                   \
    ID(ClassID, kDuvuZodPanelListBoss, 0x3185)

// Interfaces.
#define QUORVANE_FRAME_INTERFACE_IDS(ID)                                                           \
    ID(PMIID, IID_IMENUSETDATA, 30)                                                                \
    ID(PMIID, IID_INNERUSEFLAG, 22)                                                                \
    ID(PMIID, IID_HUBINDICATORFLAG, 24)                                                            \
    ID(PMIID, IID_IVRUBYDATA, 29)

// Implementations.
#define QUORVANE_FRAME_IMPLEMENTATION_IDS(ID)                                                      \
    ID(ImplementationID, kZqdstartShutImpl, 69)                                                    \
    ID(ImplementationID, kMenuSetDataImpl, 271)                                                    \
    ID(ImplementationID, kPersistBoolDataImpl, 214)                                                \
    ID(ImplementationID, kZqdActionComponentImpl, 0)                                               \
    ID(ImplementationID, kZQDServiceProviderImpl, 67)                                              \
    ID(ImplementationID, kZQDDefaultResponderImpl, 66)                                             \
    ID(ImplementationID, kGlobleObserverImpl, 70)                                                  \
    ID(ImplementationID, kZqdDialogControllerImpl, 1)                                              \
    ID(ImplementationID, kHelpEventHandlerImpl, 158)                                               \
    ID(ImplementationID, kFeedbackDialogControllerImpl, 219)                                       \
    ID(ImplementationID, kInnerUseDialogControllerImpl, 234)                                       \
    ID(ImplementationID, kQRcodeDialogControllerImpl, 227)                                         \
    ID(ImplementationID, kFindChangeDialogControllerImpl, 22)                                      \
    ID(ImplementationID, kOneFindChangeDialogControllerImpl, 24)                                   \
    ID(ImplementationID, kStyleListTVWidgetMgrImpl, 176)                                           \
    ID(ImplementationID, kHideLinksDialogControllerImpl, 215)                                      \
    ID(ImplementationID, kMoveItemsDialogControllerImpl, 8)                                        \
    ID(ImplementationID, kMoveItemsDialogObserverImpl, 9)                                          \
    ID(ImplementationID, kTransformDialogControllerImpl, 20)                                       \
    ID(ImplementationID, kTransformDialogObserverImpl, 21)                                         \
    ID(ImplementationID, kRemoveFramesDialogControllerImpl, 10)                                    \
    ID(ImplementationID, kRemoveFramesDialogObserverImpl, 11)                                      \
    ID(ImplementationID, kDingWDialogControllerImpl, 12)                                           \
    ID(ImplementationID, kDingweiDialogObserverImpl, 13)                                           \
    ID(ImplementationID, kCreatFramesObserverImpl, 14)                                             \
    ID(ImplementationID, kSetMenuPanelObserverImpl, 277)                                           \
    ID(ImplementationID, kSetMenuTreeViewAdapterImpl, 274)                                         \
    ID(ImplementationID, kSetMenuListTVWidgetMgrImpl, 273)                                         \
    ID(ImplementationID, kSetMenuDragDropTargetImpl, 275)                                          \
    ID(ImplementationID, kMenuSetListItemsTreeEHImpl, 279)                                         \
    ID(ImplementationID, kSetMenuTreeNodeObserverImpl, 272)                                        \
    ID(ImplementationID, kMenuSetNodeEventHandlerImpl, 278)                                        \
    ID(ImplementationID, kMenuSetTreeViewItemDDSourceImpl, 276)                                    \
    ID(ImplementationID, kBindObjectPanel_1_CreatorImpl, 252)                                      \
    ID(ImplementationID, kBindObjectPanel_2_CreatorImpl, 253)                                      \
    ID(ImplementationID, kBindObjectPanel_3_CreatorImpl, 254)                                      \
    ID(ImplementationID, kBindObjectPanel_4_CreatorImpl, 255)                                      \
    ID(ImplementationID, kBindObjectPanel_5_CreatorImpl, 260)                                      \
    ID(ImplementationID, kBindObjectDialogCreatorImpl, 247)                                        \
    ID(ImplementationID, kBindObjectTreeViewDlgSwitcherImpl, 249)                                  \
    ID(ImplementationID, kBindObjectTreeViewAdapterImpl, 250)                                      \
    ID(ImplementationID, kBindObjectTreeViewWidgetMgrImpl, 251)                                    \
    ID(ImplementationID, kChineseIndexPanel_1_CreatorImpl, 38)                                     \
    ID(ImplementationID, kChineseIndexPanel_2_CreatorImpl, 41)                                     \
    ID(ImplementationID, kChineseIndexPanel_3_CreatorImpl, 42)                                     \
    ID(ImplementationID, kChineseIndexPanel_4_CreatorImpl, 43)                                     \
    ID(ImplementationID, kChineseIndexDialogCreatorImpl, 35)                                       \
    ID(ImplementationID, kChineseIndexTreeViewDlgSwitcherImpl, 37)                                 \
    ID(ImplementationID, kChineseIndexDialogObserverImpl, 36)                                      \
    ID(ImplementationID, kChineseIndexTreeViewAdapterImpl, 40)                                     \
    ID(ImplementationID, kChineseIndexTreeViewWidgetMgrImpl, 39)                                   \
    ID(ImplementationID, kClearOverRidePanel_1_CreatorImpl, 169)                                   \
    ID(ImplementationID, kClearOverRidePanel_2_CreatorImpl, 172)                                   \
    ID(ImplementationID, kClearOverRidePanel_3_CreatorImpl, 173)                                   \
    ID(ImplementationID, kClearOverRidePanel_4_CreatorImpl, 174)                                   \
    ID(ImplementationID, kClearOverRidePanel_5_CreatorImpl, 175)                                   \
    ID(ImplementationID, kClearOverRideDialogCreatorImpl, 166)                                     \
    ID(ImplementationID, kClearOverRideTreeViewDlgSwitcherImpl, 168)                               \
    ID(ImplementationID, kClearOverRideDialogObserverImpl, 167)                                    \
    ID(ImplementationID, kClearOverRideTreeViewAdapterImpl, 171)                                   \
    ID(ImplementationID, kClearOverRideTreeViewWidgetMgrImpl, 170)                                 \
    ID(ImplementationID, kVoraDPanel_1_CreatorImpl, 242)                                           \
    ID(ImplementationID, kVoraDPanel_2_CreatorImpl, 243)                                           \
    ID(ImplementationID, kVoraDPanel_3_CreatorImpl, 245)                                           \
    ID(ImplementationID, kVoraDPanel_4_CreatorImpl, 246)                                           \
    ID(ImplementationID, kVoraDDialogCreatorImpl, 237)                                             \
    ID(ImplementationID, kVoraDTreeViewDlgSwitcherImpl, 239)                                       \
    ID(ImplementationID, kVoraDDialogObserverImpl, 238)                                            \
    ID(ImplementationID, kVoraDTreeViewAdapterImpl, 241)                                           \
    ID(ImplementationID, kVoraDTreeViewWidgetMgrImpl, 240)                                         \
    ID(ImplementationID, kFootnotesPanel_1_CreatorImpl, 183)                                       \
    ID(ImplementationID, kFootnotesPanel_2_CreatorImpl, 184)                                       \
    ID(ImplementationID, kFootnotesPanel_3_CreatorImpl, 185)                                       \
    ID(ImplementationID, kFootnotesPanel_4_CreatorImpl, 186)                                       \
    ID(ImplementationID, kFootnotesPanel_5_CreatorImpl, 187)                                       \
    ID(ImplementationID, kFootnotesDialogCreatorImpl, 181)                                         \
    ID(ImplementationID, kFootnotesTreeViewDlgSwitcherImpl, 182)                                   \
    ID(ImplementationID, kFootnotesDialogObserverImpl, 46)                                         \
    ID(ImplementationID, kFootnotesTreeViewAdapterImpl, 189)                                       \
    ID(ImplementationID, kFootnotesTreeViewWidgetMgrImpl, 188)                                     \
    ID(ImplementationID, kDuvuZodPanel_1_CreatorImpl, 207)                                         \
    ID(ImplementationID, kDuvuZodPanel_2_CreatorImpl, 208)                                         \
    ID(ImplementationID, kDuvuZodPanel_3_CreatorImpl, 209)                                         \
    ID(ImplementationID, kDuvuZodPanel_4_CreatorImpl, 210)                                         \
    ID(ImplementationID, kDuvuZodPanel_5_CreatorImpl, 211)                                         \
    ID(ImplementationID, kDuvuZodPanel_6_CreatorImpl, 212)                                         \
    ID(ImplementationID, kDuvuZodDialogCreatorImpl, 202)                                           \
    ID(ImplementationID, kDuvuZodTreeViewDlgSwitcherImpl, 204)                                     \
    ID(ImplementationID, kDuvuZodDialogObserverImpl, 203)                                          \
    ID(ImplementationID, kDuvuZodTreeViewAdapterImpl, 206)                                         \
    ID(ImplementationID, kDuvuZodTreeViewWidgetMgrImpl, 205)                                       \
    ID(ImplementationID, kMainWindowEventHandlerImpl, 68)                                          \
    ID(ImplementationID, kWLBCmpTVWidgetMgrImpl, 5)                                                \
    ID(ImplementationID, kPageitemTreeViewAdapterImpl, 17)                                         \
    ID(ImplementationID, kWLBCmpTreeViewAdapterImpl, 6)                                            \
    ID(ImplementationID, kPageitemTVWidgetMgrImpl, 16)                                             \
    ID(ImplementationID, kGlyDialogControllerImpl, 154)                                            \
    ID(ImplementationID, kStrokesDialogControllerImpl, 73)                                         \
    ID(ImplementationID, kCharPatternDialogControllerImpl, 197)                                    \
    ID(ImplementationID, kDatamergeDialogControllerImpl, 18)

// Menu actions.
#define QUORVANE_FRAME_ACTION_IDS(ID)                                                              \
    ID(ActionID, kShopPageActionID, 0x00)                                                          \
    ID(ActionID, kOpenDialogActionID, 0x04)                                                        \
    ID(ActionID, kClearSpaceActionID, 0x0B)                                                        \
    ID(ActionID, kFitFrameWidthActionID, 0x10)                                                     \
    ID(ActionID, kLinkTextFramesActionID, 0x11)                                                    \
    ID(ActionID, kSplitTextFramesActionID, 0x12)                                                   \
    ID(ActionID, kBreakTextFramesActionID, 0x13)                                                   \
    ID(ActionID, kSinglePageActionID, 0x14)                                                        \
    ID(ActionID, kRemoveEmptyFramesActionID, 0x15)                                                 \
    ID(ActionID, kFitOverflowActionID, 0x16)                                                       \
    ID(ActionID, kSplitTableAtRowActionID, 0x17)                                                   \
    ID(ActionID, kSplitTableAtColumnActionID, 0x18)                                                \
    ID(ActionID, kDeleteEmptyRowsColumnsActionID, 0x19)                                            \
    ID(ActionID, kTablesOnOwnParagraphsActionID, 0x1A)                                             \
    ID(ActionID, kInstallContextMenusActionID, 0x1B)                                               \
    ID(ActionID, kRemoveContextMenusActionID, 0x1C)                                                \
    ID(ActionID, kSeparatorActionID, 0x1D)                                                         \
    ID(ActionID, kFitPageToItemActionID, 0x21)                                                     \
    ID(ActionID, kTransposeTableActionID, 0x22)                                                    \
    ID(ActionID, kToggleTableFlagActionID, 0x23)

// Widgets, in the order their views lay them out.
#define QUORVANE_FRAME_WIDGET_IDS(ID)                                                              \
    ID(WidgetID, kSetMenuPanelWidgetID, 0x461)                                                     \
    ID(WidgetID, kSetMenuListWidgetID, 0x464)                                                      \
    ID(WidgetID, kSetMenuShowAllButtonWidgetID, 0x467)                                             \
    ID(WidgetID, kSetMenuHideAllButtonWidgetID, 0x466)                                             \
    ID(WidgetID, kSetMenuCloseButtonWidgetID, 0x465)                                               \
    ID(WidgetID, kSetMenuRowCheckBoxWidgetID, 0x463)                                               \
    ID(WidgetID, kBindObjectPanel1PanelWidgetID, 21)                                               \
    ID(WidgetID, kBindObjectPanel2PanelWidgetID, 0x3402)                                           \
    ID(WidgetID, kBindObjectPanel3PanelWidgetID, 0x3403)                                           \
    ID(WidgetID, kBindObjectPanel4PanelWidgetID, 0x3404)                                           \
    ID(WidgetID, kBindObjectPanel5PanelWidgetID, 0x3405)                                           \
    ID(WidgetID, kBindObjectNodeTextWidgetID, 0x13)                                                \
    ID(WidgetID, kChineseIndexPanelWidgetID, 228)                                                  \
    ID(WidgetID, kChineseIndexNodeTextWidgetID, 0xe7)                                              \
    ID(WidgetID, kClearOverRidePanelWidgetID, 735)                                                 \
    ID(WidgetID, kClearOverRideNodeTextWidgetID, 0x2e6)                                            \
    ID(WidgetID, kVoraDPanel1PanelWidgetID, 0x3011)                                                \
    ID(WidgetID, kVoraDPanel2PanelWidgetID, 0x3432)                                                \
    ID(WidgetID, kVoraDPanel3PanelWidgetID, 0x3433)                                                \
    ID(WidgetID, kVoraDPanel4PanelWidgetID, 0x3434)                                                \
    ID(WidgetID, kVoraDPanelWidgetID, 0x3010)                                                      \
    ID(WidgetID, kVoraDNodeTextWidgetID, 0x448)                                                    \
    ID(WidgetID, kFootnotesPanelWidgetID, 314)                                                     \
    ID(WidgetID, kFootnotesNodeTextWidgetID, 0x2fc)                                                \
    ID(WidgetID, kDuvuZodPanelWidgetID, 800)                                                       \
    ID(WidgetID, kDuvuZodNodeTextWidgetID, 0x322)                                                  \
    ID(WidgetID, kMainWindowScrollBarWidgetID, 0x126)                                              \
    ID(WidgetID, kWLBCmpRowTextWidgetID, 0x20)                                                     \
    ID(WidgetID, kPageitemRowTextWidgetID, 0x167)

// The services the host asks for each selectable dialog family.
#define QUORVANE_FRAME_SERVICE_IDS(ID)                                                             \
    ID(ServiceID, kChineseIndexDialogServiceID, 2)                                                 \
    ID(ServiceID, kClearOverRideDialogServiceID, 4)                                                \
    ID(ServiceID, kFootnotesDialogServiceID, 5)                                                    \
    ID(ServiceID, kDuvuZodDialogServiceID, 6)                                                      \
    ID(ServiceID, kBindObjectDialogServiceID, 8)

// Tree node types.
#define QUORVANE_FRAME_NODE_IDS(ID)                                                                \
    ID(uint32, kNewstylistNodeType, 135)                                                           \
    ID(uint32, kBindObjectNodeType, 196)                                                           \
    ID(uint32, kCharPatternNodeType, 152)                                                          \
    ID(uint32, kSetMenuNodeType, 207)                                                              \
    ID(uint32, kMultitoneNodeType, 216)                                                            \
    ID(uint32, kPieNodeType, 146)                                                                  \
    ID(uint32, kQRVNNodeType, 169)                                                                 \
    ID(uint32, kStylistNodeType, 6)

// Tool IDs, as the tool list and stored sessions hold them.
#define QUORVANE_FRAME_TOOL_IDS(ID)                                                                \
    ID(int32, kInputRubyToolID, 1157)                                                              \
    ID(int32, kMultitoneToolID, 1149)                                                              \
    ID(int32, kExportHidenLinksToolID, 942)                                                        \
    ID(int32, kBmpConvToolID, 979)                                                                 \
    ID(int32, kCharPatternToolID, 792)                                                             \
    ID(int32, kPieToolID, 770)                                                                     \
    ID(int32, kBackglyToolsToolID, 648)                                                            \
    ID(int32, kStrokesToolsToolID, 614)                                                            \
    ID(int32, kExportpdfToolID, 613)                                                               \
    ID(int32, kCreatFramesToolID, 919)                                                             \
    ID(int32, kFootNotesToolID, 313)                                                               \
    ID(int32, kClearSpaceToolID, 2)                                                                \
    ID(int32, kChineseRubyToolID, 292)                                                             \
    ID(int32, kChineseindexToolID, 232)                                                            \
    ID(int32, kOneFindChangeToolID, 210)                                                           \
    ID(int32, kFindChangeToolID, 185)                                                              \
    ID(int32, kBindObejectToolID, 1111)                                                            \
    ID(int32, kGraphToolID, 803)                                                                   \
    ID(int32, kExportFontsToolID, 11)                                                              \
    ID(int32, kFitOverflowToolID, 12)                                                              \
    ID(int32, kCreatTextFramesFromToolID, 10)                                                      \
    ID(int32, kTableToolID, 366)                                                                   \
    ID(int32, kCopytextToolID, 120)                                                                \
    ID(int32, kSinglePageToolID, 7)                                                                \
    ID(int32, kCutPasteToolID, 8)                                                                  \
    ID(int32, kMoveItemToolID, 16)                                                                 \
    ID(int32, kTextTransformToolID, 1017)                                                          \
    ID(int32, kAddResourceToolID, 110)                                                             \
    ID(int32, kDataMergeToolID, 86)                                                                \
    ID(int32, kRemoveAllEmptytframeToolID, 13)                                                     \
    ID(int32, kSplitTextFramesToolID, 5)                                                           \
    ID(int32, kRemoveEmptyFramesToolID, 9)                                                         \
    ID(int32, kBreakTextFramesToolID, 6)                                                           \
    ID(int32, kAdjustitemToolID, 121)                                                              \
    ID(int32, kClearOverrideToolID, 19)                                                            \
    ID(int32, kLinkTextFramesToolID, 4)                                                            \
    ID(int32, kWordCloudToolID, 731)                                                               \
    ID(int32, kDonateToolID, 365)

// All of them, for the plug-in to name to the host.
#define QUORVANE_FRAME_IDS(ID)                                                                     \
    QUORVANE_FRAME_CLASS_IDS(ID)                                                                   \
    QUORVANE_FRAME_INTERFACE_IDS(ID)                                                               \
    QUORVANE_FRAME_IMPLEMENTATION_IDS(ID)                                                          \
    QUORVANE_FRAME_ACTION_IDS(ID)                                                                  \
    QUORVANE_FRAME_WIDGET_IDS(ID)                                                                  \
    QUORVANE_FRAME_SERVICE_IDS(ID)                                                                 \
    QUORVANE_FRAME_NODE_IDS(ID)                                                                    \
    QUORVANE_FRAME_TOOL_IDS(ID)

// Expands every row once, so ID(ClassID, kSetMenuPanelBoss, 0x3300) becomes
// QUORVANE_DEFINE_ID(ClassID, kSetMenuPanelBoss, 0x3300). The lists put nothing between rows, so
// the macro has to end each definition itself. A row needs a trailing backslash unless it is the
// last of its list. Numbers are distinct within a list but recur across lists: 24 is a class, an
// interface and an implementation. Decimal and hexadecimal are mixed, so convert before looking
// for a clash: widget 0x13 is 19. The tool IDs must be constant expressions, since the feature
// table uses them in constexpr arrays.
QUORVANE_FRAME_IDS(QUORVANE_DEFINE_ID)
