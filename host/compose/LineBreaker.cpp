#include "host/compose/LineBreaker.h"

#include "host/compose/AttrCursor.h"
#include "host/compose/FontManager.h"
#include "host/compose/FootnoteReference.h"
#include "host/compose/LinePlacement.h"
#include "host/compose/RunAdornments.h"
#include "host/compose/TableComposer.h"
#include "host/object/InterfacePtr.h"
#include "host/text/Footnotes.h"
#include "host/text/ITableModel.h"
#include "host/text/ITextModel.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/StoryQueries.h"

namespace qhost::compose {

bool StandsAlone(char16_t u) {
    return u == kTextChar_AnchoredObject || u == kTextChar_FootnoteMarker;
}

namespace {

// Runs break where the glyphs' shape or a plug-in attribute changes; lists
// of plug-in attributes that compare equal are one list.
bool SameShape(const ComposedRun& run, const RunStyle& s) {
    return run.xScale == s.xScale && run.yScale == s.yScale && run.skew == s.skew &&
           run.attributes == s.attributes.get();
}

ComposedRun NewRun(const RunStyle& s, int32 at, PMReal x, bool vertical) {
    ComposedRun run;
    run.start = at;
    run.offset = x;
    run.pointSize = s.pointSize;
    run.font = s.font;
    run.xScale = s.xScale;
    run.yScale = s.yScale;
    run.skew = s.skew;
    run.advanceScale = vertical ? s.yScale : s.xScale;
    run.attributes = s.attributes.get();
    return run;
}

} // namespace

int32 ReferenceCounter::NumberAt(const ITextModel& model, int32 index) {
    const WideString& text = model.GetText();
    const auto notesAt = [&](int32 i) {
        const char16_t u = text.UnitAt(i);
        if (u == kTextChar_FootnoteMarker) return 1;
        return u == kTextChar_Table ? qhost::text::FootnotesInTableAt(&model, i) : 0;
    };
    if (next_ > text.Length()) next_ = count_ = 0; // the text got shorter
    for (; next_ <= index; ++next_)
        count_ += notesAt(next_);
    for (; next_ > index + 1; --next_)
        count_ -= notesAt(next_ - 1);
    return count_;
}

bool LineBreaker::ComposeLine(int32 pos, int32 end, const FrameInfo& frame, int32 frameIndex,
                              PMReal advance, bool vertical, ComposedLine& line) {
    const ITextModel& model = model_;
    AttrCursor& attrs = attrs_;
    const WideString& text = model.GetText();
    const auto& units = text.Units();
    const PMReal measure = vertical ? frame.bounds.Height() : frame.bounds.Width();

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
            !SameShape(line.runs.back(), s) ||
            StandsAlone(units[static_cast<size_t>(line.runs.back().start)]) ||
            StandsAlone(units[static_cast<size_t>(i)]))
            line.runs.push_back(NewRun(s, i, x, vertical));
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
                                     : ComposeTable(*this, *table, line);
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
        PMReal adv = s.font->Advance(c) * s.pointSize * (vertical ? s.yScale : s.xScale) +
                     s.tracking * s.pointSize / 1000;
        if (c == kTextChar_AnchoredObject) {
            // An inline item takes its own length along the line; a custom one
            // and a character without an item take none.
            anchored = MeasureAnchoredItem(model, i);
            const bool inLine = anchored.wrapper.IsValid() &&
                                anchored.placement.kind == qhost::text::AnchorPlacement::kInline;
            adv = !inLine ? 0 : vertical ? anchored.height : anchored.width;
        } else if (c == kTextChar_FootnoteMarker) {
            // A reference in a cell is numbered where its table stands.
            const int32 number = i < primary ? references_.NumberAt(model, i)
                                             : qhost::text::FootnoteNumber(&model, i);
            adv = FootnoteReferenceAdvance(*s.font, s.pointSize, number, vertical);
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
    if (!PlaceLine(attrs, inlines, tableHeight, frame, advance, x, line)) return false;
    ApplyAttributeReports(::GetDataBase(&model), model, line);
    return true;
}

} // namespace qhost::compose
