#pragma once
// The find/change utilities the styles' tools call besides those of
// FindChangeServices.h: they fill the session's find/change options, build a
// scope over a range, a story or a document, and run the host's find-next,
// change and change-all commands. The conventions of FindChangeServices.h
// hold: 0 on success, 1 on failure, no message, no command sequence.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"
#include "styles/FindChangeServices.h"

class IPMUnknown;
class ITextModel;

// Each does nothing without the session's options. In GREP mode the two
// text-mode flags keep their values.
void SetFindChangeFlags(int32 mode, const FindChangeFlags& flags);
void SetFindChangeStyles(int32 mode, const UIDRef& findParaStyle, const UIDRef& findCharStyle,
                         const UIDRef& changeParaStyle, const UIDRef& changeCharStyle);
void SetFindChangeStrings(int32 mode, const WideString& findText, const WideString& changeText);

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
