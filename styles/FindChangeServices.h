#pragma once
// The find/change utilities every tool that searches text calls: they fill
// the session's find/change options, build a scope over a range, a story or a
// document, and run the host's find-next, change and change-all commands.
//
// Each returns 0 on success and 1 on failure, shows no message and opens no
// command sequence: the caller owns the sequence and decides on roll-back.
// When a search fails because the host refused the find text (an invalid GREP
// pattern), GetFindChangeError says why, so that a tool can tell the user.
//
// Every call starts a fresh search over the range it is given: a search left
// under way by an earlier call is never continued into another range.
//
// Style references: kInvalidUIDRef (or UID 0) is any style.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/find/FindChangePrefs.h"
#include "host/text/story/TextTypes.h"

class IPMUnknown;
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
int32 ResetFindChangeOptions();
// Each does nothing without the session's options. In GREP mode the two
// text-mode flags keep their values.
void SetFindChangeFlags(int32 mode, const FindChangeFlags& flags);
void SetFindChangeStyles(int32 mode, const UIDRef& findParaStyle, const UIDRef& findCharStyle,
                         const UIDRef& changeParaStyle, const UIDRef& changeCharStyle);
void SetFindChangeStrings(int32 mode, const WideString& findText, const WideString& changeText);

// Appends every hit in the range to `hits` (never cleared), in text order. The
// user's find/change options are put back afterwards, whatever the result.
[[nodiscard]] int32 FindTextInRange(K2Vector<TextRange>& hits, const WideString& text,
                                    ITextModel* model, const TextRange& range,
                                    const UIDRef& findParaStyle, const UIDRef& findCharStyle,
                                    const FindChangeFlags& flags);
// The GREP searches ignore the two text-mode flags.
[[nodiscard]] int32 FindGrepInRange(K2Vector<TextRange>& hits, const WideString& pattern,
                                    ITextModel* model, const TextRange& range,
                                    const UIDRef& findParaStyle, const UIDRef& findCharStyle,
                                    const FindChangeFlags& flags);
// The same over a whole item: a story (its text model), a text frame or a document.
[[nodiscard]] int32 FindGrepInItem(K2Vector<TextRange>& hits, const WideString& pattern,
                                   IPMUnknown* item, const UIDRef& findParaStyle,
                                   const UIDRef& findCharStyle, const FindChangeFlags& flags);
// The first hit, or (0, 0, 0) when there is none (which is success).
[[nodiscard]] int32 FindFirstGrepInRange(TextRange& hit, const WideString& pattern,
                                         ITextModel* model, const TextRange& range,
                                         const UIDRef& findParaStyle, const UIDRef& findCharStyle,
                                         const FindChangeFlags& flags);

// Run with the options the caller has set (the setters above), including the
// six scope flags. Without a scope (no text model) nothing is searched and
// the result is 1.
[[nodiscard]] int32 ChangeAllInRange(ITextModel* model, const TextRange& range,
                                     int32* changes = nullptr);
// Finds the first hit in the range and changes it. No hit: 0 with `changed`
// false. The story and the changed text's range are written when asked for.
[[nodiscard]] int32 FindChangeNextInRange(ITextModel* model, const TextRange& range,
                                          bool16* changed = nullptr, UIDRef* story = nullptr,
                                          TextRange* changedRange = nullptr);

// Why the host refused the last search (the find text, the change text or the
// engine's limits); empty when nothing was refused.
PMString GetFindChangeError();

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
