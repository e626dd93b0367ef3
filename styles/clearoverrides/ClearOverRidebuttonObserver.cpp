// A click on a row of a style list ticks the row's style, or unticks it.

#include "frame/ui/WidgetUtils.h"
#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/TreeView.h"
#include "plugin/ImplementationList.h"
#include "styles/StylesIDs.h"
#include "styles/clearoverrides/StyleListNodes.h"

class ClearOverRidebuttonObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        AttachToSubject(this, subject.get(), IID_ITREEVIEWCONTROLLER);
    }
    void AutoDetach() override {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        DetachFromSubject(this, subject.get(), IID_ITREEVIEWCONTROLLER);
    }
    void Update(const ClassID& change, ISubject*, const PMIID& protocol, void*) override {
        if (protocol != IID_ITREEVIEWCONTROLLER || change != kListSelectionChangedMessage) return;
        InterfacePtr<ITreeViewController> controller(this, IID_ITREEVIEWCONTROLLER);
        InterfacePtr<IStyleListData> data(this, IID_ISTYLELISTDATA);
        InterfacePtr<ITreeViewMgr> tree(this, IID_ITREEVIEWMGR);
        if (!controller || !data || !tree) return;
        NodeIDList selected;
        controller->GetSelectedItems(selected);
        if (selected.empty()) return;
        K2Vector<bool16> flags = data->GetFlags();
        for (const NodeID& node : selected) {
            const auto* row = NodeCast<NewstylistNodeID>(node);
            if (!row || row->GetIndex() < 0 || row->GetIndex() >= flags.Length()) continue;
            bool16& flag = flags[static_cast<size_t>(row->GetIndex())];
            flag = flag ? kFalse : kTrue;
        }
        data->SetFlags(flags);
        // The selection is only the click: a second click on the same row
        // toggles it again, as a check list does.
        controller->DeselectAll(kFalse, kTrue);
        tree->Refresh(kTrue);
    }
};

CREATE_PMINTERFACE(ClearOverRidebuttonObserver, kClearOverRidebuttonObserverImpl);
