/*
 * Chooses the glyph and placement of a character in a vertical line, and measures glyph ink for
 * the moves that placement may need. Glyph tries three sources in order: the font's own vertical
 * substitution, found by shaping the single character with HarfBuzz, then the glyph of a
 * presentation form, then the horizontal glyph with a setting that moves or turns it. Answers and
 * shaping fonts are cached per face in the object. The free functions keep no state and work in
 * ems from unscaled metrics, so their results do not depend on the type size.
 */
#include "host/render/VerticalGlyphs.h"

#include "host/base/UnicodeClass.h"

#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>

namespace qhost {

namespace {

// Unicode's vertical presentation forms of the marks that have one.
constexpr std::array<std::pair<char32_t, char32_t>, 31> kPresentationForms{{
    {U'，', 0xFE10}, {U'、', 0xFE11}, {U'。', 0xFE12}, {U'：', 0xFE13}, {U'；', 0xFE14},
    {U'！', 0xFE15}, {U'？', 0xFE16}, {U'〖', 0xFE17}, {U'〗', 0xFE18}, {U'…', 0xFE19},
    {U'‥', 0xFE30},  {U'—', 0xFE31},  {U'–', 0xFE32},  {U'（', 0xFE35}, {U'）', 0xFE36},
    {U'｛', 0xFE37}, {U'｝', 0xFE38}, {U'〔', 0xFE39}, {U'〕', 0xFE3A}, {U'【', 0xFE3B},
    {U'】', 0xFE3C}, {U'《', 0xFE3D}, {U'》', 0xFE3E}, {U'〈', 0xFE3F}, {U'〉', 0xFE40},
    {U'「', 0xFE41}, {U'」', 0xFE42}, {U'『', 0xFE43}, {U'』', 0xFE44}, {U'［', 0xFE47},
    {U'］', 0xFE48},
}};

char32_t PresentationForm(char32_t c) {
    for (const auto& [from, to] : kPresentationForms)
        if (from == c) return to;
    return 0;
}

// Marks that sit at the bottom left of their square in horizontal text.
bool SitsBottomLeft(char32_t c) {
    return c == U'。' || c == U'，' || c == U'、' || c == U'．' || c == 0xFF61 || c == 0xFF64;
}

// Marks drawn along the line in horizontal text, across it in vertical text.
bool TurnsWithTheLine(char32_t c) {
    switch (c) {
    case U'（':
    case U'）':
    case U'［':
    case U'］':
    case U'｛':
    case U'｝':
    case U'〔':
    case U'〕':
    case U'【':
    case U'】':
    case U'〖':
    case U'〗':
    case U'〈':
    case U'〉':
    case U'《':
    case U'》':
    case U'「':
    case U'」':
    case U'『':
    case U'』':
    case U'‘':
    case U'’':
    case U'“':
    case U'”':
    case U'—':
    case U'―':
    case U'–':
    case U'…':
    case U'‥':
    case U'～':
    case U'〜':
    case U'＿':
    case U'｜':
        return true;
    default:
        return false;
    }
}

// Brackets, quotes and the upright bar turn too but are left out here, so Glyph does not ask for
// their ink to be centred.
bool IsLineMark(char32_t c) {
    return c == U'—' || c == U'―' || c == U'–' || c == U'…' || c == U'‥' || c == U'～' ||
           c == U'〜' || c == U'＿';
}

// The glyph's box in ems of the glyph space (y growing downwards); false
// when the face cannot load it.
bool GlyphBox(FT_Face face, std::uint32_t glyph, PMReal* left, PMReal* top, PMReal* right,
              PMReal* bottom) {
    // Unscaled loading gives metrics in font units. A face with no units per em is refused before
    // the division below, and on failure the outputs keep the caller's values.
    if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0 || face->units_per_EM == 0)
        return false;
    const PMReal unit = 1.0 / face->units_per_EM;
    // FreeType measures the bearing upwards, hence the minus: with 1000 units per em, a bearing of
    // 800 and a height of 900 give top -0.8 and bottom 0.1.
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    *left = m.horiBearingX * unit;
    *right = *left + m.width * unit;
    *top = -m.horiBearingY * unit;
    *bottom = *top + m.height * unit;
    return true;
}

} // namespace

VerticalGlyphs::~VerticalGlyphs() {
    // Each font holds a reference to its face, which is given back here.
    for (auto& [face, font] : fonts_)
        hb_font_destroy(font);
}

