#pragma once
// How a footnote's reference stands in its line: its number, raised and in a
// smaller size, takes the number's own width, so the text after it follows
// right behind the number. In a vertical line the number stands across the
// column, its digits side by side, and takes its height along the line. The
// composer sets the reference character that long and the renderer draws the
// number there.

#include "host/base/WideString.h"

class Font;

constexpr PMReal kFootnoteReferenceScale = 0.55; // of the text's size
constexpr PMReal kFootnoteReferenceRise = 0.4;   // of the text's size, above the baseline

// The number a reader sees at the reference, as drawn.
WideString FootnoteReferenceText(int32 number);
// Its length along the line, in the text's font and size.
PMReal FootnoteReferenceAdvance(const Font& font, PMReal pointSize, int32 number,
                                bool vertical = false);
