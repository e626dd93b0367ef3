#pragma once
// The six stroke-order fonts: their font names (as a run's drawing style
// reports them), their family names (found with the style "Regular") and the
// ideographs the stroke-order tool sets in each, in the song or the kai series.

#include "host/base/WideString.h"

#include <array>

struct StrokeFontRow {
    const char* fontName;
    const char* family;
    bool song;
    uint32 first, last;
};

inline constexpr std::array<StrokeFontRow, 6> StrokeFontTable = {{
    {"songstrokes1-Regular", "song_strokes_1", true, 0x4E00, 0x6CA7},
    {"songstrokes2-Regular", "song_strokes_2", true, 0x6CA8, 0x87D2},
    {"songstrokes3-Regular", "song_strokes_3", true, 0x87D3, 0x9FA5},
    {"kaistrokes1-Regular", "kai_strokes_1", false, 0x4E00, 0x7094},
    {"kaistrokes2-Regular", "kai_strokes_2", false, 0x7095, 0x916A},
    {"kaistrokes3-Regular", "kai_strokes_3", false, 0x916B, 0x9FA5},
}};

// The style every stroke-order font is asked for with.
inline constexpr const char* kStrokeFontStyle = "Regular";

// The family the tool sets c in, in the song or the kai series; empty outside
// U+4E00..U+9FA5.
WideString ChooseStrokeFontFamily(const UTF32TextChar& c, bool16 song);

// The family of the stroke-order font of that font name (exact comparison);
// empty when the name is none of the six.
WideString StrokeFontFamilyOf(const WideString& fontName);
