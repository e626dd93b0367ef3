#pragma once
// Writing and reading the host's ruby attributes: ruby on a range or one
// character, ruby off, the group a cut would split, and the pieces the ruby
// panels fill one by one. Every function returns 0 on success and 1 on failure
// (the caller's command sequence rolls back what an earlier command did).

#include "host/base/IDs.h"
#include "host/base/K2Vector.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

class ITextModel;
class ITextModelCmds;

[[nodiscard]] int32 EnsureRubyStrand(ITextModel* model);
[[nodiscard]] int32 ApplyRubyToRange(ITextModel* model, ITextModelCmds* cmds,
                                     const TextRange& range, const WideString& ruby);
[[nodiscard]] int32 ApplyRubyToChar(ITextModel* model, ITextModelCmds* cmds, int32 index,
                                    const WideString& ruby);
[[nodiscard]] int32 RemoveRubyFromRange(ITextModel* model, const TextRange& range);
[[nodiscard]] int32 ApplyBoolAttribute(ITextModel* model, int32 start, int32 length,
                                       const bool16& value, const ClassID& attribute,
                                       const ClassID& strand);
[[nodiscard]] int32 FindFirstRubyRun(ITextModel* model, const TextRange& range, TextRange& run,
                                     WideString& ruby, bool16& on);
bool16 GetRubyGroupAt(ITextModel* model, int32 index, TextRange& group, WideString& ruby);
int32 CollectRubyPieces(ITextModel* model, const TextRange& range, K2Vector<TextRange>& pieces,
                        K2Vector<bool16>& flags);
void SplitAtWhitespace(const WideString& text, K2Vector<WideString>& words);
// How many characters (code points) the range holds: readings go one per character.
int32 CountCharacters(ITextModel* model, const TextRange& range);
