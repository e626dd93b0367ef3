#pragma once
// The ruby attributes besides the flag and the string (which live on the
// ruby strand, see TextIDs.h): how the ruby of a character is set. They are
// character attributes, so paragraph and character styles can carry them.

#include "host/text/story/TextIDs.h"

constexpr ClassID kTextAttrRubyFontFamilyBoss =
    qhost::ids::T + 0xD0; // WideString; empty: the base's
constexpr ClassID kTextAttrRubyFontStyleBoss = qhost::ids::T + 0xD1; // WideString
constexpr ClassID kTextAttrRubySizeBoss = qhost::ids::T + 0xD2;      // PMReal points; -1: auto
constexpr ClassID kTextAttrRubyXScaleBoss = qhost::ids::T + 0xD3;    // PMReal percent
constexpr ClassID kTextAttrRubyYScaleBoss = qhost::ids::T + 0xD4;    // PMReal percent
constexpr ClassID kTextAttrRubyOffsetBoss = qhost::ids::T + 0xD5;    // PMReal points along the line

// Auto ruby is half the size of its base characters.
constexpr double kAutoRubyRatio = 0.5;
