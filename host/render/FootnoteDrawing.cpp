#include "host/render/FootnoteDrawing.h"

#include "host/compose/FontManager.h"
#include "host/compose/FootnoteArea.h"
#include "host/compose/FootnoteReference.h"
#include "host/compose/FrameLines.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Reference {
    SetFootnoteReference set;
    int32 number = 0;
    int32 thread = -1;
};

// The frame's references in reading order: a table's cells, row by row,
// where the table stands.
std::vector<Reference> FrameReferences(const ITextModel& model, IComposedLineStrand& lines,
                                       int32 frameIndex) {
    std::vector<SetFootnoteReference> set;
    const WideString& text = model.GetText();
    // Only the frame's own lines: a long story's other frames cost nothing here.
    const int32 firstLine = qhost::compose::FirstLineOfFrame(lines, frameIndex);
    for (int32 i = std::max(firstLine, 0); firstLine >= 0 && i < lines.GetLineCount(); ++i) {
        const ComposedLine* line = lines.GetLine(i);
        if (line && line->frameIndex > frameIndex) break;
        if (line && line->frameIndex == frameIndex) AppendLineReferences(text, *line, 0, 0, set);
    }
    std::vector<Reference> refs;
    for (const SetFootnoteReference& r : set)
        refs.push_back({r});
    // A frame shows the references of one stretch of reading order: numbered
    // on from the first, and the threads of those in the story's own text in
    // one walk of the story, not one per reference.
    if (refs.empty()) return refs;
    const int32 primary = model.GetPrimaryStoryThreadSpan();
    int32 first = -1, last = -1;
    for (const Reference& r : refs)
        if (r.set.anchor < primary) {
            first = first < 0 ? r.set.anchor : std::min(first, r.set.anchor);
            last = std::max(last, r.set.anchor);
        }
    const auto notes = first < 0 ? std::vector<qhost::text::FootnoteRecord>{}
                                 : qhost::text::ListFootnotes(&model, TextRange(first, last + 1));
    int32 number = qhost::text::FootnoteNumber(&model, refs.front().set.anchor);
    for (Reference& r : refs) {
        if (r.set.anchor >= primary) {
            r.thread = qhost::text::FootnoteThreadAt(&model, r.set.anchor);
        } else {
            const auto note = std::lower_bound(
                notes.begin(), notes.end(), r.set.anchor,
                [](const qhost::text::FootnoteRecord& f, int32 a) { return f.anchor < a; });
            if (note != notes.end() && note->anchor == r.set.anchor) r.thread = note->thread;
        }
        r.number = number++;
    }
    return refs;
}

void SelectFont(IGraphicsPort& port, const Font& font, PMReal size) {
    port.selectfont(font.GetFamilyName().ToUTF8(), font.GetStyleName().ToUTF8(), size);
}

// The rule and the note lines of a horizontal frame, at its foot.
void DrawNotesAtFoot(IGraphicsPort& port, const FootnoteArea& area, const PMRect& inner) {
    const PMReal top = inner.Bottom() - area.Depth();
    port.setlinewidth(0.5);
    port.newpath();
    port.moveto(inner.Left(), top + area.RuleOffset());
    port.lineto(inner.Left() + inner.Width() / 3, top + area.RuleOffset());
    port.stroke();
    SelectFont(port, *area.NoteFont(), area.Size());
    PMReal y = top + area.NotesOffset();
    for (const WideString& l : area.Lines()) {
        y += area.Leading();
        port.showtext(inner.Left(), y - area.Size() * 0.25, l);
    }
}

// The rule and the note columns of a vertical frame, at its left end: the
// rule from the top beside the body's last column, then the columns from
// right to left, each character upright, as the body's are set.
void DrawNotesAtLeftEnd(IGraphicsPort& port, const FootnoteArea& area, const PMRect& inner) {
    const PMReal edge = inner.Left() + area.Depth();
    port.setlinewidth(0.5);
    port.newpath();
    port.moveto(edge - area.RuleOffset(), inner.Top());
    port.lineto(edge - area.RuleOffset(), inner.Top() + inner.Height() / 3);
    port.stroke();
    const Font& font = *area.NoteFont();
    const PMReal size = area.Size();
    SelectFont(port, font, size);
    PMReal x = edge - area.NotesOffset();
    for (const WideString& l : area.Lines()) {
        const PMReal centre = x - area.Leading() / 2;
        PMReal y = inner.Top();
        int32 n = 1;
        for (int32 i = 0; i < l.Length(); i += n) {
            const char32_t c = l.CharAt(i, &n);
            if (n <= 0) n = 1;
            WideString one;
            one.Append(c);
            port.showtext(centre - size / 2, y + font.Ascent() * size, one);
            y += font.Advance(c) * size;
        }
        x -= area.Leading();
    }
}

} // namespace

void DrawFrameFootnotes(IGraphicsPort& port, const ITextModel& model, IComposedLineStrand& lines,
                        int32 frameIndex, const PMRect& inner) {
    const std::vector<Reference> refs = FrameReferences(model, lines, frameIndex);
    if (refs.empty()) return;
    port.setgray(0);
    port.settint(1, kFalse);
    // Each reference: its number raised, in a smaller size, as long as the
    // composer set the reference; in a vertical line across the column,
    // centred on it.
    for (const Reference& r : refs) {
        const PMReal size = r.set.pointSize * kFootnoteReferenceScale;
        SelectFont(port, *r.set.font, size);
        if (r.set.vertical)
            port.showtext(
                r.set.x - FootnoteReferenceAdvance(*r.set.font, r.set.pointSize, r.number) / 2,
                r.set.baseline + r.set.font->Ascent() * size, FootnoteReferenceText(r.number));
        else
            port.showtext(r.set.x, r.set.baseline - r.set.pointSize * kFootnoteReferenceRise,
                          FootnoteReferenceText(r.number));
    }
    // The notes in the depth the composer kept free for them.
    const bool vertical = refs.front().set.vertical;
    FootnoteArea area(vertical ? inner.Height() : inner.Width());
    for (const Reference& r : refs)
        area.AddNote(model, r.set, r.thread, r.number);
    if (area.IsEmpty()) return;
    if (vertical)
        DrawNotesAtLeftEnd(port, area, inner);
    else
        DrawNotesAtFoot(port, area, inner);
}
