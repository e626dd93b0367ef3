#pragma once
// The session's find service: one search under way at a time, over a scope,
// with the options that were current when it started. The find/change
// commands (FindCommands.h) step it; tools reach it through
// FindChangeUtils::QueryFindService.
//
// A hit is a story and a text range. A hit counts only where every character
// carries the find styles, never takes in the anchor of a table or a footnote,
// and is never empty. Searches run stretch by stretch of the scope; within a
// stretch the next search starts where the last hit ended, so hits never
// overlap, and adjacent hits are all found.

#include "host/base/PMString.h"
#include "host/object/IPMUnknown.h"
#include "host/text/find/FindChangePrefs.h"
#include "host/text/find/FindScope.h"

#include <string>

constexpr PMIID IID_IFINDSERVICE = qhost::ids::S + 0x71;
constexpr ImplementationID kFindServiceImpl = qhost::ids::S + 0x71;

// Result codes of a find step.
enum FindStepResult : int32 {
    kFindStepFailed = 0, // the search could not go on (GetLastError says why)
    kFindStepHit = 1,    // a hit: its story and range are reported
    kFindStepDone = 2,   // the scope holds no further hit; the search has ended
};

class IFindService : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IFINDSERVICE;

    // Non-zero while a search is under way.
    virtual int32 IsSearchUnderway() const = 0;
    // Starts a fresh search over the scope with the options' current mode,
    // dropping any search under way. kFailure, and no search under way, when
    // the scope is missing or the find or change text is refused (see
    // GetLastError). `reserved` is 0.
    [[nodiscard]] virtual ErrorCode StartSearch(const FindChangeScopePtr& scope,
                                                const IFindChangeOptions* options,
                                                int32 reserved = 0) = 0;
    virtual void EndSearch() = 0;
    // Why the last start or step failed, in words a user understands.
    virtual const std::string& GetLastError() const = 0;

    // The next hit after the last one.
    virtual int32 FindNext(UIDRef* story, TextRange* hit) = 0;
    // Changes the last hit to the change text (GREP groups put in) and applies
    // the change styles; the search goes on after the changed text. Fails when
    // there is no hit to change.
    [[nodiscard]] virtual ErrorCode ChangeLastHit(UIDRef* story, TextRange* changed) = 0;
    // Changes every hit from the search's position to the end of its scope and
    // ends the search. When the engine gives up on a pattern it fails (see
    // GetLastError): a give-up is never taken for "no further hit". The caller
    // rolls back what earlier stories got.
    [[nodiscard]] virtual ErrorCode ChangeAll(int32* changes) = 0;
};

namespace FindChangeUtils {
// The session's find service and find/change options, with a reference; null
// without a session or when the session lacks them.
IFindService* QueryFindService();
IFindChangeOptions* QuerySessionFindChangeOptions();
} // namespace FindChangeUtils
