#pragma once
// The character classes the ruby workers keep when asked: letters, numbers
// and punctuation, for the scripts that appear beside Chinese text.

#include "host/base/Types.h"

bool IsRubyLetter(char32_t c);
bool IsRubyNumber(char32_t c);
bool IsRubyPunctuation(char32_t c);
// White space that separates readings and typed syllables.
bool IsRubyWhiteSpace(char32_t c);
