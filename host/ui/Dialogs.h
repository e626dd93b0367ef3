#pragma once
// Dialogs and panels made from the resources' views: the application's dialog
// and panel managers, dialog controllers and observers, and the selectable
// dialogs (a panel list beside the chosen panel) with their creators, panel
// creators and switchers.

#include <cstddef> // K2Vector.h needs size_t

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/command/ISubject.h"
#include "host/object/IPMUnknown.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IApplication.h"
#include "host/ui/UIIDs.h"
#include "host/ui/Widgets.h"

#include <string>
#include <vector>

class IActiveContext;
class IDialogMgr;
class IPanelMgr;

struct PMLocaleId {
    std::string locale;
};

class MLocaleSetting {
public:
    // The user-interface locale (the string tables' current locale).
    static PMLocaleId GetLocale();
};

constexpr uint32 kViewRsrcType = 0x56494557; // 'VIEW'

// Where a view comes from: locale, plug-in, resource type and ID.
class RsrcSpec {
public:
    RsrcSpec(const PMLocaleId& locale, PluginID plugin, uint32 type, RsrcID id, bool16 flag = kTrue)
        : locale_(locale), plugin_(plugin), type_(type), id_(id), flag_(flag) {}
    const PMLocaleId& GetLocale() const { return locale_; }
    PluginID GetPluginID() const { return plugin_; }
    uint32 GetType() const { return type_; }
    RsrcID GetRsrcID() const { return id_; }
    bool16 GetFlag() const { return flag_; }

private:
    PMLocaleId locale_;
    PluginID plugin_;
    uint32 type_;
    RsrcID id_;
    bool16 flag_;
};

// The view a resource describes, built anew, as its interface `iid` with a
// reference; null when the resource is not a view, no plug-in defines it or
// the view lacks the interface. The host keeps its views in no database:
// `db` is where the caller's own widgets live, and the new view stands
// outside it whichever is given.
IPMUnknown* CreateObject(IDataBase* db, const RsrcSpec& spec, PMIID iid);

template <class T>
T* CreateObject2(IDataBase* db, const RsrcSpec& spec, PMIID iid = T::kDefaultIID) {
    return static_cast<T*>(CreateObject(db, spec, iid));
}

class IDialog : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDIALOG;
    using DialogType = int32;
    enum Outcome { kNotOpened, kOpen, kClosedOK, kClosedCancel, kClosed };

    // Initialises the controller's fields, loads a selectable dialog's panels,
    // attaches every observer of the dialog and registers it as open.
    virtual void Open(void* parentWindow = nullptr, bool16 selectFirst = kTrue) = 0;
    // Closes without validating or applying.
    virtual void Close() = 0;
    virtual bool16 IsOpen() const = 0;
    virtual Outcome GetOutcome() const = 0;
    virtual DialogType GetDialogType() const = 0;
    virtual RsrcID GetRsrcID() const = 0;
    // The dialog's main panel (the view its resource describes), which carries
    // the controller, the observer and, in selectable dialogs, the switcher.
    // No reference added.
    virtual IControlView* GetDialogPanel() const = 0;
    virtual void SetResizable(bool16 resizable) = 0;
    virtual bool16 IsResizable() const = 0;
    // What the OK button does: validates (a failing field keeps the dialog
    // open and is returned), applies, closes. kDefaultWidgetId on success.
    virtual WidgetID PressOK() = 0;
    virtual void PressCancel() = 0;
};

class IDialogMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDIALOGMGR;
    struct Record {
        RsrcID resource;
        IDialog::DialogType type;
        IDialog::Outcome outcome;
    };
    // A new dialog window holding the view built from the resource (or the
    // view itself when it is a dialog), not opened, with a reference; null
    // when the resource is unknown.
    virtual IDialog* CreateNewDialog(const RsrcSpec& spec, IDialog::DialogType type,
                                     bool16 a = kTrue, bool16 b = kTrue, bool16 c = kFalse) = 0;
    virtual int32 CountOpenDialogs() const = 0;
    virtual IDialog* GetOpenDialog(int32 index) const = 0;
    // The last dialog opened that is still open, or null. No reference added.
    virtual IDialog* GetFrontDialog() const = 0;
    // Every dialog opened in this session, with how it ended.
    virtual const std::vector<Record>& History() const = 0;
    // Used by dialogs.
    virtual void DialogOpened(IDialog* dialog) = 0;
    virtual void DialogClosed(IDialog* dialog) = 0;
};

