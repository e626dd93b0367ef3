/*
 * Measures what one character adds to a line's length and keeps a snapshot of the line at its last
 * possible end, so that an overlong line can be cut back there without being set again. Remember
 * saves list sizes, the last run and the ruby piece's mark, and Restore cuts the same line and
 * lists down to them. Restore therefore needs an earlier Remember, and the lists may only have
 * grown in between.
 */
#include "host/compose/LineFitting.h"

#include "host/compose/AttrCursor.h"
#include "host/compose/FontManager.h"
#include "host/compose/FootnoteReference.h"
#include "host/compose/LineBreaker.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/text/story/ITextModel.h"

namespace qhost::compose {

CharacterMeasure MeasureCharacter(const ITextModel& model, const RunStyle& s, char32_t c,
                                  int32 index, bool vertical, ReferenceCounter& references) {
    CharacterMeasure m;
    // Tracking counts in thousandths of the point size and is not scaled with the glyph: an
    // advance of 1 at 10 points, scale 0.9 and tracking 50 gives 9 + 0.5 = 9.5.
    m.advance = s.font->Advance(c) * s.pointSize * (vertical ? s.yScale : s.xScale) +
                s.tracking * s.pointSize / 1000;
    if (c == kTextChar_AnchoredObject) {
        // An inline item takes its own length along the line; a custom one
        // and a character without an item take none.
        m.anchored = MeasureAnchoredItem(model, index);
        const bool inLine = m.anchored.wrapper.IsValid() &&
                            m.anchored.placement.kind == qhost::text::AnchorPlacement::kInline;
        m.advance = !inLine ? 0 : vertical ? m.anchored.height : m.anchored.width;
    } else if (c == kTextChar_FootnoteMarker) {
        // A reference in a cell is numbered where its table stands.
        const int32 number = index < model.GetPrimaryStoryThreadSpan()
                                 ? references.NumberAt(model, index)
                                 : qhost::text::FootnoteNumber(&model, index);
        m.advance = FootnoteReferenceAdvance(*s.font, s.pointSize, number, vertical);
    }
    return m;
}

void LineBreakPoint::Remember(const ComposedLine& line, const std::vector<PendingInline>& inlines,
                              const RubyPiece& piece, int32 index, PMReal x) {
    piece_ = piece.GetMark();
    index_ = index;
    x_ = x;
    runs_ = line.runs.size();
    ruby_ = line.ruby.size();
    inlines_ = inlines.size();
    // The last run is copied whole because it may still grow after this point, which a run count
    // alone could not undo. The line must already hold a run.
    last_ = line.runs.back();
}

void LineBreakPoint::Restore(ComposedLine& line, std::vector<PendingInline>& inlines,
                             RubyPiece& piece, AttrCursor& attrs, const WideString& text,
                             int32& index, PMReal& x) const {
    // A negative begin means that no ruby piece was open at the remembered place, so one opened
    // since is dropped.
    if (piece_.begin >= 0)
        piece.Resume(attrs.At(piece_.begin).ruby, text, piece_, line.vertical);
    else
        piece.Drop();
    line.runs.resize(runs_);
    line.runs.back() = last_;
    line.ruby.resize(ruby_);
    inlines.resize(inlines_);
    index = index_;
    x = x_;
}

} // namespace qhost::compose
