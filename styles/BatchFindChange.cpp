/*
 * Changes a list of find/change pairs in the front document, in all of its stories, in the
 * selected story or in the selected text. RunBatchFindChange first puts the run's options into the
 * session, then hands the pairs to RunOverDocument or RunOverSelection. The searches take their
 * mode, styles, flags and strings from that shared session state, so SetOptions has to come before
 * the first pair and the strings before each search. A refused pair or a cancel ends the run with
 * kFailure.
 */
#include "frame/document/FrontDocumentUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/find/FindScope.h"
#include "host/text/find/FindService.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"
#include "styles/FindChangeRuns.h"
#include "styles/FindChangeSearch.h"

namespace {

PMString Title(const char* text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

// Resets the options first, so that nothing from an earlier search mixes with this run's. The
// flags are copied because the settings are const and master pages are decided by the caller, not
// by a check box.
[[nodiscard]] int32 SetOptions(const FindChangeRunSettings& s, bool16 masterPages) {
    if (ResetFindChangeOptions() != kSuccess) return kFailure;
    SetFindChangeStyles(s.mode, s.findParaStyle, s.findCharStyle, s.changeParaStyle,
                        s.changeCharStyle);
    FindChangeFlags flags = s.flags;
    flags.includeMasterPages = masterPages;
    SetFindChangeFlags(s.mode, flags);
    return kSuccess;
}

// One pair over (0, the story's length now): the length is read afresh, since
// the pairs before may have changed it.
[[nodiscard]] int32 ChangePairInStory(const FindChangePair& pair, int32 mode, ITextModel* model) {
    SetFindChangeStrings(mode, pair.find, pair.change);
    if (ChangeAllInRange(model, TextRange(0, model->TotalLength())) == kSuccess) return kSuccess;
    // Asked for directly after the refusal, since the reason is read from the host's current
    // find/change error.
    ReportRefusedPair(pair);
    return kFailure;
}

// Works story by story and runs the whole list in one story before going on, so a later pair sees
// what an earlier one wrote: with a to b and then b to c, an "a" ends as "c". SetOptions must have
// run before.
[[nodiscard]] int32 RunOverDocument(const K2Vector<FindChangePair>& pairs,
                                    const FindChangeRunSettings& settings, IDocument* doc) {
    InterfacePtr<IStoryList> stories(doc, IID_ISTORYLIST);
    // The options SetOptions gave the session decide which stories are searched.
    InterfacePtr<IFindChangeOptions> options(FindChangeUtils::QuerySessionFindChangeOptions());
    if (!stories || !options) return kFailure;
    RangeProgressBar outer(Title("findchange"), 0, stories->GetAllTextModelCount(), kTrue, kTrue,
                           nullptr, 1);
    for (int32 s = 0; s < stories->GetAllTextModelCount(); ++s) {
        outer.SetPosition(s);
        // A cancel gives the same kFailure as a refused pair; the caller cannot tell them apart.
        if (outer.WasCancelled()) return kFailure;
        const UIDRef story = stories->GetNthTextModelUID(s);
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        // A story without a text model or outside the scope is passed over and does not fail the
        // run.
        if (!model || !FindChangeUtils::IsStoryInScope(story, options)) continue;
        RangeProgressBar inner(Title("word"), 0, pairs.Length(), kTrue, kTrue, nullptr, 0);
        for (int32 i = 0; i < pairs.Length(); ++i) {
            inner.SetPosition(i);
            if (inner.WasCancelled()) return kFailure;
            if (ChangePairInStory(pairs[static_cast<size_t>(i)], settings.mode, model) != kSuccess)
                return kFailure;
        }
        // The loop's last position is one short of the end: with 3 pairs it sets 0, 1 and 2, and
        // this call fills the bar.
        inner.SetPosition(inner.GetMaximum());
    }
    outer.SetPosition(outer.GetMaximum());
    return kSuccess;
}

// Serves both the story and the selection scope. The story is looked up once, from the selection
// at the start, and every pair then works on that model; without a text selection there is no
// model and the run fails.
[[nodiscard]] int32 RunOverSelection(const K2Vector<FindChangePair>& pairs,
                                     const FindChangeRunSettings& s) {
    UIDRef story;
    GetSelectedTextRange(&story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    RangeProgressBar bar(Title("word"), 0, pairs.Length(), kTrue, kTrue, nullptr, 0);
    for (int32 i = 0; i < pairs.Length(); ++i) {
        bar.SetPosition(i);
        const FindChangePair& pair = pairs[static_cast<size_t>(i)];
        if (s.scope == FindChangeRunScope::kStory) {
            if (ChangePairInStory(pair, s.mode, model) != kSuccess) return kFailure;
            continue;
        }
        // The selection as the previous pair's changes left it.
        SetFindChangeStrings(s.mode, pair.find, pair.change);
        if (ChangeAllInRange(model, GetSelectedTextRange(nullptr)) != kSuccess) {
            ReportRefusedPair(pair);
            return kFailure;
        }
    }
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}

} // namespace

// An empty list or no open document counts as success and leaves the session's options untouched.
int32 RunBatchFindChange(const K2Vector<FindChangePair>& pairs,
                         const FindChangeRunSettings& settings) {
    IDocument* doc = GetFrontDocument();
    if (pairs.empty() || !doc) return kSuccess;
    // Constructed before SetOptions changes the session's options and alive until the function
    // returns, on the failure paths too.
    FindChangeOptionsKeeper keeper;
    if (SetOptions(settings, kTrue) != kSuccess) return kFailure;
    const int32 result = settings.scope == FindChangeRunScope::kDocument
                             ? RunOverDocument(pairs, settings, doc)
                             : RunOverSelection(pairs, settings);
    if (result != kSuccess) return result;
    // After a successful run the outcome of this reset becomes the result, so kFailure can also
    // mean that only the reset failed.
    return ResetFindChangeOptions();
}
