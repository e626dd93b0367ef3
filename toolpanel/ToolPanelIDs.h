#pragma once
// IDs of the tool panel and its dialogs. Plug-in IDs are the plug-in prefix
// plus a small number; the same number may name several kinds, so each
// constant names its kind.

#include "host/base/IDs.h"

constexpr uint32 QuorvaneID(uint32 n) {
    return kQuorvanePrefix + n;
}

// Interfaces on widget bosses.
constexpr PMIID IID_IBUTTONSTATE = QuorvaneID(27);     // int32: 0 normal, 1 over, 2 pressed
constexpr PMIID IID_IRIGHTTOOLIDLIST = QuorvaneID(25); // the rows' second-button tool IDs
constexpr PMIID IID_IRIGHTTOOLNAMES = QuorvaneID(26);  // the rows' second-button labels

// Implementations.
constexpr ImplementationID kZqdDialogObserverImpl = QuorvaneID(2);
constexpr ImplementationID kHELPPanelObserverImpl = QuorvaneID(157);
constexpr ImplementationID kMytipsImpl = QuorvaneID(159);
constexpr ImplementationID kQRVVNIdleTaskImpl = QuorvaneID(217);
constexpr ImplementationID kQRVVNIdleTask2Impl = QuorvaneID(218);
constexpr ImplementationID kFeedbackDialogObserverImpl = QuorvaneID(220);
constexpr ImplementationID kQRVNTreeNodeObserverImpl = QuorvaneID(221);
constexpr ImplementationID kQRVNListTVWidgetMgrImpl = QuorvaneID(222);
constexpr ImplementationID kQRVNListTreeViewAdapterImpl = QuorvaneID(223);
constexpr ImplementationID kQRcodeWidgetControlViewImpl = QuorvaneID(226);
constexpr ImplementationID kQRcodeDialogObserverImpl = QuorvaneID(228);
constexpr ImplementationID kVuskWidgetControlViewImpl = QuorvaneID(230);
constexpr ImplementationID kButtonHandlerImpl = QuorvaneID(231);
constexpr ImplementationID kInnerUseDialogObserverImpl = QuorvaneID(235);

// The tool list's rows.
constexpr RsrcID kToolRowResource = 9700;
constexpr int32 kToolRowStyle = 2;
constexpr WidgetID kRowLeftButtonWidgetID = QuorvaneID(953);
constexpr WidgetID kRowRightButtonWidgetID = QuorvaneID(954);
// The empty place beside the last tool of an odd count.
constexpr int32 kPlaceholderToolID = static_cast<int32>(QuorvaneID(981));
constexpr int32 kCreatFramesToolID = static_cast<int32>(QuorvaneID(919));

// The hub dialog.
constexpr RsrcID kHubDialogResource = 250;
constexpr WidgetID kHubToolListWidgetID = QuorvaneID(0x3B8);
constexpr WidgetID kHubNoticeWidgetID = QuorvaneID(0x3B0);
constexpr WidgetID kHubShopButtonWidgetID = QuorvaneID(0x3EE);
constexpr WidgetID kHubToolVisibilityButtonWidgetID = QuorvaneID(0x3EF);
constexpr WidgetID kHubQrDialogButtonWidgetID = QuorvaneID(0x3F0);
constexpr WidgetID kHubFeedbackButtonWidgetID = QuorvaneID(0x3F1);
constexpr WidgetID kHubDownloadButtonWidgetID = QuorvaneID(0x3F2);
constexpr WidgetID kHubPdfButtonWidgetID = QuorvaneID(0x3F7);
constexpr WidgetID kHubInnerUseButtonWidgetID = QuorvaneID(0x3F8);
constexpr RsrcID kToolVisibilityPanelResource = 31510;
constexpr WidgetID kToolVisibilityPanelWidgetID = QuorvaneID(0x461);
constexpr RsrcID kQrDialogResource = 9800;
constexpr RsrcID kFeedbackDialogResource = 10000;
constexpr RsrcID kInnerUseDialogResource = 20000;

// The help panel.
constexpr RsrcID kHelpPanelResource = 9600;
constexpr WidgetID kHelpPanelWidgetID = QuorvaneID(0x2B4);
constexpr WidgetID kHelpVisibleAreaWidgetID = QuorvaneID(0x2B5);
constexpr WidgetID kHelpScrollBarWidgetID = QuorvaneID(0x2B6);
constexpr WidgetID kHelpContainerWidgetID = QuorvaneID(0x2B7);
constexpr WidgetID kHelpFirstButtonWidgetID = QuorvaneID(0x2B8);
constexpr int32 kHelpButtonCount = 16;

// The feedback dialog.
constexpr WidgetID kFeedbackHistoryWidgetID = QuorvaneID(0x3B4);
constexpr WidgetID kFeedbackInputWidgetID = QuorvaneID(0x3B5);
constexpr WidgetID kFeedbackSendWidgetID = QuorvaneID(0x3B6);

// The internal-use dialog.
constexpr WidgetID kInnerUseCodeWidgetID = QuorvaneID(0x3AC);
constexpr WidgetID kInnerUseEnabledWidgetID = QuorvaneID(0x397);
// Broadcast on the session's subject under IID_INNERUSEFLAG after a code was entered.
constexpr ClassID kInnerUseEnteredMessage = 1926;

// The QR picture dialog.
constexpr WidgetID kQrPreviewWidgetID = QuorvaneID(0x3BC);
