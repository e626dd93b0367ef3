#include "host/compose/RubyLayout.h"

#include "host/compose/FontManager.h"

#include <algorithm>
#include <numeric>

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

bool IsZhuyinToneMark(char32_t c) {
    return c == 0x2CA || c == 0x2C7 || c == 0x2CB;
}

bool IsZhuyinNeutralDot(char32_t c) {
    return c == 0x2D9 || c == 0xB7;
}

PMReal RubyCharacterLength(char32_t c, const Font& font, PMReal size, PMReal scale, bool vertical) {
    constexpr PMReal kNeutralDotEms = 0.5;
    if (vertical && IsZhuyinToneMark(c)) return 0;
    if (vertical && IsZhuyinNeutralDot(c)) return kNeutralDotEms * size * scale;
    return font.Advance(c) * size * scale;
}

PMReal RubyTextLength(const WideString& text, const Font& font, PMReal size, PMReal scale,
                      bool vertical) {
    PMReal length = 0;
    int32 n = 1;
    for (int32 i = 0; i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        if (n <= 0) n = 1;
        length += RubyCharacterLength(c, font, size, scale, vertical);
    }
    return length;
}

PMReal RubyDepth(const ComposedRuby& ruby) {
    if (ruby.depth > 0) return ruby.depth;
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

namespace {

constexpr PMReal kGapInRubyEms = 0.25;

// The items of a ruby text, split at spaces; control characters stand for a
// character without a reading.
std::vector<WideString> RubyItems(const WideString& text) {
    std::vector<WideString> items(1);
    int32 n = 1;
    for (int32 i = 0; i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        if (n <= 0) n = 1;
        if (c == U' ') {
            items.emplace_back();
            continue;
        }
        if (c >= 0x20) items.back().Append(c);
    }
    return items;
}

int32 CharactersIn(const WideString& text, int32 start, int32 end) {
    int32 count = 0, n = 1;
    for (int32 i = start; i < end && i < text.Length(); i += n) {
        text.CharAt(i, &n);
        if (n <= 0) n = 1;
        ++count;
    }
    return count;
}

} // namespace

namespace {

// Upright zhuyin in vertical text: a symbol's width across the column, and
// the tone marks' beside it.
PMReal UprightDepth(const ComposedRuby& ruby) {
    PMReal symbols = 0, marks = 0;
    for (const ComposedRubyItem& item : ruby.items) {
        int32 n = 1;
        for (int32 i = 0; i < item.text.Length(); i += n) {
            const char32_t c = item.text.CharAt(i, &n);
            if (n <= 0) n = 1;
            const PMReal advance = ruby.font->Advance(c) * ruby.pointSize * ruby.yScale;
            if (IsZhuyinToneMark(c))
                marks = std::max(marks, advance);
            else if (FontManager::IsWide(c))
                symbols = std::max(symbols, advance);
        }
    }
    if (symbols <= 0) return 0; // letters turned along the column: the font's height
    const PMReal height =
        (ruby.font->Ascent() + ruby.font->Descent()) * ruby.pointSize * ruby.yScale;
    return std::max(height, symbols + marks);
}

} // namespace

void RubyPiece::Start(const RubyStyle& style, const WideString& text, int32 at, PMReal x,
                      bool vertical) {
    style_ = style;
    vertical_ = vertical;
    if (!style_.font) style_.font = &FontManager::Instance().BuiltIn();
    items_ = RubyItems(style.text);
    const int32 characters = CharactersIn(text, style.groupStart, style.groupEnd);
    perCharacter_ = characters >= 1 && static_cast<int32>(items_.size()) == characters;
    extents_.clear();
    if (perCharacter_)
        for (const WideString& item : items_)
            extents_.push_back(
                RubyTextLength(item, *style_.font, style_.pointSize, style_.xScale, vertical));
    first_ = static_cast<size_t>(CharactersIn(text, style.groupStart, at));
    advances_.clear();
    shifts_.clear();
    begin_ = at;
    start_ = x;
}

void RubyPiece::Resume(const RubyStyle& style, const WideString& text, const Mark& mark,
                       bool vertical) {
    if (mark.begin < 0) {
        Drop();
        return;
    }
    if (begin_ != mark.begin) Start(style, text, mark.begin, mark.start, vertical);
    advances_ = mark.advances;
    shifts_ = mark.shifts;
}

PMReal RubyPiece::Slot(size_t k) const {
    // Each reading keeps a quarter of the ruby's size between it and the next.
    const size_t at = first_ + k;
    return at < extents_.size() && extents_[at] > 0
               ? extents_[at] + kGapInRubyEms * style_.pointSize
               : 0;
}

PMReal RubyPiece::Length(const std::vector<PMReal>& advances) const {
    if (!perCharacter_) {
        const PMReal base = std::accumulate(advances.begin(), advances.end(), PMReal(0));
        return std::max(base, RubySlot(MakeComposedRuby(style_, begin_, 0, 0, 0)));
    }
    // Each character as wide as its own reading needs: every reading stands
    // over its own character, never over a neighbour.
    PMReal length = 0;
    for (size_t k = 0; k < advances.size(); ++k)
        length += std::max(advances[k], Slot(k));
    return length;
}

PMReal RubyPiece::NeededWith(PMReal advance) const {
    std::vector<PMReal> advances = advances_;
    advances.push_back(advance);
    return Length(advances);
}

PMReal RubyPiece::Close(const WideString& text, int32 end, ComposedLine& line) {
    const PMReal base = std::accumulate(advances_.begin(), advances_.end(), PMReal(0));
    ComposedRuby ruby = MakeComposedRuby(style_, begin_, end - begin_, start_, base);
    const PMReal needed = Length(advances_);
    if (perCharacter_) {
        const std::vector<PMReal> extra = ExtraPerCharacter();
        SpreadCharacterRuns(extra, line);
        ruby.width = needed;
        PlaceItems(ruby, extra);
    } else if (needed > base && !line.runs.empty()) {
        // The base spreads evenly, with half a share before its first and
        // after its last character, so that it stays centred under the ruby.
        const PMReal extra = needed - base;
        ComposedRun& run = line.runs.back();
        if (run.start == ruby.start)
            run.offset += extra / CountCharacters(text, run.start, run.span) / 2;
        run.width += extra;
        ruby.width = needed;
    }
    begin_ = -1;
    line.ruby.push_back(std::move(ruby));
    return needed - base;
}

std::vector<PMReal> RubyPiece::ExtraPerCharacter() const {
    std::vector<PMReal> extra(advances_.size(), 0);
    for (size_t k = 0; k < advances_.size(); ++k)
        extra[k] = std::max<PMReal>(0, Slot(k) - advances_[k]);
    return extra;
}

void RubyPiece::SpreadCharacterRuns(const std::vector<PMReal>& extra, ComposedLine& line) const {
    // Each character of the piece is a run of its own: its glyph stands in
    // the middle of its widened cell. The cells are set from the piece's
    // start, not moved from where the runs stand: a line that ends inside a
    // piece already closed (the mark after it does not fit) takes its runs
    // back as they were spread, and closes the piece again.
    size_t first = line.runs.size();
    while (first > 0 && line.runs[first - 1].start >= begin_)
        --first;
    if (line.runs.size() - first != extra.size()) return;
    PMReal pen = start_;
    for (size_t k = 0; k < extra.size(); ++k) {
        ComposedRun& run = line.runs[first + k];
        run.offset = pen + extra[k] / 2;
        run.width = advances_[k] + extra[k];
        pen += run.width;
    }
}

void RubyPiece::PlaceItems(ComposedRuby& ruby, const std::vector<PMReal>& extra) const {
    const PMReal gap = kGapInRubyEms * style_.pointSize;
    // Each reading centred over its character, then moved apart where
    // neighbours would come closer than the gap: first to the right, then
    // back to the left within the piece.
    std::vector<ComposedRubyItem> items;
    PMReal pen = start_;
    for (size_t k = 0; k < advances_.size(); ++k) {
        const PMReal cell = advances_[k] + extra[k];
        const PMReal centre = pen + cell / 2;
        pen += cell;
        const size_t at = first_ + k;
        if (at >= items_.size() || extents_[at] <= 0) continue;
        items.push_back({items_[at], centre - extents_[at] / 2, extents_[at]});
    }
    const PMReal low = start_ + gap / 2, high = start_ + ruby.width - gap / 2;
    PMReal edge = low - gap;
    for (ComposedRubyItem& item : items) {
        item.offset = std::max(item.offset, edge + gap);
        edge = item.offset + item.extent;
    }
    edge = high + gap;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        it->offset = std::min(it->offset, edge - gap - it->extent);
        edge = it->offset;
    }
    // Drawn with the group's shift; a character whose reading has a shift of
    // its own moves it by the difference.
    for (size_t k = 0, item = 0; k < advances_.size(); ++k) {
        const size_t at = first_ + k;
        if (at >= items_.size() || extents_[at] <= 0) continue;
        items[item++].offset += shifts_[k] - style_.shift;
    }
    ruby.text = WideString();
    ruby.extent = 0;
    for (const ComposedRubyItem& item : items) {
        if (!ruby.text.empty()) ruby.text.Append(U' ');
        ruby.text.Append(item.text);
        ruby.extent += item.extent;
    }
    ruby.items = std::move(items);
    if (vertical_) ruby.depth = UprightDepth(ruby);
}
