/*
 * Decides which lines of the last composition survive an edit and joins them with the newly set
 * ones. RestartPoint gives the text index to start from, KeepLinesBefore turns it into a count of
 * kept lines, and PositionAfter turns that count into a place in the frames. FindOldLineAt tells
 * whether an old line already stands where the pass has arrived, ReplaceLines swaps in the fresh
 * lines and CountFrameSpans refigures the columns. Lines may still owe a shift held in
 * PendingShift, so their starts have to be read through StartOf.
 */
#include "host/compose/LineReuse.h"

#include "host/compose/LinePlacement.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"

#include <algorithm>

namespace qhost::compose {
namespace {

int32 ParagraphStartOf(const std::u16string& units, int32 index) {
    // Stops just after the previous paragraph end, so an index already at a paragraph start comes
    // back unchanged: in "ab\rcd" both 3 and 4 give 3.
    while (index > 0 && units[static_cast<size_t>(index - 1)] != u'\r')
        --index;
    return index;
}

// The anchor of the first table whose cells' text lies at or after `from`;
// -1 when only notes follow.
int32 FirstDamagedTableAnchor(const ITextModel& model, int32 from) {
    // Starts at the thread holding `from` and passes over threads that are not cells. The first
    // cell decides: if its owner has no anchor interface, the result is -1 too.
    for (int32 t = model.FindThread(from); t >= 0 && t < model.GetThreadCount(); ++t) {
        const TextThread thread = model.GetThread(t);
        if (thread.kind != TextThread::kCell) continue;
        InterfacePtr<ITableAnchor> anchor(::GetDataBase(&model), thread.owner, IID_ITABLEANCHOR);
        return anchor ? anchor->GetAnchorTextIndex() : -1;
    }
    return -1;
}

} // namespace

void Shift(ComposedLine& line, int32 delta) {
    line.start += delta;
    for (auto& r : line.runs)
        r.start += delta;
    for (auto& item : line.inlines)
        item.index += delta;
    for (auto& group : line.ruby)
        group.start += delta;
    // Cell lines are composed lines themselves, so the call recurses and reaches tables nested in
    // cells.
    for (auto& cell : line.cells)
        for (auto& l : cell.lines)
            Shift(l, delta);
}

std::optional<int32> RestartPoint(const ITextModel& model, bool framesChanged, int32 primaryLength,
                                  int32 oversetStart, ComposeDamage& damage) {
    if (damage.WholeStory()) return 0;
    const int32 primary = model.GetPrimaryStoryThreadSpan();
    const auto& units = model.GetText().Units();
    // A change past the primary thread is clamped to its end, so the walk back never starts in the
    // text of cells or notes.
    int32 restart = ParagraphStartOf(units, std::clamp(damage.First(), 0, primary));
    // Both the start and the new end of the change must lie inside the primary thread; one that
    // reaches its end goes on to the table check.
    if (std::max(damage.First(), damage.LastNew()) < primary) return restart;
    // Text after the primary thread changed: a table whose cells may have
    // changed is set again from its anchor's paragraph; a note changes no line.
    const int32 anchor = FirstDamagedTableAnchor(model, std::max(damage.First(), primary));
    if (anchor >= 0) {
        damage.CellsChanged();
        // The earlier place wins: with a restart at 120 and the table's paragraph at 40, the pass
        // starts at 40.
        return std::min(restart, ParagraphStartOf(units, anchor));
    }
    // Setting can be skipped only if the change lies wholly after the primary thread, the frames
    // are the same, nothing was overset and the length is unchanged. If one of these fails, lines
    // may have to be set or moved.
    if (damage.First() >= primary && !framesChanged && oversetStart >= primaryLength &&
        primary == primaryLength)
        return std::nullopt;
    return restart;
}

void PendingShift::SettleUpTo(ComposedLines& lines, size_t upTo) {
    if (by == 0) return;
    upTo = std::min(upTo, lines.size());
    for (; from < upTo; ++from)
        Shift(lines[from], by);
    if (from >= lines.size()) by = 0;
}

size_t FirstLineFrom(const ComposedLines& lines, size_t first, const PendingShift& shift,
                     int32 index) {
    // A binary search written out, because StartOf needs a line's index to know whether it owes
    // the shift. It relies on starts that ascend, and a `first` past the end leaves nothing to
    // search.
    size_t i = first, count = lines.size() - std::min(first, lines.size());
    while (count > 0) {
        const size_t half = count / 2;
        if (shift.StartOf(lines, i + half) < index) {
            i += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return i;
}

size_t KeepLinesBefore(const ITextModel& model, const ComposeDamage& damage, int32 restart,
                       ComposedLines& lines, PendingShift& shift) {
    if (damage.WholeStory()) {
        lines.clear(); // nothing to take over
        shift = {};
        return 0;
    }
    const size_t keep = FirstLineFrom(lines, 0, shift, restart);
    // Settled before the cells are moved below, so the kept lines hold their real starts and owe
    // nothing more.
    shift.SettleUpTo(lines, keep);
    // The cells' threads follow the primary thread: an edit there moves the
    // text of the cells of tables whose lines are kept.
    if (damage.Delta() != 0 &&
        std::max(damage.First(), damage.LastNew()) < model.GetPrimaryStoryThreadSpan() &&
        model.GetThreadCount() > 1)
        for (size_t i = 0; i < keep; ++i)
            for (ComposedCell& cell : lines[i].cells)
                for (ComposedLine& l : cell.lines)
                    Shift(l, damage.Delta());
    return keep;
}

PassPosition PositionAfter(const ComposedLines& lines, size_t kept,
                           const std::vector<FrameInfo>& frames, bool vertical) {
    if (kept == 0) return {};
    const ComposedLine& last = lines[kept - 1];
    // A table whose rows run on past its last part laid leaves every frame
    // behind it: what follows it is overset, as when it was set.
    if (last.isTable && last.tableContinues)
        return {last.End(), static_cast<int32>(frames.size()), 0};
    const int32 slot = SlotOf(frames, last);
    const PMRect& fb = frames[static_cast<size_t>(slot)].bounds;
    // The advance is the distance from the column's starting edge to the far edge of the last
    // line: a column top of 36 and a line bottom of 96 give 60. The line must stand in one of the
    // given slots.
    return {last.End(), slot,
            vertical ? fb.Right() - last.bounds.Left() : last.bounds.Bottom() - fb.Top()};
}

std::optional<size_t> FindOldLineAt(const ComposedLines& lines, size_t firstOld,
                                    const PendingShift& shift, const PassPosition& at,
                                    const FrameInfo& frame, bool vertical, int32 delta) {
    // Old lines are indexed by the text before this edit, so the position is taken back first: 205
    // after an insertion of 5 is looked up as 200.
    const int32 oldPos = at.pos - delta;
    const size_t i = FirstLineFrom(lines, firstOld, shift, oldPos);
    if (i >= lines.size() || shift.StartOf(lines, i) != oldPos || !InSlot(lines[i], frame))
        return std::nullopt;
    const ComposedLine& line = lines[i];
    // The starting edge must match exactly, since a line taken over keeps its box as it is.
    const bool samePlace = vertical ? line.bounds.Right() == frame.bounds.Right() - at.advance
                                    : line.bounds.Top() == frame.bounds.Top() + at.advance;
    if (!samePlace) return std::nullopt;
    return i;
}

void ReplaceLines(ComposedLines& lines, size_t begin, size_t end, ComposedLines& fresh) {
    // Overwrites as many lines as both sides have, then inserts or erases only the difference: 7
    // fresh lines for 5 old ones means 5 overwritten and 2 inserted. Indexes held elsewhere, such
    // as PendingShift::from, are not adjusted here.
    const size_t common = std::min(end - begin, fresh.size());
    std::move(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(common),
              lines.begin() + static_cast<std::ptrdiff_t>(begin));
    const auto at = lines.begin() + static_cast<std::ptrdiff_t>(begin + common);
    if (fresh.size() > common)
        lines.insert(at,
                     std::make_move_iterator(fresh.begin() + static_cast<std::ptrdiff_t>(common)),
                     std::make_move_iterator(fresh.end()));
    else
        lines.erase(at, lines.begin() + static_cast<std::ptrdiff_t>(end));
}

void CountFrameSpans(const ComposedLines& lines, const PendingShift& shift,
                     const std::vector<FrameInfo>& old, size_t keptFrames, int32 takenOverSlot,
                     int32 delta, std::vector<FrameInfo>& frames) {
    for (size_t f = 0; f < keptFrames; ++f) {
        frames[f].start = old[f].start;
        frames[f].span = old[f].span;
    }
    // The text end of the last kept column, from which a column without lines takes its start.
    int32 cursor = keptFrames > 0 ? frames[keptFrames - 1].start + frames[keptFrames - 1].span : 0;
    // Finds the first line of the first column to be counted again; the lines must be in frame and
    // column order.
    size_t l = static_cast<size_t>(
        keptFrames < frames.size()
            ? std::lower_bound(lines.begin(), lines.end(), frames[keptFrames],
                               [](const ComposedLine& line, const FrameInfo& slot) {
                                   return BeforeSlot(line, slot);
                               }) -
                  lines.begin()
            : static_cast<std::ptrdiff_t>(lines.size()));
    // The slot of the takeover is itself walked, as it can hold fresh lines above the old ones.
    const size_t walked = takenOverSlot >= 0 && static_cast<size_t>(takenOverSlot) < frames.size()
                              ? static_cast<size_t>(takenOverSlot) + 1
                              : frames.size();
    for (size_t f = keptFrames; f < walked; ++f) {
        // Two lines starting at 100 and 140 with spans 40 and 35 give start 100, cursor 175 and
        // span 75. An empty column starts at the cursor and has span 0.
        frames[f].start =
            l < lines.size() && InSlot(lines[l], frames[f]) ? shift.StartOf(lines, l) : cursor;
        while (l < lines.size() && InSlot(lines[l], frames[f])) {
            cursor = shift.StartOf(lines, l) + lines[l].span;
            ++l;
        }
        frames[f].span = cursor - frames[f].start;
    }
    // The columns after the last one set again hold the lines taken over:
    // what they showed, moved by the edit.
    for (size_t f = walked; f < frames.size(); ++f) {
        frames[f].start = old[f].start + delta;
        frames[f].span = old[f].span;
    }
}

} // namespace qhost::compose
