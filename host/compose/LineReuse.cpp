#include "host/compose/LineReuse.h"

#include "host/compose/LinePlacement.h"
#include "host/object/InterfacePtr.h"
#include "host/text/ITableModel.h"
#include "host/text/ITextModel.h"

#include <algorithm>

namespace qhost::compose {
namespace {

int32 ParagraphStartOf(const std::u16string& units, int32 index) {
    while (index > 0 && units[static_cast<size_t>(index - 1)] != u'\r')
        --index;
    return index;
}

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

bool StartsAt(const ComposedLine& line, int32 start) {
    return line.start == start;
}

} // namespace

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

std::optional<int32> RestartPoint(const ITextModel& model, bool framesChanged, int32 primaryLength,
                                  int32 oversetStart, ComposeDamage& damage) {
    if (damage.WholeStory()) return 0;
    const int32 primary = model.GetPrimaryStoryThreadSpan();
    const auto& units = model.GetText().Units();
    int32 restart = ParagraphStartOf(units, std::clamp(damage.First(), 0, primary));
    if (std::max(damage.First(), damage.LastNew()) < primary) return restart;
    // Text after the primary thread changed: a table whose cells may have
    // changed is set again from its anchor's paragraph; a note changes no line.
    const int32 anchor = FirstDamagedTableAnchor(model, std::max(damage.First(), primary));
    if (anchor >= 0) {
        damage.CellsChanged();
        return std::min(restart, ParagraphStartOf(units, anchor));
    }
    if (damage.First() >= primary && !framesChanged && oversetStart >= primaryLength &&
        primary == primaryLength)
        return std::nullopt;
    return restart;
}

ComposedLines TakeOutLinesFrom(const ITextModel& model, const ComposeDamage& damage, int32 restart,
                               ComposedLines& lines) {
    if (damage.WholeStory()) {
        lines.clear(); // nothing to take over
        return {};
    }
    auto keepEnd = std::lower_bound(lines.begin(), lines.end(), restart,
                                    [](const ComposedLine& l, int32 i) { return l.start < i; });
    // The cells' threads follow the primary thread: an edit there moves the
    // text of the cells of tables whose lines are kept.
    if (damage.Delta() != 0 &&
        std::max(damage.First(), damage.LastNew()) < model.GetPrimaryStoryThreadSpan() &&
        model.GetThreadCount() > 1)
        for (auto it = lines.begin(); it != keepEnd; ++it)
            for (ComposedCell& cell : it->cells)
                for (ComposedLine& l : cell.lines)
                    Shift(l, damage.Delta());
    ComposedLines old(std::make_move_iterator(keepEnd), std::make_move_iterator(lines.end()));
    lines.erase(keepEnd, lines.end());
    return old;
}

PassPosition PositionAfter(const ComposedLines& lines, const std::vector<FrameInfo>& frames,
                           bool vertical) {
    if (lines.empty()) return {};
    const ComposedLine& last = lines.back();
    const int32 slot = SlotOf(frames, last);
    const PMRect& fb = frames[static_cast<size_t>(slot)].bounds;
    return {last.End(), slot,
            vertical ? fb.Right() - last.bounds.Left() : last.bounds.Bottom() - fb.Top()};
}

bool TakeOverOldLines(ComposedLines& old, const PassPosition& at, const FrameInfo& frame,
                      bool vertical, int32 delta, ComposedLines& lines) {
    auto it = std::lower_bound(old.begin(), old.end(), at.pos - delta,
                               [](const ComposedLine& l, int32 i) { return l.start < i; });
    if (it == old.end() || !StartsAt(*it, at.pos - delta) || !InSlot(*it, frame)) return false;
    const bool samePlace = vertical ? it->bounds.Right() == frame.bounds.Right() - at.advance
                                    : it->bounds.Top() == frame.bounds.Top() + at.advance;
    if (!samePlace) return false;
    for (; it != old.end(); ++it) {
        Shift(*it, delta);
        lines.push_back(std::move(*it));
    }
    return true;
}

void CountFrameSpans(const ComposedLines& lines, const std::vector<FrameInfo>& old,
                     size_t keptFrames, std::vector<FrameInfo>& frames) {
    for (size_t f = 0; f < keptFrames; ++f) {
        frames[f].start = old[f].start;
        frames[f].span = old[f].span;
    }
    int32 cursor = keptFrames > 0 ? frames[keptFrames - 1].start + frames[keptFrames - 1].span : 0;
    size_t l = static_cast<size_t>(
        keptFrames < frames.size()
            ? std::lower_bound(lines.begin(), lines.end(), frames[keptFrames],
                               [](const ComposedLine& line, const FrameInfo& slot) {
                                   return BeforeSlot(line, slot);
                               }) -
                  lines.begin()
            : static_cast<std::ptrdiff_t>(lines.size()));
    for (size_t f = keptFrames; f < frames.size(); ++f) {
        frames[f].start = l < lines.size() && InSlot(lines[l], frames[f]) ? lines[l].start : cursor;
        while (l < lines.size() && InSlot(lines[l], frames[f]))
            cursor = lines[l++].End();
        frames[f].span = cursor - frames[f].start;
    }
}

} // namespace qhost::compose
