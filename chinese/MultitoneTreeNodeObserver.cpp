// A reading row's observer: clicking the reading makes it the ruby of the
// selection, as one step "Ruby".

#include "chinese/PolyphonicRuby.h"
#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/MultitoneNode.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIDriver.h"
#include "plugin/ImplementationList.h"

class MultitoneTreeNodeObserver : public CObserver {
public:
    void AutoAttach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (row)
            AttachWidgetObserver(row, this, kMultitoneRowTextWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (row)
            DetachWidgetObserver(row, this, kMultitoneRowTextWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID&, void*) override {
        InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
        if (!row) {
            ShowInfoAlert(PMString("???", PMString::kDontTranslateDuringCall));
            return;
        }
        // The row has other messages and possibly other subjects; just the text widget turning on
        // counts as a click.
        if (WidgetIDOf(subject) != kMultitoneRowTextWidgetID || change != kTrueStateMessage) return;
        InterfacePtr<ITreeNodeIDData> data(this, IID_ITREENODEIDDATA);
        // The node holds the reading this row shows, so the click needs no lookup in the panel's
        // lists. Without node data, or with a node of another type, nothing is applied.
        const auto* node = data ? NodeCast<MultitoneNode>(data->Get()) : nullptr;
        if (!node) return;
        // RefreshReadings built the row's string from UTF-8, so it is converted back from UTF-8
        // here.
        const WideString reading = WideString::FromUTF8(node->GetReading().GetPlatformString());
        // The result of ApplyReadingToSelection goes back to the sequence runner, so an empty
        // selection, which gives kFailure, is reported to it as a failed step.
        RunInAbortableSequence([&] { return ApplyReadingToSelection(reading); },
                               PMString("Ruby", PMString::kDontTranslateDuringCall));
    }
};

CREATE_PMINTERFACE(MultitoneTreeNodeObserver, kMultitoneTreeNodeObserverImpl);
