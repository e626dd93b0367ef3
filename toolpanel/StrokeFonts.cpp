/*
 * Checks the stroke fonts one by one and reports the first gap by its family name, which the
 * caller can put straight into a message.
 */
#include "toolpanel/StrokeFonts.h"

#include "adornments/AdornmentsServices.h"

#include <array>

std::string FirstMissingStrokeFont() {
    // Found by family and style; "songstrokes1-Regular" … are the same fonts'
    // PostScript names.
    static constexpr std::array<const char*, 6> kFamilies = {"song_strokes_1", "song_strokes_2",
                                                             "song_strokes_3", "kai_strokes_1",
                                                             "kai_strokes_2",  "kai_strokes_3"};
    for (const char* family : kFamilies)
        if (!IsFontAvailable(WideString::FromUTF8(family), WideString::FromUTF8("Regular")))
            return family;
    // Callers read the empty string as success.
    return {};
}
