// The composer: lays a story's primary thread into its frames, line by line,
// and keeps the result on the story's composed-line strand. Lines are broken
// by LineBreaker, placed by LinePlacement and kept or taken over from the
// last pass by LineReuse, as ComposeDamage says.

#include "host/compose/AttrCursor.h"
#include "host/compose/ComposeDamage.h"
#include "host/compose/FontManager.h"
#include "host/compose/FootnoteArea.h"
#include "host/compose/LineBreaker.h"
#include "host/compose/LinePlacement.h"
#include "host/compose/LineReuse.h"
#include "host/compose/TableFlow.h"
#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/StoryQueries.h"
#include "host/text/story/TextTypes.h"
#include "host/text/table/ITableModel.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

namespace qhost::compose {
namespace {

// The lines set in the frame column, which the pass fills: the last of the
// first `kept` lines of `lines`, then the lines the pass set so far.
std::vector<const ComposedLine*> LinesOfSlot(const ComposedLines& lines, size_t kept,
                                             const ComposedLines& fresh, const FrameInfo& slot) {
    auto it = fresh.end();
    while (it != fresh.begin() && InSlot(*std::prev(it), slot))
        --it;
    std::vector<const ComposedLine*> out;
    if (it == fresh.begin()) {
        size_t first = kept;
        while (first > 0 && InSlot(lines[first - 1], slot))
            --first;
        for (size_t i = first; i < kept; ++i)
            out.push_back(&lines[i]);
    }
    for (; it != fresh.end(); ++it)
        out.push_back(&*it);
    return out;
}

// The end of the run of threads of one kind and owner that starts at `t`:
// an owner's threads of one kind stand together, so a table's many cells are
// passed over by halving.
int32 ThreadRunEnd(const ITextModel& model, int32 t) {
    const TextThread first = model.GetThread(t);
    int32 lo = t + 1, hi = model.GetThreadCount();
    while (lo < hi) {
        const int32 mid = lo + (hi - lo) / 2;
        const TextThread m = model.GetThread(mid);
        if (m.kind == first.kind && m.owner == first.owner)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Whether any footnote's text follows the story's own: its frames keep room for notes.
bool HasFootnotes(const ITextModel& model) {
    for (int32 t = 1; t < model.GetThreadCount(); t = ThreadRunEnd(model, t))
        if (model.GetThread(t).kind == TextThread::kFootnote) return true;
    return false;
}

// Whether all that changed since the last pass is text inside one cell's thread.
bool EditedOneCell(const ITextModel& model, const ComposeDamage& damage) {
    if (damage.WholeStory() || damage.First() < model.GetPrimaryStoryThreadSpan()) return false;
    const int32 t = model.FindThread(damage.First());
    return t > 0 && model.FindThread(std::max(damage.First(), damage.LastNew() - 1)) == t &&
           model.GetThread(t).kind == TextThread::kCell;
}

// Whether the placed line, with its notes, leaves the notes of the frame's
// lines room at the frame's foot (its left end when vertical).
bool FitsAboveNotes(const ComposedLine& line, const FrameInfo& frame, PMReal advance,
                    FrameFootnotes& notes) {
    const PMReal room = line.vertical ? frame.bounds.Width() : frame.bounds.Height();
    return advance + LineThickness(line) + notes.DepthWith(line) <= room + kFitSlack;
}

// The number of leading frames that are the same frames in the same places.
size_t SameFrames(const std::vector<FrameInfo>& now, const std::vector<FrameInfo>& before) {
    size_t same = 0;
    while (same < now.size() && same < before.size() && now[same] == before[same])
        ++same;
    return same;
}

// The table anchored at the index; null when there is none.
InterfacePtr<ITableModel> TableAnchoredAt(const ITextModel& model, int32 index) {
    InterfacePtr<ITableList> tables(&model, IID_ITABLELIST);
    if (!tables) return {};
    return InterfacePtr<ITableModel>(
        ::GetDataBase(&model), tables->GetNthModelUID(qhost::text::TableOrdinal(model, index)),
        IID_ITABLEMODEL);
}

// Takes a table's parts into the lines of the pass (`fresh`, after the first
// `kept` of `lines`), keeping the room each frame's notes need.
class PassSink : public PartSink {
public:
    PassSink(const ComposedLines& lines, size_t kept, ComposedLines& fresh, FrameFootnotes& notes,
             int32& notesFrame, const std::vector<FrameInfo>& frames, bool hasNotes)
        : lines_(lines), kept_(kept), fresh_(fresh), notes_(notes), notesFrame_(notesFrame),
          frames_(frames), hasNotes_(hasNotes) {}

    // The table's flow has measured the part itself: only notes can take its room.
    bool Fits(const ComposedLine& part, int32 slot, PMReal advance) override {
        if (!hasNotes_) return true;
        const FrameInfo& frame = frames_[static_cast<size_t>(slot)];
        if (notesFrame_ != slot) {
            notes_.Start(frame.bounds.Width(), LinesOfSlot(lines_, kept_, fresh_, frame));
            notesFrame_ = slot;
        }
        return FitsAboveNotes(part, frame, advance, notes_);
    }
    void Accept(ComposedLine part) override {
        fresh_.push_back(std::move(part));
        notes_.Accept();
    }

private:
    const ComposedLines& lines_;
    size_t kept_;
    ComposedLines& fresh_;
    FrameFootnotes& notes_;
    int32& notesFrame_;
    const std::vector<FrameInfo>& frames_;
    bool hasNotes_;
};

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
        damage_.TextInserted(at, length);
    }
    void TextDeleted(int32 at, int32 length) override { damage_.TextDeleted(at, length); }
    void TextReset(int32) override { damage_.Reset(); }
    void DamageRange(int32 start, int32 end) override { damage_.Range(start, end); }

    void Recompose() override;

    int32 GetLineCount() const override {
        Self()->Recompose();
        return static_cast<int32>(lines_.size());
    }
    const ComposedLine* GetLine(int32 i) const override {
        Self()->Recompose();
        if (i < 0 || i >= static_cast<int32>(lines_.size())) return nullptr;
        Self()->shift_.SettleUpTo(Self()->lines_, static_cast<size_t>(i) + 1);
        return &lines_[static_cast<size_t>(i)];
    }
    int32 FindLine(int32 index) const override;
    int32 GetFrameTextStart(int32 frameIndex) const override {
        const FrameInfo* frame = FrameAt(frameIndex);
        return frame ? frame->start : -1;
    }
    int32 GetFrameTextSpan(int32 frameIndex) const override {
        const FrameInfo* frame = FrameAt(frameIndex);
        if (!frame) return 0;
        // The frame's columns follow one another in the text.
        const FrameInfo* last = frame;
        while (last + 1 != frames_.data() + frames_.size() && last[1].frame == frameIndex)
            ++last;
        return last->start + last->span - frame->start;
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
    std::vector<int32> GetLineEnds(int32 frameIndex) const override;
    PMRect GetCharacterBounds(int32 index) const override;
    int32 GetLastComposedUnits() const override { return lastComposed_; }

private:
    ComposedLineStrand* Self() const { return const_cast<ComposedLineStrand*>(this); }
    // The first column of the frame.
    const FrameInfo* FrameAt(int32 frameIndex) const {
        Self()->Recompose();
        const auto slot = static_cast<size_t>(FirstSlotOfFrame(frames_, frameIndex));
        return frameIndex >= 0 && slot < frames_.size() && frames_[slot].frame == frameIndex
                   ? &frames_[slot]
                   : nullptr;
    }
    // The story's frames and orientation as they stand: `frames_` itself
    // when they have not changed, else `read`, filled with them.
    std::vector<FrameInfo>& FramesNow(IDataBase* db, const ITextModel& model, bool* vertical,
                                      std::vector<FrameInfo>& read);
    // Notes frames that changed or moved and a changed orientation in the
    // damage; false when nothing changed at all.
    bool NoteFrameChanges(const std::vector<FrameInfo>& frames, bool vertical, size_t same);
    // Widens the damage for a story whose frames keep room for notes.
    void KeepRoomForChangedNotes(int32 primary);
    // Puts the lines the pass set in place of the old lines before the one
    // taken over (all of them when none was), the old lines from there on
    // owing the edit's shift. Returns the slot of the first line taken over.
    int32 TakeOverLines(size_t kept, ComposedLines& fresh, std::optional<size_t> takeOver,
                        const std::vector<FrameInfo>& frames);
    // Sets lines from `at` on into `fresh`, after the first `kept` lines,
    // until the old lines that follow those come out at the same place: the
    // index of the first old line to take over then. Returns the units set anew.
    int32 SetLines(const ITextModel& model, AttrCursor& attrs, const std::vector<FrameInfo>& frames,
                   bool vertical, size_t kept, ComposedLines& fresh, PassPosition& at,
                   std::optional<size_t>& takeOver, TableResume* resume);
    // After an edit in one cell of a table: the lines from the part that
    // shows the edited row are taken out, and the part is returned for the
    // pass to lay the table again from there. Nothing when the change is
    // not of that kind.
    std::optional<TableResume> TakeOutTableFromPart(const ITextModel& model);
    // Whether a numbered line shows another number than its paragraph has now.
    bool NumbersWentStale(const ITextModel& model) const;
    // Notes whether any line of the story may show a number: a line the
    // pass set did, or one set since the last pass of the whole story.
    void NoteNumberedLines(size_t kept, const ComposedLines& fresh, bool reused);

    UID story_;
    ComposedLines lines_;
    PendingShift shift_; // what the lines taken over still owe
    std::vector<FrameInfo> frames_;
    int32 primaryLength_ = 0;
    int32 oversetStart_ = 0;
    bool vertical_ = false;
    bool hasNotes_ = false;
    ComposeDamage damage_;
    uint64 seenChange_ = ~0ull;
    // The change count at which `frames_` and `vertical_` were last read.
    std::optional<uint64> framesSeen_;
    int32 lastComposed_ = 0;
    // Whether a line set since the whole story was last set shows a number:
    // without one, lines taken over show none to go stale, and a book's
    // lines are not walked at every edit.
    bool mayShowNumbers_ = false;
};

std::vector<FrameInfo>& ComposedLineStrand::FramesNow(IDataBase* db, const ITextModel& model,
                                                      bool* vertical,
                                                      std::vector<FrameInfo>& read) {
    // Reading every frame's geometry, or even copying the frames, would make
    // an edit of a book cost its page count: when only the story's own text
    // edits changed the document since the frames were read, they stand as
    // they were.
    if (framesSeen_ && qhost::text::OnlyOwnTextEditsSince(model, *framesSeen_)) {
        *vertical = vertical_;
        return frames_;
    }
    read = CurrentFrames(db, model, vertical);
    return read;
}

void ComposedLineStrand::KeepRoomForChangedNotes(int32 primary) {
    // A note's text sets the depth its frame keeps free, above lines before
    // and after its reference alike; and lines after a change may not come
    // out where they were once a frame's notes changed. Stories with notes
    // set every line after a change again, and all of them after a note's.
    if (std::max(damage_.First(), damage_.LastNew()) >= primary)
        damage_.WholeStoryChanged();
    else
        damage_.CellsChanged();
}

bool ComposedLineStrand::NoteFrameChanges(const std::vector<FrameInfo>& frames, bool vertical,
                                          size_t same) {
    const bool framesChanged = same != frames.size() || same != frames_.size();
    if (!damage_.Pending() && !framesChanged && vertical == vertical_) return false;
    if (framesChanged)
        damage_.FramesChanged(same < frames_.size() ? frames_[same].start : oversetStart_);
    if (vertical != vertical_) damage_.WholeStoryChanged();
    return true;
}

std::optional<TableResume> ComposedLineStrand::TakeOutTableFromPart(const ITextModel& model) {
    // A cell's edit moves no line of the story's own text: the lines owe
    // only what earlier edits left them.
    shift_.SettleUpTo(lines_, lines_.size());
    size_t partLine = 0;
    std::optional<TableResume> resume =
        FindTableResume(model, lines_, damage_.First(), damage_.LastNew(), &partLine);
    if (!resume) return resume;
    resume->part = std::move(lines_[partLine]);
    // The parts kept show the footer rows again, whose text comes after the
    // edited cell's: it moved with the edit. Their cells close each part's
    // line, after every cell whose text comes before the edit.
    const int32 delta = damage_.Delta();
    for (size_t k = 1; delta != 0 && k <= static_cast<size_t>(resume->part.tablePart); ++k) {
        auto& cells = lines_[partLine - k].cells;
        for (size_t c = cells.size(); c-- > 0;) {
            ComposedCell& cell = cells[c];
            if (!cell.lines.empty() && cell.lines.front().start < damage_.First()) break;
            for (ComposedLine& l : cell.lines)
                Shift(l, delta);
        }
    }
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(partLine), lines_.end());
    return resume;
}

int32 ComposedLineStrand::TakeOverLines(size_t kept, ComposedLines& fresh,
                                        std::optional<size_t> takeOver,
                                        const std::vector<FrameInfo>& frames) {
    if (!takeOver) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(kept), lines_.end());
        std::move(fresh.begin(), fresh.end(), std::back_inserter(lines_));
        shift_ = {};
        return -1;
    }
    const size_t first = *takeOver;
    // Old lines before those still owing the last shift owe nothing: make
    // them owe it too, so that one shift stands for every line taken over.
    if (shift_.by != 0)
        for (size_t i = first; i < shift_.from; ++i)
            Shift(lines_[i], -shift_.by);
    const int32 by = shift_.by + damage_.Delta();
    const int32 slot = SlotOf(frames, lines_[first]);
    ReplaceLines(lines_, kept, first, fresh);
    shift_ = {kept + fresh.size(), by};
    return slot;
}

