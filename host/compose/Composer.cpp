// The composer: lays a story's primary thread into its frames, line by line,
// and keeps the result on the story's composed-line strand.

#include "host/compose/FontManager.h"
#include "host/compose/FootnoteReference.h"
#include "host/compose/RubyLayout.h"
#include "host/model/GeometryUtils.h"
#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/AnchoredItems.h"
#include "host/text/Footnotes.h"
#include "host/text/IComposedLineStrand.h"
#include "host/text/ITableModel.h"
#include "host/text/ITextFrameColumn.h"
#include "host/text/ITextModel.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/StoryQueries.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr PMReal kDefaultPointSize = 12;
constexpr PMReal kAutoLeading = 1.2;
constexpr PMReal kFitSlack = 1e-6;
// Space between a cell's edges and its text, on every side.
constexpr PMReal kCellInset = 2;
// Cells grow to fit their text: their lines are set without a depth limit.
constexpr PMReal kUnboundedDepth = 1e9;

struct FrameInfo {
    UID uid;
    PMRect bounds;
    int32 start = 0;
    int32 span = 0;
    bool operator==(const FrameInfo& o) const {
        return uid == o.uid && bounds.Left() == o.bounds.Left() && bounds.Top() == o.bounds.Top() &&
               bounds.Right() == o.bounds.Right() && bounds.Bottom() == o.bounds.Bottom();
    }
};

// Resolved attributes of one stretch of text.
struct RunStyle {
    const Font* font = nullptr;
    PMReal pointSize = kDefaultPointSize;
    PMReal leading = 0; // 0: auto
    PMReal tracking = 0;
    RubyStyle ruby;
};