struct PaletteRef {
    int32 id = 0;
    bool IsValid() const { return id != 0; }
};

class IPanelMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPANELMGR;
    virtual bool16 IsPanelWithWidgetIDShown(const WidgetID& id) const = 0;
    // The registered panel with that widget ID, or null (no reference added).
    virtual IControlView* GetPanelFromWidgetID(const WidgetID& id) const = 0;
    virtual void ShowPanelByWidgetID(const WidgetID& id) = 0;
    virtual void HidePanelByWidgetID(const WidgetID& id) = 0;
    // Registers a panel view (the manager keeps a reference).
    virtual void RegisterPanel(int32 kind, IControlView* view, int32 a, const PMString& name,
                               void* menu, const PMString& menuPath, uint32 fourCC, PMReal scale,
                               PluginID plugin, int32 b) = 0;
    virtual PaletteRef GetPaletteRefContainingPanel(const IControlView* view) const = 0;
    virtual void CenterPalette(const PaletteRef& ref) = 0;
    virtual bool16 IsPaletteCentered(const PaletteRef& ref) const = 0;
    virtual int32 CountPanels() const = 0;
};

class PaletteRefUtils {
public:
    static void CenterPaletteOnScreen(const PaletteRef& ref);
};

class IDialogController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDIALOGCONTROLLER;
    virtual void InitializeDialogFields(IActiveContext* context) = 0;
    // The widget whose value is refused, kDefaultWidgetId when all are good.
    virtual WidgetID ValidateDialogFields(IActiveContext* context) = 0;
    virtual void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetId) = 0;
};

class CDialogController : public IDialogController {
public:
    void InitializeDialogFields(IActiveContext*) override { ++initialized_; }
    WidgetID ValidateDialogFields(IActiveContext*) override { return kDefaultWidgetId; }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {}
    int32 InitializeCount() const { return initialized_; }

private:
    int32 initialized_ = 0;
};

// The dialog's own observer: features subclass it.
class CDialogObserver : public CObserver {
public:
    // The dialog's (or panel's) control data: the boss this observer sits on.
    IPanelControlData* QueryPanelControlData() const;
    // Closes the open dialog whose panel this observer sits on; `cancelled`
    // closes it as a cancel, else as a plain close.
    void CloseDialog(bool16 cancelled = kFalse);
};

class IDialogCreator : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDIALOGCREATOR;
    // A new dialog, not opened, with a reference; null on failure.
    virtual IDialog* CreateDialog() = 0;
    virtual RsrcID GetOrderedPanelsRsrcID() const = 0;
    virtual void GetOrderedPanelIDs(K2Vector<ClassID>& panelCreators) = 0;
};

class CDialogCreator : public IDialogCreator {
public:
    // The panel creators' classes listed by the panel-list resource of the plug-in.
    void GetOrderedPanelIDs(K2Vector<ClassID>& panelCreators, PluginID plugin);
    using IDialogCreator::GetOrderedPanelIDs;
};

class IPanelCreator : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPANELCREATOR;
    virtual RsrcID GetPanelRsrcID() const = 0;
    virtual PluginID GetPanelPluginID() const { return kQuorvanePluginID; }
};

class CPanelCreator : public IPanelCreator {};