int32 ComposedLineStrand::SetLines(const ITextModel& model, AttrCursor& attrs,
                                   const std::vector<FrameInfo>& frames, bool vertical, size_t kept,
                                   ComposedLines& fresh, PassPosition& at,
                                   std::optional<size_t>& takeOver, TableResume* resume) {
    const int32 primary = model.GetPrimaryStoryThreadSpan();
    const auto& units = model.GetText().Units();
    LineBreaker breaker(model, attrs);
    FrameFootnotes notes(model);
    int32 notesFrame = -1;
    int32 composed = 0;
    PassSink sink(lines_, kept, fresh, notes, notesFrame, frames, hasNotes_);
    if (resume) {
        InterfacePtr<ITableModel> table = TableAnchoredAt(model, resume->anchor);
        if (table) composed += FlowTable(breaker, attrs, *table, frames, at, sink, resume);
    }
    while (at.pos < primary && at.slot < static_cast<int32>(frames.size())) {
        const FrameInfo& frame = frames[static_cast<size_t>(at.slot)];
        if (notesFrame != at.slot) {
            notes.Start(vertical ? frame.bounds.Height() : frame.bounds.Width(),
                        LinesOfSlot(lines_, kept, fresh, frame));
            notesFrame = at.slot;
        }
        const bool paragraphStart = at.pos == 0 || units[static_cast<size_t>(at.pos - 1)] == u'\r';
        // From the end of the change on, the text is as it was: take the old
        // lines when they sit in the same place.
        if (damage_.MayReuse() && paragraphStart && at.pos >= damage_.LastNew() && at.pos > 0) {
            takeOver = FindOldLineAt(lines_, kept, shift_, at, frame, vertical, damage_.Delta());
            if (takeOver) break;
        }
        // A table of a horizontal story runs on into the next frames.
        if (!vertical && units[static_cast<size_t>(at.pos)] == kTextChar_Table) {
            if (InterfacePtr<ITableModel> table = TableAnchoredAt(model, at.pos)) {
                composed += FlowTable(breaker, attrs, *table, frames, at, sink, nullptr);
                continue;
            }
        }
        ComposedLine line;
        if (!breaker.ComposeLine(at.pos, primary, frame, at.advance, vertical, line) ||
            !FitsAboveNotes(line, frame, at.advance, notes)) {
            ++at.slot;
            at.advance = 0;
            continue;
        }
        at.advance += LineThickness(line);
        composed += line.span;
        at.pos = line.End();
        fresh.push_back(std::move(line));
        notes.Accept();
    }
    return composed;
}

