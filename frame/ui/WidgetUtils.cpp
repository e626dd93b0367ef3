/*
 * Wraps widget access by ID so that callers need no null checks of their own. Most functions go
 * through Find and Facet, which turn a panel and an ID into one interface, and then make a single
 * call on it if it exists. Observer functions share a pair of helpers that check the current
 * attachment first, which makes repeated calls harmless. The style and swatch functions also start
 * from the front document's workspace, read its tables and fill or bind a drop-down from them. The
 * last functions deal with whole views and floating panels instead of single widgets.
 */
#include "frame/ui/WidgetUtils.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/model/SwatchInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr int32 kAnyDepth = 9999;

// The one place where a null panel is caught for lookups by ID; Facet relies on it too.
IControlView* Find(IPanelControlData* panel, const WidgetID& id) {
    return panel ? panel->FindWidget(id, kAnyDepth) : nullptr;
}

template <class T> InterfacePtr<T> Facet(IPanelControlData* panel, const WidgetID& id, PMIID iid) {
    return InterfacePtr<T>(Find(panel, id), iid);
}

// An attachment is identified by observer, protocol and IID_IOBSERVER together. Testing for that
// same triple first keeps a second call from attaching twice, which matters when a dialog's set-up
// runs again.
void AttachUnlessAttached(IObserver* observer, ISubject* subject, PMIID protocol) {
    if (subject && observer && !subject->IsAttached(observer, protocol, IID_IOBSERVER))
        subject->AttachObserver(observer, protocol, IID_IOBSERVER);
}

// Must test and detach with the same triple that AttachUnlessAttached used, or the attachment is
// not found and stays.
void DetachWhenAttached(IObserver* observer, ISubject* subject, PMIID protocol) {
    if (subject && observer && subject->IsAttached(observer, protocol, IID_IOBSERVER))
        subject->DetachObserver(observer, protocol, IID_IOBSERVER);
}

} // namespace

WidgetID WidgetIDOf(const IPMUnknown* widget) {
    InterfacePtr<IControlView> view(widget, IID_ICONTROLVIEW);
    return view ? view->GetWidgetID() : kInvalidWidgetID;
}

void AttachWidgetObserver(IPanelControlData* panel, IObserver* observer, WidgetID id,
                          PMIID protocol) {
    // The temporary pointer from Facet lives until the call has returned, so the subject stays
    // held while it is being attached.
    AttachUnlessAttached(observer, Facet<ISubject>(panel, id, IID_ISUBJECT), protocol);
}

void DetachWidgetObserver(IPanelControlData* panel, IObserver* observer, WidgetID id,
                          PMIID protocol) {
    DetachWhenAttached(observer, Facet<ISubject>(panel, id, IID_ISUBJECT), protocol);
}

void AttachWidgetObservers(IPanelControlData* panel, IObserver* observer,
                           const ObservedWidgetList& widgets) {
    for (const auto& [id, protocol] : widgets)
        AttachWidgetObserver(panel, observer, id, protocol);
}

void DetachWidgetObservers(IPanelControlData* panel, IObserver* observer,
                           const ObservedWidgetList& widgets) {
    for (const auto& [id, protocol] : widgets)
        DetachWidgetObserver(panel, observer, id, protocol);
}

void AttachToSubject(IObserver* observer, ISubject* subject, PMIID protocol) {
    AttachUnlessAttached(observer, subject, protocol);
}

void DetachFromSubject(IObserver* observer, ISubject* subject, PMIID protocol) {
    DetachWhenAttached(observer, subject, protocol);
}

void SelectWidget(IPanelControlData* panel, WidgetID id, bool16 notify) {
    if (auto box = Facet<ITriStateControlData>(panel, id, IID_ITRISTATECONTROLDATA))
        box->Select(kTrue, notify);
}

