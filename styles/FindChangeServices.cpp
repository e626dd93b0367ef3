/*
 * Runs the host's find and change commands under the one set of find/change options the session
 * holds. The Find functions fill those options themselves while a FindChangeOptionsKeeper holds
 * the user's, build a scope from them and gather hits through RunFindLoop. ChangeAllInRange and
 * FindChangeNextInRange take the options as they stand, through StartSearchInRange, so the setters
 * have to be called before them. In both cases the scope is built after the options are filled,
 * because it is made from them.
 */
#include "styles/FindChangeServices.h"

#include "styles/FindChangeSearch.h"

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/find/FindCommands.h"
#include "host/text/find/FindScope.h"
#include "host/text/find/FindService.h"
#include "host/text/story/ITextModel.h"

#include <algorithm>

namespace {

InterfacePtr<IFindChangeOptions> SessionOptions() {
    return InterfacePtr<IFindChangeOptions>(FindChangeUtils::QuerySessionFindChangeOptions());
}

InterfacePtr<IFindService> FindService() {
    return InterfacePtr<IFindService>(FindChangeUtils::QueryFindService());
}

// Forces 0 <= start <= end, so callers can rely on a well-formed range: (-1, -1) becomes (0, 0),
// and (5, 3) becomes the empty range (5, 5).
TextRange Normalised(int32 start, int32 end) {
    start = std::max(start, 0);
    return TextRange(start, std::max(end, start), 0);
}

// Runs find-next commands over a fresh search of the scope; each hit goes to
// `onHit`, which answers whether to go on.
template <class OnHit> int32 RunFindLoop(const FindChangeScopePtr& scope, OnHit onHit) {
    InterfacePtr<IFindService> service = FindService();
    InterfacePtr<IFindChangeOptions> options = SessionOptions();
    if (!service || !options || !scope) return kFailure;
    if (service->StartSearch(scope, options, 0) != kSuccess) return kFailure;
    // At least one find command runs before the state of the search is asked for. A result that is
    // neither a hit nor a failure just goes round again until the service says the search is over,
    // so finding nothing ends in kSuccess.
    do {
        FindNextCmd cmd;
        cmd.SetFindService(service);
        if (CmdUtils::ProcessCommand(&cmd) != kSuccess) return kFailure;
        const int32 code = cmd.GetResult();
        if (code == kFindStepFailed) return kFailure;
        if (code == kFindStepHit && !onHit(Normalised(cmd.GetStart(), cmd.GetEnd()))) {
            // Stopping early leaves the search under way, so it is ended here; the result is still
            // success.
            service->EndSearch();
            break;
        }
    } while (service->IsSearchUnderway());
    return kSuccess;
}

// Appends without clearing, so hits gathered before a failure stay in the vector.
int32 CollectFindHits(const FindChangeScopePtr& scope, K2Vector<TextRange>& hits) {
    return RunFindLoop(scope, [&](const TextRange& r) {
        hits.push_back(r);
        return true;
    });
}

int32 FindFirstHit(const FindChangeScopePtr& scope, TextRange& hit) {
    // Preset so that a search without a hit leaves (0, 0, 0); the callback answers false to stop
    // after the first one.
    hit = TextRange(0, 0, 0);
    return RunFindLoop(scope, [&](const TextRange& r) {
        hit = r;
        return false;
    });
}

void SetFindStyles(IFindChangeOptions* options, int32 mode, const UIDRef& para, const UIDRef& chr) {
    options->SetFindParaStyle(para.GetUID(), para.GetDataBase(), mode);
    options->SetFindCharStyle(chr.GetUID(), chr.GetDataBase(), mode);
}

// The flags that both modes take. Whole word and case are left out because they belong to text
// mode, where the callers set them separately.
void SetScopeAndCommon(IFindChangeOptions* o, int32 mode, const FindChangeFlags& f) {
    o->SetIncludeFootnotes(f.includeFootnotes, mode);
    o->SetIncludeTableCells(f.includeTableCells, mode);
    o->SetIncludeHiddenLayers(f.includeHiddenLayers, mode);
    o->SetIncludeLockedLayers(f.includeLockedLayers, mode);
    o->SetIncludeLockedStories(f.includeLockedStories, mode);
    o->SetIncludeMasterPages(f.includeMasterPages, mode);
    o->SetWidthSensitive(f.widthSensitive, mode);
    o->SetKanaSensitive(f.kanaSensitive, mode);
}

// A GREP search of the scope that `makeScope` builds from the search's
// options, run with the user's options kept aside; `search` collects what it
// needs.
template <class MakeScope, class Search>
[[nodiscard]] int32 GrepSearch(const WideString& pattern, const UIDRef& para, const UIDRef& chr,
                               const FindChangeFlags& flags, MakeScope makeScope, Search search) {
    // Declared first so that it takes the options before the reset and, being destroyed last, puts
    // them back after the search has finished with them, on the failure path too.
    FindChangeOptionsKeeper keeper;
    InterfacePtr<IFindChangeOptions> options = SessionOptions();
    if (!options) return kFailure;
    // Clears whatever the user had set, so that a leftover setting such as a style cannot narrow
    // this search.
    options->Reset();
    options->SetSearchMode(kGrepSearch);
    options->SetFindString(pattern, kGrepSearch);
    SetFindStyles(options, kGrepSearch, para, chr);
    SetScopeAndCommon(options, kGrepSearch, flags);
    // The scope is made here, not by the caller, because it depends on the flags just written. A
    // null scope is turned into kFailure by RunFindLoop.
    return search(makeScope(options.get()));
}

} // namespace

