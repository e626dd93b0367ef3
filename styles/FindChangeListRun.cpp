/*
 * Changes each pair at most once, in list order, in two passes over the chosen scope.
 * RunFindChangeList sets the options and picks one of ListRun's three walks; each walk calls
 * SearchStep, which does one find and change for one pair. In the document and story walks a
 * change sets where the next pair starts looking; a pair without a hit goes to missed_, and the
 * second pass tries it again without that starting point. An error or a cancel ends a walk at once
 * with kFailure.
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

#include <algorithm>

namespace {

PMString Title() {
    return PMString("findchange", PMString::kDontTranslateDuringCall);
}

// A search without a hit is error kSuccess with changed false; story and range carry a value just
// when changed is true.
struct StepResult {
    int32 error = kSuccess;
    bool16 changed = kFalse;
    UIDRef story;
    TextRange range;
};

// Finds the pair's first hit in the range and changes it.
StepResult SearchStep(const FindChangePair& pair, int32 mode, ITextModel* model,
                      const TextRange& range) {
    StepResult r;
    // The strings are set for each step because they differ from pair to pair; the styles and
    // flags stay as RunFindChangeList set them.
    SetFindChangeStrings(mode, pair.find, pair.change);
    r.error = FindChangeNextInRange(model, range, &r.changed, &r.story, &r.range);
    if (r.error != kSuccess) ReportRefusedPair(pair);
    return r;
}

TextRange WholeStory(ITextModel* model) {
    return TextRange(0, model->TotalLength());
}

// From the start of the change to the end of its story.
TextRange FromChange(ITextModel* model, const TextRange& changed) {
    // Starting at the change itself, not after it, lets the next pair find the text just put in. A
    // change at 40 in a story now 100 long gives the range 40 to 100.
    const int32 start = std::max(changed.start, 0);
    return TextRange(start, std::max(model->TotalLength(), start));
}

// Serves one walk: the first pass fills missed_ and nothing empties it. It holds references to the
// pairs and the settings, so both must outlive it.
class ListRun {
public:
    ListRun(const K2Vector<FindChangePair>& pairs, const FindChangeRunSettings& s)
        : pairs_(pairs), s_(s), n_(pairs.Length()) {}

    // i is the pair and s the story being tried; story and range hold the place to go on from, and
    // both are unset when a story is to be searched whole. With three stories, a hit for pair 0 in
    // story 1 at 40 makes pair 1 search story 1 from 40 and then story 2; if neither has it, pair
    // 1 is missed and pair 2 starts at story 0.
    [[nodiscard]] int32 OverDocument(IDocument* doc) {
        InterfacePtr<IStoryList> stories(doc, IID_ISTORYLIST);
        if (!stories) return kFailure;
        RangeProgressBar bar(Title(), 0, n_, kTrue, kTrue, nullptr, 0);
        int32 i = 0, s = 0;
        UIDRef story;
        TextRange range;
        const auto restart = [&] {
            story = UIDRef();
            range = TextRange();
        };
        while (i < n_) {
            if (s >= stories->GetAllTextModelCount()) {
                missed_.push_back(i++);
                s = 0;
                restart();
                continue;
            }
            if (!story.GetDataBase()) story = stories->GetNthTextModelUID(s);
            InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
            if (!model || !InScope(story)) {
                ++s;
                // Needed even for a skipped story: a reference left set would be used again in
                // place of the one at the new s.
                restart();
                continue;
            }
            if (range.IsEmpty()) range = WholeStory(model);
            const StepResult step = SearchStep(Pair(i), s_.mode, model, range);
            if (step.error != kSuccess) return kFailure;
            if (!step.changed) {
                ++s;
                restart();
                continue;
            }
            story = step.story;
            InterfacePtr<ITextModel> changedModel(story, IID_ITEXTMODEL);
            range = changedModel ? FromChange(changedModel, step.range) : TextRange();
            if (++i >= n_) break;
            bar.SetPosition(i);
            if (bar.WasCancelled()) return kFailure;
        }
        bar.SetPosition(bar.GetMaximum());
        if (missed_.empty()) return kSuccess;
        RangeProgressBar second(Title(), 0, missed_.Length(), kTrue, kTrue, nullptr, 0);
        // The first pass may have passed over text before the last change, so each missed pair now
        // looks through the stories from their starts, up to its first change. A pair that misses
        // again is not an error.
        for (int32 k = 0; k < missed_.Length(); ++k) {
            for (int32 t = 0; t < stories->GetAllTextModelCount(); ++t) {
                second.SetPosition(k);
                if (second.WasCancelled()) return kFailure;
                const UIDRef ref = stories->GetNthTextModelUID(t);
                InterfacePtr<ITextModel> model(ref, IID_ITEXTMODEL);
                if (!model || !InScope(ref)) continue;
                const StepResult step = SearchStep(Pair(missed_[static_cast<size_t>(k)]), s_.mode,
                                                   model, WholeStory(model));
                if (step.error != kSuccess) return kFailure;
                if (step.changed) break;
            }
        }
        second.SetPosition(second.GetMaximum());
        return kSuccess;
    }

    // Here a miss leaves range as it was, so the next pair still starts from the latest change, or
    // from the story's start when there has been none.
    [[nodiscard]] int32 OverStory() {
        UIDRef story;
        GetSelectedTextRange(&story);
        RangeProgressBar bar(Title(), 0, n_, kTrue, kTrue, nullptr, 0);
        TextRange range;
        UIDRef lastChange;
        for (int32 i = 0; i < n_; ++i) {
            InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
            if (!model) return kFailure;
            if (range.IsEmpty()) range = WholeStory(model);
            const StepResult step = SearchStep(Pair(i), s_.mode, model, range);
            if (step.error != kSuccess) return kFailure;
            if (step.changed) {
                range = FromChange(model, step.range);
                lastChange = step.story;
            } else {
                missed_.push_back(i);
            }
            bar.SetPosition(i);
            if (bar.WasCancelled()) return kFailure;
        }
        bar.SetPosition(bar.GetMaximum());
        if (missed_.empty()) return kSuccess;
        RangeProgressBar second(Title(), 0, missed_.Length(), kTrue, kTrue, nullptr, 0);
        for (int32 k = 0; k < missed_.Length(); ++k) {
            second.SetPosition(k);
            if (second.WasCancelled()) return kFailure;
            // The retry covers the whole story of the last change. If nothing was changed,
            // lastChange is still unset, and by then each pair has searched the whole story
            // already.
            InterfacePtr<ITextModel> model(lastChange, IID_ITEXTMODEL);
            if (!model) continue;
            if (SearchStep(Pair(missed_[static_cast<size_t>(k)]), s_.mode, model, WholeStory(model))
                    .error != kSuccess)
                return kFailure;
        }
        second.SetPosition(second.GetMaximum());
        return kSuccess;
    }

    // Follows the selection, not the changed range: after each step the selection and its story
    // are read again and give the next range. If the selection then reads empty, the next pair
    // searches the range selected at the start.
    [[nodiscard]] int32 OverSelection() {
        UIDRef story;
        const TextRange start = GetSelectedTextRange(&story);
        RangeProgressBar bar(Title(), 0, n_, kTrue, kTrue, nullptr, 0);
        TextRange range;
        for (int32 i = 0; i < n_; ++i) {
            InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
            if (!model) return kFailure;
            if (range.IsEmpty()) range = start;
            const StepResult step = SearchStep(Pair(i), s_.mode, model, range);
            if (step.error != kSuccess) return kFailure;
            if (!step.changed) missed_.push_back(i);
            range = GetSelectedTextRange(&story);
            bar.SetPosition(i);
            if (bar.WasCancelled()) return kFailure;
        }
        bar.SetPosition(bar.GetMaximum());
        if (missed_.empty()) return kSuccess;
        RangeProgressBar second(Title(), 0, missed_.Length(), kTrue, kTrue, nullptr, 0);
        for (int32 k = 0; k < missed_.Length(); ++k) {
            second.SetPosition(k);
            if (second.WasCancelled()) return kFailure;
            // Read for each pair, as the change before it may have altered what is selected.
            const TextRange now = GetSelectedTextRange(&story);
            InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
            if (!model) continue;
            if (SearchStep(Pair(missed_[static_cast<size_t>(k)]), s_.mode, model, now).error !=
                kSuccess)
                return kFailure;
        }
        second.SetPosition(second.GetMaximum());
        return kSuccess;
    }

private:
    const FindChangePair& Pair(int32 i) const { return pairs_[static_cast<size_t>(i)]; }
    // By the scope options RunFindChangeList gave the session.
    static bool InScope(const UIDRef& story) {
        InterfacePtr<IFindChangeOptions> options(FindChangeUtils::QuerySessionFindChangeOptions());
        return FindChangeUtils::IsStoryInScope(story, options);
    }

    const K2Vector<FindChangePair>& pairs_;
    const FindChangeRunSettings& s_;
    const int32 n_;
    K2Vector<int32> missed_;
};

} // namespace

int32 RunFindChangeList(const K2Vector<FindChangePair>& pairs,
                        const FindChangeRunSettings& settings) {
    IDocument* doc = GetFrontDocument();
    // Nothing to do counts as success, so the caller has nothing to roll back.
    if (pairs.empty() || !doc) return kSuccess;
    // The keeper has to come before the reset, or it would keep the defaults instead of the user's
    // options. The styles and flags have to come after the reset, which would clear them.
    FindChangeOptionsKeeper keeper;
    if (ResetFindChangeOptions() != kSuccess) return kFailure;
    SetFindChangeStyles(settings.mode, settings.findParaStyle, settings.findCharStyle,
                        settings.changeParaStyle, settings.changeCharStyle);
    FindChangeFlags flags = settings.flags;
    flags.includeMasterPages = kFalse; // this run never searches master pages
    SetFindChangeFlags(settings.mode, flags);
    ListRun run(pairs, settings);
    // Stays kFailure for a scope value outside the three cases.
    int32 result = kFailure;
    switch (settings.scope) {
    case FindChangeRunScope::kDocument:
        result = run.OverDocument(doc);
        break;
    case FindChangeRunScope::kStory:
        result = run.OverStory();
        break;
    case FindChangeRunScope::kSelection:
        result = run.OverSelection();
        break;
    }
    if (result != kSuccess) return result;
    // A failed reset fails the whole run. The keeper's destructor runs after this call and puts
    // the user's options back over the defaults.
    return ResetFindChangeOptions();
}
