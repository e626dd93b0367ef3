/*
 * Reads the scope and the marker texts from a dialog's widgets, gives the text ranges to work on,
 * and walks the document's stories. The conversion itself is the function the caller passes to
 * ForEachDocumentStory; its first failure ends the walk, as does a cancel.
 */
#include "styles/FootnoteConversionScope.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"
#include "styles/FootnoteConversions.h"
#include "styles/StoryTextOperations.h"

#include <algorithm>

FootnoteScope ReadFootnoteScope(IPanelControlData* panel, const FootnoteScopeRadios& radios) {
    if (IsWidgetSelected(panel, radios.selection)) return FootnoteScope::kSelection;
    if (IsWidgetSelected(panel, radios.story)) return FootnoteScope::kStory;
    // Also the answer when no radio button is selected.
    return FootnoteScope::kDocument;
}

SelectedText GetSelectedText() {
    SelectedText s;
    s.range = GetSelectedTextRange(&s.story);
    return s;
}

// A null model or a negative length gives the empty range (0, 0).
TextRange WholeStoryRange(ITextModel* model) {
    return TextRange(0, model ? std::max(model->TotalLength(), 0) : 0);
}

ErrorCode
ForEachDocumentStory(bool recount,
                     const std::function<ErrorCode(const UIDRef&, ITextModel*)>& convert) {
    IDocument* doc = GetFrontDocument();
    InterfacePtr<IStoryList> stories(doc, IID_ISTORYLIST);
    if (!doc || !stories) return kFailure;
    int32 count = stories->GetUserAccessibleStoryCount();
    RangeProgressBar bar(PMString("Document", PMString::kDontTranslateDuringCall), 0, count);
    for (int32 i = 0; i < count; ++i) {
        bar.SetPosition(i);
        if (bar.WasCancelled()) return kFailure;
        const UIDRef story = stories->GetNthUserAccessibleStoryUID(i);
        if (!IsStoryExcluded(story)) {
            InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
            // An excluded story is passed over, but one that cannot be opened fails the whole
            // walk.
            if (!story.GetDataBase() || !model) return kFailure;
            if (convert(story, model) != kSuccess) return kFailure;
        }
        // For conversions that add or remove stories. If the count goes from 3 to 4 during the
        // walk, index 3 is visited too; without recount the walk stops after index 2.
        if (recount) count = stories->GetUserAccessibleStoryCount();
    }
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}

// Tests the start of the range, unless it is empty, and the start of each hit. An empty range
// without hits passes.
bool OutsideFootnotes(ITextModel* model, const TextRange& range, const K2Vector<TextRange>& hits) {
    if (range.start < range.end && !CanInsertFootnoteAt(model, range.start)) return false;
    return std::all_of(hits.begin(), hits.end(),
                       [&](const TextRange& hit) { return CanInsertFootnoteAt(model, hit.start); });
}

void ShowFootnoteAlert(const char* text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

bool ReadFootnoteMarkers(IPanelControlData* panel, WidgetID opening, WidgetID closing,
                         WidgetID keep, const char* refusal, FootnoteMarkers& out) {
    out.opening = GetWidgetText(panel, opening).ToWideString();
    out.closing = GetWidgetText(panel, closing).ToWideString();
    out.keep = IsWidgetSelected(panel, keep);
    // One marker is enough. When both are empty the refusal is shown and the result is false,
    // though out has been filled by then.
    if (!out.opening.IsEmpty() || !out.closing.IsEmpty()) return true;
    ShowFootnoteAlert(refusal);
    return false;
}
