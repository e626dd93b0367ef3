// A row's character-style drop-down: lists the document's character styles,
// shows the row's, and stores the one the user picks.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/CharPatternNodeID.h"
#include "graphics/pie/ListData.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "plugin/ImplementationList.h"

// Ties one row's drop-down to one entry of the style list held on a parent widget. Attaching fills
// and presets the drop-down first and only then listens, so the preset selection does not reach
// Update through this attachment. A later pick goes through Update into the list at the row's
// index. Both directions look up the list and the index anew through the widget parents, so the
// class keeps no state of its own.
class CharPatternCharstyleddlObserver : public CObserver {
public:
    void AutoAttach() override {
        SyncCharStyleDropdown();
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        AttachToSubject(this, subject, IID_IDROPDOWNLISTCONTROLLER);
    }
    void AutoDetach() override {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        DetachFromSubject(this, subject, IID_IDROPDOWNLISTCONTROLLER);
    }
    void Update(const ClassID&, ISubject*, const PMIID& protocol, void*) override {
        if (protocol != IID_IDROPDOWNLISTCONTROLLER) return;
        InterfacePtr<IStyleDropDown> dropDown(this, IID_ISTYLEDROPDOWN);
        InterfacePtr<IUIDListData> rows = QueryRowStyles();
        const int32 k = RowIndex();
        // The position must already exist in the list: with three entries a pick for index 3 is
        // dropped here, since 0 to 2 are valid.
        if (!dropDown || !rows || k < 0 || k >= rows->GetList().Length()) return;
        const UID chosen = dropDown->GetSelectedStyle();
        // An invalid pick does not overwrite a stored style, and picking the stored style again
        // changes nothing.
        if (!chosen.IsValid() || rows->GetList()[k] == chosen) return;
        rows->Replace(k, chosen);
        dropDown->SelectStyle(chosen, kTrue, kFalse);
    }

private:
    void SyncCharStyleDropdown() {
        InterfacePtr<IStyleDropDown> dropDown(this, IID_ISTYLEDROPDOWN);
        IDocument* doc = GetFrontDocument();
        if (!dropDown || !doc) return;
        InterfacePtr<IStyleTable> table(
            StyleTableUtils::QueryStyleTable(doc->GetDocWorkSpace(), IID_ICHARSTYLETABLE));
        if (!table) return;
        dropDown->Bind(doc->GetDocWorkSpace(), IID_ICHARSTYLETABLE);
        dropDown->RebuildList();
        InterfacePtr<IUIDListData> rows = QueryRowStyles();
        const int32 k = RowIndex();
        if (!rows || k < 0) return;
        const UID stored = k < rows->GetList().Length() ? rows->GetList()[k] : kInvalidUID;
        if (stored.IsValid()) {
            dropDown->SelectStyle(stored, kTrue, kFalse);
        } else if (InterfacePtr<IDropDownListController> list(this, IID_IDROPDOWNLISTCONTROLLER);
                   list) {
            // Entry 0 is only displayed. The stored entry stays invalid, and ShapeStyles later
            // resolves it to the first character style.
            list->Select(0, kTrue, kFalse);
        }
    }
    InterfacePtr<IUIDListData> QueryRowStyles() const {
        InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
        return InterfacePtr<IUIDListData>(
            parent ? static_cast<IUIDListData*>(parent->QueryParentFor(IID_IUIDLISTDATA))
                   : nullptr);
    }
    // Gives -1 when no parent carries a node or the node is of another type. The tree's root node
    // has index -1 too, so callers treat a negative value as no row.
    int32 RowIndex() const {
        InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
        InterfacePtr<ITreeNodeIDData> row(
            parent ? static_cast<ITreeNodeIDData*>(parent->QueryParentFor(IID_ITREENODEIDDATA))
                   : nullptr);
        if (!row) return -1;
        const NodeID node = row->Get();
        const auto* pattern = NodeCast<CharPatternNodeID>(node);
        return pattern ? pattern->GetIndex() : -1;
    }
};

CREATE_PMINTERFACE(CharPatternCharstyleddlObserver, kCharPatternCharstyleddlObserverImpl);
