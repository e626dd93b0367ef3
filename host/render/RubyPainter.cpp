#include "host/render/RubyPainter.h"

#include "host/compose/FontManager.h"
#include "host/compose/RubyLayout.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/graphics/PortMatrix.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <vector>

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

// Where each reading starts along the line: each item at its own place, or
// the whole text centred over the group.
template <typename Paint> void ForEachReading(const ComposedRuby& ruby, Paint paint) {
    if (ruby.items.empty()) {
        paint(ruby.text, ruby.offset + ruby.width / 2 - ruby.extent / 2);
        return;
    }
    for (const ComposedRubyItem& item : ruby.items)
        paint(item.text, item.offset);
}

// Horizontal: the ruby's baseline sits its descent above the base's ascent.
void PaintAbove(IGraphicsPort& port, const ComposedLine& line, const ComposedRuby& ruby) {
    const PMReal baseline =
        line.baseline - line.ascent - ruby.font->Descent() * ruby.pointSize * ruby.yScale;
    ForEachReading(ruby, [&](const WideString& text, PMReal along) {
        port.gsave();
        port.concat(PortMatrix::Translate(line.bounds.Left() + along + ruby.shift, baseline));
        port.concat(PortMatrix::Scale(ruby.xScale, ruby.yScale));
        ShowRubyText(port, ruby, text);
        port.grestore();
    });
}

// Zhuyin's symbols and tone marks stand upright.
bool StandsUpright(char32_t c) {
    return FontManager::IsWide(c) || IsZhuyinToneMark(c) || c == 0x2D9;
}

void ShowOne(IGraphicsPort& port, const ComposedRuby& ruby, char32_t c) {
    WideString one;
    one.Append(c);
    ShowRubyText(port, ruby, one);
}

// One character upright with its top at y, its left side at x.
void ShowUpright(IGraphicsPort& port, const ComposedRuby& ruby, char32_t c, PMReal x, PMReal y) {
    port.gsave();
    port.concat(PortMatrix::Translate(x, y + ruby.font->Ascent() * ruby.pointSize * ruby.xScale));
    port.concat(PortMatrix::Scale(ruby.yScale, ruby.xScale));
    ShowOne(port, ruby, c);
    port.grestore();
}

// The middle of a character's ink from its origin on the baseline, in ems.
PMPoint InkCentre(const ComposedRuby& ruby, char32_t c) {
    const PMRect ink = FontFor(ruby, c).GlyphBounds(c);
    return PMPoint((ink.Left() + ink.Right()) / 2, (ink.Top() + ink.Bottom()) / 2);
}

// The space between zhuyin symbols and their tone mark.
constexpr PMReal kMarkGapEms = 0.05;

// A reading down the column from y. Wide characters (zhuyin) stand upright
// one below the other, a tone mark to the right of the symbols, halfway
// down them, and the neutral-tone dot above them, as Chinese vertical text
// sets zhuyin; letters (pinyin) turn a quarter clockwise, as Latin text in
// vertical lines.
void PaintDown(IGraphicsPort& port, const ComposedLine& line, const ComposedRuby& ruby,
               const WideString& text, PMReal y) {
    const PMReal left = line.bounds.Right() - line.rubyDepth;
    const PMReal size = ruby.pointSize;
    const PMReal top = y;
    PMReal symbolsWidth = 0;
    std::vector<char32_t> marks;
    int32 n = 1;
    for (int32 i = 0; i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        if (n <= 0) n = 1;
        if (IsZhuyinToneMark(c)) {
            marks.push_back(c);
            continue;
        }
        const PMReal advance = RubyCharacterLength(c, *ruby.font, size, ruby.xScale, true);
        const char32_t next = i + n < text.Length() ? char32_t(text.CharAt(i + n)) : U'\0';
        if (StandsUpright(c) || (IsZhuyinNeutralDot(c) && FontManager::IsWide(next))) {
            if (IsZhuyinNeutralDot(c)) {
                // The dot's ink stands centred in its room above the column
                // of symbols below it.
                const PMReal column = ruby.font->Advance(next) * size * ruby.yScale;
                const PMPoint ink = InkCentre(ruby, c);
                const PMReal baseline = y + advance / 2 - ink.Y() * size * ruby.xScale;
                ShowUpright(port, ruby, c, left + column / 2 - ink.X() * size * ruby.yScale,
                            baseline - ruby.font->Ascent() * size * ruby.xScale);
            } else {
                ShowUpright(port, ruby, c, left, y);
            }
            if (FontManager::IsWide(c))
                symbolsWidth = std::max(symbolsWidth, ruby.font->Advance(c) * size * ruby.yScale);
        } else {
            port.gsave();
            port.concat(PortMatrix::Translate(left + ruby.font->Descent() * size * ruby.yScale, y));
            port.concat(kQuarterTurn);
            port.concat(PortMatrix::Scale(ruby.xScale, ruby.yScale));
            ShowOne(port, ruby, c);
            port.grestore();
        }
        y += advance;
    }
    // A tone mark's ink halfway down the symbols, just right of them.
    for (char32_t mark : marks) {
        const PMRect ink = FontFor(ruby, mark).GlyphBounds(mark);
        const PMReal baseline = (top + y) / 2 - InkCentre(ruby, mark).Y() * size * ruby.xScale;
        const PMReal x = left + symbolsWidth - ink.Left() * size * ruby.yScale + kMarkGapEms * size;
        ShowUpright(port, ruby, mark, x, baseline - ruby.font->Ascent() * size * ruby.xScale);
    }
}

void PaintRight(IGraphicsPort& port, const ComposedLine& line, const ComposedRuby& ruby) {
    ForEachReading(ruby, [&](const WideString& text, PMReal along) {
        PaintDown(port, line, ruby, text, line.bounds.Top() + along + ruby.shift);
    });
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
