/*
 * Gathers the footnote references of composed lines, wraps each one's note to a measure and
 * reports the depth the stacked notes take. References come from a line's runs and, recursively,
 * from its table cells; AddNote then appends the wrapped text to the area. FrameFootnotes keeps
 * the accepted area and a trial copy: Start sets up the frame, DepthWith measures a further line
 * on the copy, and Accept makes that copy current.
 */
#include "host/compose/FootnoteArea.h"

#include "host/compose/FontManager.h"
#include "host/compose/FootnoteReference.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextTypes.h"

namespace {

// The rule stands this far above the first note, with room above it for its
// own width, clear of the last line's descenders.
constexpr PMReal kRuleToNotes = 2;
constexpr PMReal kAboveRule = 1;

void AppendRunReferences(const WideString& text, const ComposedLine& line, const ComposedRun& run,
                         PMReal dx, PMReal dy, std::vector<SetFootnoteReference>& refs) {
    PMReal pen = 0;
    int32 n = 1;
    for (int32 k = run.start; k < run.start + run.span && k < text.Length(); k += n) {
        const char32_t c = text.CharAt(k, &n);
        // A step of zero would leave k in place and loop for ever.
        if (n <= 0) n = 1;
        if (c == kTextChar_FootnoteMarker && line.vertical)
            refs.push_back({k, dx + line.baseline, dy + line.bounds.Top() + run.offset + pen,
                            run.pointSize, run.font, true});
        else if (c == kTextChar_FootnoteMarker)
            refs.push_back({k, dx + line.bounds.Left() + run.offset + pen, dy + line.baseline,
                            run.pointSize, run.font});
        pen += run.font->Advance(c) * run.pointSize;
    }
}

// The note's text cut into lines of the measure, whole characters each.
std::vector<WideString> WrapNote(const WideString& note, const Font& font, PMReal size,
                                 PMReal measure) {
    std::vector<WideString> out(1);
    PMReal pen = 0;
    int32 n = 1;
    for (int32 i = 0; i < note.Length(); i += n) {
        const char32_t c = note.CharAt(i, &n);
        if (n <= 0) n = 1;
        const PMReal advance = font.Advance(c) * size;
        // With a measure of 10 and advances of 4, the third character would reach 12 and starts a
        // new line. A character wider than the measure still goes on an empty line, so no blank
        // line precedes it.
        if (pen + advance > measure && !out.back().IsEmpty()) {
            out.emplace_back();
            pen = 0;
        }
        out.back().Append(c);
        pen += advance;
    }
    return out;
}

} // namespace

void AppendLineReferences(const WideString& text, const ComposedLine& line, PMReal dx, PMReal dy,
                          std::vector<SetFootnoteReference>& refs) {
    for (const ComposedRun& run : line.runs)
        if (run.font) AppendRunReferences(text, line, run, dx, dy, refs);
    // Lines in a cell are placed from the table line's top left corner, hence the shifted origin.
    // Repeated cells are passed over, so their references add no second note.
    for (const ComposedCell& cell : line.cells)
        if (!cell.repeated)
            for (const ComposedLine& l : cell.lines)
                AppendLineReferences(text, l, dx + line.bounds.Left(), dy + line.bounds.Top(),
                                     refs);
}

void FootnoteArea::AddNote(const ITextModel& model, const SetFootnoteReference& ref, int32 thread,
                           int32 number) {
    // A skipped note still uses up its number, because the caller counts on regardless.
    if (thread < 0 || !ref.font) return;
    // Later notes keep this font and size whatever their own reference has: a first reference at
    // 12 points gives 9 for all.
    if (!font_) {
        font_ = ref.font;
        size_ = ref.pointSize * kSizeScale;
    }
    const TextRange range = model.GetThread(thread).Range();
    WideString note = FootnoteReferenceText(number);
    note.Append(WideString::FromUTF8(" "));
    // Leaves off the last text unit of the thread's range.
    note.Append(model.CopyText(range.start, range.Length() - 1));
    for (WideString& l : WrapNote(note, *font_, size_, measure_))
        lines_.push_back(std::move(l));
}

PMReal FootnoteArea::Depth() const {
    // Without notes not even the rule's space is taken. Three lines at size 9 take 3 + 3 * 11.7 =
    // 38.1.
    if (lines_.empty()) return 0;
    return NotesOffset() + Leading() * static_cast<PMReal>(lines_.size());
}

PMReal FootnoteArea::RuleOffset() const {
    return kAboveRule;
}

PMReal FootnoteArea::NotesOffset() const {
    return kAboveRule + kRuleToNotes;
}

void FrameFootnotes::Start(PMReal measure, const std::vector<const ComposedLine*>& lines) {
    area_ = FootnoteArea(measure);
    pending_.reset();
    count_ = 0;
    std::vector<SetFootnoteReference> refs;
    for (const ComposedLine* line : lines)
        AppendLineReferences(model_.GetText(), *line, 0, 0, refs);
    AddReferences(refs, area_, count_);
}

PMReal FrameFootnotes::DepthWith(const ComposedLine& line) {
    // Drops a trial that was not accepted, so its notes do not count towards this line's depth.
    pending_.reset();
    std::vector<SetFootnoteReference> refs;
    AppendLineReferences(model_.GetText(), line, 0, 0, refs);
    // Nothing is pending here, so a following Accept changes nothing.
    if (refs.empty()) return area_.Depth();
    pending_ = area_;
    pendingCount_ = count_;
    AddReferences(refs, *pending_, pendingCount_);
    return pending_->Depth();
}

void FrameFootnotes::Accept() {
    if (!pending_) return;
    area_ = std::move(*pending_);
    count_ = pendingCount_;
    pending_.reset();
}

void FrameFootnotes::AddReferences(const std::vector<SetFootnoteReference>& refs,
                                   FootnoteArea& area, int32& count) {
    // Numbered as the renderer numbers them: on from the frame's first.
    for (const SetFootnoteReference& r : refs) {
        // Read again while no reference is counted, so a rejected trial leaves no stale first
        // number. If the first is 7, the next ones get 8 and 9.
        if (count == 0) firstNumber_ = qhost::text::FootnoteNumber(&model_, r.anchor);
        area.AddNote(model_, r, qhost::text::FootnoteThreadAt(&model_, r.anchor),
                     firstNumber_ + count++);
    }
}
