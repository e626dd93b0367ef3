/*
 * Keeps each ID once, as a row of type, name and value in a list macro that applies whatever macro
 * it is given to every row, so definitions and the names told to the host come from the same rows.
 * Numbers are separate per type: 289 is both kInputRubyObserverImpl and
 * kChineseIndexLevel4SwitchWidgetID. Hexadecimal and decimal mix within one run: 0x12E is 302,
 * followed by 303. Apart from the panels, index widgets shift by a fixed step per level: the
 * character style list is 233, 246, 261 and 276, so 13 from level 1 to 2 and 15 after that.
 */
#pragma once
// IDs of the Chinese text tools: number converters, the ruby panels and the
// Chinese index levels (resources/quorvane-chinese.json, quorvane-ruby.json,
// ui-dialogs.json).

#include "plugin/PlugInIDs.h"

// Boss classes.
#define QUORVANE_CHINESE_CLASS_IDS(ID)                                                             \
    ID(ClassID, kChineseNumberConverterBoss, 0x40)                                                 \
    ID(ClassID, kChineseNUMberConverterBoss, 0x41)                                                 \
    ID(ClassID, kRubyPanelBoss, 0x3380)                                                            \
    ID(ClassID, kInputRubyPanelBoss, 0x3381)                                                       \
    ID(ClassID, kMultitonePanelBoss, 0x3382)                                                       \
    ID(ClassID, kMultitoneListBoss, 0x3383)                                                        \
    ID(ClassID, kMultitoneRowBoss, 0x3384)                                                         \
    ID(ClassID, kVRubyPanelBoss, 0x3385)

// Implementations.
#define QUORVANE_CHINESE_IMPLEMENTATION_IDS(ID)                                                    \
    ID(ImplementationID, kChineseNumberConverterImpl, 0x40)                                        \
    ID(ImplementationID, kChineseNUMberConverterImpl, 0x41)                                        \
    ID(ImplementationID, kRubyPanelObserverImpl, 0x2C)                                             \
    ID(ImplementationID, kInputRubyObserverImpl, 289)                                              \
    ID(ImplementationID, kMultitoneObserverImpl, 285)                                              \
    ID(ImplementationID, kMultitoneTreeViewAdapterImpl, 288)                                       \
    ID(ImplementationID, kMultitoneListTVWidgetMgrImpl, 287)                                       \
    ID(ImplementationID, kMultitoneTreeNodeObserverImpl, 286)                                      \
    ID(ImplementationID, kVRubyPanelObserverImpl, 269)                                             \
    ID(ImplementationID, kVRubyDataImpl, 270)