void DeselectWidget(IPanelControlData* panel, WidgetID id, bool16 notify) {
    if (auto box = Facet<ITriStateControlData>(panel, id, IID_ITRISTATECONTROLDATA))
        box->Deselect(kTrue, notify);
}

// Deselects the whole group before selecting, so `chosen` may itself be in `ids` and still ends up
// selected. With null `ids` the loop is skipped and `chosen` is selected all the same. Both steps
// pass kFalse for notify, so observers are not asked to react to the intermediate states.
void SelectOnlyWidget(IPanelControlData* panel, const WidgetID& chosen, const WidgetID* ids,
                      int32 count) {
    for (int32 i = 0; ids && i < count; ++i)
        DeselectWidget(panel, ids[i], kFalse);
    SelectWidget(panel, chosen, kFalse);
}

// Makes a set of widgets behave as radio buttons in response to a change message. With ids {11,
// 12, 13} and 12 switched on, 11 and 13 are deselected and 12 is selected.
void UpdateRadioGroup(IPanelControlData* panel, const WidgetID& changed, const ClassID& change,
                      const WidgetID* ids, int32 count) {
    // Only switching on counts. The message for a widget being switched off must not clear the
    // rest of the group.
    if (!ids || count <= 0 || change != kTrueStateMessage) return;
    // A widget outside this group is ignored; without this test the loop would deselect every
    // member.
    if (std::find(ids, ids + count, changed) == ids + count) return;
    for (int32 i = 0; i < count; ++i)
        if (ids[i] == changed)
            SelectWidget(panel, ids[i], kFalse);
        else
            DeselectWidget(panel, ids[i], kFalse);
}

bool16 IsWidgetSelected(IPanelControlData* panel, WidgetID id) {
    auto box = Facet<ITriStateControlData>(panel, id, IID_ITRISTATECONTROLDATA);
    return box ? box->IsSelected() : kFalse;
}

void EnableWidget(IPanelControlData* panel, WidgetID id) {
    if (IControlView* view = Find(panel, id)) view->Enable(kTrue, kTrue);
}

void DisableWidget(IPanelControlData* panel, WidgetID id) {
    if (IControlView* view = Find(panel, id)) view->Disable(kTrue);
}

bool16 IsWidgetEnabled(IPanelControlData* panel, WidgetID id) {
    IControlView* view = Find(panel, id);
    return view ? view->IsEnabled() : kFalse;
}

PMString GetWidgetText(IPanelControlData* panel, WidgetID id) {
    auto text = Facet<ITextControlData>(panel, id, IID_ITEXTCONTROLDATA);
    return text ? text->GetString() : PMString();
}

namespace {
// Shared by both public setters, which differ only in whether the text may be translated: literal
// text such as user data goes through SetWidgetText, and text meant for translation through
// SetWidgetTextTranslated.
void SetText(IPanelControlData* panel, WidgetID id, const PMString& text, bool translatable) {
    auto data = Facet<ITextControlData>(panel, id, IID_ITEXTCONTROLDATA);
    if (!data) return;
    // The flag is set on a copy because the caller's string is const.
    PMString copy = text;
    copy.SetTranslatable(translatable);
    data->SetString(copy, kTrue, kFalse, kTrue);
}
} // namespace

void SetWidgetText(IPanelControlData* panel, WidgetID id, const PMString& text) {
    SetText(panel, id, text, false);
}

void SetWidgetTextTranslated(IPanelControlData* panel, WidgetID id, const PMString& text) {
    SetText(panel, id, text, true);
}

// A result of 0.0 means either a real zero or a missing widget; callers that care must check
// separately.
PMReal GetWidgetValue(IPanelControlData* panel, WidgetID id) {
    auto value = Facet<ITextValue>(panel, id, IID_ITEXTVALUE);
    return value ? value->GetTextAsValue(nullptr, nullptr) : 0.0;
}