// Takes the settings by value, so later changes to the session's options do not reach them.
// Keepers can nest: a search made inside a run puts back the run's options, and the run's own
// keeper then puts back the user's.
FindChangeOptionsKeeper::FindChangeOptionsKeeper() {
    if (InterfacePtr<IFindChangeOptions> options = SessionOptions(); options) {
        settings_ = options->GetSettings();
        kept_ = true;
    }
}

FindChangeOptionsKeeper::~FindChangeOptionsKeeper() {
    // Without this test, a keeper that found no options at the start would write default settings
    // over options that exist by now.
    if (!kept_) return;
    if (InterfacePtr<IFindChangeOptions> options = SessionOptions(); options)
        options->SetSettings(settings_);
}

int32 ResetFindChangeOptions() {
    InterfacePtr<IFindChangeOptions> options = SessionOptions();
    if (!options) return kFailure;
    options->Reset();
    return kSuccess;
}

// Fills one mode's flags and makes that mode the current one. Call it after
// ResetFindChangeOptions, which would undo it.
void SetFindChangeFlags(int32 mode, const FindChangeFlags& flags) {
    InterfacePtr<IFindChangeOptions> options = SessionOptions();
    if (!options) return;
    options->SetSearchMode(mode);
    SetScopeAndCommon(options, mode, flags);
    if (mode != kTextSearch) return;
    options->SetWholeWord(flags.wholeWord, kTextSearch);
    options->SetCaseSensitive(flags.caseSensitive, kTextSearch);
}

void SetFindChangeStyles(int32 mode, const UIDRef& findParaStyle, const UIDRef& findCharStyle,
                         const UIDRef& changeParaStyle, const UIDRef& changeCharStyle) {
    InterfacePtr<IFindChangeOptions> options = SessionOptions();
    if (!options) return;
    options->SetSearchMode(mode);
    // Styles are passed as a UID with its database, since a UID has meaning only within its own
    // database.
    SetFindStyles(options, mode, findParaStyle, findCharStyle);
    options->SetChangeParaStyle(changeParaStyle.GetUID(), changeParaStyle.GetDataBase(), mode);
    options->SetChangeCharStyle(changeCharStyle.GetUID(), changeCharStyle.GetDataBase(), mode);
}

void SetFindChangeStrings(int32 mode, const WideString& findText, const WideString& changeText) {
    InterfacePtr<IFindChangeOptions> options = SessionOptions();
    if (!options) return;
    options->SetSearchMode(mode);
    options->SetFindString(findText, mode);
    options->SetChangeString(changeText, mode);
}

// The text-mode counterpart of GrepSearch, with the same order: keep, reset, fill, build the
// scope, search. It differs in also setting whole word and case.
int32 FindTextInRange(K2Vector<TextRange>& hits, const WideString& text, ITextModel* model,
                      const TextRange& range, const UIDRef& findParaStyle,
                      const UIDRef& findCharStyle, const FindChangeFlags& flags) {
    FindChangeOptionsKeeper keeper;
    InterfacePtr<IFindChangeOptions> options = SessionOptions();
    if (!options) return kFailure;
    options->Reset();
    options->SetSearchMode(kTextSearch);
    options->SetFindString(text, kTextSearch);
    SetFindStyles(options, kTextSearch, findParaStyle, findCharStyle);
    SetScopeAndCommon(options, kTextSearch, flags);
    options->SetWholeWord(flags.wholeWord, kTextSearch);
    options->SetCaseSensitive(flags.caseSensitive, kTextSearch);
    return CollectFindHits(FindChangeUtils::CreateScope(model, range, options), hits);
}

int32 FindGrepInRange(K2Vector<TextRange>& hits, const WideString& pattern, ITextModel* model,
                      const TextRange& range, const UIDRef& findParaStyle,
                      const UIDRef& findCharStyle, const FindChangeFlags& flags) {
    return GrepSearch(
        pattern, findParaStyle, findCharStyle, flags,
        [&](const IFindChangeOptions* o) { return FindChangeUtils::CreateScope(model, range, o); },
        [&](const FindChangeScopePtr& scope) { return CollectFindHits(scope, hits); });
}

