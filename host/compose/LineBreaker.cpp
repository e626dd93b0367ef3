#include "host/compose/LineBreaker.h"

#include "host/base/UnicodeClass.h"
#include "host/compose/AttrCursor.h"
#include "host/compose/LineFitting.h"
#include "host/compose/LinePlacement.h"
#include "host/compose/LineTable.h"
#include "host/compose/RunAdornments.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/NumberedLists.h"
#include "host/text/story/StoryQueries.h"

#include <algorithm>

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

WideString ParagraphNumberText(const ITextModel& model, int32 at) {
    PMString number;
    if (NumberedListUtils::GetParagraphNumberText(const_cast<ITextModel*>(&model), at, number) !=
        kSuccess)
        return {};
    WideString text = number.ToWideString();
    if (text.Length() == 0) return text;
    const char32_t last = text.CharAt(text.Length() - 1);
    return text.Append(UnicodeClass::IsEastAsianWide(last) ? WideString::FromUTF8("、")
                                                           : WideString::FromUTF8(". "));
}

namespace {

// What the number takes along the line, each character measured as the
// text's own characters are.
PMReal NumberWidth(const ITextModel& model, const WideString& number, const RunStyle& s, int32 at,
                   ReferenceCounter& references) {
    PMReal width = 0;
    for (int32 i = 0, n = 1; i < number.Length(); i += std::max(n, 1))
        width += MeasureCharacter(model, s, number.CharAt(i, &n), at, false, references).advance;
    return width;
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

bool LineBreaker::ComposeLine(int32 pos, int32 end, const FrameInfo& frame, PMReal advance,
                              bool vertical, ComposedLine& line) {
    const WideString& text = model_.GetText();
    const auto& units = text.Units();
    const PMReal measure = vertical ? frame.bounds.Height() : frame.bounds.Width();

    line = ComposedLine{};
    line.start = pos;
    line.frameIndex = frame.frame;
    line.column = frame.column;
    line.frame = frame.uid;
    line.vertical = vertical;

    int32 i = pos;
    PMReal x = 0;
    LineBreakPoint brk;
    RubyPiece piece;
    std::vector<PendingInline> inlines;
    PMReal tableHeight = -1;
    // A numbered paragraph's first line begins with its number (horizontal
    // text; vertical lists are not numbered here).
    const bool paragraphStart = pos == 0 || units[static_cast<size_t>(pos - 1)] == u'\r';
    if (paragraphStart && !vertical && pos < end &&
        units[static_cast<size_t>(pos)] != kTextChar_Table) {
        const RunStyle& first = attrs_.At(pos);
        line.number = first.font ? ParagraphNumberText(model_, pos) : WideString();
        if (line.number.Length() > 0) {
            line.numberWidth = NumberWidth(model_, line.number, first, pos, references_);
            x = line.numberWidth;
        }
    }
    // The colour is not kept on the run (the renderer reads it from the
    // text), yet a run drawn in one colour must hold no other.
    UID runColor;
    auto openRun = [&](const RunStyle& s) {
        if (line.runs.empty() || line.runs.back().font != s.font || runColor != s.fillColor ||
            line.runs.back().pointSize != s.pointSize ||
            line.runs.back().start + line.runs.back().span != i ||
            attrs_.RubyGroupAt(line.runs.back().start) != s.ruby.group ||
            !SameShape(line.runs.back(), s) ||
            StandsAlone(units[static_cast<size_t>(line.runs.back().start)]) ||
            StandsAlone(units[static_cast<size_t>(i)]) || (piece.IsOpen() && piece.IsBreakable())) {
            line.runs.push_back(NewRun(s, i, x, vertical));
            runColor = s.fillColor;
        }
    };
    while (i < end) {
        const char16_t u = units[static_cast<size_t>(i)];
        if (u == kTextChar_Table) {
            if (i > pos) break; // a table stands on a line of its own
            tableHeight = ComposeTableLine(*this, model_, i, vertical, line);
            openRun(attrs_.At(i));
            line.runs.back().span = 1;
            line.isTable = true;
            ++i;
            // A vertical story's table is not split down the column: one
            // longer than the column waits for a longer one, else is overset.
            if (vertical) {
                x = TableLength(line);
                if (Overruns(x, measure)) return false;
            }
            continue;
        }
        const RunStyle& s = attrs_.At(i);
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
        CharacterMeasure m = MeasureCharacter(model_, s, c, i, vertical, references_);
        // A character of a ruby group reaches as far as its piece's readings.
        const bool startsPiece = s.ruby.group != 0 && !piece.IsOpen();
        if (startsPiece) piece.Start(s.ruby, text, i, x, vertical);
        const PMReal reach =
            piece.IsOpen() ? piece.StartX() + piece.NeededWith(m.advance) : x + m.advance;
        // Spaces may stand past the end of the line.
        if (Overruns(reach, measure) && i > pos && c != U' ') {
            if (brk.IsAfter(pos))
                brk.Restore(line, inlines, piece, attrs_, text, i, x);
            else if (startsPiece)
                piece.Drop();
            break;
        }
        if (m.anchored.wrapper.IsValid()) {
            m.anchored.offset = x;
            inlines.push_back(m.anchored);
        }
        openRun(s);
        if (piece.IsOpen()) piece.Add(m.advance, s.ruby.shift);
        line.runs.back().span += n;
        line.runs.back().width += m.advance;
        x += m.advance;
        i += n;
        const bool groupGoesOn =
            s.ruby.group != 0 && i < end && attrs_.RubyGroupAt(i) == s.ruby.group;
        if (piece.IsOpen() && !groupGoesOn) x += piece.Close(text, i, line);
        // A group read as a whole is not broken.
        if (groupGoesOn && !piece.IsBreakable()) continue;
        if (i < end && breaks_.AllowsBreakBefore(text, i)) brk.Remember(line, inlines, piece, i, x);
    }
    if (piece.IsOpen()) x += piece.Close(text, i, line);
    line.span = i - pos;
    if (!PlaceLine(attrs_, inlines, tableHeight, frame, advance, x, line)) return false;
    ApplyAttributeReports(::GetDataBase(&model_), model_, line);
    return true;
}

} // namespace qhost::compose