void SetWidgetValue(IPanelControlData* panel, WidgetID id, const PMReal& value,
                    const bool16& notify) {
    if (auto data = Facet<ITextValue>(panel, id, IID_ITEXTVALUE))
        data->SetTextFromValue(value, kTrue, notify);
}

void SetWidgetRange(IPanelControlData* panel, WidgetID id, const PMReal& minimum,
                    const PMReal& maximum) {
    auto range = Facet<INumericRange>(panel, id, IID_INUMERICRANGE);
    if (!range) return;
    range->SetMinimum(minimum);
    range->SetMaximum(maximum);
    // The precision is fixed at 1 for every caller, so setting a range also replaces any precision
    // the widget had before.
    range->SetPrecision(1);
}

int32 GetDropdownIndex(IPanelControlData* panel, WidgetID id) {
    auto list = Facet<IDropDownListController>(panel, id, IID_IDROPDOWNLISTCONTROLLER);
    return list ? list->GetSelected() : -1;
}

void SelectDropdownIndex(IPanelControlData* panel, WidgetID id, int32 index) {
    if (auto list = Facet<IDropDownListController>(panel, id, IID_IDROPDOWNLISTCONTROLLER))
        list->Select(index, kTrue, kFalse);
}

void RefreshTreeView(IPanelControlData* panel, WidgetID id) {
    if (auto tree = Facet<ITreeViewMgr>(panel, id, IID_ITREEVIEWMGR)) tree->Refresh(kTrue);
}

namespace {

UIDRef FrontWorkspace() {
    IDocument* doc = GetFrontDocument();
    return doc ? doc->GetDocWorkSpace() : kInvalidUIDRef;
}

// One entry of a style drop-down that the plug-in fills itself.
struct StyleEntry {
    PMString name;
    UID uid;
    bool isGroup = false;
};

// The table's groups and styles in pre-order (each group before its
// contents), the table's root left out. A group listed inside itself in
// damaged data is walked once.
std::vector<StyleEntry> StyleHierarchyInPreOrder(IDataBase* db, const IStyleTable& table) {
    std::vector<StyleEntry> out;
    std::set<UID> walked;
    // Entries are pushed in reverse so that the first one is popped first. With root entries A, G,
    // B and G holding x, y, the stack pops A, then G, which pushes y and x, so the result is A, G,
    // x, y, B.
    std::vector<UID> stack(table.GetRootEntries().rbegin(), table.GetRootEntries().rend());
    while (!stack.empty()) {
        const UID uid = stack.back();
        stack.pop_back();
        // The group facet is asked for first, so an entry offering both facets is treated as a
        // group. An entry with neither is left out.
        if (InterfacePtr<IStyleGroup> group(db, uid, IID_ISTYLEGROUP); group) {
            // Only groups are remembered. A group met again is skipped with its contents, which
            // ends cycles, while a style listed in two groups appears twice.
            if (!walked.insert(uid).second) continue;
            out.push_back({group->GetName(), uid, true});
            const auto& entries = group->GetEntries();
            stack.insert(stack.end(), entries.rbegin(), entries.rend());
        } else if (InterfacePtr<IStyleInfo> style(db, uid, IID_ISTYLEINFO); style) {
            out.push_back({style->GetName(), uid, false});
        }
    }
    return out;
}

bool TableHoldsStyle(const IStyleTable& table, UID style) {
    // Kept in a local so that begin and end belong to the same container.
    const K2Vector<UID> all = table.GetAllStyles();
    return style.IsValid() && std::find(all.begin(), all.end(), style) != all.end();
}

} // namespace

