// The user-interface bosses of the host, the session's UI services, and the
// names the resources may use for them.

#include "host/object/ClassRegistry.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/Resources.h"
#include "host/session/SessionIDs.h"
#include "host/ui/UIIDs.h"
#include "host/ui/UIKinds.h"

#include <map>
#include <tuple>
#include <vector>

namespace qhost::ui {

namespace {

using Interfaces = std::vector<std::pair<PMIID, ImplementationID>>;

// Joins two interface lists, the left one's entries first. The left side is taken by value, so a
// shared set such as common stays as it was and can start several others. Nothing is filtered: an
// interface named on both sides stands in the result twice.
Interfaces operator+(Interfaces a, const Interfaces& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built on the first call and shared from then on. KindOfClass stops at the first class it finds
// here, so a class needs an entry only where its kind differs from its parent's or it has no
// parent. The strings are compared elsewhere: "radio-button" decides which widgets exclude each
// other, and "font-family-drop-down" which menu is filled with the installed families. A kind
// renamed here must be renamed there too.
const std::map<ClassID, std::string>& Kinds() {
    static const std::map<ClassID, std::string> kinds{
        {kPanelWidgetBoss, "panel"},
        {kDialogBoss, "dialog"},
        {kSelectableDialogBoss, "panel"},
        {kDialogPanelBoss, "panel"},
        {kStaticTextWidgetBoss, "static-text"},
        {kEditBoxWidgetBoss, "edit-text"},
        {kNumericEditBoxWidgetBoss, "numeric"},
        {kCheckBoxWidgetBoss, "check-box"},
        {kTriStateCheckBoxWidgetBoss, "tri-state"},
        {kRadioButtonWidgetBoss, "radio-button"},
        {kClusterPanelWidgetBoss, "radio-group"},
        {kDropDownListWidgetBoss, "drop-down"},
        {kStyleDropDownWidgetBoss, "style-drop-down"},
        {kSwatchDropDownWidgetBoss, "swatch-drop-down"},
        {kFontDropDownWidgetBoss, "font-drop-down"},
        {kFontFamilyDropDownWidgetBoss, "font-family-drop-down"},
        {kCounterWidgetBoss, "counter"},
        {kScrollBarWidgetBoss, "scroll-bar"},
        {kButtonWidgetBoss, "button"},
        {kDrawnButtonWidgetBoss, "drawn-button"},
        {kReferencePointWidgetBoss, "reference-point"},
        {kTreeViewWidgetBoss, "tree-view"},
        {kTreeNodeWidgetBoss, "tree-node"},
        {kTreeRowsPanelBoss, "tree-rows"},
    };
    return kinds;
}

// Works in three steps: defines the widget classes and registers their names, adds the UI services
// to the session boss, then registers the names of interfaces, implementations, widgets and
// services.
void Install(ObjectModel& model) {
    // The base of every set below. Build asks a new object for its control view and gives up
    // without one, a panel tells a child its parent through the widget parent, and the facets send
    // their change messages through the subject.
    const Interfaces common{{IID_ISUBJECT, kSubjectImpl},
                            {IID_ICONTROLVIEW, kControlViewImpl},
                            {IID_IWIDGETPARENT, kWidgetParentImpl}};
    // A panel carries text as well as children: the "text" field of a panel or dialog resource is
    // stored in this facet, and would be dropped without a word if the class had none.
    const Interfaces panel = common + Interfaces{{IID_IPANELCONTROLDATA, kPanelControlDataImpl},
                                                 {IID_ITEXTCONTROLDATA, kTextControlDataImpl}};
    const Interfaces dialog =
        panel + Interfaces{{IID_IDIALOG, kDialogImpl},
                           {IID_IDIALOGBUTTONOBSERVER, kDialogButtonObserverImpl}};
    const Interfaces text = common + Interfaces{{IID_ITEXTCONTROLDATA, kTextControlDataImpl}};
    // Check boxes, tri-state boxes and radio buttons share this one set. What makes a radio button
    // exclusive is its kind, not its interfaces.
    const Interfaces box = text + Interfaces{{IID_ITRISTATECONTROLDATA, kTriStateControlDataImpl}};
    // These facets lean on each other: the text value reads and writes the text facet, and asks
    // the numeric range how many decimals to show.
    const Interfaces numeric =
        text + Interfaces{{IID_ITEXTVALUE, kTextValueImpl}, {IID_INUMERICRANGE, kNumericRangeImpl}};
    // The controller holds only the chosen index. Each drop-down class below adds the facet that
    // holds its entries, which is where the controller looks to learn how many there are.
    const Interfaces dropDown =
        common + Interfaces{{IID_IDROPDOWNLISTCONTROLLER, kDropDownListControllerImpl}};
    const Interfaces button = text + Interfaces{{IID_IBOOLEANCONTROLDATA, kBooleanControlDataImpl}};

    // Each row gives the ID, the parent ({} for none), the name and the interfaces. A row with a
    // parent lists only what it adds: kSelectableDialogBoss names its switcher, while its parent
    // kDialogPanelBoss names the dialog controller and kPanelWidgetBoss above that the panel set.
    // Parents stand before the rows that name them.
    const std::vector<BossClass> classes{
        {kPanelWidgetBoss, {}, "kPanelWidgetBoss", panel},
        {kDialogBoss, {}, "kDialogBoss", dialog},
        {kDialogPanelBoss,
         kPanelWidgetBoss,
         "kDialogPanelBoss",
         {{IID_IDIALOGCONTROLLER, kDialogControllerImpl}}},
        {kSelectableDialogBoss,
         kDialogPanelBoss,
         "kSelectableDialogBoss",
         {{IID_ISELECTABLEDIALOGSWITCHER, kSelectableDialogSwitcherImpl}}},
        {kStaticTextWidgetBoss, {}, "kStaticTextWidgetBoss", text},
        {kEditBoxWidgetBoss, {}, "kEditBoxWidgetBoss", text},
        {kNumericEditBoxWidgetBoss, {}, "kNumericEditBoxWidgetBoss", numeric},
        {kCheckBoxWidgetBoss, {}, "kCheckBoxWidgetBoss", box},
        {kTriStateCheckBoxWidgetBoss, {}, "kTriStateCheckBoxWidgetBoss", box},
        {kRadioButtonWidgetBoss, {}, "kRadioButtonWidgetBoss", box},
        {kClusterPanelWidgetBoss, {}, "kClusterPanelWidgetBoss", panel},
        {kDropDownListWidgetBoss,
         {},
         "kDropDownListWidgetBoss",
         dropDown + Interfaces{{IID_ISTRINGLISTCONTROLDATA, kStringListControlDataImpl}}},
        {kStyleDropDownWidgetBoss,
         {},
         "kStyleDropDownWidgetBoss",
         dropDown + Interfaces{{IID_ISTYLEDROPDOWN, kStyleDropDownImpl},
                               {IID_IUIDREFDATA, kUIDRefDataImpl},
                               {IID_IPANELCONTROLDATA, kPanelControlDataImpl}}},
        {kSwatchDropDownWidgetBoss,
         {},
         "kSwatchDropDownWidgetBoss",
         dropDown + Interfaces{{IID_ISWATCHDROPDOWN, kSwatchDropDownImpl}}},
        {kFontDropDownWidgetBoss,
         {},
         "kFontDropDownWidgetBoss",
         dropDown + Interfaces{{IID_ISTRINGLISTCONTROLDATA, kStringListControlDataImpl},
                               {IID_ITEXTCONTROLDATA, kTextControlDataImpl}}},
        {kFontFamilyDropDownWidgetBoss,
         {},
         "kFontFamilyDropDownWidgetBoss",
         dropDown + Interfaces{{IID_ISTRINGLISTCONTROLDATA, kStringListControlDataImpl},
                               {IID_ITEXTCONTROLDATA, kTextControlDataImpl}}},
        {kCounterWidgetBoss,
         {},
         "kCounterWidgetBoss",
         numeric + Interfaces{{IID_ICOUNTERCONTROLDATA, kCounterControlDataImpl}}},
        {kScrollBarWidgetBoss,
         {},
         "kScrollBarWidgetBoss",
         common + Interfaces{{IID_ICOUNTERCONTROLDATA, kCounterControlDataImpl}}},
        {kButtonWidgetBoss, {}, "kButtonWidgetBoss", button},
        {kDrawnButtonWidgetBoss,
         {},
         "kDrawnButtonWidgetBoss",
         button + Interfaces{{IID_IINTDATA, kIntDataImpl}}},
        {kReferencePointWidgetBoss,
         {},
         "kReferencePointWidgetBoss",
         common + Interfaces{{IID_IREFERENCEPOINTDATA, kReferencePointDataImpl}}},
        {kTreeViewWidgetBoss,
         {},
         "kTreeViewWidgetBoss",
         common + Interfaces{{IID_IPANELCONTROLDATA, kPanelControlDataImpl},
                             {IID_ITREEVIEWMGR, kTreeViewMgrImpl},
                             {IID_ITREEVIEWCONTROLLER, kTreeViewControllerImpl},
                             {IID_ISTRINGLISTDATA, kStringListDataImpl},
                             {IID_IEVENTHANDLER, kTreeViewEventHandlerImpl}}},
        {kTreeNodeWidgetBoss,
         {},
         "kTreeNodeWidgetBoss",
         panel + Interfaces{{IID_ITREENODEIDDATA, kTreeNodeIDDataImpl},
                            {IID_IEVENTHANDLER, kTreeNodeEventHandlerImpl}}},
        {kTreeRowsPanelBoss, {}, "kTreeRowsPanelBoss", panel},
        {kListItemsDataExchangeBoss,
         {},
         "kListItemsDataExchangeBoss",
         {{IID_IDATAEXCHANGEHANDLER, kDataExchangeHandlerImpl}}},
    };
    for (const auto& cls : classes) {
        // The host's own classes, under IDs of their own: they cannot clash.
        std::ignore = model.classes.Define(cls);
        // Lets a resource write the class by name, as in "class": "kButtonWidgetBoss". The class
        // names are therefore not repeated in the table of names below.
        RegisterNamedID(cls.name, cls.id.Get());
    }

    // These go onto the session boss, which is not among the classes above, so they are added to
    // it one by one rather than defined with a class.
    for (const auto& [iid, impl] : Interfaces{{IID_IAPPLICATION, kApplicationImpl},
                                              {IID_IDIALOGMGR, kDialogMgrImpl},
                                              {IID_IPANELMGR, kPanelMgrImpl},
                                              {IID_IUISERVICES, kUIServicesImpl},
                                              {IID_IDRAGDROPCONTROLLER, kDragDropControllerImpl}})
        model.classes.AddIn(kSessionBoss, iid, impl);

    // The values are plain numbers, so IDs of different types can share one table. Some names,
    // such as IID_ITIP and IID_IINTLISTDATA, belong to no class defined above and are here only so
    // that they can be referred to by name.
    const std::map<std::string, uint32> names{
        {"IID_ICONTROLVIEW", IID_ICONTROLVIEW.Get()},
        {"IID_IPANELCONTROLDATA", IID_IPANELCONTROLDATA.Get()},
        {"IID_IWIDGETPARENT", IID_IWIDGETPARENT.Get()},
        {"IID_ITEXTCONTROLDATA", IID_ITEXTCONTROLDATA.Get()},
        {"IID_ITRISTATECONTROLDATA", IID_ITRISTATECONTROLDATA.Get()},
        {"IID_IBOOLEANCONTROLDATA", IID_IBOOLEANCONTROLDATA.Get()},
        {"IID_ICOUNTERCONTROLDATA", IID_ICOUNTERCONTROLDATA.Get()},
        {"IID_ISTRINGLISTDATA", IID_ISTRINGLISTDATA.Get()},
        {"IID_IINTDATA", IID_IINTDATA.Get()},
        {"IID_IBOOLDATA", IID_IBOOLDATA.Get()},
        {"IID_ITIP", IID_ITIP.Get()},
        {"IID_IINTLISTDATA", IID_IINTLISTDATA.Get()},
        {"kIntListDataImpl", kIntListDataImpl.Get()},
        {"IID_IUIDREFDATA", IID_IUIDREFDATA.Get()},
        {"IID_ITREEVIEWMGR", IID_ITREEVIEWMGR.Get()},
        {"IID_ITREEVIEWCONTROLLER", IID_ITREEVIEWCONTROLLER.Get()},
        {"IID_ITREEVIEWHIERARCHYADAPTER", IID_ITREEVIEWHIERARCHYADAPTER.Get()},
        {"IID_ITREEVIEWWIDGETMGR", IID_ITREEVIEWWIDGETMGR.Get()},
        {"IID_ITREENODEIDDATA", IID_ITREENODEIDDATA.Get()},
        {"IID_IEVENTHANDLER", IID_IEVENTHANDLER.Get()},
        {"IID_IDRAGDROPSOURCE", IID_IDRAGDROPSOURCE.Get()},
        {"IID_IDRAGDROPTARGET", IID_IDRAGDROPTARGET.Get()},
        {"IID_IDIALOGCONTROLLER", IID_IDIALOGCONTROLLER.Get()},
        {"IID_IDIALOGCREATOR", IID_IDIALOGCREATOR.Get()},
        {"IID_IPANELCREATOR", IID_IPANELCREATOR.Get()},
        {"IID_ISELECTABLEDIALOGSWITCHER", IID_ISELECTABLEDIALOGSWITCHER.Get()},
        {"kDialogControllerImpl", kDialogControllerImpl.Get()},
        {"kIntDataImpl", kIntDataImpl.Get()},
        {"kBoolDataImpl", kBoolDataImpl.Get()},
        {"kUIDRefDataImpl", kUIDRefDataImpl.Get()},
        {"kStringListDataImpl", kStringListDataImpl.Get()},
        {"kTreeNodeEventHandlerImpl", kTreeNodeEventHandlerImpl.Get()},
        {"kTreeViewEventHandlerImpl", kTreeViewEventHandlerImpl.Get()},
        {"kOKButtonWidgetID", kOKButtonWidgetID.Get()},
        {"kCancelButton_WidgetID", kCancelButton_WidgetID.Get()},
        {"kSelectableDialogGroupPanelWidgetID", kSelectableDialogGroupPanelWidgetID.Get()},
        {"kSelectionListWidgetID", kSelectionListWidgetID.Get()},
        {"kSelectableDialogTitleWidgetID", kSelectableDialogTitleWidgetID.Get()},
        {"kSelectableDialogService", kSelectableDialogService.Get()},
    };
    for (const auto& [name, id] : names)
        RegisterNamedID(name, id);
}

} // namespace

// Climbs from the class towards its ancestors and returns the first kind found. For a class that
// is not in the table and whose parent is kDialogBoss, the first turn finds only its definition
// and moves to the parent, and the second turn returns "dialog".
std::string KindOfClass(const ClassRegistry& classes, ClassID cls) {
    // An invalid ID means that the last class had no parent. The limit of 1000 turns ends the walk
    // if the parents should form a ring.
    for (int guard = 0; cls.IsValid() && guard < 1000; ++guard) {
        // The table is asked before the registry, so a class's own kind wins over its parent's.
        auto it = Kinds().find(cls);
        if (it != Kinds().end()) return it->second;
        const BossClass* def = classes.Find(cls);
        if (!def) break;
        cls = def->parent;
    }
    // Reached when a class is not registered, the parents run out or the limit is hit. A caller
    // cannot tell this answer from that of a real panel.
    return "panel";
}

} // namespace qhost::ui

// This stands outside the namespace, so the name is qualified. Install sits in an unnamed
// namespace within qhost::ui, and can be reached this way from this source file only.
HOST_MODULE(ui, qhost::ui::Install);
