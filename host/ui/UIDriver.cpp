/*
 * Drives widgets from code by finding them, checking their state and then acting on them. Most
 * functions look a widget up by ID below a root, ask it for the facet they need, and call that
 * facet with its notify flags on. Drawn buttons, tree rows, the wheel and keys get synthetic
 * events through DispatchEvent instead. Tree functions take the tree itself and a row number, and
 * DragRows builds its selection from ClickRow calls before it starts the drag.
 */
#include "host/ui/UIDriver.h"

#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/Tips.h"

namespace qhost::ui {

namespace {
// Null counts as not usable, so callers can pass the result of a lookup straight in.
bool Usable(const IControlView* view) {
    return view && view->IsEnabled() && view->IsVisible();
}

// Stops at the first event whose dispatch answers false, so the later ones are not sent.
bool ClickWithPointer(IControlView* view) {
    for (IEvent::EventType type :
         {IEvent::kMouseMove, IEvent::kLButtonDn, IEvent::kLButtonUp, IEvent::kMouseExit}) {
        IEvent e(type);
        if (!DispatchEvent(view, &e)) return false;
    }
    return true;
}

} // namespace

// The root is tested first, since the panel search covers only what lies below it. The result
// carries no reference and lives only as long as its owner keeps it.
IControlView* FindWidget(const IPMUnknown* root, const WidgetID& id) {
    InterfacePtr<IControlView> self(root, IID_ICONTROLVIEW);
    if (self && self->GetWidgetID() == id) return self.get();
    InterfacePtr<IPanelControlData> panel(root, IID_IPANELCONTROLDATA);
    return panel ? panel->FindWidget(id, 9999) : nullptr;
}

bool Click(const IPMUnknown* root, const WidgetID& id) {
    IControlView* view = FindWidget(root, id);
    if (!Usable(view)) return false;
    // Drawn buttons come before the boolean facet, so that their own event handler sees the whole
    // pointer sequence rather than a bare Press.
    if (InterfacePtr<IEventHandler> handler(view, IID_IEVENTHANDLER);
        handler && view->GetKind() == "drawn-button")
        return ClickWithPointer(view);
    if (InterfacePtr<IBooleanControlData> button(view, IID_IBOOLEANCONTROLDATA); button) {
        button->Press(kTrue);
        return true;
    }
    InterfacePtr<ITriStateControlData> box(view, IID_ITRISTATECONTROLDATA);
    if (!box) return false;
    // A selected check box is cleared, but a selected radio button is selected again: a click
    // cannot turn it off.
    if (box->IsSelected() && view->GetKind() != "radio-button")
        box->Deselect(kTrue, kTrue);
    else
        box->Select(kTrue, kTrue);
    return true;
}

// Needs no usable widget, so a disabled one can report its tip too. The place asked about is fixed
// at (0, 0).
std::string TipText(const IPMUnknown* root, const WidgetID& id) {
    IControlView* view = FindWidget(root, id);
    InterfacePtr<ITip> tip(view, IID_ITIP);
    return tip ? tip->GetTipText(PMPoint(0, 0)).GetPlatformString() : std::string();
}

// Sets the state instead of toggling it as Click does, so repeating the call asks for the same
// state.
bool SetCheck(const IPMUnknown* root, const WidgetID& id, bool on) {
    IControlView* view = FindWidget(root, id);
    InterfacePtr<ITriStateControlData> box(view, IID_ITRISTATECONTROLDATA);
    if (!Usable(view) || !box) return false;
    if (on)
        box->Select(kTrue, kTrue);
    else
        box->Deselect(kTrue, kTrue);
    return true;
}

bool TypeText(const IPMUnknown* root, const WidgetID& id, const std::string& text) {
    IControlView* view = FindWidget(root, id);
    InterfacePtr<ITextControlData> data(view, IID_ITEXTCONTROLDATA);
    if (!Usable(view) || !data) return false;
    data->SetString(PMString(text, PMString::kDontTranslateDuringCall), kTrue, kTrue, kFalse);
    return true;
}

// The choice is read back, so an index the list did not take answers false.
bool ChooseEntry(const IPMUnknown* root, const WidgetID& id, int32 index) {
    IControlView* view = FindWidget(root, id);
    InterfacePtr<IDropDownListController> list(view, IID_IDROPDOWNLISTCONTROLLER);
    if (!Usable(view) || !list) return false;
    list->Select(index, kTrue, kTrue);
    return list->GetSelected() == index;
}

// True means the value was handed to the field; unlike ChooseEntry, nothing is read back.
bool SetValue(const IPMUnknown* root, const WidgetID& id, PMReal value) {
    IControlView* view = FindWidget(root, id);
    InterfacePtr<ITextValue> field(view, IID_ITEXTVALUE);
    if (!Usable(view) || !field) return false;
    field->SetTextFromValue(value, kTrue, kTrue);
    return true;
}

bool ChooseSwatch(const IPMUnknown* root, const WidgetID& id, UID swatch) {
    IControlView* view = FindWidget(root, id);
    InterfacePtr<ISwatchDropDown> list(view, IID_ISWATCHDROPDOWN);
    if (!Usable(view) || !list) return false;
    list->SelectSwatch(swatch, kTrue, kTrue);
    return list->GetSelectedSwatch() == swatch;
}

bool ChooseStyle(const IPMUnknown* root, const WidgetID& id, UID style) {
    IControlView* view = FindWidget(root, id);
    InterfacePtr<IStyleDropDown> list(view, IID_ISTYLEDROPDOWN);
    if (!Usable(view) || !list) return false;
    list->SelectStyle(style, kTrue, kTrue);
    return list->GetSelectedStyle() == style;
}

IControlView* TreeRow(const IPMUnknown* tree, int32 row) {
    InterfacePtr<ITreeViewMgr> mgr(tree, IID_ITREEVIEWMGR);
    return mgr ? mgr->GetRowWidget(row) : nullptr;
}

// 0 stands both for an empty tree and for an object that is no tree view.
int32 TreeRowCount(const IPMUnknown* tree) {
    InterfacePtr<ITreeViewMgr> mgr(tree, IID_ITREEVIEWMGR);
    return mgr ? mgr->GetRowCount() : 0;
}

// Sends only the button-down event; no button-up follows.
bool ClickRow(const IPMUnknown* tree, int32 row, bool cmd) {
    IControlView* widget = TreeRow(tree, row);
    if (!Usable(widget)) return false;
    IEvent e(IEvent::kLButtonDn);
    e.Cmd(cmd ? kTrue : kFalse);
    return DispatchEvent(widget, &e);
}

bool DragRows(const IPMUnknown* tree, const std::vector<int32>& rows, int32 targetRow,
              int32 position, const IPMUnknown* target) {
    if (rows.empty()) return false;
    // For rows 3, 1 this clicks 3 plainly and 1 with Cmd, and the press below lands on 1. A failed
    // click returns here with the earlier rows still selected.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!ClickRow(tree, rows[i], i > 0)) return false;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IDragDropController> controller(session, IID_IDRAGDROPCONTROLLER);
    if (!controller) return false;
    // The drop is scripted before the press, because the drag has to run within that one dispatch:
    // the count is compared straight after it.
    controller->ScriptDrop(const_cast<IPMUnknown*>(target ? target : tree), targetRow, position);
    IEvent press(IEvent::kLButtonDn);
    press.Dragging();
    const int32 drags = controller->CountDrags();
    DispatchEvent(TreeRow(tree, rows.back()), &press);
    // Clears the scripted drop, so that it does not carry over to a later drag.
    controller->ScriptDrop(nullptr, 0, 0);
    // Success is judged by the drag count, not by the answer of the dispatch, which is ignored.
    return controller->CountDrags() > drags;
}

bool Wheel(const IPMUnknown* widget, PMReal dy, bool shift) {
    IEvent e(IEvent::kMouseWheel);
    e.Wheel(PMPoint(0, dy)).Shift(shift ? kTrue : kFalse);
    return DispatchEvent(const_cast<IPMUnknown*>(widget), &e);
}

// Sends the key-down event alone, with no key-up after it.
bool PressKey(const IPMUnknown* widget, const VirtualKey& key) {
    IEvent e(IEvent::kKeyDown);
    e.Key(key);
    return DispatchEvent(const_cast<IPMUnknown*>(widget), &e);
}

// Without an application or a dialog manager the answer is null, the same as with no dialog open.
IDialog* FrontDialog() {
    InterfacePtr<IApplication> app(QueryApplication());
    InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
    return mgr ? mgr->GetFrontDialog() : nullptr;
}

IPanelMgr* PanelManager() {
    InterfacePtr<IApplication> app(QueryApplication());
    InterfacePtr<IPanelMgr> mgr(app ? app->QueryPanelManager() : nullptr);
    return mgr.get(); // the session keeps it alive
}

} // namespace qhost::ui
