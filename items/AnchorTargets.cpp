/*
 * Runs a text search through the host's find service one step at a time and records each hit as a
 * story UID with a text range. The settings live in the session's shared find/change options, so
 * FindAnchorTargets fills them in before it creates the scope and starts the search, both of which
 * take that same options object. ResetAnchorFindOptions works on the same session options.
 */
#include "items/AnchorTargets.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/find/FindCommands.h"
#include "host/text/find/FindScope.h"
#include "host/text/find/FindService.h"
#include "styles/FindChangeServices.h"

#include <algorithm>

namespace {

// The whole document, footnotes, cells, hidden and locked layers and locked
// stories included, master pages left out.
void SetDocumentScope(IFindChangeOptions* options) {
    options->SetIncludeFootnotes(kTrue, kTextSearch);
    options->SetIncludeTableCells(kTrue, kTextSearch);
    options->SetIncludeHiddenLayers(kTrue, kTextSearch);
    options->SetIncludeLockedLayers(kTrue, kTextSearch);
    options->SetIncludeLockedStories(kTrue, kTextSearch);
    options->SetIncludeMasterPages(kFalse, kTextSearch);
}

void SetAnchorSearch(IFindChangeOptions* options, const WideString& text, const UIDRef& para,
                     const UIDRef& chr) {
    // Must come first: a reset after the setters could undo them.
    options->Reset();
    options->SetSearchMode(kTextSearch);
    options->SetFindString(text, kTextSearch);
    options->SetCaseSensitive(kTrue, kTextSearch);
    options->SetFindParaStyle(para.GetUID(), para.GetDataBase(), kTextSearch);
    options->SetFindCharStyle(chr.GetUID(), chr.GetDataBase(), kTextSearch);
    SetDocumentScope(options);
}

} // namespace

int32 ResetAnchorFindOptions(bool) {
    InterfacePtr<IFindChangeOptions> options(FindChangeUtils::QuerySessionFindChangeOptions());
    if (!options) return kFailure;
    // Only the texts are emptied; the styles, scope flags and current search mode are not touched
    // here.
    for (int32 mode : {kTextSearch, kGrepSearch}) {
        options->SetFindString(WideString(), mode);
        options->SetChangeString(WideString(), mode);
    }
    return kSuccess;
}

int32 FindAnchorTargets(K2Vector<AnchorTarget>& hits, const PMString& text,
                        const UIDRef& paragraphStyle, const UIDRef& characterStyle) {
    IDocument* doc = GetFrontDocument();
    InterfacePtr<IFindChangeOptions> options(FindChangeUtils::QuerySessionFindChangeOptions());
    InterfacePtr<IFindService> service(FindChangeUtils::QueryFindService());
    if (!doc || !options || !service) return kFailure;
    // Declared before the first change to the options and alive until the function ends, so it
    // spans every return below.
    FindChangeOptionsKeeper keeper;
    SetAnchorSearch(options, WideString::FromUTF8(text.GetPlatformString()), paragraphStyle,
                    characterStyle);
    // A fresh search of the whole document, never one left under way.
    const FindChangeScopePtr scope = FindChangeUtils::CreateScope(::GetUIDRef(doc), options);
    if (!scope || service->StartSearch(scope, options, 0) != kSuccess) return kFailure;
    do {
        FindNextCmd find;
        find.SetFindService(service);
        if (CmdUtils::ProcessCommand(&find) != kSuccess) return kFailure;
        if (find.GetResult() == kFindStepFailed) return kFailure;
        // In a do-while, continue jumps to the loop condition, so a step without a hit still ends
        // the loop once no search is under way.
        if (find.GetResult() != kFindStepHit) continue;
        // Keeps 0 <= start <= end: -1 and -1 become 0 and 0, 5 and 3 become 5 and 5.
        const int32 start = std::max(find.GetStart(), 0);
        hits.push_back({find.GetStory().GetUID(), start, std::max(find.GetEnd(), start)});
    } while (service->IsSearchUnderway());
    return kSuccess;
}
