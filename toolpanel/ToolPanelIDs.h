/*
 * Defines the tool panel's numeric IDs from macro lists, one list per kind of ID. A list does
 * nothing by itself: it applies whatever macro it is given as ID to its entries of type, name and
 * number, so the same entries can serve for defining the constants and for naming them to the
 * host. The combined list joins the five kinds and is expanded once here. Resource numbers, the
 * row style and the broadcast message are ordinary constants outside the lists, so a user of the
 * combined list does not see them. No list holds a number twice, but kinds overlap: 2 is both an
 * ImplementationID and the row style.
 */
#pragma once
// IDs of the tool panel and its dialogs (resources/toolpanel.json). The same
// number may name several kinds, so each constant names its kind.

#include "plugin/PlugInIDs.h"

#include <array>

// Boss classes.
#define QUORVANE_TOOLPANEL_CLASS_IDS(ID)                                                           \
    ID(ClassID, kQuorvaneDrawnButtonBoss, 0x3500)                                                  \
    ID(ClassID, kToolRowButtonBoss, 0x3501)                                                        \
    ID(ClassID, kToolListBoss, 0x3502)                                                             \
    ID(ClassID, kToolRowBoss, 0x3503)                                                              \
    ID(ClassID, kHubDialogPanelBoss, 0x3504)                                                       \
    ID(ClassID, kHelpPanelBoss, 0x3507)                                                            \
    ID(ClassID, kFeedbackDialogPanelBoss, 0x3508)                                                  \
    ID(ClassID, kInnerUseDialogPanelBoss, 0x3509)                                                  \
    ID(ClassID, kQrDialogPanelBoss, 0x350A)                                                        \
    ID(ClassID, kQrPreviewBoss, 0x350B)

// Interfaces.
#define QUORVANE_TOOLPANEL_INTERFACE_IDS(ID)                                                       \
    ID(PMIID, IID_IBUTTONSTATE, 27)                                                                \
    ID(PMIID, IID_IRIGHTTOOLIDLIST, 25)                                                            \
    ID(PMIID, IID_IRIGHTTOOLNAMES, 26)

// Implementations.
#define QUORVANE_TOOLPANEL_IMPLEMENTATION_IDS(ID)                                                  \
    ID(ImplementationID, kVuskWidgetControlViewImpl, 230)                                          \
    ID(ImplementationID, kButtonHandlerImpl, 231)                                                  \
    ID(ImplementationID, kMytipsImpl, 159)                                                         \
    ID(ImplementationID, kQRVNListTreeViewAdapterImpl, 223)                                        \
    ID(ImplementationID, kQRVNListTVWidgetMgrImpl, 222)                                            \
    ID(ImplementationID, kQRVNTreeNodeObserverImpl, 221)                                           \
    ID(ImplementationID, kZqdDialogObserverImpl, 2)                                                \
    ID(ImplementationID, kHELPPanelObserverImpl, 157)                                              \
    ID(ImplementationID, kFeedbackDialogObserverImpl, 220)                                         \
    ID(ImplementationID, kInnerUseDialogObserverImpl, 235)                                         \
    ID(ImplementationID, kQRcodeDialogObserverImpl, 228)                                           \
    ID(ImplementationID, kQRcodeWidgetControlViewImpl, 226)                                        \
    ID(ImplementationID, kQRVVNIdleTaskImpl, 217)                                                  \
    ID(ImplementationID, kQRVVNIdleTask2Impl, 218)