void InitStyleDropDown(IPanelControlData* panel, WidgetID id, PMIID styleTable,
                       const UID* selected) {
    auto styles = Facet<IStyleDropDown>(panel, id, IID_ISTYLEDROPDOWN);
    const UIDRef workspace = FrontWorkspace();
    InterfacePtr<IStyleTable> table(StyleTableUtils::QueryStyleTable(workspace, styleTable));
    // Tested before anything is cleared, so without a front document or table the drop-down keeps
    // its present contents.
    if (!styles || !table) return;
    styles->ClearStyles();
    styles->Bind(workspace, styleTable);
    // A null `selected` becomes kInvalidUID, which TableHoldsStyle rejects, so it takes the same
    // route to the default style as a style the table does not hold.
    const UID wanted = selected ? *selected : kInvalidUID;
    const UID style = TableHoldsStyle(*table, wanted) ? wanted : table->GetDefaultStyleUID();
    // The host's list is built before the choice: a choice needs its entry.
    styles->RebuildList();
    styles->SelectStyle(style, kTrue, kFalse);
}

void FillStyleDropDown(IPanelControlData* panel, WidgetID id, PMIID styleTable,
                       const UID* selected) {
    const UIDRef workspace = FrontWorkspace();
    InterfacePtr<IStyleTable> table(StyleTableUtils::QueryStyleTable(workspace, styleTable));
    if (!table) return;
    auto styles = Facet<IStyleDropDown>(panel, id, IID_ISTYLEDROPDOWN);
    auto refData = Facet<IUIDRefData>(panel, id, IID_IUIDREFDATA);
    if (!styles || !refData) return;
    styles->ClearStyles();
    const auto entries = StyleHierarchyInPreOrder(workspace.GetDataBase(), *table);
    // Rows are added in the order of `entries` after the list was cleared, so index k in `entries`
    // is also row k. The marking of groups below depends on this.
    for (const auto& entry : entries)
        styles->AddStyle(entry.name, entry.uid);
    auto list = Facet<IDropDownListController>(panel, id, IID_IDROPDOWNLISTCONTROLLER);
    if (list)
        for (size_t k = 0; k < entries.size(); ++k)
            if (entries[k].isGroup) list->SetEntryIsGroup(static_cast<int32>(k), kTrue, kFalse);
    // Row 0 may be a group, since a group comes before its contents. A valid style is passed on as
    // given, without the membership test that InitStyleDropDown makes.
    if (!selected || !selected->IsValid()) {
        if (list) list->Select(0, kTrue, kFalse);
    } else {
        styles->SelectStyle(*selected, kTrue, kFalse);
    }
}

void InitSwatchDropdown(IPanelControlData* panel, WidgetID id, int32 flag) {
    auto swatches = Facet<ISwatchDropDown>(panel, id, IID_ISWATCHDROPDOWN);
    const UIDRef workspace = FrontWorkspace();
    InterfacePtr<ISwatchList> list(workspace, IID_ISWATCHLIST);
    if (!swatches || !list) return;
    // Any non-zero flag, negative ones included, passes kFalse.
    swatches->Initialize(workspace, IID_ISWATCHLIST, flag == 0 ? kTrue : kFalse,
                         list->GetDefaultFillSwatchUID());
}

UIDRef GetDocumentDefaultSwatch() {
    const UIDRef workspace = FrontWorkspace();
    InterfacePtr<ISwatchList> list(workspace, IID_ISWATCHLIST);
    if (!workspace.GetDataBase() || !list) return kInvalidUIDRef;
    // The UID is paired with its database because a UID by itself does not say which document it
    // belongs to.
    return UIDRef(workspace.GetDataBase(), list->GetDefaultFillSwatchUID());
}

UID GetStyleDropDownSelection(IPanelControlData* panel, WidgetID id) {
    auto styles = Facet<IStyleDropDown>(panel, id, IID_ISTYLEDROPDOWN);
    return styles ? styles->GetSelectedStyle() : kInvalidUID;
}

void SelectWidgetSwatch(IPanelControlData* panel, WidgetID id, const UID* swatch, bool16 notify) {
    auto swatches = Facet<ISwatchDropDown>(panel, id, IID_ISWATCHDROPDOWN);
    // A null `swatch` leaves the present choice as it is.
    if (swatches && swatch) swatches->SelectSwatch(*swatch, kTrue, notify);
}

