#include "host/render/FootnoteDrawing.h"

#include "host/compose/FontManager.h"
#include "host/compose/FootnoteReference.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/text/Footnotes.h"
#include "host/text/IComposedLineStrand.h"
#include "host/text/ITextModel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Reference {
    int32 anchor = 0;
    int32 number = 0;
    int32 thread = -1;
    PMReal x = 0, baseline = 0, pointSize = 12;
    const Font* font = nullptr;
};

// The references set in one line, `dx`, `dy` from the frame's inner origin.
void LineReferences(const WideString& text, const ComposedLine& line, PMReal dx, PMReal dy,
                    std::vector<Reference>& refs) {
    for (const ComposedRun& run : line.runs) {
        if (!run.font) continue;
        PMReal pen = 0;
        int32 n = 1;
        for (int32 k = run.start; k < run.start + run.span && k < text.Length(); k += n) {
            const char32_t c = text.CharAt(k, &n);
            if (n <= 0) n = 1;
            if (c == kTextChar_FootnoteMarker)
                refs.push_back({k, 0, -1, dx + line.bounds.Left() + run.offset + pen,
                                dy + line.baseline, run.pointSize, run.font});
            pen += run.font->Advance(c) * run.pointSize;
        }
    }
}

// The frame's references in reading order: a table's cells, row by row,
// where the table stands.
std::vector<Reference> FrameReferences(const ITextModel& model, IComposedLineStrand& lines,
                                       int32 frameIndex) {
    std::vector<Reference> refs;
    const WideString& text = model.GetText();
    // Only the frame's own lines: a long story's other frames cost nothing here.
    const int32 firstLine = lines.FindLine(lines.GetFrameTextStart(frameIndex));
    for (int32 i = std::max(firstLine, 0); firstLine >= 0 && i < lines.GetLineCount(); ++i) {
        const ComposedLine* line = lines.GetLine(i);
        if (line && line->frameIndex > frameIndex) break;
        if (!line || line->frameIndex != frameIndex || line->vertical) continue;
        if (!line->isTable) {
            LineReferences(text, *line, 0, 0, refs);
            continue;
        }
        for (const ComposedCell& cell : line->cells)
            for (const ComposedLine& l : cell.lines)
                LineReferences(text, l, line->bounds.Left(), line->bounds.Top(), refs);
    }
    // A frame shows the references of one stretch of reading order: numbered
    // on from the first, and the threads of those in the story's own text in
    // one walk of the story, not one per reference.
    if (refs.empty()) return refs;
    const int32 primary = model.GetPrimaryStoryThreadSpan();
    int32 first = -1, last = -1;
    for (const Reference& r : refs)
        if (r.anchor < primary) {
            first = first < 0 ? r.anchor : std::min(first, r.anchor);
            last = std::max(last, r.anchor);
        }
    const auto notes = first < 0 ? std::vector<qhost::text::FootnoteRecord>{}
                                 : qhost::text::ListFootnotes(&model, TextRange(first, last + 1));
    int32 number = qhost::text::FootnoteNumber(&model, refs.front().anchor);
    for (Reference& r : refs) {
        if (r.anchor >= primary) {
            r.thread = qhost::text::FootnoteThreadAt(&model, r.anchor);
        } else {
            const auto note = std::lower_bound(
                notes.begin(), notes.end(), r.anchor,
                [](const qhost::text::FootnoteRecord& f, int32 a) { return f.anchor < a; });
            if (note != notes.end() && note->anchor == r.anchor) r.thread = note->thread;
        }
        r.number = number++;
    }
    return refs;
}

void SelectFont(IGraphicsPort& port, const Font& font, PMReal size) {
    port.selectfont(font.GetFamilyName().ToUTF8(), font.GetStyleName().ToUTF8(), size);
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

void DrawFrameFootnotes(IGraphicsPort& port, const ITextModel& model, IComposedLineStrand& lines,
                        int32 frameIndex, const PMRect& inner) {
    const std::vector<Reference> refs = FrameReferences(model, lines, frameIndex);
    if (refs.empty()) return;
    port.setgray(0);
    port.settint(1, kFalse);
    // Each reference: its number raised, in a smaller size, as wide as the
    // composer set the reference.
    for (const Reference& r : refs) {
        SelectFont(port, *r.font, r.pointSize * kFootnoteReferenceScale);
        port.showtext(r.x, r.baseline - r.pointSize * kFootnoteReferenceRise,
                      FootnoteReferenceText(r.number));
    }
    // The notes at the frame's foot, each "n text", wrapped to the frame's width.
    const PMReal size = refs.front().pointSize * 0.75;
    const Font& font = *refs.front().font;
    const PMReal leading = size * 1.3;
    std::vector<WideString> noteLines;
    for (const Reference& r : refs) {
        if (r.thread < 0) continue;
        const TextRange range = model.GetThread(r.thread).Range();
        WideString note = FootnoteReferenceText(r.number);
        note.Append(WideString::FromUTF8(" "));
        note.Append(model.CopyText(range.start, range.Length() - 1));
        for (WideString& l : WrapNote(note, font, size, inner.Width()))
            noteLines.push_back(std::move(l));
    }
    PMReal y = inner.Bottom() - leading * static_cast<PMReal>(noteLines.size());
    port.setlinewidth(0.5);
    port.newpath();
    port.moveto(inner.Left(), y - 2);
    port.lineto(inner.Left() + inner.Width() / 3, y - 2);
    port.stroke();
    SelectFont(port, font, size);
    for (const WideString& l : noteLines) {
        y += leading;
        port.showtext(inner.Left(), y - size * 0.25, l);
    }
}