std::uint32_t VerticalGlyphs::VertFeatureGlyph(FT_Face face, char32_t c) {
    auto [it, added] = fonts_.try_emplace(face, nullptr);
    if (added) it->second = hb_ft_font_create_referenced(face);
    hb_buffer_t* buffer = hb_buffer_create();
    const uint32_t text = static_cast<uint32_t>(c);
    hb_buffer_add_utf32(buffer, &text, 1, 0, 1);
    // Top to bottom turns the `vert` substitutions on; `vrt2` is asked for too.
    hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    hb_buffer_set_script(buffer, HB_SCRIPT_HAN);
    hb_buffer_set_language(buffer, hb_language_from_string("zh", -1));
    const hb_feature_t features[] = {{HB_TAG('v', 'e', 'r', 't'), 1, 0, ~0u},
                                     {HB_TAG('v', 'r', 't', '2'), 1, 0, ~0u}};
    hb_shape(it->second, buffer, features, 2);
    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    // After shaping, codepoint holds a glyph index, not a character. Anything but exactly one
    // glyph counts as no substitution.
    const std::uint32_t glyph = count == 1 ? info[0].codepoint : 0;
    hb_buffer_destroy(buffer);
    return glyph;
}

VerticalGlyph VerticalGlyphs::Glyph(FT_Face face, char32_t c) {
    if (!face) {
        const bool upright = UnicodeClass::IsEastAsianWide(c) && !TurnsWithTheLine(c);
        return {0, upright ? VerticalSetting::kUpright : VerticalSetting::kRotated};
    }
    // The new entry starts upright with glyph 0, and the early returns below rely on that default.
    // The reference into the map stays valid while it is filled in.
    auto [it, added] = known_.try_emplace({face, c});
    if (!added) return it->second;
    VerticalGlyph& out = it->second;
    const std::uint32_t nominal = FT_Get_Char_Index(face, c);
    out.glyph = nominal;
    // Shaping returns the nominal glyph when the font substitutes nothing, so only a different one
    // counts as a vertical form.
    if (const std::uint32_t vert = nominal ? VertFeatureGlyph(face, c) : 0;
        vert != 0 && vert != nominal) {
        out.glyph = vert;
        return out;
    }
    // Also tried when the nominal glyph is 0, since a face may have only the presentation form.
    if (const char32_t form = PresentationForm(c); form != 0) {
        if (const std::uint32_t g = FT_Get_Char_Index(face, form); g != 0) {
            out.glyph = g;
            return out;
        }
    }
    // Only horizontal glyphs get this far. The order matters: marks that move are picked out
    // before the test that turns the rest, and wide characters matching no case stay upright.
    if (SitsBottomLeft(c))
        out.setting = VerticalSetting::kTopRight;
    else if (c == U'：' || c == U'；')
        out.setting = VerticalSetting::kCentred; // some fonts set them at the left
    else if (TurnsWithTheLine(c) || !UnicodeClass::IsEastAsianWide(c))
        out.setting = VerticalSetting::kRotated;
    out.centreInk = out.setting == VerticalSetting::kRotated && IsLineMark(c);
    return out;
}

PMReal InkMiddle(FT_Face face, std::uint32_t glyph) {
    PMReal left = 0, top = 0, right = 0, bottom = 0;
    // Negative for ink above the baseline: top -0.4 and bottom -0.3 give -0.35. An unreadable
    // glyph gives 0.
    return GlyphBox(face, glyph, &left, &top, &right, &bottom) ? (top + bottom) / 2 : 0;
}

PMReal CentringOffset(FT_Face face, std::uint32_t glyph, PMReal advance) {
    PMReal left = 0, top = 0, right = 0, bottom = 0;
    // With an advance of 1 and ink from 0.1 to 0.3, the move is 0.5 - 0.2 = 0.3.
    return GlyphBox(face, glyph, &left, &top, &right, &bottom) ? advance / 2 - (left + right) / 2
                                                               : 0;
}

EmOffset TopRightOffset(FT_Face face, std::uint32_t glyph, PMReal advance, PMReal ascent,
                        PMReal descent) {
    PMReal left = 0, top = 0, right = 0, bottom = 0;
    // Without a box the glyph moves by half the square's width and height, right and up.
    if (!GlyphBox(face, glyph, &left, &top, &right, &bottom))
        return {advance / 2, -(ascent + descent) / 2};
    // With advance 1, ascent 0.88 and descent 0.12 the centre is (0.5, -0.38). A box from 0.1 to
    // 0.3 across and -0.1 to 0.1 down moves by (0.6, -0.76), ending at 0.7 to 0.9 and -0.86 to
    // -0.66.
    const PMReal centreX = advance / 2, centreY = (descent - ascent) / 2;
    return {2 * centreX - (left + right), 2 * centreY - (top + bottom)};
}

} // namespace qhost