// Widgets, in the order their views lay them out.
#define QUORVANE_TOOLPANEL_WIDGET_IDS(ID)                                                          \
    ID(WidgetID, kHubDownloadButtonWidgetID, 0x3F2)                                                \
    ID(WidgetID, kHubShopButtonWidgetID, 0x3EE)                                                    \
    ID(WidgetID, kHubQrDialogButtonWidgetID, 0x3F0)                                                \
    ID(WidgetID, kHubFeedbackButtonWidgetID, 0x3F1)                                                \
    ID(WidgetID, kHubToolVisibilityButtonWidgetID, 0x3EF)                                          \
    ID(WidgetID, kHubPdfButtonWidgetID, 0x3F7)                                                     \
    ID(WidgetID, kHubInnerUseButtonWidgetID, 0x3F8)                                                \
    ID(WidgetID, kHubToolListWidgetID, 0x3B8)                                                      \
    ID(WidgetID, kHubNoticeWidgetID, 0x3B0)                                                        \
    ID(WidgetID, kRowLeftButtonWidgetID, 953)                                                      \
    ID(WidgetID, kRowRightButtonWidgetID, 954)                                                     \
    ID(WidgetID, kHelpPanelWidgetID, 0x2B4)                                                        \
    ID(WidgetID, kHelpVisibleAreaWidgetID, 0x2B5)                                                  \
    ID(WidgetID, kHelpContainerWidgetID, 0x2B7)                                                    \
    ID(WidgetID, kHelpGettingStartedButtonWidgetID, 0x2B8)                                         \
    ID(WidgetID, kHelpToolPanelButtonWidgetID, 697)                                                \
    ID(WidgetID, kHelpTextFramesButtonWidgetID, 698)                                               \
    ID(WidgetID, kHelpClearSpaceButtonWidgetID, 699)                                               \
    ID(WidgetID, kHelpRubyButtonWidgetID, 700)                                                     \
    ID(WidgetID, kHelpChineseIndexButtonWidgetID, 701)                                             \
    ID(WidgetID, kHelpNumberedListsButtonWidgetID, 702)                                            \
    ID(WidgetID, kHelpTablesButtonWidgetID, 703)                                                   \
    ID(WidgetID, kHelpStylesButtonWidgetID, 704)                                                   \
    ID(WidgetID, kHelpFindAndChangeButtonWidgetID, 705)                                            \
    ID(WidgetID, kHelpFootnotesButtonWidgetID, 706)                                                \
    ID(WidgetID, kHelpAdornmentsButtonWidgetID, 707)                                               \
    ID(WidgetID, kHelpChartsButtonWidgetID, 708)                                                   \
    ID(WidgetID, kHelpBarcodesButtonWidgetID, 709)                                                 \
    ID(WidgetID, kHelpDrawingsButtonWidgetID, 710)                                                 \
    ID(WidgetID, kHelpContactButtonWidgetID, 711)                                                  \
    ID(WidgetID, kHelpScrollBarWidgetID, 0x2B6)                                                    \
    ID(WidgetID, kFeedbackHistoryWidgetID, 0x3B4)                                                  \
    ID(WidgetID, kFeedbackInputWidgetID, 0x3B5)                                                    \
    ID(WidgetID, kFeedbackSendWidgetID, 0x3B6)                                                     \
    ID(WidgetID, kInnerUseCodeWidgetID, 0x3AC)                                                     \
    ID(WidgetID, kInnerUseEnabledWidgetID, 0x397)                                                  \
    ID(WidgetID, kQrPreviewWidgetID, 0x3BC)                                                        \
    ID(WidgetID, kQrWeChatButtonWidgetID, 0x3BF)                                                   \
    ID(WidgetID, kQrDonateButtonWidgetID, 0x3C0)                                                   \
    ID(WidgetID, kQrGroupButtonWidgetID, 0x3C1)                                                    \
    ID(WidgetID, kQrVideosButtonWidgetID, 0x3F3)                                                   \
    ID(WidgetID, kQrForumButtonWidgetID, 0x3F4)                                                    \
    ID(WidgetID, kQrMailButtonWidgetID, 0x3F5)

// Tool IDs, as the tool list and stored sessions hold them.
#define QUORVANE_TOOLPANEL_TOOL_IDS(ID) ID(int32, kPlaceholderToolID, 981)

// All of them, for the plug-in to name to the host.
#define QUORVANE_TOOLPANEL_IDS(ID)                                                                 \
    QUORVANE_TOOLPANEL_CLASS_IDS(ID)                                                               \
    QUORVANE_TOOLPANEL_INTERFACE_IDS(ID)                                                           \
    QUORVANE_TOOLPANEL_IMPLEMENTATION_IDS(ID)                                                      \
    QUORVANE_TOOLPANEL_WIDGET_IDS(ID)                                                              \
    QUORVANE_TOOLPANEL_TOOL_IDS(ID)

