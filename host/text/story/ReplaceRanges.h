#pragma once
// Change-all's edit: many replacements in one thread of a story made in one
// pass over the stretch they cover, and recorded as one undoable edit. Each
// replacement costs its own length, never the length of the story, so that a
// change-all with a hit every few characters grows with the text and the hits.

#include "host/text/story/ITextModelCmds.h"

namespace qhost::text {

class TextModelImpl;

// The replacements lie in one thread, in text order, without overlapping; none
// takes in an anchor or the thread's final paragraph end, and no new text holds
// an anchor (kInvalidParameterError otherwise, nothing changed). Each new text
// takes the character attributes of the first unit it replaces (an empty range:
// those of the text before it) and joins the paragraph it lands in; paragraphs
// joined by a replacement take the attributes of the first of them, as single
// replacements do. Valid styles go on the new text (`charStyle`) and on the
// paragraphs it stands in (`paraStyle`).
[[nodiscard]] ErrorCode ReplaceRangesRaw(TextModelImpl& model,
                                         const ITextModelCmds::Replacements& list, UID paraStyle,
                                         UID charStyle);

} // namespace qhost::text
