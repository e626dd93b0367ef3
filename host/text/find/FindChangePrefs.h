#pragma once
// The session's find/change options. The session boss is also the session's
// workspace (as a document is its own), so the options are an add-in of
// kSessionBoss.
//
// The host keeps one set of options per search mode (kTextSearch, kGrepSearch):
// every setter names the mode it writes, and a search reads the set of the
// mode that is current when it starts. Only the search state is saved with the
// session's data; the rest lives as long as the session.
//
// What each option means to a search:
//   find text        text mode: literal text, where ^p is a paragraph return,
//                    ^n a forced line break, ^t a tab and ^^ a caret; GREP
//                    mode: a pattern in the host's GREP dialect (GrepTranslator.h).
//   change text      the same escapes; in GREP mode also $0 to $9 (the match
//                    and its groups) and $$ (a dollar sign).
//   find styles      a hit counts only where every one of its characters carries
//                    the paragraph style and the character style (kInvalidUID:
//                    any style).
//   change styles    applied to the changed text (kInvalidUID: left as it is).
//   IncludeFootnotes      (scope 1) footnote text is searched.
//   IncludeTableCells     (scope 2) the text of table cells is searched.
//   IncludeHiddenLayers   (scope 3) stories laid out only on hidden layers are searched.
//   IncludeLockedLayers   (scope 4) stories laid out only on locked layers are searched.
//   IncludeLockedStories  (scope 5) stories whose frames are all locked are searched.
//   IncludeMasterPages    (scope 6) stories laid out only on master spreads are searched.
//   WholeWord        (text mode) a hit may not start or end inside a word.
//   CaseSensitive    (text mode) letters match only in the same case; GREP
//                    patterns are case-sensitive unless they say (?i).
//   WidthSensitive   off: full-width forms (U+FF01 to U+FF5E, U+3000) match
//                    their half-width forms, in both modes.
//   KanaSensitive    off: hiragana and katakana match each other, in both modes.
// The four story scopes (3, 4, 5 and 6) filter whole stories when a search
// covers a document; a search over a story or a range searches what it is given.

#include "host/base/WideString.h"
#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

constexpr PMIID IID_IFINDCHANGEOPTIONS = qhost::ids::S + 0x70;
constexpr ImplementationID kFindChangeOptionsImpl = qhost::ids::S + 0x70;

enum FindChangeSearchMode : int32 { kTextSearch = 0, kGrepSearch = 1 };

// One mode's set of options.
struct FindChangeModeOptions {
    WideString findText;
    WideString changeText;
    UID findParaStyle;
    UID findCharStyle;
    UID changeParaStyle;
    UID changeCharStyle;
    bool16 includeFootnotes = kTrue;
    bool16 includeTableCells = kTrue;
    bool16 includeHiddenLayers = kFalse;
    bool16 includeLockedLayers = kTrue;
    bool16 includeLockedStories = kTrue;
    bool16 includeMasterPages = kFalse;
    bool16 wholeWord = kFalse;
    bool16 caseSensitive = kFalse;
    bool16 widthSensitive = kTrue;
    bool16 kanaSensitive = kTrue;
    bool operator==(const FindChangeModeOptions&) const = default;
};

// Everything a user sets: the current mode and both modes' options.
struct FindChangeSettings {
    int32 mode = kTextSearch;
    FindChangeModeOptions text;
    FindChangeModeOptions grep;
    const FindChangeModeOptions& Of(int32 m) const { return m == kGrepSearch ? grep : text; }
    FindChangeModeOptions& Of(int32 m) { return m == kGrepSearch ? grep : text; }
    bool operator==(const FindChangeSettings&) const = default;
};

class IFindChangeOptions : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IFINDCHANGEOPTIONS;

    // The find service's search state; -1 ends the search under way, so that
    // the next find starts a search of its own.
    virtual int32 GetSearchState() const = 0;
    virtual void SetSearchState(int32 state) = 0;

    // Setters in the host's order; the styles take the UID and its database
    // (a UID of another database than the searched one matches nothing).
    virtual void SetWholeWord(bool16 on, int32 mode) = 0;     // text mode only
    virtual void SetCaseSensitive(bool16 on, int32 mode) = 0; // text mode only
    virtual void SetWidthSensitive(bool16 on, int32 mode) = 0;
    virtual void SetKanaSensitive(bool16 on, int32 mode) = 0;
    virtual void SetSearchMode(int32 mode) = 0;
    virtual void SetIncludeLockedLayers(bool16 on, int32 mode) = 0;
    virtual void SetIncludeTableCells(bool16 on, int32 mode) = 0;
    virtual void SetIncludeHiddenLayers(bool16 on, int32 mode) = 0;
    virtual void SetIncludeFootnotes(bool16 on, int32 mode) = 0;
    virtual void SetIncludeLockedStories(bool16 on, int32 mode) = 0;
    virtual void SetIncludeMasterPages(bool16 on, int32 mode) = 0;
    virtual void SetFindString(const WideString& text, int32 mode) = 0;
    virtual void SetChangeString(const WideString& text, int32 mode) = 0;
    virtual void SetFindCharStyle(UID style, IDataBase* db, int32 mode) = 0;
    virtual void SetFindParaStyle(UID style, IDataBase* db, int32 mode) = 0;
    virtual void SetChangeCharStyle(UID style, IDataBase* db, int32 mode) = 0;
    virtual void SetChangeParaStyle(UID style, IDataBase* db, int32 mode) = 0;
    // Back to the host's defaults (text mode, empty texts, no styles, the
    // defaults of FindChangeModeOptions); the search state is kept.
    virtual void Reset() = 0;

    virtual int32 GetSearchMode() const = 0;
    // Everything at once, so that a tool can put back what the user had.
    virtual FindChangeSettings GetSettings() const = 0;
    virtual void SetSettings(const FindChangeSettings& settings) = 0;
};