int32 FindGrepInItem(K2Vector<TextRange>& hits, const WideString& pattern, IPMUnknown* item,
                     const UIDRef& findParaStyle, const UIDRef& findCharStyle,
                     const FindChangeFlags& flags) {
    // A null item becomes the invalid reference, so it is never dereferenced; if no scope comes of
    // it, the search fails.
    const UIDRef ref = item ? ::GetUIDRef(item) : kInvalidUIDRef;
    return GrepSearch(
        pattern, findParaStyle, findCharStyle, flags,
        [&](const IFindChangeOptions* o) { return FindChangeUtils::CreateScope(ref, o); },
        [&](const FindChangeScopePtr& scope) { return CollectFindHits(scope, hits); });
}

int32 FindFirstGrepInRange(TextRange& hit, const WideString& pattern, ITextModel* model,
                           const TextRange& range, const UIDRef& findParaStyle,
                           const UIDRef& findCharStyle, const FindChangeFlags& flags) {
    // Cleared here as well as in FindFirstHit, because GrepSearch can return before its search
    // step when the session has no options.
    hit = TextRange(0, 0, 0);
    return GrepSearch(
        pattern, findParaStyle, findCharStyle, flags,
        [&](const IFindChangeOptions* o) { return FindChangeUtils::CreateScope(model, range, o); },
        [&](const FindChangeScopePtr& scope) { return FindFirstHit(scope, hit); });
}

// The find service with a fresh search over the range under the session's
// options, the scope options the user holds included; null when it cannot start.
InterfacePtr<IFindService> StartSearchInRange(ITextModel* model, const TextRange& range) {
    // Uses no keeper: the change commands must run under the very options the caller set, and
    // putting those back is the caller's task. On success the caller gets a search under way.
    InterfacePtr<IFindService> service = FindService();
    InterfacePtr<IFindChangeOptions> options = SessionOptions();
    if (!service || !options) return {};
    const FindChangeScopePtr scope = FindChangeUtils::CreateScope(model, range, options);
    if (!scope || service->StartSearch(scope, options, 0) != kSuccess) return {};
    return service;
}

int32 ChangeAllInRange(ITextModel* model, const TextRange& range, int32* changes) {
    // Zeroed first, so a search that cannot start reports no changes.
    if (changes) *changes = 0;
    InterfacePtr<IFindService> service = StartSearchInRange(model, range);
    if (!service) return kFailure;
    ChangeAllCmd cmd;
    cmd.SetFindService(service);
    const ErrorCode result = CmdUtils::ProcessCommand(&cmd);
    service->EndSearch();
    // Written whatever the command's result, so a count can come with kFailure. The return value,
    // not the count, tells whether the changes stand.
    if (changes) *changes = cmd.GetChangeCount();
    return result == kSuccess ? kSuccess : kFailure;
}

// One find and one change on the same service. The outputs are written after the change has
// succeeded, apart from changed, which is cleared at the start; on a failure or without a hit,
// story and changedRange keep what the caller had in them.
int32 FindChangeNextInRange(ITextModel* model, const TextRange& range, bool16* changed,
                            UIDRef* story, TextRange* changedRange) {
    if (changed) *changed = kFalse;
    InterfacePtr<IFindService> service = StartSearchInRange(model, range);
    if (!service) return kFailure;
    FindNextCmd find;
    find.SetFindService(service);
    if (CmdUtils::ProcessCommand(&find) != kSuccess || find.GetResult() == kFindStepFailed) {
        service->EndSearch();
        return kFailure;
    }
    if (find.GetResult() != kFindStepHit) return kSuccess;
    // The change command is given no range: it works on the hit the service holds from the find
    // command, so the search must not be ended or restarted between the two.
    ChangeTextCmd change;
    change.SetFindService(service);
    const ErrorCode result = CmdUtils::ProcessCommand(&change);
    service->EndSearch();
    if (result != kSuccess) return kFailure;
    if (story) *story = change.GetStory();
    // This is the range of the text after the change, so a caller can go on from its start.
    if (changedRange)
        *changedRange = Normalised(change.GetChangedRange().start, change.GetChangedRange().end);
    if (changed) *changed = kTrue;
    return kSuccess;
}

// The text comes from the service's last error, so read it before another search runs. Without a
// service it is empty, the same as when nothing was refused.
PMString GetFindChangeError() {
    InterfacePtr<IFindService> service = FindService();
    return PMString(service ? service->GetLastError() : std::string(),
                    PMString::kDontTranslateDuringCall);
}
