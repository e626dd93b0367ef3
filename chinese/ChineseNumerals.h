#pragma once
// Chinese numerals for numbered lists and tables: style 1 writes 一, 二, 十,
// 百 …, style 2 the capital numerals 壹, 貳, 拾, 佰 …

#include "host/base/Types.h"
#include "host/base/WideString.h"

#include <string>

std::u32string ChineseNumeralString(int32 number);
std::u32string ChineseCapitalNumeralString(int32 number);

void FormatChineseNumeral(int32 number, WideString& out);
void FormatChineseCapitalNumeral(int32 number, WideString& out);