// Widgets, in the order their views lay them out.
#define QUORVANE_CHINESE_WIDGET_IDS(ID)                                                            \
    ID(WidgetID, kRubyPanelWidgetID, 0x129)                                                        \
    ID(WidgetID, kRubyLoadListWidgetID, 0xBB)                                                      \
    ID(WidgetID, kRubyListFieldWidgetID, 0xBC)                                                     \
    ID(WidgetID, kRubyClearListWidgetID, 0x12C)                                                    \
    ID(WidgetID, kRubyParaStyleCheckWidgetID, 0xCE)                                                \
    ID(WidgetID, kRubyParaStyleWidgetID, 0xCA)                                                     \
    ID(WidgetID, kRubyCharStyleCheckWidgetID, 0xCF)                                                \
    ID(WidgetID, kRubyCharStyleWidgetID, 0xCB)                                                     \
    ID(WidgetID, kRubyLowerPinyinRadioWidgetID, 0x12E)                                             \
    ID(WidgetID, kRubyPinyinRadioWidgetID, 303)                                                    \
    ID(WidgetID, kRubyPINYINRadioWidgetID, 304)                                                    \
    ID(WidgetID, kRubyZhuyinRadioWidgetID, 305)                                                    \
    ID(WidgetID, kRubyKeepLettersWidgetID, 0x133)                                                  \
    ID(WidgetID, kRubyKeepNumbersWidgetID, 0x134)                                                  \
    ID(WidgetID, kRubyKeepPunctuationWidgetID, 0x135)                                              \
    ID(WidgetID, kRubyDocumentRadioWidgetID, 0xD4)                                                 \
    ID(WidgetID, kRubyStoryRadioWidgetID, 213)                                                     \
    ID(WidgetID, kRubySelectionRadioWidgetID, 214)                                                 \
    ID(WidgetID, kRubyPerRangeWidgetID, 0x12A)                                                     \
    ID(WidgetID, kRubyPerCharWidgetID, 0x12B)                                                      \
    ID(WidgetID, kRubyRemoveWidgetID, 0x136)                                                       \
    ID(WidgetID, kRubyVerticalPanelWidgetID, 0x459)                                                \
    ID(WidgetID, kInputRubyPanelWidgetID, 0x484)                                                   \
    ID(WidgetID, kInputRubyTypedWidgetID, 0x48F)                                                   \
    ID(WidgetID, kInputRubyInsertWidgetID, 0x486)                                                  \
    ID(WidgetID, kInputRubyApplyWidgetID, 0x487)                                                   \
    ID(WidgetID, kInputRubyOpenWidgetID, 0x48C)                                                    \
    ID(WidgetID, kInputRubyCloseWidgetID, 0x48D)                                                   \
    ID(WidgetID, kInputRubyBeforeWidgetID, 0x489)                                                  \
    ID(WidgetID, kInputRubyAfterWidgetID, 0x48A)                                                   \
    ID(WidgetID, kInputRubyReplaceWidgetID, 0x48B)                                                 \
    ID(WidgetID, kInputRubyBracketWidgetID, 0x48E)                                                 \
    ID(WidgetID, kMultitonePanelWidgetID, 0x47E)                                                   \
    ID(WidgetID, kMultitoneListWidgetID, 0x481)                                                    \
    ID(WidgetID, kMultitonePreviousWidgetID, 0x482)                                                \
    ID(WidgetID, kMultitoneNextWidgetID, 0x483)                                                    \
    ID(WidgetID, kMultitoneRowTextWidgetID, 0x480)                                                 \
    ID(WidgetID, kVRubyPanelWidgetID, 0x458)                                                       \
    ID(WidgetID, kVRubyMode1WidgetID, 0x45A)                                                       \
    ID(WidgetID, kVRubyMode0WidgetID, 0x45B)                                                       \
    ID(WidgetID, kVRubyMode2WidgetID, 0x45C)                                                       \
    ID(WidgetID, kVRubyAllStoriesWidgetID, 0x45D)                                                  \
    ID(WidgetID, kVRubySelectionWidgetID, 0x45E)                                                   \
    ID(WidgetID, kVRubyApplyWidgetID, 0x459)                                                       \
    ID(WidgetID, kChineseIndexLevel1PanelWidgetID, 229)                                            \
    ID(WidgetID, kChineseIndexLevel1ByCharStyleWidgetID, 236)                                      \
    ID(WidgetID, kChineseIndexLevel1CharStyleWidgetID, 233)                                        \
    ID(WidgetID, kChineseIndexLevel1ByParaStyleWidgetID, 237)                                      \
    ID(WidgetID, kChineseIndexLevel1ParaStyleWidgetID, 234)                                        \
    ID(WidgetID, kChineseIndexLevel1ReferenceTypeWidgetID, 241)                                    \
    ID(WidgetID, kChineseIndexLevel1ReferenceCharStyleWidgetID, 239)                               \
    ID(WidgetID, kChineseIndexLevel1ReferenceParaCompanionWidgetID, 242)                           \
    ID(WidgetID, kChineseIndexLevel1ReferenceParaStyleWidgetID, 243)                               \
    ID(WidgetID, kChineseIndexLevel1CountCompanionWidgetID, 244)                                   \
    ID(WidgetID, kChineseIndexLevel1CountWidgetID, 245)                                            \
    ID(WidgetID, kChineseIndexDeleteButtonWidgetID, 291)                                           \
    ID(WidgetID, kChineseIndexLevel2PanelWidgetID, 0x3412)                                         \
    ID(WidgetID, kChineseIndexLevel2SwitchWidgetID, 259)                                           \
    ID(WidgetID, kChineseIndexLevel2GroupWidgetID, 248)                                            \
    ID(WidgetID, kChineseIndexLevel2ByCharStyleWidgetID, 249)                                      \
    ID(WidgetID, kChineseIndexLevel2CharStyleWidgetID, 246)                                        \
    ID(WidgetID, kChineseIndexLevel2ByParaStyleWidgetID, 250)                                      \
    ID(WidgetID, kChineseIndexLevel2ParaStyleWidgetID, 247)                                        \
    ID(WidgetID, kChineseIndexLevel2ReferenceTypeWidgetID, 254)                                    \
    ID(WidgetID, kChineseIndexLevel2ReferenceCharStyleWidgetID, 252)                               \
    ID(WidgetID, kChineseIndexLevel2ReferenceParaCompanionWidgetID, 255)                           \
    ID(WidgetID, kChineseIndexLevel2ReferenceParaStyleWidgetID, 256)                               \
    ID(WidgetID, kChineseIndexLevel2CountCompanionWidgetID, 257)                                   \
    ID(WidgetID, kChineseIndexLevel2CountWidgetID, 258)                                            \
    ID(WidgetID, kChineseIndexLevel3PanelWidgetID, 0x3413)                                         \
    ID(WidgetID, kChineseIndexLevel3SwitchWidgetID, 274)                                           \
    ID(WidgetID, kChineseIndexLevel3GroupWidgetID, 263)                                            \
    ID(WidgetID, kChineseIndexLevel3ByCharStyleWidgetID, 264)                                      \
    ID(WidgetID, kChineseIndexLevel3CharStyleWidgetID, 261)                                        \
    ID(WidgetID, kChineseIndexLevel3ByParaStyleWidgetID, 265)                                      \
    ID(WidgetID, kChineseIndexLevel3ParaStyleWidgetID, 262)                                        \
    ID(WidgetID, kChineseIndexLevel3ReferenceTypeWidgetID, 269)                                    \
    ID(WidgetID, kChineseIndexLevel3ReferenceCharStyleWidgetID, 267)                               \
    ID(WidgetID, kChineseIndexLevel3ReferenceParaCompanionWidgetID, 270)                           \
    ID(WidgetID, kChineseIndexLevel3ReferenceParaStyleWidgetID, 271)                               \
    ID(WidgetID, kChineseIndexLevel3CountCompanionWidgetID, 272)                                   \
    ID(WidgetID, kChineseIndexLevel3CountWidgetID, 273)                                            \
    ID(WidgetID, kChineseIndexLevel4PanelWidgetID, 0x3414)                                         \
    ID(WidgetID, kChineseIndexLevel4SwitchWidgetID, 289)                                           \
    ID(WidgetID, kChineseIndexLevel4GroupWidgetID, 278)                                            \
    ID(WidgetID, kChineseIndexLevel4ByCharStyleWidgetID, 279)                                      \
    ID(WidgetID, kChineseIndexLevel4CharStyleWidgetID, 276)                                        \
    ID(WidgetID, kChineseIndexLevel4ByParaStyleWidgetID, 280)                                      \
    ID(WidgetID, kChineseIndexLevel4ParaStyleWidgetID, 277)                                        \
    ID(WidgetID, kChineseIndexLevel4ReferenceTypeWidgetID, 284)                                    \
    ID(WidgetID, kChineseIndexLevel4ReferenceCharStyleWidgetID, 282)                               \
    ID(WidgetID, kChineseIndexLevel4ReferenceParaCompanionWidgetID, 285)                           \
    ID(WidgetID, kChineseIndexLevel4ReferenceParaStyleWidgetID, 286)                               \
    ID(WidgetID, kChineseIndexLevel4CountCompanionWidgetID, 287)                                   \
    ID(WidgetID, kChineseIndexLevel4CountWidgetID, 288)                                            \
    ID(WidgetID, kRubyCharStyleListSourceWidgetID, 0x137)                                          \
    ID(WidgetID, kRubyParaStyleListSourceWidgetID, 0x138)

// All of them, for the plug-in to name to the host.
#define QUORVANE_CHINESE_IDS(ID)                                                                   \
    QUORVANE_CHINESE_CLASS_IDS(ID)                                                                 \
    QUORVANE_CHINESE_IMPLEMENTATION_IDS(ID)                                                        \
    QUORVANE_CHINESE_WIDGET_IDS(ID)

// Expands the joined list here, classes first, then implementations, then widgets, giving
// QUORVANE_DEFINE_ID the type, name and value of each row. A further list has to be added to
// QUORVANE_CHINESE_IDS too, or its names are neither defined here nor passed on with the rest.
// Within a list every row but the last ends in a backslash, so a row added at the end needs one
// put on the row before it. A // comment inside a list would swallow all the rows after it,
// because continued lines are joined before comments are removed.
QUORVANE_CHINESE_IDS(QUORVANE_DEFINE_ID)
