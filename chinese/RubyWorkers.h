#pragma once
// The ruby panel's workers: readings from the override lists or the
// pronunciation table, written as ruby per range or per character over a
// document, a story or a selection, and removed again. Each runs inside the
// caller's command sequence and returns 0, or 1 on failure or cancel (the
// caller rolls the sequence back).

#include "chinese/RubyOptions.h"
#include "host/base/K2Vector.h"
#include "host/text/story/TextTypes.h"

class ITextModel;

// The reading of one ideograph read with `syllable` of its word (see
// WordReadings; kOwnReading reads it on its own); empty for a character
// without a reading. The user's character list wins over the table.
WideString GetCharReadingInWord(uint32 cp, uint16 syllable, int32 form,
                                const RubyOverrides& overrides);
WideString GetCharReadingAt(ITextModel* model, int32 index, const RubyOptions& options,
                            const RubyOverrides& overrides);
WideString GetWordReading(ITextModel* model, const TextRange& range,
                          const RubyOverrides& overrides);
// 1 without the session's find/change options.
[[nodiscard]] int32 FindOverrideWords(ITextModel* model, const TextRange& range,
                                      const UIDRef& paragraphStyle, const UIDRef& characterStyle,
                                      const RubyOverrides& overrides, K2Vector<TextRange>& out);

[[nodiscard]] int32 AddRangeRubyInDocument(const RubyOptions& options,
                                           const RubyOverrides& overrides);
[[nodiscard]] int32 AddRangeRubyInStory(ITextModel* model, const RubyOptions& options,
                                        const RubyOverrides& overrides);
[[nodiscard]] int32 AddRangeRubyInSelection(ITextModel* model, const TextRange& range,
                                            const RubyOptions& options,
                                            const RubyOverrides& overrides);
[[nodiscard]] int32 AddCharRubyInDocument(const RubyOptions& options,
                                          const RubyOverrides& overrides);
[[nodiscard]] int32 AddCharRubyInStory(ITextModel* model, const RubyOptions& options,
                                       const RubyOverrides& overrides);
[[nodiscard]] int32 AddCharRubyInSelection(ITextModel* model, const TextRange& range,
                                           const RubyOptions& options,
                                           const RubyOverrides& overrides);
[[nodiscard]] int32 RemoveRubyInDocument();
[[nodiscard]] int32 RemoveRubyInSelection(ITextModel* model, const TextRange& range);
