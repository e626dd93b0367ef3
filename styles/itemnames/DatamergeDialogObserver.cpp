// The data-merge panel: shows the names of the selected items while the
// selection changes, and renames them to the typed name.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/session/SessionIDs.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "plugin/ImplementationList.h"
#include "styles/StylesIDs.h"
#include "styles/itemnames/ItemNames.h"

// Listens to three sources: the session for a change of the active document, the followed document
// for its layout selection, and the rename button. The first two refresh the shown names, the
// third starts the renaming. FollowDocument alone changes which document is listened to.
class DatamergeDialogObserver : public ActiveSelectionObserver {
public:
    // Covers destruction without a preceding AutoDetach; after one, document_ is already null and
    // the call returns at once.
    ~DatamergeDialogObserver() override { FollowDocument(nullptr); }
    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        if (InterfacePtr<ISubject> session(GetExecutionContextSession(), IID_ISUBJECT); session)
            AttachToSubject(this, session.get(), IID_IACTIVECONTEXT);
        // The panel may open with a document already in front, for which no change message would
        // come.
        FollowDocument(GetFrontDocument());
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        InitItemNamePanel(InterfacePtr<IControlView>(this, IID_ICONTROLVIEW).get(), panel.get());
        AttachWidgetObserver(panel.get(), this, kRenameItemsWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        if (InterfacePtr<ISubject> session(GetExecutionContextSession(), IID_ISUBJECT); session)
            DetachFromSubject(this, session.get(), IID_IACTIVECONTEXT);
        FollowDocument(nullptr);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        DetachWidgetObserver(panel.get(), this, kRenameItemsWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void*) override {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        if (protocol == IID_IACTIVECONTEXT && change == kActiveDocumentChangedMessage) {
            // Switches first, so later selection messages come from the new front document. With
            // none open, this just lets go of the old one.
            FollowDocument(GetFrontDocument());
            ShowSelectedItemNames(panel.get(), kItemNamesWidgetID);
        }
        if (protocol == IID_ILAYOUTSELECTION && change == kLayoutSelectionChangedMessage)
            ShowSelectedItemNames(panel.get(), kItemNamesWidgetID);
        if (WidgetIDOf(subject) == kRenameItemsWidgetID && change == kTrueStateMessage)
            RenameFromInput(panel.get(), kNewItemNameWidgetID);
    }

private:
    // Listens to the selection of one document at a time: the front one.
    // The document is held while listened to, so that it outlives the detach.
    void FollowDocument(IDocument* doc) {
        // Without this test, a repeated message for the same document would detach and attach
        // again for nothing.
        if (doc == document_.get()) return;
        // Must come before the reset below, which may release the last reference to the old
        // document.
        if (InterfacePtr<ISubject> old(document_.get(), IID_ISUBJECT); old)
            DetachFromSubject(this, old.get(), IID_ILAYOUTSELECTION);
        // GetFrontDocument hands out a plain pointer, while document_ releases what it holds, so a
        // reference is added for it to own.
        if (doc) doc->AddRef();
        document_.reset(doc);
        if (InterfacePtr<ISubject> now(document_.get(), IID_ISUBJECT); now)
            AttachToSubject(this, now.get(), IID_ILAYOUTSELECTION);
    }
    // Null while no document is followed; otherwise the one whose selection this observer is
    // attached to.
    InterfacePtr<IDocument> document_;
};

CREATE_PMINTERFACE(DatamergeDialogObserver, kDatamergeDialogObserverImpl);
