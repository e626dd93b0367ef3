#pragma once
// The pronunciation tables and the numerals work in UTF-32; the host's text is
// WideString. This converts one into the other, code point by code point.

#include "host/base/WideString.h"

#include <string_view>

WideString Utf32ToWideString(std::u32string_view text);
