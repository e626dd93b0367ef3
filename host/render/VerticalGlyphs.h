#pragma once
// How each character of a vertical line stands, as Chinese vertical text is
// set: punctuation and brackets in their vertical forms (the font's `vert`
// and `vrt2` substitutions, else Unicode's vertical presentation forms);
// where the font has none, the full stop, comma and enumeration comma moved
// to the top right of their square and brackets, quotes, dashes and
// ellipses turned a quarter clockwise; Latin letters and digits turned a
// quarter clockwise too, so that each takes its own advance down the line.

#include "host/base/Types.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <utility>

struct hb_font_t;

namespace qhost {

enum class VerticalSetting : std::uint8_t {
    kUpright,  // as in horizontal text
    kTopRight, // upright, moved from the bottom left of its square to the top right
    kCentred,  // upright, its ink moved to the middle of the line's width
    kRotated,  // turned 90 degrees clockwise
};

struct VerticalGlyph {
    std::uint32_t glyph = 0;
    VerticalSetting setting = VerticalSetting::kUpright;
    // A turned dash or ellipsis: its ink, not the font's body, centred
    // across the line (horizontal fonts set it on the baseline).
    bool centreInk = false;
};

// One per drawing: the shaping fonts it makes hold their faces until it goes.
class VerticalGlyphs {
public:
    VerticalGlyphs() = default;
    ~VerticalGlyphs();
    VerticalGlyphs(const VerticalGlyphs&) = delete;
    VerticalGlyphs& operator=(const VerticalGlyphs&) = delete;

    // The glyph and setting of the character in a vertical line; the glyph
    // is 0 when the face has none (or there is no face).
    VerticalGlyph Glyph(FT_Face face, char32_t c);

private:
    std::uint32_t VertFeatureGlyph(FT_Face face, char32_t c);

    std::map<FT_Face, hb_font_t*> fonts_;
    std::map<std::pair<FT_Face, char32_t>, VerticalGlyph> known_;
};

// The move across the line, in ems, that sets the glyph's ink in the middle
// of a square `advance` wide.
PMReal CentringOffset(FT_Face face, std::uint32_t glyph, PMReal advance);
// The move, in ems of the glyph space (y growing downwards), that sets a
// glyph standing at the bottom left of its square at the top right instead:
// its box turned half round the square's centre. The square is `advance`
// wide and spans from `ascent` above the baseline to `descent` below it.
struct EmOffset {
    PMReal x = 0, y = 0;
};
// The middle of the glyph's ink from its baseline, in ems of the glyph space
// (y growing downwards).
PMReal InkMiddle(FT_Face face, std::uint32_t glyph);
EmOffset TopRightOffset(FT_Face face, std::uint32_t glyph, PMReal advance, PMReal ascent,
                        PMReal descent);

} // namespace qhost
