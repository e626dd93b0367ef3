#include "host/render/RubyPainter.h"

#include "host/compose/FontManager.h"
#include "host/render/IGraphicsPort.h"
#include "host/render/PortMatrix.h"

namespace {

constexpr PortMatrix kQuarterTurn{0, 1, -1, 0, 0, 0}; // clockwise on the page

void SelectRubyFont(IGraphicsPort& port, const ComposedRuby& ruby) {
    port.selectfont(ruby.font->GetFamilyName().ToUTF8(), ruby.font->GetStyleName().ToUTF8(),
                    ruby.pointSize);
}

// Horizontal: the ruby's baseline sits its descent above the base's ascent.
void PaintAbove(IGraphicsPort& port, const ComposedLine& line, const ComposedRuby& ruby) {
    const PMReal centre = line.bounds.Left() + ruby.offset + ruby.width / 2 + ruby.shift;
    const PMReal baseline =
        line.baseline - line.ascent - ruby.font->Descent() * ruby.pointSize * ruby.yScale;
    port.gsave();
    port.concat(PortMatrix::Translate(centre - ruby.extent / 2, baseline));
    port.concat(PortMatrix::Scale(ruby.xScale, ruby.yScale));
    port.showtext(0, 0, ruby.text);
    port.grestore();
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
        if (FontManager::IsWide(c)) {
            port.concat(PortMatrix::Translate(left, y + ruby.font->Ascent() * size * ruby.xScale));
            port.concat(PortMatrix::Scale(ruby.yScale, ruby.xScale));
        } else {
            port.concat(PortMatrix::Translate(left + ruby.font->Descent() * size * ruby.yScale, y));
            port.concat(kQuarterTurn);
            port.concat(PortMatrix::Scale(ruby.xScale, ruby.yScale));
        }
        port.showtext(0, 0, one);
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
        SelectRubyFont(port, ruby);
        if (line.vertical)
            PaintRight(port, line, ruby);
        else
            PaintAbove(port, line, ruby);
    }
}
