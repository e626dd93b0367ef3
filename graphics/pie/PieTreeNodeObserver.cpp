// A row's add and delete buttons: a new entry of value 0 right after the row
// (first for the header row), or the row's entry removed.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/pie/PieRows.h"
#include "plugin/ImplementationList.h"

// Sits on the row widget itself and listens to the row's two buttons. A press is turned into an
// index through the row's node, the three lists are changed together, and the tree is refreshed so
// that the rows match them again.
class PieTreeNodeObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (!row) return;
        AttachWidgetObserver(row, this, kPieRowDeleteWidgetID, IID_IBOOLEANCONTROLDATA);
        AttachWidgetObserver(row, this, kPieRowAddWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (!row) return;
        DetachWidgetObserver(row, this, kPieRowDeleteWidgetID, IID_IBOOLEANCONTROLDATA);
        DetachWidgetObserver(row, this, kPieRowAddWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID&, void*) override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (!row) {
            ShowInfoAlert(PMString("???", PMString::kDontTranslateDuringCall));
            return;
        }
        InterfacePtr<IControlView> button(subject, IID_ICONTROLVIEW);
        // A button also reports when it goes back to false; acting on that would add or delete
        // twice for one press.
        if (!button || change != kTrueStateMessage) return;
        NodeID holder;
        const PieNodeID* node = PieNodeOfRow(this, holder);
        if (!node) return;
        PieEntryLists lists(this);
        if (!lists.IsComplete()) return;
        InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
        InterfacePtr<ITreeViewMgr> tree(
            parent ? static_cast<ITreeViewMgr*>(parent->QueryParentFor(IID_ITREEVIEWMGR))
                   : nullptr);
        // The header's index -1 puts the new entry first, and index 2 puts it at index 3. Delete
        // needs an index of 0 or more, because the header stands for no entry. Any other widget
        // returns without a refresh.
        if (button->GetWidgetID() == kPieRowAddWidgetID)
            AddPieEntry(lists, node->GetIndex());
        else if (button->GetWidgetID() == kPieRowDeleteWidgetID && node->GetIndex() >= 0)
            DeletePieEntry(lists, node->GetIndex());
        else
            return;
        // This has to follow the list change, since nodes made earlier still carry the old
        // indexes. When entry 1 of three is deleted, the former entry 2 becomes entry 1, and its
        // row learns this only from a new node.
        if (tree) tree->Refresh(kTrue);
    }
};

CREATE_PMINTERFACE(PieTreeNodeObserver, kPieTreeNodeObserverImpl);