void ComposedLineStrand::Recompose() {
    IDataBase* db = ::GetDataBase(this);
    if (!db) return;
    if (!damage_.Pending() && db->ChangeCount() == seenChange_) return;
    InterfacePtr<ITextModel> model(db, story_, IID_ITEXTMODEL);
    if (!model) return;

    bool vertical = false;
    std::vector<FrameInfo> read;
    std::vector<FrameInfo>& frames = FramesNow(db, *model, &vertical, read);
    seenChange_ = db->ChangeCount();
    // A frame added, removed or resized recomposes from the first such frame.
    const size_t same = SameFrames(frames, frames_);
    const bool framesChanged = same != frames.size() || same != frames_.size();
    if (!NoteFrameChanges(frames, vertical, same)) {
        framesSeen_ = seenChange_;
        return;
    }

    const int32 primary = model->GetPrimaryStoryThreadSpan();
    // An edit inside one cell adds and removes no note: the last pass's
    // answer holds, and a long table's edit costs no walk over its threads.
    hasNotes_ = EditedOneCell(*model, damage_) ? hasNotes_ : HasFootnotes(*model);
    if (hasNotes_) KeepRoomForChangedNotes(primary);
    const int32 oldOverset = oversetStart_;
    const std::optional<int32> restart =
        RestartPoint(*model, framesChanged, primaryLength_, oldOverset, damage_);
    if (!restart) {
        damage_.Clear();
        return;
    }
    // An edit in one cell sets its table again from the part that shows the
    // cell: the parts before it stay.
    std::optional<TableResume> resume;
    if (!framesChanged && !vertical && !damage_.WholeStory() && damage_.First() >= primary &&
        primary == primaryLength_)
        resume = TakeOutTableFromPart(*model);
    const size_t kept =
        resume ? lines_.size() : KeepLinesBefore(*model, damage_, *restart, lines_, shift_);
    const size_t keptFrames =
        std::min({kept == 0 ? size_t{0} : static_cast<size_t>(SlotOf(frames_, lines_[kept - 1])),
                  same, frames_.size()});

    PassPosition at = PositionAfter(lines_, kept, frames, vertical);
    ComposedLines fresh;
    std::optional<size_t> takeOver;
    AttrCursor attrs(db, *model);
    const int32 composed = SetLines(*model, attrs, frames, vertical, kept, fresh, at, takeOver,
                                    resume ? &*resume : nullptr);
    NoteNumberedLines(kept, fresh, takeOver.has_value());
    const int32 takenOverSlot = TakeOverLines(kept, fresh, takeOver, frames);
    const bool reused = takeOver.has_value();
    oversetStart_ = reused ? oldOverset + damage_.Delta() : at.pos;
    if (reused && shift_.StartOf(lines_, lines_.size() - 1) + lines_.back().span >= primary)
        oversetStart_ = primary;
    primaryLength_ = primary;

    CountFrameSpans(lines_, shift_, frames_, keptFrames,
                    reused && !framesChanged ? takenOverSlot : -1, damage_.Delta(), frames);
    if (&frames != &frames_) frames_ = std::move(frames);
    vertical_ = vertical;
    framesSeen_ = seenChange_;
    lastComposed_ = composed;
    damage_.Clear();
    seenChange_ = db->ChangeCount();
    // Lines taken over keep the numbers their paragraphs had: an edit that
    // adds or removes a numbered paragraph renumbers the ones after it.
    if (reused && mayShowNumbers_ && NumbersWentStale(*model)) {
        damage_.WholeStoryChanged();
        Recompose();
    }
}

