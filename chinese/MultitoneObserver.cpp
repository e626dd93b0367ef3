// The polyphonic-character panel's observer: lists the readings of the
// selected ruby character whenever the selection changes, and moves the
// selection to the previous or next polyphonic ruby character.

#include "chinese/PolyphonicRuby.h"
#include "chinese/RubySelectionWatch.h"
#include "chinese/Utf32ToWideString.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "host/ui/UIDriver.h"
#include "plugin/ImplementationList.h"

class MultitoneObserver : public ActiveSelectionObserver {
public:
    MultitoneObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel = ShownPanel(this);
        if (!panel) return;
        AttachWidgetObserver(panel, this, kMultitonePreviousWidgetID, IID_IBOOLEANCONTROLDATA);
        AttachWidgetObserver(panel, this, kMultitoneNextWidgetID, IID_IBOOLEANCONTROLDATA);
        // Button clicks arrive through the two widget attachments above, selection changes through
        // this watch. Both end in the same Update, which tells them apart by the subject's widget
        // ID.
        selection_.Attach(this);
        // Fills the list at once, because no change message has arrived yet for the selection that
        // already exists.
        RefreshReadings(panel);
    }

    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        // Done before the panel check, so the watch is released even when the panel interface is
        // missing.
        selection_.Detach(this);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        DetachWidgetObserver(panel, this, kMultitonePreviousWidgetID, IID_IBOOLEANCONTROLDATA);
        DetachWidgetObserver(panel, this, kMultitoneNextWidgetID, IID_IBOOLEANCONTROLDATA);
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        // The watch is moved to the new front context before the readings are fetched, and before
        // the widget test, which may return early.
        if (RubySelectionWatch::IsContextChange(change, protocol)) selection_.FollowFront(this);
        const WidgetID id = WidgetIDOf(subject);
        // A subject with a widget ID is a control of the panel; one without is taken as a
        // selection or context change and falls through to the refresh.
        if (id != WidgetID()) {
            // Only the selection moves: no step is made.
            if (change != kTrueStateMessage) return;
            if (id == kMultitoneNextWidgetID) MoveToPolyphonicRubyChar(WalkDirection::kForward);
            if (id == kMultitonePreviousWidgetID)
                MoveToPolyphonicRubyChar(WalkDirection::kBackward);
            // The list is not refilled here: a move that succeeds changes the selection, and the
            // watch reports that separately.
            return;
        }
        RefreshReadings(panel);
    }

private:
    // Writes the readings into two parallel lists on the list widget, which
    // MultitoneTreeViewAdapter reads back row by row. Two readings give the indices 0 and 1 and
    // two strings in the same order. No readings leave both lists empty, and so no rows.
    static void RefreshReadings(IPanelControlData* panel) {
        RefreshTreeView(panel, kMultitoneListWidgetID);
        IControlView* list = panel->FindWidget(kMultitoneListWidgetID, 9999);
        InterfacePtr<IIntListData> indices(list, IID_IINTLISTDATA);
        InterfacePtr<IStringListData> readings(list, IID_ISTRINGLISTDATA);
        if (!list || !indices || !readings) return;
        indices->Clear();
        K2Vector<PMString> texts;
        int32 k = 0;
        for (const std::u32string& reading : GetSelectedCharReadings()) {
            indices->Append(k++);
            texts.push_back(
                PMString(Utf32ToWideString(reading).ToUTF8(), PMString::kDontTranslateDuringCall));
        }
        // Both lists must be complete before the refresh that follows, since the adapter takes the
        // row count from the indices and the text from these strings.
        readings->SetStringList(texts);
        // The tree view rebuilds its rows from the lists as they are now.
        RefreshTreeView(panel, kMultitoneListWidgetID);
        list->Invalidate();
    }

    RubySelectionWatch selection_;
};

CREATE_PMINTERFACE(MultitoneObserver, kMultitoneObserverImpl);