UID GetWidgetSwatch(IPanelControlData* panel, WidgetID id) {
    auto swatches = Facet<ISwatchDropDown>(panel, id, IID_ISWATCHDROPDOWN);
    return swatches ? swatches->GetSelectedSwatch() : kInvalidUID;
}

int16 GetWidgetReferencePoint(IPanelControlData* panel, const WidgetID& id) {
    auto proxy = Facet<IReferencePointData>(panel, id, IID_IREFERENCEPOINTDATA);
    // -1 marks a missing widget or facet.
    return proxy ? proxy->GetReferencePoint() : -1;
}

void SetWidgetReferencePoint(IPanelControlData* panel, const WidgetID& id, int32 point) {
    if (auto proxy = Facet<IReferencePointData>(panel, id, IID_IREFERENCEPOINTDATA))
        proxy->SetReferencePoint(point);
}

void AlignWidgetLeftEdges(IPanelControlData* panel, const WidgetID& moved, const WidgetID& guide) {
    IControlView* movedView = Find(panel, moved);
    IControlView* guideView = Find(panel, guide);
    if (!movedView || !guideView) return;
    // Both origins are taken in window coordinates because the two widgets may have different
    // parents, which makes their frames not directly comparable.
    const PMPoint movedAt = movedView->ContentToWindow(PMPoint(0, 0));
    const PMPoint guideAt = guideView->ContentToWindow(PMPoint(0, 0));
    const WidgetRect frame = movedView->GetFrame();
    // The frame is shifted by the distance between the origins. With a frame left of 20, the moved
    // widget at window x 120 and the guide at 150, the new left is 20 + 150 - 120 = 50. The top is
    // kept.
    movedView->MoveTo(PMPoint(frame.left + guideAt.X() - movedAt.X(), frame.top), kTrue);
}

void UpdateAndInvalidateView(IControlView* view) {
    view->Invalidate(nullptr);
}

InterfacePtr<IPanelControlData> ShownPanel(IPMUnknown* observer) {
    InterfacePtr<IPanelControlData> panel(observer, IID_IPANELCONTROLDATA);
    if (!panel) return panel;
    // An observer with a panel but no control view still gets its panel back, just without the
    // redraw.
    if (InterfacePtr<IControlView> view(observer, IID_ICONTROLVIEW); view)
        UpdateAndInvalidateView(view);
    return panel;
}

// Handles three states in turn: a panel already shown is left alone, a registered but hidden one
// is shown, and an unknown one is created from its resource, registered and then shown.
void ShowPanel(PluginID plugin, const RsrcID& resource, WidgetID panel, bool centre) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    InterfacePtr<IPanelMgr> panels(app ? app->QueryPanelManager() : nullptr);
    if (!panels) return;
    if (panels->IsPanelWithWidgetIDShown(panel)) return;
    if (panels->GetPanelFromWidgetID(panel)) {
        panels->ShowPanelByWidgetID(panel);
        return;
    }
    InterfacePtr<IControlView> view(CreateObject2<IControlView>(
        ::GetDataBase(app.get()),
        RsrcSpec(MLocaleSetting::GetLocale(), plugin, kViewRsrcType, resource, kTrue)));
    if (!view) return;
    panels->RegisterPanel(8, view, 0, PMString(), nullptr, PMString(), 0x43504E53 /* 'CPNS' */, 0.0,
                          plugin, 0);
    // Centring needs the registration above, as the palette is looked up through the panel
    // manager. It comes before showing, so the panel does not first appear elsewhere.
    if (centre) PaletteRefUtils::CenterPaletteOnScreen(panels->GetPaletteRefContainingPanel(view));
    // Shown under the view's own widget ID, whereas the checks above use `panel`. The resource
    // must therefore carry that same ID for the next call to recognise the panel.
    panels->ShowPanelByWidgetID(view->GetWidgetID());
}
