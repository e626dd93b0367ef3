// The application's dialog and panel managers, dialogs, and the selectable
// dialogs' switcher and observer bases.

#include "host/ui/Dialogs.h"

#include "host/command/ISubject.h"
#include "host/object/Boss.h"
#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/session/Application.h"
#include "host/session/CreateObject.h"
#include "host/session/IDocumentList.h"
#include "host/session/ISession.h"
#include "host/ui/TreeView.h"

#include <algorithm>

namespace qhost::ui {

IApplication* QueryApplication() {
    ISession* session = GetExecutionContextSession();
    return session ? session->QueryApplication() : nullptr;
}

// The creator class and service must reach the switcher before the dialog opens, because
// LoadDialogPanels runs just once and may need the creator class. A dialog whose panel has no
// switcher is still returned, without this setup.
IDialog* CreateSelectableDialog(ClassID dialogBoss, ServiceID service) {
    InterfacePtr<IDialogCreator> creator(CreateObject2<IDialogCreator>(dialogBoss));
    if (!creator) return nullptr;
    InterfacePtr<IDialog> dialog(creator->CreateDialog());
    if (!dialog) return nullptr;
    InterfacePtr<ISelectableDialogSwitcher> switcher(dialog->GetDialogPanel(),
                                                     IID_ISELECTABLEDIALOGSWITCHER);
    if (switcher) {
        switcher->SetCreatorClass(dialogBoss);
        switcher->SetDialogServiceID(service);
    }
    // Hands the reference over to the caller instead of releasing it when the pointer goes out of
    // scope.
    return dialog.forget();
}

} // namespace qhost::ui