class ISelectableDialogSwitcher : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISELECTABLEDIALOGSWITCHER;
    virtual void
    SetDialogServiceID(const ServiceID& service,
                       const WidgetID& groupPanel = kSelectableDialogGroupPanelWidgetID,
                       const WidgetID& list = kSelectionListWidgetID,
                       const WidgetID& title = kSelectableDialogTitleWidgetID) = 0;
    virtual ServiceID GetDialogServiceID() const = 0;
    virtual WidgetID GetListWidgetID() const = 0;
    // The boss class whose dialog creator lists the panels (the host's
    // selectable-dialog service sets it; else the switcher's own boss's creator).
    virtual void SetCreatorClass(const ClassID& creator) = 0;
    // Builds the panels the dialog's creator lists, hidden, in the group panel.
    virtual void LoadDialogPanels() = 0;
    virtual void Increment() = 0;
    virtual void RebuildList() = 0;
    virtual PMString GetPanelTitle(int32 index) = 0;
    virtual int32 GetCount() const = 0;
    virtual void Decrement() = 0;
    virtual void SelectInList(int32 index, bool16 unused, bool16 notify) = 0;

    virtual int32 GetNumDialogPanels() const = 0;
    // 0 for an index without a panel.
    virtual WidgetID GetPanelWidgetID(int32 index) const = 0;
    // No reference added; null for an unknown panel.
    virtual IControlView* GetDialogPanel(const WidgetID& panel) const = 0;
    // Shows the panel, hides the others, sets the title and selects the
    // panel's entry in the list.
    virtual void SwitchDialogPanel(int32 index) = 0;
    virtual void SwitchDialogPanelByID(const WidgetID& panel) = 0;
    virtual int32 GetCurrentPanelIndex() const = 0;
};

class CSelectableDialogSwitcher : public ISelectableDialogSwitcher {
public:
    void SetDialogServiceID(const ServiceID& service, const WidgetID& groupPanel,
                            const WidgetID& list, const WidgetID& title) override;
    ServiceID GetDialogServiceID() const override { return service_; }
    WidgetID GetListWidgetID() const override { return list_; }
    void SetCreatorClass(const ClassID& creator) override { creator_ = creator; }
    void LoadDialogPanels() override;
    void Increment() override { ++count_; }
    void RebuildList() override;
    PMString GetPanelTitle(int32 index) override;
    int32 GetCount() const override { return count_; }
    void Decrement() override { --count_; }
    void SelectInList(int32 index, bool16 unused, bool16 notify) override;
    int32 GetNumDialogPanels() const override { return static_cast<int32>(panels_.size()); }
    WidgetID GetPanelWidgetID(int32 index) const override;
    IControlView* GetDialogPanel(const WidgetID& panel) const override;
    void SwitchDialogPanel(int32 index) override;
    void SwitchDialogPanelByID(const WidgetID& panel) override;
    int32 GetCurrentPanelIndex() const override { return current_; }
    // Keeps the current panel between openings.
    void ReadWrite(IPMStream* s, ImplementationID prop) override;

private:
    ServiceID service_;
    ClassID creator_;
    WidgetID group_ = kSelectableDialogGroupPanelWidgetID;
    WidgetID list_ = kSelectionListWidgetID;
    WidgetID title_ = kSelectableDialogTitleWidgetID;
    std::vector<InterfacePtr<IControlView>> panels_;
    bool loaded_ = false;
    int32 current_ = -1;
    int32 count_ = 0;
    int32 switching_ = 0;
};

// A selectable dialog's observer: switches the panel when the user picks an
// entry of the panel list.
class CSelectableDialogObserver : public CDialogObserver {
public:
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override;
    // The panel to switch to: the dialog's own answer.
    virtual int32 GetSelectedPanel() = 0;
};

namespace qhost::ui {

// A view built from its resource, with a reference; null when unknown.
IControlView* CreateViewFromResource(const RsrcSpec& spec);
IControlView* CreateViewFromResource(RsrcID id, PluginID plugin = kQuorvanePluginID);

// The application interface of the running session, with a reference.
IApplication* QueryApplication();

// The host's selectable-dialog service: the boss class `dialogBoss` carries
// the dialog creator; the dialog comes back created, its switcher told the
// service, the creator and the standard widget IDs, not opened (reference
// added), or null.
IDialog* CreateSelectableDialog(ClassID dialogBoss, ServiceID service = kSelectableDialogService);

// The panel-list resource: the panel creators' classes in order.
bool GetPanelList(RsrcID id, PluginID plugin, K2Vector<ClassID>& out);

} // namespace qhost::ui
