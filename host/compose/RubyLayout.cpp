#include "host/compose/RubyLayout.h"

#include "host/compose/FontManager.h"

#include <algorithm>

int32 RubyGroupOf(const AttributeRun& run) {
    if (!run.value) return 0;
    const bool* on = AttrAs<bool>(run.value->overrides.QueryByClassID(kTextAttrRubyFlagBoss));
    const WideString* text =
        AttrAs<WideString>(run.value->overrides.QueryByClassID(kTextAttrRubyStringBoss));
    if (!on || !*on || !text || text->empty()) return 0;
    // The strand numbers groups from 1; 0 stays "no ruby".
    return std::max(run.value->group, 1);
}

PMReal ResolveRubySize(PMReal set, PMReal baseSize) {
    return set > 0 ? set : baseSize * kAutoRubyRatio;
}

PMReal ResolveRubyScale(PMReal percent) {
    return percent > 0 ? percent / 100 : 1;
}

namespace {
// The ruby as shown: items that stand for characters without a reading
// (control characters such as U+0000) show nothing, and take no room.
WideString ShownRubyText(const WideString& text) {
    WideString out, item;
    bool visible = false;
    auto flush = [&] {
        if (visible) {
            if (!out.empty()) out.Append(U' ');
            out.Append(item);
        }
        item = WideString();
        visible = false;
    };
    int32 n = 1;
    for (int32 i = 0; i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        if (n <= 0) n = 1;
        if (c == U' ') {
            flush();
            continue;
        }
        if (c < 0x20) continue;
        item.Append(c);
        visible = true;
    }
    flush();
    return out;
}
} // namespace

ComposedRuby MakeComposedRuby(const RubyStyle& style, int32 start, int32 span, PMReal offset,
                              PMReal width) {
    ComposedRuby r;
    r.start = start;
    r.span = span;
    r.offset = offset;
    r.width = width;
    r.text = ShownRubyText(style.text);
    r.font = style.font ? style.font : &FontManager::Instance().BuiltIn();
    r.pointSize = style.pointSize;
    r.xScale = style.xScale;
    r.yScale = style.yScale;
    r.shift = style.shift;
    PMReal extent = 0;
    int32 n = 1;
    for (int32 i = 0; i < r.text.Length(); i += n) {
        const char32_t c = r.text.CharAt(i, &n);
        if (n <= 0) n = 1;
        extent += r.font->Advance(c) * r.pointSize;
    }
    r.extent = extent * r.xScale;
    return r;
}

PMReal RubyDepth(const ComposedRuby& ruby) {
    return (ruby.font->Ascent() + ruby.font->Descent()) * ruby.pointSize * ruby.yScale;
}

PMReal RubySlot(const ComposedRuby& ruby) {
    constexpr PMReal kGapInRubyEms = 0.25;
    return ruby.extent + kGapInRubyEms * ruby.pointSize;
}

int32 CountCharacters(const WideString& text, int32 start, int32 span) {
    int32 count = 0, n = 1;
    for (int32 i = start; i < start + span && i < text.Length(); i += n) {
        text.CharAt(i, &n);
        if (n <= 0) n = 1;
        ++count;
    }
    return std::max(count, 1);
}
