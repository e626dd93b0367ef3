// A row's object-style drop-down: lists the document's object styles and
// shows the entry's. An entry without a style takes the one its drop-down
// shows, so that what the user sees is what the chart draws with.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/pie/PieRows.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/session/IDocument.h"
#include "plugin/ImplementationList.h"

namespace {

// A valid UID is not enough: a drop-down item can be a group heading, which carries no style info.
bool IsStyle(IDataBase* db, UID uid) {
    InterfacePtr<IStyleInfo> style(db, uid, IID_ISTYLEINFO);
    return uid.IsValid() && style;
}

} // namespace

// Ties one row's drop-down to slot k of the styles list, where k is the index of the row's node.
// Attaching binds and fills the list, and may already store a style for an entry that has none.
// Later selections come through Update, which stores only real styles.
class PieObjectstyleddlObserver : public CObserver {
public:
    void AutoAttach() override {
        // Filling comes before attaching, so selections made while filling are not taken for the
        // user's choice.
        Fill();
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        AttachToSubject(this, subject, IID_IDROPDOWNLISTCONTROLLER);
    }
    void AutoDetach() override {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        DetachFromSubject(this, subject, IID_IDROPDOWNLISTCONTROLLER);
    }
    void Update(const ClassID&, ISubject*, const PMIID& protocol, void*) override {
        if (protocol != IID_IDROPDOWNLISTCONTROLLER) return;
        NodeID holder;
        const PieNodeID* node = PieNodeOfRow(QueryPieRow(this).get(), holder);
        PieEntryLists lists(this);
        InterfacePtr<IStyleDropDown> dropDown(this, IID_ISTYLEDROPDOWN);
        if (!node || node->GetIndex() < 0 || !lists.IsComplete() || !dropDown) return;
        const UID chosen = dropDown->GetSelectedStyle();
        const int32 k = node->GetIndex();
        // Without a slot there is nothing to replace. The comparison also ends a second pass,
        // should the SelectStyle call below notify this observer again: by then the list holds the
        // chosen style.
        if (k >= lists.styles->GetList().Length() || lists.styles->GetList()[k] == chosen) return;
        if (!IsStyle(lists.styles->GetDataBase(), chosen)) return; // a group heading
        lists.styles->Replace(k, chosen);
        dropDown->SelectStyle(chosen, kTrue, kFalse);
    }

private:
    void Fill() {
        InterfacePtr<IPMUnknown> rowWidget = QueryPieRow(this);
        InterfacePtr<IPanelControlData> row(rowWidget.get(), IID_IPANELCONTROLDATA);
        NodeID holder;
        const PieNodeID* node = PieNodeOfRow(rowWidget.get(), holder);
        if (!row || !node) return;
        // The adapter copied this style from the styles list when it made the node. The header has
        // no entry, so it passes an invalid UID.
        const UID style = node->GetIndex() < 0 ? kInvalidUID : node->GetItem();
        // Bound as well as filled, so that the list knows whose styles it shows.
        InterfacePtr<IStyleDropDown> bound(this, IID_ISTYLEDROPDOWN);
        // Without an open document only the binding is skipped; the fill below still runs.
        if (IDocument* doc = GetFrontDocument(); doc && bound)
            bound->Bind(doc->GetDocWorkSpace(), IID_IOBJECTSTYLETABLE);
        FillStyleDropDown(row, kPieRowStyleWidgetID, IID_IOBJECTSTYLETABLE, &style);
        // The rest is only for an entry without a style, such as one just added. The header must
        // not go on, since its index -1 is no slot in the list.
        if (node->GetIndex() < 0 || style.IsValid()) return;
        PieEntryLists lists(this);
        InterfacePtr<IStyleDropDown> dropDown(this, IID_ISTYLEDROPDOWN);
        if (!lists.IsComplete() || !dropDown) return;
        const UID shown = dropDown->GetSelectedStyle();
        // If the drop-down shows no real style, the entry stays without one.
        if (IsStyle(lists.styles->GetDataBase(), shown))
            lists.styles->Replace(node->GetIndex(), shown);
    }
};

CREATE_PMINTERFACE(PieObjectstyleddlObserver, kPieObjectstyleddlObserverImpl);