namespace {

// Null without a session. Dialog passes the result on unchecked, so a controller's field methods
// must cope with a null context.
IActiveContext* Context() {
    ISession* session = GetExecutionContextSession();
    return session ? session->GetActiveContext() : nullptr;
}

InterfacePtr<IDialogMgr> DialogMgr() {
    ISession* session = GetExecutionContextSession();
    return InterfacePtr<IDialogMgr>(session, IID_IDIALOGMGR);
}

// Each manager is another interface of the object this one sits on, so the queries need no stored
// pointers. The caller owns the returned reference, which CenterPaletteOnScreen and CloseDialog
// take into an InterfacePtr.
class Application : public IApplication {
public:
    IDialogMgr* QueryDialogMgr() const override {
        return static_cast<IDialogMgr*>(QueryInterface(IID_IDIALOGMGR));
    }
    IPanelMgr* QueryPanelManager() const override {
        return static_cast<IPanelMgr*>(QueryInterface(IID_IPANELMGR));
    }
    IDocumentList* QueryDocumentList() const override {
        return static_cast<IDocumentList*>(QueryInterface(IID_IDOCUMENTLIST));
    }
};
HOST_IMPLEMENTATION(Application, kApplicationImpl);

// What creates a dialog tells it where it came from.
class DialogSetup {
public:
    virtual ~DialogSetup() = default;
    virtual void SetOrigin(RsrcID id, IDialog::DialogType type) = 0;
};

// One dialog's life: the outcome goes from kNotOpened to kOpen and then to one of the three closed
// values. A closed dialog can be opened again, which adds a new record to the manager's history.
class Dialog : public IDialog, public DialogSetup {
public:
    // Must run before Open, since DialogOpened copies the resource ID and type into the history at
    // that moment.
    void SetOrigin(RsrcID id, DialogType type) override {
        rsrc_ = id;
        type_ = type;
    }
    void Open(void*, bool16) override {
        if (open_) return;
        // Fields get their first values before AutoAttachTree, so the observers attached there do
        // not react to the initial filling.
        if (auto controller = Controller()) controller->InitializeDialogFields(Context());
        if (InterfacePtr<ISelectableDialogSwitcher> switcher(GetDialogPanel(),
                                                             IID_ISELECTABLEDIALOGSWITCHER);
            switcher) {
            // Panels must exist before the observers attach, so that the walk over the tree below
            // finds the widgets inside them too. A panel already chosen through
            // SwitchDialogPanelByID has an index of 0 or more and is kept; otherwise the first one
            // is shown.
            switcher->LoadDialogPanels();
            if (switcher->GetCurrentPanelIndex() < 0 && switcher->GetNumDialogPanels() > 0)
                switcher->SwitchDialogPanel(0);
        }
        open_ = true;
        outcome_ = kOpen;
        // Open before its observers attach, so that one that refuses the
        // dialog while it is being set up can close it.
        if (auto mgr = DialogMgr()) mgr->DialogOpened(this);
        qhost::ui::AutoAttachTree(this);
        // An observer closed the dialog while attaching. CloseAs has then already done its
        // detaching, so attaching the button observer now would leave it attached to a closed
        // dialog.
        if (!open_) return;
        // The host's own button handling hears the buttons after the dialog's observers.
        ForButtons([](ISubject* subject, IObserver* observer) {
            subject->AttachObserver(observer, IID_IBOOLEANCONTROLDATA, IID_IDIALOGBUTTONOBSERVER);
        });
    }
    void Close() override { CloseAs(kClosed); }
    bool16 IsOpen() const override { return open_; }
    Outcome GetOutcome() const override { return outcome_; }
    DialogType GetDialogType() const override { return type_; }
    RsrcID GetRsrcID() const override { return rsrc_; }
    // A window built by MakeWindow holds the resource's view as its first child, which is the
    // panel. A dialog without children is its own panel.
    IControlView* GetDialogPanel() const override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        IControlView* first = panel ? panel->GetWidget(0) : nullptr;
        if (first) return first;
        InterfacePtr<IControlView> self(this, IID_ICONTROLVIEW);
        return self.get();
    }
    void SetResizable(bool16 r) override { resizable_ = r; }
    bool16 IsResizable() const override { return resizable_; }
    // Validation comes first, so a refused field leaves the dialog open with nothing applied. A
    // dialog that is not open returns the same value as a success, so the result alone does not
    // show that anything was applied.
    WidgetID PressOK() override {
        if (!open_) return kDefaultWidgetId;
        if (auto controller = Controller()) {
            const WidgetID bad = controller->ValidateDialogFields(Context());
            if (bad != kDefaultWidgetId) return bad;
            controller->ApplyDialogFields(Context(), kOKButtonWidgetID);
        }
        CloseAs(kClosedOK);
        return kDefaultWidgetId;
    }
    void PressCancel() override { CloseAs(kClosedCancel); }

private:
    // The dialog's own controller wins. A window made around a panel falls back to the controller
    // on that panel.
    InterfacePtr<IDialogController> Controller() const {
        InterfacePtr<IDialogController> own(this, IID_IDIALOGCONTROLLER);
        if (own) return own;
        return InterfacePtr<IDialogController>(GetDialogPanel(), IID_IDIALOGCONTROLLER);
    }
    // Open and CloseAs both go through here, so they attach and detach the same observer on the
    // same buttons. A button that is absent or has no subject is skipped.
    template <class F> void ForButtons(F f) {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        InterfacePtr<IObserver> observer(this, IID_IDIALOGBUTTONOBSERVER);
        if (!panel || !observer) return;
        for (WidgetID id : {kOKButtonWidgetID, kCancelButton_WidgetID}) {
            InterfacePtr<ISubject> subject(panel->FindWidget(id, 9999), IID_ISUBJECT);
            if (subject) f(subject, observer);
        }
    }
    // The one way out for OK, Cancel and Close. The flag is cleared first, so a second close
    // arriving from an observer during the detaching returns at once and the first outcome stands.
    void CloseAs(Outcome outcome) {
        if (!open_) return;
        open_ = false;
        // Must be set before DialogClosed, which copies it into the history.
        outcome_ = outcome;
        // Detaches in the reverse order of Open: the button handling first, then the dialog's own
        // observers.
        ForButtons([](ISubject* subject, IObserver* observer) {
            subject->DetachObserver(observer, IID_IBOOLEANCONTROLDATA, IID_IDIALOGBUTTONOBSERVER);
        });
        qhost::ui::AutoDetachTree(this);
        if (auto mgr = DialogMgr()) mgr->DialogClosed(this);
    }
    RsrcID rsrc_ = 0;
    DialogType type_ = 0;
    bool open_ = false;
    Outcome outcome_ = kNotOpened;
    bool16 resizable_ = kTrue;
};
HOST_IMPLEMENTATION(Dialog, kDialogImpl);

