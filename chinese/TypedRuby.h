#pragma once
// Typed ruby: pinyin typed with tone digits ("zhong1", "lv4") or as Chinese
// characters becomes pinyin with tone marks, which is inserted at the text
// selection or made its ruby; or each selected character's pinyin is written
// into the text between two delimiters.

#include "chinese/ChineseIDs.h"
#include "host/base/IDs.h"
#include "host/base/WideString.h"

class IPanelControlData;

constexpr RsrcID kInputRubyPanelResource = 31960;

// Where delimited pinyin goes relative to its character.
enum class PinyinPlace { kBefore, kAfter, kReplace };

// Tone-marked pinyin of a typed text: tokens joined by single spaces.
WideString ConvertTypedPinyin(const WideString& typed);
// One normalised token (letters then an optional tone digit) with its mark.
WideString MarkSyllableTone(const WideString& token);
int32 FindFirstOfChars(const WideString& text, const WideString& chars);
int32 FindLastOfChars(const WideString& text, const WideString& chars);

// The panel's three buttons; 0 on success, non-zero leaves the text as it was.
[[nodiscard]] int32 InsertTypedPinyin(IPanelControlData* panel);
[[nodiscard]] int32 ApplyTypedRuby(IPanelControlData* panel);
[[nodiscard]] int32 InsertBracketedPinyin(IPanelControlData* panel);
// The same, given the typed text or the delimiters, on the front text selection.
[[nodiscard]] int32 InsertPinyinAtSelection(const WideString& typed);
[[nodiscard]] int32 ApplyPinyinRubyToSelection(const WideString& typed);
[[nodiscard]] int32 InsertDelimitedPinyin(const WideString& open, const WideString& close,
                                          PinyinPlace place);
