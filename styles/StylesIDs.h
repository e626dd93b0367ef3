/*
 * Keeps the numbers that identify the classes, interfaces, implementations and widgets of the
 * style and clean-up tools in four macro lists. Each row hands a kind, a name and a number to
 * whatever macro is passed as ID, and QUORVANE_STYLES_IDS chains the lists so that one use covers
 * them all. A number is unique within its list but not across lists: 0x3700 serves both an
 * interface and an implementation. Widget numbers cannot be derived from one another by a fixed
 * offset: the table override list is its check box plus one, the cell override list its check box
 * minus one.
 */
#pragma once
// IDs of the style and text clean-up tools: find/change lists, clearing
// overrides, item names, media lists, hidden links and footnote conversions
// (resources/quorvane-findchange.json, quorvane-cleanup.json, ui-footnotes.json,
// ui-dialogs.json).

#include "plugin/PlugInIDs.h"

// Boss classes.
#define QUORVANE_STYLES_CLASS_IDS(ID)                                                              \
    ID(ClassID, kFindChangeDialogBoss, 0x3140)                                                     \
    ID(ClassID, kOneFindChangeDialogBoss, 0x3141)                                                  \
    ID(ClassID, kClearOverRideStyleListBoss, 0x3701)                                               \
    ID(ClassID, kClearOverRideRowCheckBoxBoss, 0x3702)                                             \
    ID(ClassID, kDatamergePanelBoss, 0x3703)                                                       \
    ID(ClassID, kHideLinksDialogBoss, 0x3704)                                                      \
    ID(ClassID, kMDialogBoss, 0x3705)

// Interfaces.
#define QUORVANE_STYLES_INTERFACE_IDS(ID) ID(PMIID, IID_ISTYLELISTDATA, 0x3700)

// Implementations.
#define QUORVANE_STYLES_IMPLEMENTATION_IDS(ID)                                                     \
    ID(ImplementationID, kFindChangeDialogObserverImpl, 23)                                        \
    ID(ImplementationID, kOneFindChangeDialogObserverImpl, 25)                                     \
    ID(ImplementationID, kStyleListTreeViewAdapterImpl, 177)                                       \
    ID(ImplementationID, kClearOverRidebuttonObserverImpl, 179)                                    \
    ID(ImplementationID, kStyleListDataImpl, 0x3700)                                               \
    ID(ImplementationID, kClearOverRideRadioObserverImpl, 180)                                     \
    ID(ImplementationID, kDatamergeDialogObserverImpl, 15)                                         \
    ID(ImplementationID, kHidelinksDialogObserverImpl, 216)                                        \
    ID(ImplementationID, kMDialogObserverImpl, 0x3710)