// Walks the character and paragraph strands in text order and resolves the
// attributes the composer needs, once per run.
class AttrCursor {
public:
    AttrCursor(IDataBase* db, const ITextModel& model) : db_(db) {
        chars_.reset(static_cast<IAttributeStrand*>(
            model.QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        paras_.reset(static_cast<IAttributeStrand*>(
            model.QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        ruby_.reset(static_cast<IAttributeStrand*>(
            model.QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND)));
    }
    // The ruby group at i (0: none), without moving the cursor.
    int32 RubyGroupAt(int32 i) const { return ruby_ ? RubyGroupOf(ruby_->GetRunAt(i)) : 0; }
    // The style at i; valid up to End().
    const RunStyle& At(int32 i) {
        if (i >= start_ && i < end_) return style_;
        start_ = i;
        end_ = INT32_MAX;
        AttributeRun c, p;
        if (chars_) {
            c = chars_->GetRunAt(i);
            if (c.value) end_ = std::min(end_, c.End());
        }
        if (paras_) {
            p = paras_->GetRunAt(i);
            if (p.value) end_ = std::min(end_, p.End());
        }
        AttributeRun r;
        if (ruby_) {
            r = ruby_->GetRunAt(i);
            if (r.value) end_ = std::min(end_, r.End());
        }
        if (end_ <= i) end_ = i + 1;
        style_.pointSize = Real(c, p, kTextAttrPointSizeBoss, kDefaultPointSize);
        if (style_.pointSize <= 0) style_.pointSize = kDefaultPointSize;
        style_.leading = Real(c, p, kTextAttrLeadingBoss, 0);
        style_.tracking = Real(c, p, kTextAttrTrackingBoss, 0);
        const WideString family = String(c, p, kTextAttrFontFamilyBoss);
        const WideString face = String(c, p, kTextAttrFontStyleBoss);
        style_.font = &FontManager::Instance().GetFontOrDefault(family, face);
        ResolveRuby(c, p, r);
        return style_;
    }
    int32 End() const { return end_; }

private:
    void ResolveRuby(const AttributeRun& c, const AttributeRun& p, const AttributeRun& r) {
        RubyStyle& ruby = style_.ruby;
        ruby.group = RubyGroupOf(r);
        if (ruby.group == 0) return;
        ruby.text = *AttrAs<WideString>(r.value->overrides.QueryByClassID(kTextAttrRubyStringBoss));
        const WideString family = String(c, p, kTextAttrRubyFontFamilyBoss);
        ruby.font = family.empty() ? style_.font
                                   : &FontManager::Instance().GetFontOrDefault(
                                         family, String(c, p, kTextAttrRubyFontStyleBoss));
        ruby.pointSize = ResolveRubySize(Real(c, p, kTextAttrRubySizeBoss, -1), style_.pointSize);
        ruby.xScale = ResolveRubyScale(Real(c, p, kTextAttrRubyXScaleBoss, 100));
        ruby.yScale = ResolveRubyScale(Real(c, p, kTextAttrRubyYScaleBoss, 100));
        ruby.shift = Real(c, p, kTextAttrRubyOffsetBoss, 0);
    }
    std::optional<AttrValue> Lookup(const AttributeRun& c, const AttributeRun& p, ClassID id) {
        for (const AttributeRun* run : {&c, &p}) {
            if (!run->value) continue;
            if (const AttrValue* local = run->value->overrides.QueryByClassID(id)) return *local;
            if (auto v = qhost::text::StyleValue(db_, run->value->style, id)) return v;
        }
        return std::nullopt;
    }
    PMReal Real(const AttributeRun& c, const AttributeRun& p, ClassID id, PMReal fallback) {
        auto v = Lookup(c, p, id);
        if (const PMReal* r = v ? std::get_if<PMReal>(&*v) : nullptr) return *r;
        if (const int32* n = v ? std::get_if<int32>(&*v) : nullptr) return *n;
        return fallback;
    }
    WideString String(const AttributeRun& c, const AttributeRun& p, ClassID id) {
        auto v = Lookup(c, p, id);
        if (const WideString* w = v ? std::get_if<WideString>(&*v) : nullptr) return *w;
        return {};
    }

    IDataBase* db_;
    InterfacePtr<IAttributeStrand> chars_, paras_, ruby_;
    RunStyle style_;
    int32 start_ = 0, end_ = 0;
};

struct Damage {
    bool any = true;
    bool all = true;
    bool noResync = false;
    int32 first = 0;
    int32 lastNew = 0;
    int32 delta = 0;
};

// Moves a reused line, and the lines of its cells, to text that moved by `delta`.
void Shift(ComposedLine& line, int32 delta) {
    line.start += delta;
    for (auto& r : line.runs)
        r.start += delta;
    for (auto& item : line.inlines)
        item.index += delta;
    for (auto& cell : line.cells)
        for (auto& l : cell.lines)
            Shift(l, delta);
}

void MoveDown(ComposedLine& line, PMReal dy) {
    line.bounds = PMRect(line.bounds.Left(), line.bounds.Top() + dy, line.bounds.Right(),
                         line.bounds.Bottom() + dy);
    line.baseline += dy;
    for (auto& item : line.inlines)
        item.bounds = PMRect(item.bounds.Left(), item.bounds.Top() + dy, item.bounds.Right(),
                             item.bounds.Bottom() + dy);
}

// An item anchored in a line being composed: its character, its size and how
// it stands; `offset` along the line where an inline one starts.
struct PendingInline {
    int32 index = 0;
    UID wrapper;
    PMReal width = 0, height = 0;
    qhost::text::AnchorPlacement placement;
    PMReal offset = 0;
};

// The item anchored at the index, measured; no wrapper when none is.
PendingInline MeasureAnchoredItem(const ITextModel& model, int32 index) {
    PendingInline item;
    item.index = index;
    const UID wrapper = qhost::text::AnchoredInlineAt(&model, index);
    const UIDRef anchored = qhost::text::AnchoredItemOf(::GetDataBase(&model), wrapper);
    if (!anchored.IsValid()) return item;
    const PMRect bounds = GetPasteboardBounds(anchored);
    item.wrapper = wrapper;
    item.width = bounds.Width();
    item.height = bounds.Height();
    item.placement = qhost::text::AnchoredPlacementAt(&model, index);
    return item;
}

// Characters set on runs of their own: their width is not the font's.
bool StandsAlone(char16_t u) {
    return u == kTextChar_AnchoredObject || u == kTextChar_FootnoteMarker;
}

// Counts footnote references in text order as the lines are set, so that each
// reference's number costs no walk from the story's start.
class ReferenceCounter {
public:
    // The number of the reference at `index` (primary thread), counting from 1.
    int32 NumberAt(const WideString& text, int32 index) {
        if (next_ > text.Length()) next_ = count_ = 0; // the text got shorter
        for (; next_ <= index; ++next_)
            if (text.UnitAt(next_) == kTextChar_FootnoteMarker) ++count_;
        for (; next_ > index + 1; --next_)
            if (text.UnitAt(next_ - 1) == kTextChar_FootnoteMarker) --count_;
        return count_;
    }

private:
    // count_: the references in [0, next_).
    int32 next_ = 0, count_ = 0;
};

// The anchor of the first table whose cells' text lies at or after `from`;
// -1 when only notes follow.
int32 FirstDamagedTableAnchor(const ITextModel& model, int32 from) {
    for (int32 t = model.FindThread(from); t >= 0 && t < model.GetThreadCount(); ++t) {
        const TextThread thread = model.GetThread(t);
        if (thread.kind != TextThread::kCell) continue;
        InterfacePtr<ITableAnchor> anchor(::GetDataBase(&model), thread.owner, IID_ITABLEANCHOR);
        return anchor ? anchor->GetAnchorTextIndex() : -1;
    }
    return -1;
}

class ComposedLineStrand : public IComposedLineStrand {
public:
    UID GetStoryUID() const override { return story_; }
    void SetStoryUID(UID story) override {
        PreDirty();
        story_ = story;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override {
        uint32 story = story_.Get();
        s->XferInt32(story);
        story_ = UID(story);
        if (s->IsReading()) TextReset(0);
    }

    void TextInserted(int32 at, int32 length, const TextAttributes*, int32) override {
        if (damage_.all) return;
        if (!damage_.any) {
            damage_ = {true, false, false, at, at + length, length};
            return;
        }
        damage_.first = std::min(damage_.first, at);
        if (damage_.lastNew > at) damage_.lastNew += length;
        damage_.lastNew = std::max(damage_.lastNew, at + length);
        damage_.delta += length;
    }
    void TextDeleted(int32 at, int32 length) override {
        if (damage_.all) return;
        if (!damage_.any) {
            damage_ = {true, false, false, at, at, -length};
            return;
        }
        damage_.first = std::min(damage_.first, at);
        if (damage_.lastNew >= at + length)
            damage_.lastNew -= length;
        else if (damage_.lastNew > at)
            damage_.lastNew = at;
        damage_.lastNew = std::max(damage_.lastNew, at);
        damage_.delta -= length;
    }
    void TextReset(int32) override { damage_ = Damage{}; }
    void DamageRange(int32 start, int32 end) override {
        if (damage_.all) return;
        if (!damage_.any) {
            damage_ = {true, false, false, start, end, 0};
            return;
        }
        damage_.first = std::min(damage_.first, start);
        damage_.lastNew = std::max(damage_.lastNew, end);
    }

    void Recompose() override;

    int32 GetLineCount() const override {
        Self()->Recompose();
        return static_cast<int32>(lines_.size());
    }
    const ComposedLine* GetLine(int32 i) const override {
        Self()->Recompose();
        return i >= 0 && i < static_cast<int32>(lines_.size()) ? &lines_[static_cast<size_t>(i)]
                                                               : nullptr;
    }
    int32 FindLine(int32 index) const override {
        Self()->Recompose();
        auto it = std::upper_bound(lines_.begin(), lines_.end(), index,
                                   [](int32 i, const ComposedLine& l) { return i < l.start; });
        if (it == lines_.begin()) return -1;
        --it;
        return index < it->End() ? static_cast<int32>(it - lines_.begin()) : -1;
    }
    int32 GetFrameTextStart(int32 frameIndex) const override {
        Self()->Recompose();
        return frameIndex >= 0 && frameIndex < static_cast<int32>(frames_.size())
                   ? frames_[static_cast<size_t>(frameIndex)].start
                   : -1;
    }
    int32 GetFrameTextSpan(int32 frameIndex) const override {
        Self()->Recompose();
        return frameIndex >= 0 && frameIndex < static_cast<int32>(frames_.size())
                   ? frames_[static_cast<size_t>(frameIndex)].span
                   : 0;
    }
    int32 GetFrameIndexOfTextIndex(int32 index) const override {
        const int32 line = FindLine(index);
        return line < 0 ? -1 : lines_[static_cast<size_t>(line)].frameIndex;
    }
    bool IsOverset() const override {
        Self()->Recompose();
        return oversetStart_ < primaryLength_;
    }
    int32 GetOversetStart() const override {
        Self()->Recompose();
        return oversetStart_;
    }
    std::vector<int32> GetLineEnds(int32 frameIndex) const override {
        Self()->Recompose();
        std::vector<int32> ends;
        for (const auto& l : lines_)
            if (frameIndex < 0 || l.frameIndex == frameIndex) ends.push_back(l.End());
        return ends;
    }
    PMRect GetCharacterBounds(int32 index) const override;
    int32 GetLastComposedUnits() const override { return lastComposed_; }

private:
    ComposedLineStrand* Self() const { return const_cast<ComposedLineStrand*>(this); }
    std::vector<FrameInfo> CurrentFrames(IDataBase* db, const ITextModel& model,
                                         bool* vertical) const;
    // Composes one line from `pos` for a frame; false when the frame has no
    // room for it (the caller moves on to the next frame).
    // `end`: the end of the thread being set.
    bool ComposeLine(const ITextModel& model, AttrCursor& attrs, int32 pos, int32 end,
                     const FrameInfo& frame, int32 frameIndex, PMReal advance, bool vertical,
                     bool frameEmpty, ComposedLine& line) const;
    // Gives the line's anchored items their boxes, once its baseline is known.
    static void PlaceInlines(const std::vector<PendingInline>& inlines, ComposedLine& line);
    // Sets each cell's thread in the cell's width and grows the rows to fit;
    // returns the table's height.
    PMReal ComposeTable(const ITextModel& model, AttrCursor& attrs, const ITableModel& table,
                        ComposedLine& line) const;

    UID story_;
    std::vector<ComposedLine> lines_;
    std::vector<FrameInfo> frames_;
    int32 primaryLength_ = 0;
    int32 oversetStart_ = 0;
    bool vertical_ = false;
    Damage damage_;
    uint64 seenChange_ = ~0ull;
    int32 lastComposed_ = 0;
    mutable ReferenceCounter references_;
};

std::vector<FrameInfo> ComposedLineStrand::CurrentFrames(IDataBase* db, const ITextModel& model,
                                                         bool* vertical) const {
    std::vector<FrameInfo> frames;
    InterfacePtr<IFrameList> list(&model, IID_IFRAMELIST);
    InterfacePtr<IStoryOrientation> orientation(&model, IID_ISTORYORIENTATION);
    *vertical = orientation && orientation->GetOrientation() != 0;
    if (!list) return frames;
    for (UID uid : list->GetFrames()) {
        InterfacePtr<ITextFrameColumn> column(db, uid, IID_ITEXTFRAMECOLUMN);
        frames.push_back({uid, column ? column->GetContentBounds() : PMRect()});
    }
    return frames;
}

bool ComposedLineStrand::ComposeLine(const ITextModel& model, AttrCursor& attrs, int32 pos,
                                     int32 end, const FrameInfo& frame, int32 frameIndex,
                                     PMReal advance, bool vertical, bool frameEmpty,
                                     ComposedLine& line) const {
    const WideString& text = model.GetText();
    const auto& units = text.Units();
    const PMReal measure = vertical ? frame.bounds.Height() : frame.bounds.Width();
    const PMReal depth = vertical ? frame.bounds.Width() : frame.bounds.Height();

    line = ComposedLine{};
    line.start = pos;
    line.frameIndex = frameIndex;
    line.frame = frame.uid;
    line.vertical = vertical;

    int32 i = pos;
    PMReal x = 0;
    struct Break {
        int32 index = -1;
        PMReal x = 0;
        size_t runs = 0;
        size_t ruby = 0;
        size_t inlines = 0;
        ComposedRun last;
    } brk;
    std::vector<PendingInline> inlines;
    const int32 primary = model.GetPrimaryStoryThreadSpan();
    PMReal tableHeight = -1;
    auto openRun = [&](const RunStyle& s) {
        if (line.runs.empty() || line.runs.back().font != s.font ||
            line.runs.back().pointSize != s.pointSize ||
            line.runs.back().start + line.runs.back().span != i ||
            attrs.RubyGroupAt(line.runs.back().start) != s.ruby.group ||
            StandsAlone(units[static_cast<size_t>(line.runs.back().start)]) ||
            StandsAlone(units[static_cast<size_t>(i)]))
            line.runs.push_back({i, 0, x, 0, s.pointSize, s.font});
    };
    // A ruby group wider than its base spreads the base; the group ends a run.
    PMReal groupStart = 0;
    auto closeRuby = [&](const RunStyle& s, int32 groupBegin) {
        ComposedRuby ruby =
            MakeComposedRuby(s.ruby, groupBegin, i - groupBegin, groupStart, x - groupStart);
        const PMReal needed = RubySlot(ruby);
        if (needed > ruby.width) {
            // The base spreads evenly, with half a share before its first
            // and after its last character, so it stays centred under the ruby.
            const PMReal extra = needed - ruby.width;
            ComposedRun& run = line.runs.back();
            const bool wholeGroup = run.start == groupBegin;
            if (wholeGroup) run.offset += extra / CountCharacters(text, run.start, run.span) / 2;
            run.width += extra;
            x += extra;
            ruby.width = needed;
        }
        line.ruby.push_back(std::move(ruby));
    };
    int32 groupBegin = -1;
    while (i < end) {
        const char16_t u = units[static_cast<size_t>(i)];
        if (u == kTextChar_Table) {
            if (i > pos) break; // a table stands on a line of its own
            InterfacePtr<ITableList> tables(&model, IID_ITABLELIST);
            const int32 ordinal = qhost::text::TableOrdinal(model, i);
            InterfacePtr<ITableModel> table(::GetDataBase(&model),
                                            tables ? tables->GetNthModelUID(ordinal) : kInvalidUID,
                                            IID_ITABLEMODEL);
            // Vertical stories keep their tables' set sizes; their cells are not set.
            tableHeight = !table     ? 0
                          : vertical ? table->GetTotalWidth()
                                     : ComposeTable(model, attrs, *table, line);
            const RunStyle& s = attrs.At(i);
            openRun(s);
            line.runs.back().span = 1;
            line.isTable = true;
            ++i;
            continue;
        }
        const RunStyle& s = attrs.At(i);
        if (u == u'\r' || u == u'\n') {
            openRun(s);
            line.runs.back().span += 1;
            line.endsParagraph = u == u'\r';
            ++i;
            break;
        }
        if (line.isTable) break;
        int32 n = 1;
        const char32_t c = text.CharAt(i, &n);
        PendingInline anchored;
        PMReal adv = s.font->Advance(c) * s.pointSize + s.tracking * s.pointSize / 1000;
        if (c == kTextChar_AnchoredObject) {
            // An inline item takes its own length along the line; a custom one
            // and a character without an item take none.
            anchored = MeasureAnchoredItem(model, i);
            const bool inLine = anchored.wrapper.IsValid() &&
                                anchored.placement.kind == qhost::text::AnchorPlacement::kInline;
            adv = !inLine ? 0 : vertical ? anchored.height : anchored.width;
        } else if (c == kTextChar_FootnoteMarker) {
            // A reference in a cell is numbered where its table stands.
            const int32 number = i < primary ? references_.NumberAt(text, i)
                                             : qhost::text::FootnoteNumber(&model, i);
            adv = vertical ? 0 : FootnoteReferenceAdvance(*s.font, s.pointSize, number);
        }
        if (x + adv > measure + kFitSlack && i > pos && c != U' ') {
            if (brk.index > pos) {
                line.runs.resize(brk.runs);
                line.runs.back() = brk.last;
                line.ruby.resize(brk.ruby);
                inlines.resize(brk.inlines);
                groupBegin = -1;
                i = brk.index;
                x = brk.x;
            }
            break;
        }
        if (anchored.wrapper.IsValid()) {
            anchored.offset = x;
            inlines.push_back(anchored);
        }
        openRun(s);
        if (s.ruby.group != 0 && groupBegin < 0) {
            groupBegin = i;
            groupStart = x;
        }
        line.runs.back().span += n;
        line.runs.back().width += adv;
        x += adv;
        i += n;
        const bool groupGoesOn =
            s.ruby.group != 0 && i < end && attrs.RubyGroupAt(i) == s.ruby.group;
        if (groupBegin >= 0 && !groupGoesOn) {
            closeRuby(s, groupBegin);
            groupBegin = -1;
        }
        if (groupGoesOn) continue; // a ruby group is not broken
        // Break after spaces and around wide characters and anchored items,
        // never before a footnote reference: it stays with what it refers to.
        const char32_t next = i < end ? static_cast<char32_t>(text.CharAt(i)) : U'\0';
        const bool nextWide = FontManager::IsWide(next) || next == kTextChar_AnchoredObject;
        const bool breakable =
            c == U' ' || FontManager::IsWide(c) || c == kTextChar_AnchoredObject || nextWide;
        if (breakable && next != kTextChar_FootnoteMarker) {
            brk.index = i;
            brk.x = x;
            brk.runs = line.runs.size();
            brk.ruby = line.ruby.size();
            brk.inlines = inlines.size();
            brk.last = line.runs.back();
        }
    }
    if (groupBegin >= 0) closeRuby(attrs.At(groupBegin), groupBegin);
    line.span = i - pos;
    for (const auto& r : line.ruby)
        line.rubyDepth = std::max(line.rubyDepth, RubyDepth(r));

    for (const auto& r : line.runs) {
        line.ascent = std::max(line.ascent, r.font->Ascent() * r.pointSize);
        line.descent = std::max(line.descent, r.font->Descent() * r.pointSize);
    }
    // Inline items stand on the baseline (on the centre line in vertical text).
    for (const PendingInline& item : inlines) {
        if (item.placement.kind != qhost::text::AnchorPlacement::kInline) continue;
        if (vertical) {
            line.ascent = std::max(line.ascent, item.width / 2);
            line.descent = std::max(line.descent, item.width / 2);
        } else {
            line.ascent = std::max(line.ascent, item.height);
        }
    }
    // Leading of the line: the largest of its runs (auto: 120 % of the size).
    PMReal leading = 0;
    for (const auto& r : line.runs) {
        const RunStyle& s = attrs.At(r.start);
        leading = std::max(leading, s.leading > 0 ? s.leading : kAutoLeading * r.pointSize);
    }
    if (line.isTable) {
        line.ascent = tableHeight;
        line.descent = 0;
        leading = tableHeight;
    }
    line.leading = leading;
    const PMReal textThickness = std::max(leading, line.ascent + line.descent);
    const PMReal thickness = textThickness + line.rubyDepth;
    (void)frameEmpty;
    if (advance + thickness > depth + kFitSlack) return false;

    line.textExtent = x;
    if (vertical) {
        const PMReal right = frame.bounds.Right() - advance;
        line.bounds =
            PMRect(right - thickness, frame.bounds.Top(), right, frame.bounds.Top() + measure);
        line.baseline = right - line.rubyDepth - textThickness / 2;
    } else {
        const PMReal top = frame.bounds.Top() + advance;
        line.bounds =
            PMRect(frame.bounds.Left(), top, frame.bounds.Left() + measure, top + thickness);
        line.baseline = top + line.rubyDepth + line.ascent;
    }
    PlaceInlines(inlines, line);
    return true;
}

void ComposedLineStrand::PlaceInlines(const std::vector<PendingInline>& inlines,
                                      ComposedLine& line) {
    for (const PendingInline& item : inlines) {
        PMReal left = 0, top = 0;
        if (item.placement.kind == qhost::text::AnchorPlacement::kCustom) {
            left = line.bounds.Left() + item.placement.x;
            top = line.bounds.Top() + item.placement.y;
        } else if (line.vertical) {
            left = line.baseline - item.width / 2;
            top = line.bounds.Top() + item.offset;
        } else {
            left = line.bounds.Left() + item.offset;
            top = line.baseline - item.height;
        }
        line.inlines.push_back(
            {item.index, item.wrapper, PMRect(left, top, left + item.width, top + item.height)});
    }
}

PMReal ComposedLineStrand::ComposeTable(const ITextModel& model, AttrCursor& attrs,
                                        const ITableModel& table, ComposedLine& line) const {
    const int32 rows = table.GetTotalRows(), cols = table.GetTotalCols();
    std::vector<PMReal> colLeft(static_cast<size_t>(cols) + 1, 0);
    for (int32 c = 0; c < cols; ++c)
        colLeft[static_cast<size_t>(c) + 1] =
            colLeft[static_cast<size_t>(c)] + table.GetColWidth(c);
    line.rowHeights.assign(static_cast<size_t>(rows), 0);
    for (int32 r = 0; r < rows; ++r)
        line.rowHeights[static_cast<size_t>(r)] = table.GetRowHeight(r);
    line.cells.clear();

    // Each cell's text in the cell's width, from the cell's top.
    std::vector<GridSpan> spans;
    std::vector<PMReal> needs;
    for (const GridAddress& a : table.GetCellAnchors()) {
        const CellData* data = table.GetCell(a);
        const GridSpan span = data ? data->span : GridSpan{};
        const auto right = static_cast<size_t>(std::min(a.col + span.cols, cols));
        const PMReal left = colLeft[static_cast<size_t>(a.col)] + kCellInset;
        const FrameInfo box{
            kInvalidUID,
            PMRect(left, 0, std::max(colLeft[right] - kCellInset, left + 1), kUnboundedDepth)};
        ComposedCell cell;
        cell.cell = a;
        PMReal depth = 0;
        const int32 thread = model.FindCellThread(::GetUID(&table), a);
        if (thread > 0) {
            const TextRange range = model.GetThread(thread).Range();
            for (int32 pos = range.start; pos < range.end;) {
                ComposedLine l;
                if (!ComposeLine(model, attrs, pos, range.end, box, 0, depth, false, false, l))
                    break;
                depth += std::max(l.leading, l.ascent + l.descent) + l.rubyDepth;
                pos = l.End();
                cell.lines.push_back(std::move(l));
            }
        }
        line.cells.push_back(std::move(cell));
        spans.push_back(span);
        needs.push_back(depth + 2 * kCellInset);
    }
    // Rows grow to fit their single-row cells, then the last row of a merged
    // cell takes what the merged cell still lacks.
    for (bool merged : {false, true})
        for (size_t i = 0; i < line.cells.size(); ++i) {
            const GridAddress a = line.cells[i].cell;
            if ((spans[i].rows > 1) != merged) continue;
            const int32 last = std::min(a.row + spans[i].rows, rows) - 1;
            PMReal have = 0;
            for (int32 r = a.row; r <= last; ++r)
                have += line.rowHeights[static_cast<size_t>(r)];
            if (needs[i] > have) line.rowHeights[static_cast<size_t>(last)] += needs[i] - have;
        }
    std::vector<PMReal> rowTop(static_cast<size_t>(rows) + 1, 0);
    for (int32 r = 0; r < rows; ++r)
        rowTop[static_cast<size_t>(r) + 1] =
            rowTop[static_cast<size_t>(r)] + line.rowHeights[static_cast<size_t>(r)];
    for (size_t i = 0; i < line.cells.size(); ++i) {
        ComposedCell& cell = line.cells[i];
        const auto r = static_cast<size_t>(cell.cell.row);
        const auto c = static_cast<size_t>(cell.cell.col);
        cell.bounds = PMRect(
            colLeft[c], rowTop[r],
            colLeft[std::min(c + static_cast<size_t>(spans[i].cols), static_cast<size_t>(cols))],
            rowTop[std::min(r + static_cast<size_t>(spans[i].rows), static_cast<size_t>(rows))]);
        for (ComposedLine& l : cell.lines)
            MoveDown(l, rowTop[r] + kCellInset);
    }
    return rowTop.back();
}

void ComposedLineStrand::Recompose() {
    IDataBase* db = ::GetDataBase(this);
    if (!db) return;
    if (!damage_.any && db->ChangeCount() == seenChange_) return;
    InterfacePtr<ITextModel> model(db, story_, IID_ITEXTMODEL);
    if (!model) return;

    bool vertical = false;
    std::vector<FrameInfo> frames = CurrentFrames(db, *model, &vertical);
    seenChange_ = db->ChangeCount();
    // A frame added, removed or resized recomposes from the first such frame.
    size_t same = 0;
    while (same < frames.size() && same < frames_.size() && frames[same] == frames_[same])
        ++same;
    const bool framesChanged = same != frames.size() || same != frames_.size();
    if (!damage_.any && !framesChanged && vertical == vertical_) return;
    if (vertical != vertical_) damage_.all = true;
    if (framesChanged) {
        const int32 from = same < frames_.size() ? frames_[same].start : oversetStart_;
        if (!damage_.any) damage_ = {true, false, true, from, from, 0};
        damage_.first = std::min(damage_.first, from);
        damage_.noResync = true;
    }
    damage_.any = true;

    const int32 primary = model->GetPrimaryStoryThreadSpan();
    const auto& units = model->GetText().Units();
    const int32 oldOverset = oversetStart_;
    // Lines before the paragraph of the first change stay as they are.
    int32 restart = 0;
    if (!damage_.all) {
        restart = std::clamp(damage_.first, 0, primary);
        while (restart > 0 && units[static_cast<size_t>(restart - 1)] != u'\r')
            --restart;
        if (std::max(damage_.first, damage_.lastNew) >= primary) {
            // Text after the primary thread changed: a table whose cells may
            // have changed is set again from its anchor's paragraph; a note
            // changes no line.
            int32 anchor = FirstDamagedTableAnchor(*model, std::max(damage_.first, primary));
            if (anchor >= 0) {
                while (anchor > 0 && units[static_cast<size_t>(anchor - 1)] != u'\r')
                    --anchor;
                restart = std::min(restart, anchor);
                damage_.noResync = true;
            } else if (damage_.first >= primary && !framesChanged && oldOverset >= primaryLength_ &&
                       primary == primaryLength_) {
                damage_ = {false, false, false, 0, 0, 0};
                return;
            }
        }
    }
    auto keepEnd = std::lower_bound(lines_.begin(), lines_.end(), restart,
                                    [](const ComposedLine& l, int32 i) { return l.start < i; });
    if (damage_.all) keepEnd = lines_.begin();
    // The cells' threads follow the primary thread: an edit there moves the
    // text of the cells of tables whose lines are kept.
    if (!damage_.all && damage_.delta != 0 && std::max(damage_.first, damage_.lastNew) < primary &&
        model->GetThreadCount() > 1)
        for (auto it = lines_.begin(); it != keepEnd; ++it)
            for (ComposedCell& cell : it->cells)
                for (ComposedLine& l : cell.lines)
                    Shift(l, damage_.delta);
    std::vector<ComposedLine> old(std::make_move_iterator(keepEnd),
                                  std::make_move_iterator(lines_.end()));
    lines_.erase(keepEnd, lines_.end());
    // Frames whose lines were all kept keep their spans: only the rest are
    // counted again, so that an edit near the end costs no walk of every line.
    std::size_t keptFrames = lines_.empty() ? 0 : static_cast<size_t>(lines_.back().frameIndex);
    keptFrames = std::min({keptFrames, same, frames_.size()});

    int32 pos = lines_.empty() ? 0 : lines_.back().End();
    int32 frameIndex = lines_.empty() ? 0 : lines_.back().frameIndex;
    PMReal advance = 0;
    if (!lines_.empty()) {
        const auto& last = lines_.back();
        const PMRect& fb = frames[static_cast<size_t>(frameIndex)].bounds;
        advance = vertical ? fb.Right() - last.bounds.Left() : last.bounds.Bottom() - fb.Top();
    }
    const bool resync = !damage_.all && !damage_.noResync;
    const int32 delta = damage_.delta;
    const int32 lastNew = damage_.lastNew;
    int32 composed = 0;
    bool reused = false;

    AttrCursor attrs(db, *model);
    references_ = ReferenceCounter{};
    while (pos < primary && frameIndex < static_cast<int32>(frames.size())) {
        const bool paragraphStart = pos == 0 || units[static_cast<size_t>(pos - 1)] == u'\r';
        if (resync && paragraphStart && pos >= lastNew && pos > 0) {
            // The text from here on is as it was: take the old lines when they sit in the same
            // place.
            auto it = std::lower_bound(old.begin(), old.end(), pos - delta,
                                       [](const ComposedLine& l, int32 i) { return l.start < i; });
            if (it != old.end() && it->start == pos - delta && it->frameIndex == frameIndex &&
                (vertical ? it->bounds.Right() ==
                                frames[static_cast<size_t>(frameIndex)].bounds.Right() - advance
                          : it->bounds.Top() ==
                                frames[static_cast<size_t>(frameIndex)].bounds.Top() + advance)) {
                for (; it != old.end(); ++it) {
                    Shift(*it, delta);
                    lines_.push_back(std::move(*it));
                }
                pos = lines_.back().End();
                frameIndex = lines_.back().frameIndex;
                reused = true;
                break;
            }
        }
        ComposedLine line;
        const bool frameEmpty = lines_.empty() || lines_.back().frameIndex != frameIndex;
        if (!ComposeLine(*model, attrs, pos, primary, frames[static_cast<size_t>(frameIndex)],
                         frameIndex, advance, vertical, frameEmpty, line)) {
            ++frameIndex;
            advance = 0;
            continue;
        }
        advance += std::max(line.leading, line.ascent + line.descent) + line.rubyDepth;
        composed += line.span;
        pos = line.End();
        lines_.push_back(std::move(line));
    }
    oversetStart_ = reused ? oldOverset + delta : pos;
    if (reused && lines_.back().End() >= primary) oversetStart_ = primary;
    primaryLength_ = primary;

    // Frame spans from the lines; frames past the text start where it ends.
    for (size_t f = 0; f < keptFrames; ++f) {
        frames[f].start = frames_[f].start;
        frames[f].span = frames_[f].span;
    }
    frames_ = std::move(frames);
    int32 cursor =
        keptFrames > 0 ? frames_[keptFrames - 1].start + frames_[keptFrames - 1].span : 0;
    size_t l = static_cast<size_t>(
        std::lower_bound(lines_.begin(), lines_.end(), static_cast<int32>(keptFrames),
                         [](const ComposedLine& line, int32 f) { return line.frameIndex < f; }) -
        lines_.begin());
    for (size_t f = keptFrames; f < frames_.size(); ++f) {
        frames_[f].start = l < lines_.size() && lines_[l].frameIndex == static_cast<int32>(f)
                               ? lines_[l].start
                               : cursor;
        while (l < lines_.size() && lines_[l].frameIndex == static_cast<int32>(f))
            cursor = lines_[l++].End();
        frames_[f].span = cursor - frames_[f].start;
    }
    vertical_ = vertical;
    lastComposed_ = composed;
    damage_ = {false, false, false, 0, 0, 0};
    seenChange_ = db->ChangeCount();
}

PMRect ComposedLineStrand::GetCharacterBounds(int32 index) const {
    const int32 li = FindLine(index);
    if (li < 0) return {};
    const ComposedLine& line = lines_[static_cast<size_t>(li)];
    InterfacePtr<ITextModel> model(::GetDataBase(this), story_, IID_ITEXTMODEL);
    if (!model) return {};
    const WideString& text = model->GetText();
    for (const auto& run : line.runs) {
        if (index < run.start || index >= run.start + run.span) continue;
        PMReal offset = run.offset;
        int32 i = run.start;
        int32 n = 1;
        while (i < index) {
            offset += run.font->Advance(text.CharAt(i, &n)) * run.pointSize;
            i += n;
        }
        const PMReal w = StandsAlone(text.UnitAt(index))
                             ? run.width
                             : run.font->Advance(text.CharAt(index)) * run.pointSize;
        if (line.vertical)
            return {line.bounds.Left(), line.bounds.Top() + offset, line.bounds.Right(),
                    line.bounds.Top() + offset + w};
        return {line.bounds.Left() + offset, line.baseline - run.font->Ascent() * run.pointSize,
                line.bounds.Left() + offset + w,
                line.baseline + run.font->Descent() * run.pointSize};
    }
    return {};
}

} // namespace

HOST_PERSISTENT_IMPLEMENTATION(ComposedLineStrand, kComposedLineStrandImpl);
