#include "host/render/RubyPainter.h"

#include "host/compose/FontManager.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/graphics/PortMatrix.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>

namespace {

constexpr PortMatrix kQuarterTurn{0, 1, -1, 0, 0, 0}; // clockwise on the page

// Whether the font draws the character: a glyph with ink, or a blank.
bool Draws(const Font& font, char32_t c) {
    if (FontManager::IsBlank(c)) return true;
    if (!font.HasGlyph(c)) return false;
    const PMRect ink = font.GlyphBounds(c);
    return ink.Width() > 0 && ink.Height() > 0;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

// An installed font that draws the character, found through fontconfig
// (readings such as zhuyin tone marks are missing from many CJK fonts);
// null when none does. Looked up once per character.
const Font* FallbackFontFor(char32_t c) {
    static std::map<char32_t, const Font*> found;
    if (auto it = found.find(c); it != found.end()) return it->second;
    const Font* font = nullptr;
    if (FcInit()) {
        std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, c);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars);
        FcCharSetDestroy(chars);
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        FcFontSet* fonts = FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result);
        for (int i = 0; fonts && i < fonts->nfont && !font; ++i) {
            FcChar8 *family = nullptr, *style = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
                continue;
            FcPatternGetString(fonts->fonts[i], FC_STYLE, 0, &style);
            const Font* candidate = FontManager::Instance().QueryFont(
                WideString::FromUTF8(reinterpret_cast<const char*>(family)),
                WideString::FromUTF8(style ? reinterpret_cast<const char*>(style) : ""));
            if (candidate && Draws(*candidate, c)) font = candidate;
        }
        if (fonts) FcFontSetDestroy(fonts);
    }
    return found[c] = font;
}

// The font that draws the character: the ruby's own, else a fallback.
const Font& FontFor(const ComposedRuby& ruby, char32_t c) {
    if (Draws(*ruby.font, c)) return *ruby.font;
    const Font* fallback = FallbackFontFor(c);
    return fallback ? *fallback : *ruby.font;
}

void SelectFont(IGraphicsPort& port, const Font& font, PMReal size) {
    port.selectfont(font.GetFamilyName().ToUTF8(), font.GetStyleName().ToUTF8(), size);
}

// Shows the text from the origin along x, each character in the font that
// draws it; the advances stay the ruby font's, as the composer measured them.
void ShowRubyText(IGraphicsPort& port, const ComposedRuby& ruby, const WideString& text) {
    PMReal x = 0;
    int32 n = 1;
    for (int32 i = 0; i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        if (n <= 0) n = 1;
        SelectFont(port, FontFor(ruby, c), ruby.pointSize);
        port.showtext(x, 0, WideString().Append(c));
        x += ruby.font->Advance(c) * ruby.pointSize;
    }
}

// Horizontal: the ruby's baseline sits its descent above the base's ascent.
void PaintAbove(IGraphicsPort& port, const ComposedLine& line, const ComposedRuby& ruby) {
    const PMReal centre = line.bounds.Left() + ruby.offset + ruby.width / 2 + ruby.shift;
    const PMReal baseline =
        line.baseline - line.ascent - ruby.font->Descent() * ruby.pointSize * ruby.yScale;
    port.gsave();
    port.concat(PortMatrix::Translate(centre - ruby.extent / 2, baseline));
    port.concat(PortMatrix::Scale(ruby.xScale, ruby.yScale));
    ShowRubyText(port, ruby, ruby.text);
    port.grestore();
}

// Zhuyin's tone marks stand upright with the symbols they follow.
bool StandsUpright(char32_t c) {
    return FontManager::IsWide(c) || c == 0x2C7 || c == 0x2CA || c == 0x2CB || c == 0x2D9;
}

// Vertical: wide characters (zhuyin) stand upright one below the other,
// letters (pinyin) turn a quarter clockwise, as Latin text in vertical lines.
void PaintRight(IGraphicsPort& port, const ComposedLine& line, const ComposedRuby& ruby) {
    const PMReal left = line.bounds.Right() - line.rubyDepth;
    const PMReal size = ruby.pointSize;
    PMReal y = line.bounds.Top() + ruby.offset + ruby.width / 2 + ruby.shift - ruby.extent / 2;
    int32 n = 1;
    for (int32 i = 0; i < ruby.text.Length(); i += n) {
        const char32_t c = ruby.text.CharAt(i, &n);
        if (n <= 0) n = 1;
        const PMReal advance = ruby.font->Advance(c) * size * ruby.xScale;
        WideString one;
        one.Append(c);
        port.gsave();
        if (StandsUpright(c)) {
            port.concat(PortMatrix::Translate(left, y + ruby.font->Ascent() * size * ruby.xScale));
            port.concat(PortMatrix::Scale(ruby.yScale, ruby.xScale));
        } else {
            port.concat(PortMatrix::Translate(left + ruby.font->Descent() * size * ruby.yScale, y));
            port.concat(kQuarterTurn);
            port.concat(PortMatrix::Scale(ruby.xScale, ruby.yScale));
        }
        ShowRubyText(port, ruby, one);
        port.grestore();
        y += advance;
    }
}

} // namespace

void PaintLineRuby(IGraphicsPort& port, const ComposedLine& line) {
    if (line.ruby.empty()) return;
    port.setgray(0);
    port.settint(1, kFalse);
    for (const ComposedRuby& ruby : line.ruby) {
        if (!ruby.font || ruby.text.empty()) continue;
        if (line.vertical)
            PaintRight(port, line, ruby);
        else
            PaintAbove(port, line, ruby);
    }
}
