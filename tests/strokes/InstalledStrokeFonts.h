#pragma once
// The generated stroke-order fonts, as the host finds them. Tests that draw
// or write with them fail, naming the set-up script, when they are missing.

#include "host/compose/FontManager.h"

#include <gtest/gtest.h>

#include <string>

namespace qtest {

inline const Font* InstalledStrokeFont(const char* family) {
    return FontManager::Instance().QueryFont(WideString::FromUTF8(family),
                                             WideString::FromUTF8("Regular"));
}

// Fails the test with the reason when one of the six is missing or is not a
// font file.
#define REQUIRE_STROKE_FONTS()                                                                     \
    for (const char* family : {"song_strokes_1", "song_strokes_2", "song_strokes_3",               \
                               "kai_strokes_1", "kai_strokes_2", "kai_strokes_3"}) {               \
        const Font* font = qtest::InstalledStrokeFont(family);                                     \
        ASSERT_TRUE(font && !font->GetFilePath().empty())                                          \
            << "the stroke-order font " << family << " is not installed: run scripts/setup";       \
    }

} // namespace qtest
