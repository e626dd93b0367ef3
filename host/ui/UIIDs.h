#pragma once
// IDs of the user-interface area of the host (0x1400..0x15FF): widget and
// dialog bosses, their interfaces, the widget messages, the standard widgets.

#include "host/object/HostIDs.h"
#include "host/session/SessionIDs.h"

namespace qhost::ids {
constexpr uint32 U = kUIBase;
}

// Interfaces.
constexpr PMIID IID_ICONTROLVIEW = qhost::ids::U + 1;
constexpr PMIID IID_IPANELCONTROLDATA = qhost::ids::U + 2;
constexpr PMIID IID_IWIDGETPARENT = qhost::ids::U + 3;
constexpr PMIID IID_ITEXTCONTROLDATA = qhost::ids::U + 4;
constexpr PMIID IID_ITEXTVALUE = qhost::ids::U + 5;
constexpr PMIID IID_INUMERICRANGE = qhost::ids::U + 6;
constexpr PMIID IID_ITRISTATECONTROLDATA = qhost::ids::U + 7;
constexpr PMIID IID_IBOOLEANCONTROLDATA = qhost::ids::U + 8;
constexpr PMIID IID_IDROPDOWNLISTCONTROLLER = qhost::ids::U + 9;
constexpr PMIID IID_ISTRINGLISTCONTROLDATA = qhost::ids::U + 10;
constexpr PMIID IID_ISTYLEDROPDOWN = qhost::ids::U + 11;
constexpr PMIID IID_ISWATCHDROPDOWN = qhost::ids::U + 12;
constexpr PMIID IID_IREFERENCEPOINTDATA = qhost::ids::U + 13;
constexpr PMIID IID_ICOUNTERCONTROLDATA = qhost::ids::U + 14;
constexpr PMIID IID_ISTRINGLISTDATA = qhost::ids::U + 15;
constexpr PMIID IID_IINTDATA = qhost::ids::U + 16;
constexpr PMIID IID_IUIDREFDATA = qhost::ids::U + 17;
constexpr PMIID IID_ITREEVIEWMGR = qhost::ids::U + 18;
constexpr PMIID IID_ITREEVIEWCONTROLLER = qhost::ids::U + 19;
constexpr PMIID IID_ITREEVIEWHIERARCHYADAPTER = qhost::ids::U + 20;
constexpr PMIID IID_ITREEVIEWWIDGETMGR = qhost::ids::U + 21;
constexpr PMIID IID_ITREENODEIDDATA = qhost::ids::U + 22;
constexpr PMIID IID_IEVENTHANDLER = qhost::ids::U + 23;
constexpr PMIID IID_IDRAGDROPSOURCE = qhost::ids::U + 24;
constexpr PMIID IID_IDRAGDROPTARGET = qhost::ids::U + 25;
constexpr PMIID IID_IDRAGDROPCONTROLLER = qhost::ids::U + 26;
constexpr PMIID IID_IDATAEXCHANGEHANDLER = qhost::ids::U + 27;
constexpr PMIID IID_IDIALOG = qhost::ids::U + 28;
constexpr PMIID IID_IDIALOGCONTROLLER = qhost::ids::U + 29;
constexpr PMIID IID_IDIALOGCREATOR = qhost::ids::U + 30;
constexpr PMIID IID_IPANELCREATOR = qhost::ids::U + 31;
constexpr PMIID IID_ISELECTABLEDIALOGSWITCHER = qhost::ids::U + 32;
constexpr PMIID IID_IDIALOGMGR = qhost::ids::U + 34;
constexpr PMIID IID_IPANELMGR = qhost::ids::U + 35;
constexpr PMIID IID_IUISERVICES = qhost::ids::U + 36;
// The host's own observer on a dialog that closes it on OK and Cancel.
constexpr PMIID IID_IDIALOGBUTTONOBSERVER = qhost::ids::U + 37;
constexpr PMIID IID_IBOOLDATA = qhost::ids::U + 38;
// The tip a widget shows when the pointer rests on it.
constexpr PMIID IID_ITIP = qhost::ids::U + 39;
constexpr PMIID IID_IINTLISTDATA = qhost::ids::U + 40;

// Implementations.
constexpr ImplementationID kControlViewImpl = qhost::ids::U + 1;
constexpr ImplementationID kPanelControlDataImpl = qhost::ids::U + 2;
constexpr ImplementationID kWidgetParentImpl = qhost::ids::U + 3;
constexpr ImplementationID kTextControlDataImpl = qhost::ids::U + 4;
constexpr ImplementationID kTextValueImpl = qhost::ids::U + 5;
constexpr ImplementationID kNumericRangeImpl = qhost::ids::U + 6;
constexpr ImplementationID kTriStateControlDataImpl = qhost::ids::U + 7;
constexpr ImplementationID kBooleanControlDataImpl = qhost::ids::U + 8;
constexpr ImplementationID kDropDownListControllerImpl = qhost::ids::U + 9;
constexpr ImplementationID kStringListControlDataImpl = qhost::ids::U + 10;
constexpr ImplementationID kStyleDropDownImpl = qhost::ids::U + 11;
constexpr ImplementationID kSwatchDropDownImpl = qhost::ids::U + 12;
constexpr ImplementationID kReferencePointDataImpl = qhost::ids::U + 13;
constexpr ImplementationID kCounterControlDataImpl = qhost::ids::U + 14;
constexpr ImplementationID kStringListDataImpl = qhost::ids::U + 15;
constexpr ImplementationID kIntDataImpl = qhost::ids::U + 16;
constexpr ImplementationID kUIDRefDataImpl = qhost::ids::U + 17;
constexpr ImplementationID kTreeViewMgrImpl = qhost::ids::U + 18;
constexpr ImplementationID kTreeViewControllerImpl = qhost::ids::U + 19;
constexpr ImplementationID kListTreeViewAdapterImpl = qhost::ids::U + 20;
constexpr ImplementationID kTreeNodeIDDataImpl = qhost::ids::U + 22;
constexpr ImplementationID kTreeNodeEventHandlerImpl = qhost::ids::U + 23;
constexpr ImplementationID kTreeViewEventHandlerImpl = qhost::ids::U + 24;
constexpr ImplementationID kDragDropControllerImpl = qhost::ids::U + 26;
constexpr ImplementationID kDataExchangeHandlerImpl = qhost::ids::U + 27;
constexpr ImplementationID kDialogImpl = qhost::ids::U + 28;
constexpr ImplementationID kDialogControllerImpl = qhost::ids::U + 29;
constexpr ImplementationID kSelectableDialogSwitcherImpl = qhost::ids::U + 32;
constexpr ImplementationID kApplicationImpl = qhost::ids::U + 33;
constexpr ImplementationID kDialogMgrImpl = qhost::ids::U + 34;
constexpr ImplementationID kPanelMgrImpl = qhost::ids::U + 35;
constexpr ImplementationID kUIServicesImpl = qhost::ids::U + 36;
constexpr ImplementationID kDialogButtonObserverImpl = qhost::ids::U + 37;
constexpr ImplementationID kBoolDataImpl = qhost::ids::U + 38;
constexpr ImplementationID kIntListDataImpl = qhost::ids::U + 40;