// Sits on the dialog object and turns a press of one of its two buttons into PressOK or
// PressCancel. The widget returned by PressOK is not used here: on a refused field the dialog just
// stays open.
class DialogButtonObserver : public CObserver {
public:
    void Update(const ClassID& change, ISubject* subject, const PMIID&, void*) override {
        // Other changes of the button, such as its release to the false state, must not close the
        // dialog.
        if (change != kTrueStateMessage) return;
        InterfacePtr<IDialog> dialog(this, IID_IDIALOG);
        if (!dialog) return;
        const WidgetID id = qhost::ui::WidgetIDOf(subject);
        if (id == kOKButtonWidgetID)
            dialog->PressOK();
        else if (id == kCancelButton_WidgetID)
            dialog->PressCancel();
    }
};
HOST_IMPLEMENTATION(DialogButtonObserver, kDialogButtonObserverImpl);

HOST_IMPLEMENTATION(CDialogController, kDialogControllerImpl);

// Owns the open dialogs in opening order and the history of all openings. Dialogs report to it
// themselves through DialogOpened and DialogClosed.
class DialogMgrImpl : public IDialogMgr {
public:
    ~DialogMgrImpl() override {
        // Closing calls back into DialogClosed, which erases from open_. Moving the list to a
        // local first keeps this loop's iterators valid and the dialogs alive until it ends.
        auto open = std::move(open_);
        for (auto& d : open)
            d->Close();
    }
    IDialog* CreateNewDialog(const RsrcSpec& spec, IDialog::DialogType type, bool16, bool16,
                             bool16) override {
        // Drops the references DialogClosed set aside. This may destroy those dialogs, so a caller
        // that still needs a closed one must hold its own reference.
        closed_.clear();
        InterfacePtr<IControlView> view(qhost::ui::CreateViewFromResource(spec));
        if (!view) return nullptr;
        InterfacePtr<IDialog> dialog(view, IID_IDIALOG);
        // The resource described a plain panel, so a dialog window is built around it.
        if (!dialog) dialog = MakeWindow(view);
        if (!dialog) return nullptr;
        // The origin goes in through DialogSetup, as IDialog has no setter for it. A dialog of
        // another class without that base keeps its own values.
        if (auto* setup = dynamic_cast<DialogSetup*>(dialog.get()))
            setup->SetOrigin(spec.GetRsrcID(), type);
        return dialog.forget();
    }
    int32 CountOpenDialogs() const override { return static_cast<int32>(open_.size()); }
    // An index outside 0 to CountOpenDialogs() - 1 gives null. Indices shift when a dialog closes,
    // so do not keep one across a close.
    IDialog* GetOpenDialog(int32 index) const override {
        return index >= 0 && index < CountOpenDialogs() ? open_[static_cast<size_t>(index)].get()
                                                        : nullptr;
    }
    IDialog* GetFrontDialog() const override {
        return open_.empty() ? nullptr : open_.back().get();
    }
    const std::vector<Record>& History() const override { return history_; }
    void DialogOpened(IDialog* dialog) override {
        // The InterfacePtr built from a raw pointer takes over a reference, so one is added for it
        // here.
        dialog->AddRef();
        open_.emplace_back(dialog);
        history_.push_back({dialog->GetRsrcID(), dialog->GetDialogType(), IDialog::kOpen});
        // where_ runs parallel to open_ and holds each dialog's position in history_. After A and
        // B open it is {0, 1}; when A closes it is {1}; when C opens it is {1, 2}, so closing B
        // still updates record 1.
        where_.push_back(history_.size() - 1);
    }
    void DialogClosed(IDialog* dialog) override {
        for (size_t i = 0; i < open_.size(); ++i)
            if (open_[i].get() == dialog) {
                // The indices are read before the erases below, which must remove the same
                // position from both lists to keep them in step.
                history_[where_[i]].outcome = dialog->GetOutcome();
                // Released later: the dialog may be closing from one of its own buttons.
                closed_.push_back(std::move(open_[i]));
                // Erasing keeps the order of the rest, so the last element remains the latest
                // opened dialog, as GetFrontDialog expects.
                open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
                where_.erase(where_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

private:
    // Wraps a view that is no dialog in a new dialog window of the same frame. The panel becomes
    // the window's first child, which is where GetDialogPanel looks for it. Gives null when there
    // is no application or the window lacks child data or a view.
    static InterfacePtr<IDialog> MakeWindow(IControlView* panel) {
        auto* app = qhost::Application::Current();
        if (!app) return {};
        InterfacePtr<IDialog> window(
            static_cast<IDialog*>(CreateObject(app->Model(), kDialogBoss, IID_IDIALOG)));
        InterfacePtr<IPanelControlData> children(window, IID_IPANELCONTROLDATA);
        InterfacePtr<IControlView> frame(window, IID_ICONTROLVIEW);
        if (!children || !frame) return {};
        frame->SetKind("dialog");
        // Copies the size and place without an invalidation, as the window has not been opened
        // yet.
        frame->SetFrame(panel->GetFrame(), kFalse);
        children->AddWidget(panel);
        return window;
    }
    std::vector<InterfacePtr<IDialog>> open_;
    std::vector<size_t> where_;
    std::vector<InterfacePtr<IDialog>> closed_;
    std::vector<Record> history_;
};
HOST_IMPLEMENTATION(DialogMgrImpl, kDialogMgrImpl);

// Keeps the registered panels and holds one rule throughout: a panel's observers are attached
// exactly while its entry is marked shown. The early returns in show and hide prevent attaching or
// detaching twice.
class PanelMgr : public IPanelMgr {
public:
    // Panels still shown have attached observers, which must be detached before the views are
    // released.
    ~PanelMgr() override {
        for (auto& p : panels_)
            if (p.shown) qhost::ui::AutoDetachTree(p.view);
    }
    bool16 IsPanelWithWidgetIDShown(const WidgetID& id) const override {
        const Entry* e = Find(id);
        return e && e->shown;
    }
    IControlView* GetPanelFromWidgetID(const WidgetID& id) const override {
        const Entry* e = Find(id);
        return e ? e->view.get() : nullptr;
    }
    void ShowPanelByWidgetID(const WidgetID& id) override {
        Entry* e = Find(id);
        if (!e || e->shown) return;
        e->shown = true;
        e->view->Show();
        qhost::ui::AutoAttachTree(e->view);
    }
    void HidePanelByWidgetID(const WidgetID& id) override {
        Entry* e = Find(id);
        if (!e || !e->shown) return;
        e->shown = false;
        e->view->Hide();
        qhost::ui::AutoDetachTree(e->view);
    }
    void RegisterPanel(int32, IControlView* view, int32, const PMString&, void*, const PMString&,
                       uint32, PMReal, PluginID, int32) override {
        // A widget ID can be registered once: a second panel with the same ID is ignored and the
        // first one stays, since lookups go by that ID.
        if (!view || Find(view->GetWidgetID())) return;
        // The entry's InterfacePtr takes over this reference, so the caller keeps its own.
        view->AddRef();
        view->Hide();
        // The counter is raised before use, so the first panel gets 1 and the second 2. No panel
        // has 0, which PaletteRef treats as invalid.
        panels_.push_back({InterfacePtr<IControlView>(view), ++nextRef_, false, false});
    }
    // Compares view pointers, not widget IDs. An unregistered view gets the invalid reference 0,
    // which CenterPalette then matches with no panel.
    PaletteRef GetPaletteRefContainingPanel(const IControlView* view) const override {
        for (const auto& p : panels_)
            if (p.view.get() == view) return {p.ref};
        return {};
    }
    // Records the request for IsPaletteCentered and moves no view.
    void CenterPalette(const PaletteRef& ref) override {
        for (auto& p : panels_)
            if (p.ref == ref.id) p.centered = true;
    }
    bool16 IsPaletteCentered(const PaletteRef& ref) const override {
        for (const auto& p : panels_)
            if (p.ref == ref.id) return p.centered;
        return kFalse;
    }
    int32 CountPanels() const override { return static_cast<int32>(panels_.size()); }

private:
    struct Entry {
        InterfacePtr<IControlView> view;
        int32 ref;
        bool shown;
        bool centered;
    };
    // The returned pointer leads into panels_ and is good only until the next RegisterPanel, which
    // may move the entries.
    const Entry* Find(const WidgetID& id) const {
        for (const auto& p : panels_)
            if (p.view->GetWidgetID() == id) return &p;
        return nullptr;
    }
    Entry* Find(const WidgetID& id) {
        // Reuses the const lookup. Casting const away is allowed because this overload is called
        // on a manager that is not const.
        return const_cast<Entry*>(static_cast<const PanelMgr*>(this)->Find(id));
    }
    std::vector<Entry> panels_;
    int32 nextRef_ = 0;
};
HOST_IMPLEMENTATION(PanelMgr, kPanelMgrImpl);

// Registered as persistent because the switcher has state to stream, the current panel handled by
// ReadWrite.
HOST_PERSISTENT_IMPLEMENTATION(CSelectableDialogSwitcher, kSelectableDialogSwitcherImpl);

} // namespace

void PaletteRefUtils::CenterPaletteOnScreen(const PaletteRef& ref) {
    InterfacePtr<IApplication> app(qhost::ui::QueryApplication());
    InterfacePtr<IPanelMgr> panels(app ? app->QueryPanelManager() : nullptr);
    if (panels) panels->CenterPalette(ref);
}

// The caller owns the returned reference.
IPanelControlData* CDialogObserver::QueryPanelControlData() const {
    return static_cast<IPanelControlData*>(QueryInterface(IID_IPANELCONTROLDATA));
}

void CDialogObserver::CloseDialog(bool16 cancelled) {
    InterfacePtr<IApplication> app(qhost::ui::QueryApplication());
    InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
    InterfacePtr<IControlView> self(this, IID_ICONTROLVIEW);
    if (!mgr || !self) return;
    // Searches from the latest opened dialog down and matches by panel pointer, so the observer
    // has to sit on the dialog's panel itself. With no match nothing closes.
    for (int32 i = mgr->CountOpenDialogs() - 1; i >= 0; --i) {
        IDialog* dialog = mgr->GetOpenDialog(i);
        if (!dialog || dialog->GetDialogPanel() != self.get()) continue;
        if (cancelled)
            dialog->PressCancel();
        else
            dialog->Close();
        // Stops here because closing has changed the manager's list and the index no longer fits
        // it.
        return;
    }
}

void CDialogCreator::GetOrderedPanelIDs(K2Vector<ClassID>& panelCreators, PluginID plugin) {
    // The resource ID comes from the subclass, so a creator only names its list and its plug-in.
    qhost::ui::GetPanelList(GetOrderedPanelsRsrcID(), plugin, panelCreators);
}

// ---- switcher

void CSelectableDialogSwitcher::SetDialogServiceID(const ServiceID& service,
                                                   const WidgetID& groupPanel, const WidgetID& list,
                                                   const WidgetID& title) {
    // A call through the interface with just a service resets the three widget IDs to the standard
    // ones. Custom IDs must be given before LoadDialogPanels, which looks up the group panel just
    // once; the list and title are looked up at each use.
    service_ = service;
    group_ = groupPanel;
    list_ = list;
    title_ = title;
}

void CSelectableDialogSwitcher::LoadDialogPanels() {
    if (loaded_) return;
    // Set before the work, so a failed load is not tried again on this switcher.
    loaded_ = true;
    auto* app = qhost::Application::Current();
    // A creator on the switcher's own object is preferred; the class given to SetCreatorClass is
    // used only when there is none.
    InterfacePtr<IDialogCreator> creator(this, IID_IDIALOGCREATOR);
    if (!creator && app && creator_.IsValid())
        creator.reset(
            static_cast<IDialogCreator*>(CreateObject(app->Model(), creator_, IID_IDIALOGCREATOR)));
    if (!app || !creator) return;
    K2Vector<ClassID> ids;
    creator->GetOrderedPanelIDs(ids);
    InterfacePtr<IPanelControlData> own(this, IID_IPANELCONTROLDATA);
    InterfacePtr<IPanelControlData> group(own ? own->FindWidget(group_, 9999) : nullptr,
                                          IID_IPANELCONTROLDATA);
    for (ClassID cls : ids) {
        InterfacePtr<IPanelCreator> panelCreator(
            static_cast<IPanelCreator*>(CreateObject(app->Model(), cls, IID_IPANELCREATOR)));
        // A creator without a usable panel is skipped, so later panels move up: if the second of
        // three fails, the third gets index 1. Panel indices are positions in panels_, not in the
        // creator list.
        if (!panelCreator) continue;
        InterfacePtr<IControlView> panel(qhost::ui::CreateViewFromResource(
            panelCreator->GetPanelRsrcID(), panelCreator->GetPanelPluginID()));
        if (!panel) continue;
        // Panels start hidden, and SwitchDialogPanel later shows the chosen one.
        panel->Hide();
        // Without a group panel the view is still kept in panels_, though it has no place in the
        // dialog.
        if (group) group->AddWidget(panel);
        panels_.push_back(std::move(panel));
    }
}

void CSelectableDialogSwitcher::RebuildList() {
    InterfacePtr<IPanelControlData> own(this, IID_IPANELCONTROLDATA);
    InterfacePtr<ITreeViewMgr> tree(own ? own->FindWidget(list_, 9999) : nullptr, IID_ITREEVIEWMGR);
    if (!tree) return;
    // Works on the tree alone; this method does not itself alter the loaded panels or the current
    // index.
    tree->Refresh(kTrue);
    tree->ChangeRoot(kFalse);
}

PMString CSelectableDialogSwitcher::GetPanelTitle(int32 index) {
    PMString title;
    // The title is the text of the panel view itself, translated for display. An index without a
    // panel supplies no text.
    InterfacePtr<ITextControlData> text(GetDialogPanel(GetPanelWidgetID(index)),
                                        IID_ITEXTCONTROLDATA);
    if (text) title = text->GetString();
    title.Translate();
    return title;
}

void CSelectableDialogSwitcher::SelectInList(int32 index, bool16, bool16 notify) {
    InterfacePtr<IPanelControlData> own(this, IID_IPANELCONTROLDATA);
    IControlView* list = own ? own->FindWidget(list_, 9999) : nullptr;
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(list, IID_ITREEVIEWHIERARCHYADAPTER);
    InterfacePtr<ITreeViewController> controller(list, IID_ITREEVIEWCONTROLLER);
    if (!adapter || !controller) return;
    // Assumes that the list's entries stand directly under the root in the order of panels_, so
    // the panel index serves as the child index.
    const NodeID node = adapter->GetNthChild(adapter->GetRootNode(), index);
    // The old selection is cleared first so that one entry remains selected. Both steps pass on
    // the caller's wish about notification.
    controller->DeselectAll(notify, kTrue);
    controller->Select(node, notify, kFalse);
}

WidgetID CSelectableDialogSwitcher::GetPanelWidgetID(int32 index) const {
    if (index < 0 || index >= GetNumDialogPanels()) return kInvalidWidgetID;
    return panels_[static_cast<size_t>(index)]->GetWidgetID();
}

IControlView* CSelectableDialogSwitcher::GetDialogPanel(const WidgetID& panel) const {
    if (!panel.IsValid()) return nullptr;
    // With duplicate widget IDs the first loaded panel is found.
    for (const auto& p : panels_)
        if (p->GetWidgetID() == panel) return p.get();
    return nullptr;
}

void CSelectableDialogSwitcher::SwitchDialogPanel(int32 index) {
    // Selecting the list entry below may notify the observer, which calls back here. The
    // switching_ count makes such a nested call return, as it does for an index out of range, such
    // as -1.
    if (index < 0 || index >= GetNumDialogPanels() || switching_ > 0) return;
    ++switching_;
    // This count is public and callers may change it too, so the guard above relies on switching_,
    // which only this method changes.
    Increment();
    for (int32 i = 0; i < GetNumDialogPanels(); ++i)
        if (i == index)
            panels_[static_cast<size_t>(i)]->Show();
        else
            panels_[static_cast<size_t>(i)]->Hide();
    // Updated before the title and the list, so code called by those steps already reads the new
    // index.
    current_ = index;
    InterfacePtr<IPanelControlData> own(this, IID_IPANELCONTROLDATA);
    InterfacePtr<ITextControlData> title(own ? own->FindWidget(title_, 9999) : nullptr,
                                         IID_ITEXTCONTROLDATA);
    if (title) title->SetString(GetPanelTitle(index), kTrue, kFalse, kFalse);
    // Passes no notification, since the panel has already been switched and the list only has to
    // follow.
    SelectInList(index, kFalse, kFalse);
    Decrement();
    --switching_;
}

void CSelectableDialogSwitcher::SwitchDialogPanelByID(const WidgetID& panel) {
    // An opener may switch before the dialog opens: the panels are there from then on.
    LoadDialogPanels();
    // An unknown widget ID leaves the current panel as it is.
    for (int32 i = 0; i < GetNumDialogPanels(); ++i)
        if (GetPanelWidgetID(i) == panel) {
            SwitchDialogPanel(i);
            return;
        }
}

void CSelectableDialogSwitcher::ReadWrite(IPMStream* s, ImplementationID) {
    // Only the index is streamed. The panels are built again by LoadDialogPanels, and the widget
    // IDs come from SetDialogServiceID or their defaults.
    s->XferInt32(current_);
}

// ---- selectable dialog observer

namespace {
// Attaching and detaching both find the list here, so the switcher's list ID must not change in
// between. Without a switcher the standard ID is used.
IControlView* FindList(const IPMUnknown* observer) {
    InterfacePtr<IPanelControlData> panel(observer, IID_IPANELCONTROLDATA);
    InterfacePtr<ISelectableDialogSwitcher> switcher(observer, IID_ISELECTABLEDIALOGSWITCHER);
    const WidgetID list = switcher ? switcher->GetListWidgetID() : kSelectionListWidgetID;
    return panel ? panel->FindWidget(list, 9999) : nullptr;
}
} // namespace

void CSelectableDialogObserver::AutoAttach() {
    InterfacePtr<ISubject> subject(FindList(this), IID_ISUBJECT);
    // The check keeps a repeated AutoAttach from registering the observer twice and so hearing
    // each selection twice.
    if (subject && !subject->IsAttached(this, IID_ITREEVIEWCONTROLLER))
        subject->AttachObserver(this, IID_ITREEVIEWCONTROLLER);
}

void CSelectableDialogObserver::AutoDetach() {
    InterfacePtr<ISubject> subject(FindList(this), IID_ISUBJECT);
    if (subject && subject->IsAttached(this, IID_ITREEVIEWCONTROLLER))
        subject->DetachObserver(this, IID_ITREEVIEWCONTROLLER);
}

void CSelectableDialogObserver::Update(const ClassID& change, ISubject*, const PMIID& protocol,
                                       void*) {
    // Both the message and the protocol must match, so other news from the list does not switch
    // panels.
    if (change != kListSelectionChangedMessage || protocol != IID_ITREEVIEWCONTROLLER) return;
    InterfacePtr<ISelectableDialogSwitcher> switcher(this, IID_ISELECTABLEDIALOGSWITCHER);
    // The subclass turns the selection into an index. It may return -1 for no choice, because
    // SwitchDialogPanel ignores indices out of range.
    if (switcher) switcher->SwitchDialogPanel(GetSelectedPanel());
}