// Widgets, in the order their views lay them out.
#define QUORVANE_STYLES_WIDGET_IDS(ID)                                                             \
    ID(WidgetID, kFindChangeLoadButtonWidgetID, 187)                                               \
    ID(WidgetID, kFindChangeListFieldWidgetID, 188)                                                \
    ID(WidgetID, kFindChangeTextModeWidgetID, 191)                                                 \
    ID(WidgetID, kFindChangeGrepModeWidgetID, 192)                                                 \
    ID(WidgetID, kFindChangeIncludeFootnotesCheckBoxWidgetID, 193)                                 \
    ID(WidgetID, kFindChangeIncludeTableCellsCheckBoxWidgetID, 194)                                \
    ID(WidgetID, kFindChangeIncludeHiddenLayersCheckBoxWidgetID, 195)                              \
    ID(WidgetID, kFindChangeIncludeLockedLayersCheckBoxWidgetID, 196)                              \
    ID(WidgetID, kFindChangeIncludeLockedStoriesCheckBoxWidgetID, 197)                             \
    ID(WidgetID, kFindChangeWholeWordCheckBoxWidgetID, 198)                                        \
    ID(WidgetID, kFindChangeCaseSensitiveCheckBoxWidgetID, 199)                                    \
    ID(WidgetID, kFindChangeWidthSensitiveCheckBoxWidgetID, 200)                                   \
    ID(WidgetID, kFindChangeKanaSensitiveCheckBoxWidgetID, 201)                                    \
    ID(WidgetID, kFindChangeFindParagraphStyleCheckBoxWidgetID, 206)                               \
    ID(WidgetID, kFindChangeFindParagraphStyleListWidgetID, 202)                                   \
    ID(WidgetID, kFindChangeFindCharacterStyleCheckBoxWidgetID, 207)                               \
    ID(WidgetID, kFindChangeFindCharacterStyleListWidgetID, 203)                                   \
    ID(WidgetID, kFindChangeChangeParagraphStyleCheckBoxWidgetID, 208)                             \
    ID(WidgetID, kFindChangeChangeParagraphStyleListWidgetID, 204)                                 \
    ID(WidgetID, kFindChangeChangeCharacterStyleCheckBoxWidgetID, 209)                             \
    ID(WidgetID, kFindChangeChangeCharacterStyleListWidgetID, 205)                                 \
    ID(WidgetID, kFindChangeDocumentScopeWidgetID, 212)                                            \
    ID(WidgetID, kFindChangeStoryScopeWidgetID, 213)                                               \
    ID(WidgetID, kFindChangeSelectionScopeWidgetID, 214)                                           \
    ID(WidgetID, kStyleRowCheckBoxWidgetID, 744)                                                   \
    ID(WidgetID, kStyleRowNameWidgetID, 745)                                                       \
    ID(WidgetID, kItemNamesPanelWidgetID, 87)                                                      \
    ID(WidgetID, kItemNamesWidgetID, 106)                                                          \
    ID(WidgetID, kNewItemNameWidgetID, 108)                                                        \
    ID(WidgetID, kRenameItemsWidgetID, 94)                                                         \
    ID(WidgetID, kHiddenLinksBaseNameWidgetID, 943)                                                \
    ID(WidgetID, kHiddenLinksHorizontalScaleFieldWidgetID, 971)                                    \
    ID(WidgetID, kHiddenLinksVerticalScaleFieldWidgetID, 972)                                      \
    ID(WidgetID, kHiddenLinksResolutionPpiFieldWidgetID, 973)                                      \
    ID(WidgetID, kHiddenLinksBleedPtFieldWidgetID, 974)                                            \
    ID(WidgetID, kListLoadWidgetID, 111)                                                           \
    ID(WidgetID, kListRowsWidgetID, 112)                                                           \
    ID(WidgetID, kMediaListFitContentToFrameRadioWidgetID, 114)                                    \
    ID(WidgetID, kMediaListFitProportionallyRadioWidgetID, 115)                                    \
    ID(WidgetID, kMediaListFitFrameToContentRadioWidgetID, 116)                                    \
    ID(WidgetID, kMediaListCentreContentRadioWidgetID, 117)                                        \
    ID(WidgetID, kListCharStyleWidgetID, 119)                                                      \
    ID(WidgetID, kListApplyStyleWidgetID, 118)                                                     \
    ID(WidgetID, kMarkedToFootnotesPanelWidgetID, 765)                                             \
    ID(WidgetID, kMarkedToFootnotesModeRadioWidgetID, 315)                                         \
    ID(WidgetID, kMarkedToFootnotesGroupWidgetID, 320)                                             \
    ID(WidgetID, kMarkedToFootnotesOpeningMarkerFieldWidgetID, 325)                                \
    ID(WidgetID, kMarkedToFootnotesClosingMarkerFieldWidgetID, 326)                                \
    ID(WidgetID, kMarkedToFootnotesParagraphStyleOnlyCheckBoxWidgetID, 327)                        \
    ID(WidgetID, kMarkedToFootnotesParagraphStyleListWidgetID, 328)                                \
    ID(WidgetID, kMarkedToFootnotesCharacterStyleOnlyCheckBoxWidgetID, 329)                        \
    ID(WidgetID, kMarkedToFootnotesCharacterStyleListWidgetID, 330)                                \
    ID(WidgetID, kMarkedToFootnotesKeepMarkersRadioWidgetID, 331)                                  \
    ID(WidgetID, kMarkedToFootnotesRemoveMarkersRadioWidgetID, 332)                                \
    ID(WidgetID, kMarkedToFootnotesDocumentRadioWidgetID, 333)                                     \
    ID(WidgetID, kMarkedToFootnotesStoryRadioWidgetID, 334)                                        \
    ID(WidgetID, kMarkedToFootnotesSelectionRadioWidgetID, 335)                                    \
    ID(WidgetID, kFootnotesRunButtonWidgetID, 901)                                                 \
    ID(WidgetID, kFootnotesToMarkedPanelWidgetID, 0x3442)                                          \
    ID(WidgetID, kFootnotesToMarkedModeRadioWidgetID, 316)                                         \
    ID(WidgetID, kFootnotesToMarkedGroupWidgetID, 321)                                             \
    ID(WidgetID, kFootnotesToMarkedOpeningMarkerFieldWidgetID, 336)                                \
    ID(WidgetID, kFootnotesToMarkedClosingMarkerFieldWidgetID, 337)                                \
    ID(WidgetID, kFootnotesToMarkedDocumentRadioWidgetID, 338)                                     \
    ID(WidgetID, kFootnotesToMarkedStoryRadioWidgetID, 339)                                        \
    ID(WidgetID, kFootnotesToMarkedSelectionRadioWidgetID, 340)                                    \
    ID(WidgetID, kFootnotesToMarkedCharacterStyleCheckBoxWidgetID, 341)                            \
    ID(WidgetID, kFootnotesToMarkedCharacterStyleListWidgetID, 342)                                \
    ID(WidgetID, kMarkedToAnchoredPanelWidgetID, 0x3443)                                           \
    ID(WidgetID, kMarkedToAnchoredModeRadioWidgetID, 317)                                          \
    ID(WidgetID, kMarkedToAnchoredGroupWidgetID, 322)                                              \
    ID(WidgetID, kMarkedToAnchoredOpeningMarkerFieldWidgetID, 343)                                 \
    ID(WidgetID, kMarkedToAnchoredClosingMarkerFieldWidgetID, 344)                                 \
    ID(WidgetID, kMarkedToAnchoredParagraphStyleOnlyCheckBoxWidgetID, 345)                         \
    ID(WidgetID, kMarkedToAnchoredParagraphStyleListWidgetID, 346)                                 \
    ID(WidgetID, kMarkedToAnchoredCharacterStyleOnlyCheckBoxWidgetID, 347)                         \
    ID(WidgetID, kMarkedToAnchoredCharacterStyleListWidgetID, 348)                                 \
    ID(WidgetID, kMarkedToAnchoredKeepMarkersRadioWidgetID, 349)                                   \
    ID(WidgetID, kMarkedToAnchoredRemoveMarkersRadioWidgetID, 350)                                 \
    ID(WidgetID, kMarkedToAnchoredDocumentRadioWidgetID, 351)                                      \
    ID(WidgetID, kMarkedToAnchoredStoryRadioWidgetID, 352)                                         \
    ID(WidgetID, kMarkedToAnchoredSelectionRadioWidgetID, 353)                                     \
    ID(WidgetID, kMarkedToAnchoredObjectStyleListWidgetID, 354)                                    \
    ID(WidgetID, kMarkedToAnchoredMoveTextCheckBoxWidgetID, 355)                                   \
    ID(WidgetID, kAnchoredToFootnotesPanelWidgetID, 0x3444)                                        \
    ID(WidgetID, kAnchoredToFootnotesModeRadioWidgetID, 318)                                       \
    ID(WidgetID, kAnchoredToFootnotesGroupWidgetID, 323)                                           \
    ID(WidgetID, kAnchoredToFootnotesObjectStyleListWidgetID, 357)                                 \
    ID(WidgetID, kAnchoredToFootnotesDocumentRadioWidgetID, 358)                                   \
    ID(WidgetID, kAnchoredToFootnotesStoryRadioWidgetID, 359)                                      \
    ID(WidgetID, kAnchoredToFootnotesSelectionRadioWidgetID, 360)                                  \
    ID(WidgetID, kFootnotesToAnchoredPanelWidgetID, 0x3445)                                        \
    ID(WidgetID, kFootnotesToAnchoredModeRadioWidgetID, 319)                                       \
    ID(WidgetID, kFootnotesToAnchoredGroupWidgetID, 324)                                           \
    ID(WidgetID, kFootnotesToAnchoredObjectStyleListWidgetID, 361)                                 \
    ID(WidgetID, kFootnotesToAnchoredDocumentRadioWidgetID, 362)                                   \
    ID(WidgetID, kFootnotesToAnchoredStoryRadioWidgetID, 363)                                      \
    ID(WidgetID, kFootnotesToAnchoredSelectionRadioWidgetID, 364)                                  \
    ID(WidgetID, kClearParagraphOverridesPanelWidgetID, 736)                                       \
    ID(WidgetID, kClearParagraphOverridesCheckBoxWidgetID, 747)                                    \
    ID(WidgetID, kClearParagraphOverridesListWidgetID, 746)                                        \
    ID(WidgetID, kClearCharacterOverridesPanelWidgetID, 0x3422)                                    \
    ID(WidgetID, kClearCharacterOverridesCheckBoxWidgetID, 749)                                    \
    ID(WidgetID, kClearCharacterOverridesListWidgetID, 748)                                        \
    ID(WidgetID, kClearTableOverridesPanelWidgetID, 0x3423)                                        \
    ID(WidgetID, kClearTableOverridesCheckBoxWidgetID, 750)                                        \
    ID(WidgetID, kClearTableOverridesListWidgetID, 751)                                            \
    ID(WidgetID, kClearCellOverridesPanelWidgetID, 0x3424)                                         \
    ID(WidgetID, kClearCellOverridesCheckBoxWidgetID, 753)                                         \
    ID(WidgetID, kClearCellOverridesListWidgetID, 752)                                             \
    ID(WidgetID, kClearObjectOverridesPanelWidgetID, 0x3425)                                       \
    ID(WidgetID, kClearObjectOverridesCheckBoxWidgetID, 755)                                       \
    ID(WidgetID, kClearObjectOverridesListWidgetID, 754)

// All of them, for the plug-in to name to the host.
#define QUORVANE_STYLES_IDS(ID)                                                                    \
    QUORVANE_STYLES_CLASS_IDS(ID)                                                                  \
    QUORVANE_STYLES_INTERFACE_IDS(ID)                                                              \
    QUORVANE_STYLES_IMPLEMENTATION_IDS(ID)                                                         \
    QUORVANE_STYLES_WIDGET_IDS(ID)

// Expands every row with QUORVANE_DEFINE_ID, in the order classes, interfaces, implementations,
// widgets; the first becomes QUORVANE_DEFINE_ID(ClassID, kFindChangeDialogBoss, 0x3140). Nothing
// separates one row from the next, so the macro passed in must yield something complete each time,
// its own ending included. The list macros stay defined afterwards, which lets other code pass a
// different macro and get the same rows. A new row needs a backslash at its end unless it is the
// last of its list; without one the list stops there and the rows below fall outside the macro.
QUORVANE_STYLES_IDS(QUORVANE_DEFINE_ID)