// Widget bosses (the kinds of the resources' "class"). kDialogBoss is the
// dialog window; kSelectableDialogBoss a dialog panel with a panel switcher.
constexpr ClassID kPanelWidgetBoss = qhost::ids::U + 1;
constexpr ClassID kDialogBoss = qhost::ids::U + 2;
constexpr ClassID kSelectableDialogBoss = qhost::ids::U + 3;
constexpr ClassID kStaticTextWidgetBoss = qhost::ids::U + 4;
constexpr ClassID kEditBoxWidgetBoss = qhost::ids::U + 5;
constexpr ClassID kNumericEditBoxWidgetBoss = qhost::ids::U + 6;
constexpr ClassID kCheckBoxWidgetBoss = qhost::ids::U + 7;
constexpr ClassID kRadioButtonWidgetBoss = qhost::ids::U + 8;
constexpr ClassID kClusterPanelWidgetBoss = qhost::ids::U + 9;
constexpr ClassID kDropDownListWidgetBoss = qhost::ids::U + 10;
constexpr ClassID kStyleDropDownWidgetBoss = qhost::ids::U + 11;
constexpr ClassID kSwatchDropDownWidgetBoss = qhost::ids::U + 12;
constexpr ClassID kFontDropDownWidgetBoss = qhost::ids::U + 13;
constexpr ClassID kCounterWidgetBoss = qhost::ids::U + 14;
constexpr ClassID kScrollBarWidgetBoss = qhost::ids::U + 15;
constexpr ClassID kButtonWidgetBoss = qhost::ids::U + 16;
constexpr ClassID kDrawnButtonWidgetBoss = qhost::ids::U + 17;
constexpr ClassID kReferencePointWidgetBoss = qhost::ids::U + 18;
constexpr ClassID kTreeViewWidgetBoss = qhost::ids::U + 19;
constexpr ClassID kTreeNodeWidgetBoss = qhost::ids::U + 20;
constexpr ClassID kTreeRowsPanelBoss = qhost::ids::U + 21;
constexpr ClassID kListItemsDataExchangeBoss = qhost::ids::U + 22;
constexpr ClassID kTriStateCheckBoxWidgetBoss = qhost::ids::U + 23;
// The main panel of a dialog (the resource's root view): it carries the
// dialog's controller and observer; the dialog window holds it.
constexpr ClassID kDialogPanelBoss = qhost::ids::U + 24;
// A font family menu: a drop-down with a text field that the application
// fills with the installed families.
constexpr ClassID kFontFamilyDropDownWidgetBoss = qhost::ids::U + 25;

// Messages widgets send on their subject, with the protocol in brackets:
// button on [IBooleanControlData], box checked or radio chosen [ITriStateControlData]
// all send kTrueStateMessage; unchecked kFalseStateMessage, mixed kMixedStateMessage.
constexpr ClassID kTrueStateMessage = qhost::ids::U + 100;
constexpr ClassID kFalseStateMessage = qhost::ids::U + 101;
constexpr ClassID kMixedStateMessage = qhost::ids::U + 102;
// Text edited [ITextControlData].
constexpr ClassID kTextChangeStateMessage = qhost::ids::U + 103;
// Drop-down choice changed [IDropDownListController].
constexpr ClassID kPopupChangeStateMessage = qhost::ids::U + 104;
// Tree-view selection changed [ITreeViewController].
constexpr ClassID kListSelectionChangedMessage = qhost::ids::U + 105;
// Counter or scroll-bar value changed [ICounterControlData].
constexpr ClassID kCounterChangeStateMessage = qhost::ids::U + 106;

// Standard widgets of dialogs and selectable dialogs.
constexpr WidgetID kOKButtonWidgetID = qhost::ids::U + 1;
constexpr WidgetID kCancelButton_WidgetID = qhost::ids::U + 2;
constexpr WidgetID kSelectableDialogGroupPanelWidgetID = qhost::ids::U + 3;
constexpr WidgetID kSelectionListWidgetID = qhost::ids::U + 4;
constexpr WidgetID kSelectableDialogTitleWidgetID = qhost::ids::U + 5;
constexpr WidgetID kTreeRowsPanelWidgetID = qhost::ids::U + 6;

// The host's selectable-dialog service.
constexpr ServiceID kSelectableDialogService = qhost::ids::U + 1;
