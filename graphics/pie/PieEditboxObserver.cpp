// A row's value box: shows the entry's value and stores what the user types,
// refusing what is not a number of 0 or more. The header row's box says "Val".

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/pie/PieRows.h"
#include "plugin/ImplementationList.h"

// Each box finds its entry through the row it sits in: PieNodeOfRow gives the index and
// PieEntryLists gives the tree's lists. Attaching shows the stored value before it starts
// listening. After that, each text change is parsed and either written to the values list or
// answered with an alert and the stored value. The chart and the other rows are not touched from
// here.
class PieEditboxObserver : public CObserver {
public:
    void AutoAttach() override {
        NodeID holder;
        if (const PieNodeID* node = PieNodeOfRow(QueryPieRow(this).get(), holder)) Show(*node);
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        AttachToSubject(this, subject, IID_ITEXTCONTROLDATA);
    }
    void AutoDetach() override {
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        DetachFromSubject(this, subject, IID_ITEXTCONTROLDATA);
    }
    void Update(const ClassID&, ISubject*, const PMIID& protocol, void*) override {
        if (protocol != IID_ITEXTCONTROLDATA) return;
        // The node is reached through `holder`, so `holder` has to stay in scope for as long as
        // `node` is used.
        NodeID holder;
        const PieNodeID* node = PieNodeOfRow(QueryPieRow(this).get(), holder);
        if (!node) return;
        // The header row has index -1 and no slot in the lists, so its caption is put back instead
        // of being parsed.
        if (node->GetIndex() < 0) {
            Show(*node);
            return;
        }
        PieEntryLists lists(this);
        if (!lists.IsComplete()) return;
        InterfacePtr<ITextControlData> text(this, IID_ITEXTCONTROLDATA);
        const TypedNumbers typed =
            ParseTypedNumbers(text ? text->GetString().ToWideString() : WideString());
        // Exactly one number must remain. "4 5" parses without a refusal but gives two values, and
        // an empty box gives none; both are turned down like "x".
        if (!typed.refused.empty() || typed.values.size() != 1) {
            const std::string shown = text ? text->GetString().GetPlatformString() : "";
            ShowInfoAlert(PMString("Not a number of 0 or more: " + shown,
                                   PMString::kDontTranslateDuringCall));
            Show(*node); // the entry keeps its value
            return;
        }
        lists.values->Replace(node->GetIndex(), typed.values.front());
    }

private:
    void Show(const PieNodeID& node) {
        if (node.GetIndex() < 0) {
            InterfacePtr<ITextControlData> text(this, IID_ITEXTCONTROLDATA);
            if (text) text->SetString(PMString("Val", PMString::kDontTranslateDuringCall));
            return;
        }
        PieEntryLists lists(this);
        InterfacePtr<ITextValue> value(this, IID_ITEXTVALUE);
        if (value && lists.values) value->SetTextFromValue(lists.values->Get(node.GetIndex()));
    }
};

CREATE_PMINTERFACE(PieEditboxObserver, kPieEditboxObserverImpl);