// Turns entries such as ID(WidgetID, kHelpRubyButtonWidgetID, 700) into definitions. This has to
// stay above kHelpButtons, whose initialiser uses sixteen of the widget names. A new ID goes into
// the list of its kind; a new list must also be added to QUORVANE_TOOLPANEL_IDS, or its names stay
// undefined here. Every line of a list except its last needs the trailing backslash, since the
// macro ends at the first line without one. Compare widget numbers in one base before choosing a
// new one: 0x2B8 is 696, directly before 697, and 0x3B8 is 952, directly before the row buttons
// 953 and 954.
QUORVANE_TOOLPANEL_IDS(QUORVANE_DEFINE_ID)

// Interfaces on widget bosses: IID_IBUTTONSTATE holds an int32 (0 normal,
// 1 over, 2 pressed); IID_IRIGHTTOOLIDLIST and IID_IRIGHTTOOLNAMES hold the
// rows' second-button tool IDs and labels.

// The tool list's rows.
constexpr RsrcID kToolRowResource = 9700;
// A plain int32 rather than a RsrcID, so it is not a second resource number beside
// kToolRowResource. Each row has a left and a right button, 953 and 954. Five tools therefore take
// three rows, and the right place of the third row gets the placeholder ID described below.
constexpr int32 kToolRowStyle = 2;
// kPlaceholderToolID: the empty place beside the last tool of an odd count.

// The hub dialog.
constexpr RsrcID kHubDialogResource = 250;
// Resource numbers are a kind of their own, so they need to differ from one another but not from
// class or widget numbers. They have to agree with the numbers in the resource file: changing one
// only here would leave the code asking for a resource that does not exist under that number.
constexpr RsrcID kToolVisibilityPanelResource = 31510;
// The other constants of this dialog begin with kQr: two bosses, the preview widget and six
// buttons. The button numbers form two runs, 0x3BF to 0x3C1 and 0x3F3 to 0x3F5, so an index cannot
// be had by subtracting the first button's number: 0x3C1 - 0x3BF gives 2, but 0x3F3 - 0x3BF gives
// 52 instead of 3. Name the buttons one by one.
constexpr RsrcID kQrDialogResource = 9800;
// The dialog's own widgets are the history, the input and the send button, numbered 0x3B4 to 0x3B6
// without a gap. The tool list of the hub follows at 0x3B8, which leaves 0x3B7 as the one number
// between them that the list does not use.
constexpr RsrcID kFeedbackDialogResource = 10000;
// Its two widgets, 0x3AC for the code and 0x397 for the enabled state, do not adjoin. The message
// kInnerUseEnteredMessage below has the type ClassID because subjects take their messages as class
// IDs, as the drawn button does with kTrueStateMessage; it names no boss and so is not in the
// class list.
constexpr RsrcID kInnerUseDialogResource = 20000;

// The help panel.
constexpr RsrcID kHelpPanelResource = 9600;
// Its buttons, in the order the panel lays them out.
constexpr std::array<WidgetID, 16> kHelpButtons = {
    kHelpGettingStartedButtonWidgetID, kHelpToolPanelButtonWidgetID,
    kHelpTextFramesButtonWidgetID,     kHelpClearSpaceButtonWidgetID,
    kHelpRubyButtonWidgetID,           kHelpChineseIndexButtonWidgetID,
    kHelpNumberedListsButtonWidgetID,  kHelpTablesButtonWidgetID,
    kHelpStylesButtonWidgetID,         kHelpFindAndChangeButtonWidgetID,
    kHelpFootnotesButtonWidgetID,      kHelpAdornmentsButtonWidgetID,
    kHelpChartsButtonWidgetID,         kHelpBarcodesButtonWidgetID,
    kHelpDrawingsButtonWidgetID,       kHelpContactButtonWidgetID,
};

// Broadcast on the session's subject under IID_INNERUSEFLAG after a code was entered.
constexpr ClassID kInnerUseEnteredMessage = 1926;
