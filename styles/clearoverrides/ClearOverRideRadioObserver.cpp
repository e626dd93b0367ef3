// The check box of a style list's row: clicking it toggles the row through
// its list, as a click on the row does.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/TreeView.h"
#include "plugin/ImplementationList.h"
#include "styles/StylesIDs.h"
#include "styles/clearoverrides/StyleListNodes.h"

namespace {

// The list that shows the row: the nearest widget above the check box with a
// tree-view manager (three levels up: row, rows panel, list).
IControlView* OwningList(IPMUnknown* box) {
    InterfacePtr<IWidgetParent> parent(box, IID_IWIDGETPARENT);
    IPMUnknown* at = parent ? parent->GetParent() : nullptr;
    for (int32 level = 0; at && level < 3; ++level) {
        if (InterfacePtr<ITreeViewMgr> tree(at, IID_ITREEVIEWMGR); tree)
            return InterfacePtr<IControlView>(at, IID_ICONTROLVIEW).get();
        InterfacePtr<IWidgetParent> up(at, IID_IWIDGETPARENT);
        at = up ? up->GetParent() : nullptr;
    }
    return nullptr;
}

} // namespace

class ClearOverRideRadioObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        AttachToSubject(this, subject.get(), IID_ITRISTATECONTROLDATA);
    }
    void AutoDetach() override {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        DetachFromSubject(this, subject.get(), IID_ITRISTATECONTROLDATA);
    }
    void Update(const ClassID&, ISubject*, const PMIID& protocol, void*) override {
        if (protocol != IID_ITRISTATECONTROLDATA) return;
        IControlView* list = OwningList(this);
        if (!list) {
            ShowInfoAlert(PMString("This check box belongs to no style list: the style could "
                                   "not be ticked",
                                   PMString::kDontTranslateDuringCall));
            return;
        }
        InterfacePtr<IIntData> index(this, IID_IINTDATA);
        InterfacePtr<IStyleListData> data(list, IID_ISTYLELISTDATA);
        InterfacePtr<ITreeViewController> controller(list, IID_ITREEVIEWCONTROLLER);
        if (!index || !data || !controller || !data->HasRow(index->Get())) return;
        controller->Select(MakeStyleRowNode(data.get(), index->Get()), kTrue, kTrue);
    }
};

CREATE_PMINTERFACE(ClearOverRideRadioObserver, kClearOverRideRadioObserverImpl);
