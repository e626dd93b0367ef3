#pragma once
// What the find/change utilities offer the tools of other folders: the
// search options, a plain-text search over a range, and keeping the user's
// options while a tool searches. The other utilities of the styles' tools
// (the option setters, the GREP searches, change and change-all) are in
// FindChangeSearch.h.
//
// Each returns 0 on success and 1 on failure, shows no message and opens no
// command sequence: the caller owns the sequence and decides on roll-back.
// When a search fails because the host refused the find text (an invalid GREP
// pattern), GetFindChangeError (FindChangeSearch.h) says why, so that a tool
// can tell the user.
//
// Every call starts a fresh search over the range it is given: a search left
// under way by an earlier call is never continued into another range.
//
// Style references: kInvalidUIDRef (or UID 0) is any style.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/find/FindChangePrefs.h"
#include "host/text/story/TextTypes.h"

class ITextModel;

// The ten option flags of a search besides its mode, texts and styles. The
// scope flags (the first six) also decide which stretches a scope takes in;
// the two text-mode flags count only in text mode.
struct FindChangeFlags {
    bool16 includeFootnotes = kFalse;
    bool16 includeTableCells = kFalse;
    bool16 includeHiddenLayers = kFalse;
    bool16 includeLockedLayers = kFalse;
    bool16 includeLockedStories = kFalse;
    bool16 includeMasterPages = kFalse;
    bool16 wholeWord = kFalse;     // text mode only
    bool16 caseSensitive = kFalse; // text mode only
    bool16 widthSensitive = kFalse;
    bool16 kanaSensitive = kFalse;
};

// Resets the session's options to the host's defaults; 1 without them.
[[nodiscard]] int32 ResetFindChangeOptions();
// Appends every hit in the range to `hits` (never cleared), in text order. The
// user's find/change options are put back afterwards, whatever the result.
[[nodiscard]] int32 FindTextInRange(K2Vector<TextRange>& hits, const WideString& text,
                                    ITextModel* model, const TextRange& range,
                                    const UIDRef& findParaStyle, const UIDRef& findCharStyle,
                                    const FindChangeFlags& flags);

// Keeps the user's find/change options for the lifetime of the keeper and
// puts them back when it ends, so that a tool's own searches leave no trace.
class FindChangeOptionsKeeper {
public:
    FindChangeOptionsKeeper();
    ~FindChangeOptionsKeeper();
    FindChangeOptionsKeeper(const FindChangeOptionsKeeper&) = delete;
    FindChangeOptionsKeeper& operator=(const FindChangeOptionsKeeper&) = delete;

private:
    bool kept_ = false;
    FindChangeSettings settings_;
};