void ComposedLineStrand::NoteNumberedLines(size_t kept, const ComposedLines& fresh, bool reused) {
    if (kept == 0 && !reused) mayShowNumbers_ = false; // every line is set anew
    for (const ComposedLine& line : fresh)
        if (line.number.Length() > 0) mayShowNumbers_ = true;
}

bool ComposedLineStrand::NumbersWentStale(const ITextModel& model) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const ComposedLine& line = lines_[i];
        if (line.number.Length() > 0 &&
            line.number != ParagraphNumberText(model, shift_.StartOf(lines_, i)))
            return true;
    }
    return false;
}

int32 ComposedLineStrand::FindLine(int32 index) const {
    Self()->Recompose();
    // The first line starting after `index`.
    const size_t after = index == std::numeric_limits<int32>::max()
                             ? lines_.size()
                             : FirstLineFrom(lines_, 0, shift_, index + 1);
    if (after == 0) return -1;
    Self()->shift_.SettleUpTo(Self()->lines_, after);
    const ComposedLine& line = lines_[after - 1];
    return index < line.End() ? static_cast<int32>(after - 1) : -1;
}

std::vector<int32> ComposedLineStrand::GetLineEnds(int32 frameIndex) const {
    Self()->Recompose();
    Self()->shift_.SettleUpTo(Self()->lines_, lines_.size());
    std::vector<int32> ends;
    for (const auto& l : lines_)
        if (frameIndex < 0 || l.frameIndex == frameIndex) ends.push_back(l.End());
    return ends;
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
            offset += run.font->Advance(text.CharAt(i, &n)) * run.pointSize * run.advanceScale;
            i += n;
        }
        const PMReal w = StandsAlone(text.UnitAt(index)) ? run.width
                                                         : run.font->Advance(text.CharAt(index)) *
                                                               run.pointSize * run.advanceScale;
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
} // namespace qhost::compose

using qhost::compose::ComposedLineStrand;
HOST_PERSISTENT_IMPLEMENTATION(ComposedLineStrand, kComposedLineStrandImpl);
