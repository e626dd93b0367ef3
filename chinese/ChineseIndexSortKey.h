#pragma once
// Sort texts for the topics of the Chinese index: each ideograph becomes its
// pinyin sort key, so topics order by toneless pinyin, then tone, then strokes.

#include "host/base/WideString.h"

// True for the ideographs the pronunciation table covers, U+4E00..U+9FA5.
bool IsIndexIdeograph(UTF32TextChar ch);

// The sort key of one ideograph; the empty string for any other character.
WideString GetCharSortReading(const UTF32TextChar& ch);

// Replaces key with the sort text of text: ideographs by their keys, other
// characters unchanged, ";" where a run of other characters meets an
// ideograph, no trailing ";". A text without ideographs gets an empty key.
void BuildIndexSortKey(const WideString& text, WideString& key);
