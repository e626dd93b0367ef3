// The character-pattern dialog: when it opens, one row per shape of the
// selection (the key object must be a text frame); OK styles the frame's
// characters by the shapes as one step "CharPattern".

#include "frame/CommandSequenceRunner.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/patterns/CharPatternCreation.h"
#include "graphics/patterns/CharPatternShapes.h"
#include "graphics/pie/ListData.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemUtils.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"

namespace {

// Fills the row list when the dialog is attached and starts the styling when OK is pressed. The
// rows live in parallel lists on the list widget: numbers, chosen styles and labels. While the
// dialog is open a row's drop-down replaces its entry in the styles, and CreateCharPattern reads
// them back at the end. The observer keeps no copy, so the selection is read once for the rows and
// again for the styling.
void TranslatedAlert(const char* key) {
    PMString text(key, PMString::kTranslateDuringCall);
    text.Translate();
    ShowInfoAlert(text);
}

} // namespace

class CharPatternDialogObserver : public CDialogObserver {
public:
    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (!panel) return;
        AttachWidgetObserver(panel, this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
        InitCharPatternList(panel);
    }
    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (panel) DetachWidgetObserver(panel, this, kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    }
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        InterfacePtr<IControlView> button(subject, IID_ICONTROLVIEW);
        // Only a change to the true state counts; the widget ID then tells OK from another button.
        if (!panel || !button || change != kTrueStateMessage) return;
        if (button->GetWidgetID() != kOKButtonWidgetID) return;
        // A bad precision is refused before anything starts.
        if (!IsValidPatternPrecision(GetWidgetValue(panel, kCharPatternPrecisionWidgetID))) {
            ShowInfoAlert(PMString("The precision must be above 0 and at most 1000.",
                                   PMString::kDontTranslateDuringCall));
            return;
        }
        // CreateCharPattern can fail or be cancelled after part of the text is restyled. Its
        // result is handed to the sequence so that partial work can be undone.
        RunInAbortableSequence([&] { return CreateCharPattern(panel); },
                               PMString("CharPattern", PMString::kDontTranslateDuringCall));
    }

private:
    // One row per shape, each without a chosen style yet; closes the dialog
    // after an alert when the selection is not shapes over a key text frame.
    void InitCharPatternList(IPanelControlData* panel) {
        const UIDList selection = GetSelectedItems(IID_ILAYOUTSELECTION);
        const UIDRef key = GetSelectionKeyItem(nullptr);
        // The tests run in order, so IsTextFrame is asked only about a key that has a database. A
        // selection of the key frame alone passes and leads to a list without rows.
        const char* refusal = selection.IsEmpty()                ? "CharPatternErr1"
                              : !key.GetDataBase()               ? "CharPatternErr2"
                              : !PageItemUtils::IsTextFrame(key) ? "CharPatternErr3"
                                                                 : nullptr;
        if (refusal) {
            TranslatedAlert(refusal);
            CloseDialog(kTrue);
            return;
        }
        IControlView* list = panel->FindWidget(kCharPatternRowListWidgetID, 9999);
        InterfacePtr<IIntListData> numbers(list, IID_IINTLISTDATA);
        InterfacePtr<IUIDListData> styles(list, IID_IUIDLISTDATA);
        InterfacePtr<IStringListData> labels(list, IID_ISTRINGLISTDATA);
        // Numbers and styles are required; a missing label list only leaves the rows without
        // names.
        if (!numbers || !styles) return;
        const UIDList shapes = SortPatternShapes(selection, key);
        numbers->Clear();
        // An invalid placeholder per shape gives the list its full length. A drop-down can only
        // replace an existing entry, so with an empty list each pick would be dropped.
        UIDList unchosen(selection.GetDataBase());
        K2Vector<PMString> names;
        for (int32 k = 0; k < shapes.Length(); ++k) {
            numbers->Append(k);
            unchosen.Append(kInvalidUID);
            names.push_back(PatternShapeLabel(shapes.GetRef(k)));
        }
        styles->Set(unchosen);
        if (labels) labels->SetStringList(names);
        // The tree takes its row count from the numbers, so the refresh has to follow the filling
        // of the lists.
        RefreshTreeView(panel, kCharPatternRowListWidgetID);
    }
};

CREATE_PMINTERFACE(CharPatternDialogObserver, kCharPatternDialogObserverImpl);
