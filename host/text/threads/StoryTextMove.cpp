/*
 * Moves a stretch of one story's primary thread into another story by splicing units, attribute
 * runs and owned threads, so the tables keep their UIDs. MovableByTransfer tells whether a range
 * qualifies. MoveStoryTextRecorded builds the undo delta from the state before the move, transfers
 * the text, then lets the delta read the runs as they stand afterwards. Undo and redo repeat the
 * same transfer in one direction or the other and then put the saved runs back over the paragraphs
 * at both ends. Both stories must be in one database, and they must be different stories, since
 * the text goes in before the old range comes out.
 */
#include "host/text/threads/StoryTextMove.h"

#include "host/command/RecordedChange.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"
#include "host/text/table/ITableModel.h"

#include <algorithm>
#include <utility>

namespace qhost::text {

namespace {

// The tables anchored in [range) of the primary thread: the first anchor, how
// many, and the thread positions [first, end) of what they own, which stand
// together in anchor order.
struct AnchoredTables {
    // Without an anchor in the range the indices stay -1 and the thread range stays empty.
    int32 firstAnchor = -1, lastAnchor = -1, count = 0; // tables' and notes' anchors
    int32 firstTable = -1, tableCount = 0;
    int32 firstThread = 0, endThread = 0;
};

AnchoredTables TablesIn(const TextModelImpl& m, const TextRange& range) {
    AnchoredTables t;
    const std::u16string& units = m.GetText().Units();
    for (int32 i = range.start; i < range.end; ++i) {
        const char16_t u = units[static_cast<size_t>(i)];
        if (u != kTextChar_Table && u != kTextChar_FootnoteMarker) continue;
        if (t.firstAnchor < 0) t.firstAnchor = i;
        t.lastAnchor = i;
        ++t.count;
        if (u != kTextChar_Table) continue;
        if (t.firstTable < 0) t.firstTable = i;
        ++t.tableCount;
    }
    // Owned threads stand in anchor order, so the first and last anchors are enough: if they own
    // [2, 5) and [7, 8), the block is [2, 8).
    if (t.count > 0) {
        t.firstThread = m.OwnedThreads(t.firstAnchor).first;
        t.endThread = m.OwnedThreads(t.lastAnchor).second;
    }
    return t;
}

TextRange ThreadBlock(const TextModelImpl& m, const AnchoredTables& t) {
    if (t.firstThread >= t.endThread) return {};
    const TextThread last = m.GetThread(t.endThread - 1);
    return {m.GetThread(t.firstThread).start, last.start + last.span};
}

using ClassRuns = std::vector<std::pair<ClassID, std::vector<RunList::Run>>>;

// Runs are keyed by strand class, not by UID, because the other story has strands of its own. A
// class without a strand is left out.
ClassRuns CopyClassRuns(const TextModelImpl& m, const TextRange& range) {
    IDataBase* db = ::GetDataBase(&m);
    ClassRuns out;
    for (ClassID cls : {kCharAttrStrandBoss, kParaAttrStrandBoss})
        if (const UID strand = m.GetStrandUID(cls); strand.IsValid())
            out.emplace_back(cls, CopyStrandRuns(db, strand, range.start, range.end));
    return out;
}

// The runs' first `length` units.
std::vector<RunList::Run> FirstUnits(std::vector<RunList::Run> runs, int32 length) {
    // Runs of 4 and 5 units cut to a length of 6 become 4 and 2; a length of 0 gives an empty
    // list.
    int32 kept = 0;
    size_t n = 0;
    while (n < runs.size() && kept < length) {
        runs[n].length = std::min(runs[n].length, length - kept);
        kept += runs[n].length;
        ++n;
    }
    runs.resize(n);
    return runs;
}

// Takes [range) out of `from` and puts it in at `at` of `to`, the owned
// threads and the tables with it, each moved once. The moved units keep their
// character runs and whole paragraphs their paragraph runs; a last
// unfinished paragraph joins the one it lands in.
void TransferStoryText(TextModelImpl& from, const TextRange& range, TextModelImpl& to, int32 at) {
    IDataBase* db = ::GetDataBase(&from);
    const int32 n = range.Length();
    const AnchoredTables tables = TablesIn(from, range);
    // Text, runs and table UIDs are read before anything changes, while the positions in `range`
    // still hold.
    const WideString text = from.CopyText(range.start, n);
    const ClassRuns runs = CopyClassRuns(from, range);
    std::vector<UID> moved;
    InterfacePtr<ITableList> fromList(&from, IID_ITABLELIST);
    if (tables.tableCount > 0 && fromList) {
        const int32 ordinal = from.TableOrdinal(tables.firstTable);
        for (int32 k = 0; k < tables.tableCount; ++k)
            moved.push_back(fromList->GetNthModelUID(ordinal + k));
    }

    // The units go in first, because the calls below look up thread positions and table ordinals
    // by anchors that must already stand in `to`.
    to.RawInsert(at, text, nullptr);
    // For "ab\rcd" the last return is at index 2, so 3 units bring their paragraph runs and "cd"
    // does not. Without a return the count is 0.
    const auto lastReturn = text.Units().rfind(u'\r');
    const int32 paragraphs =
        lastReturn == std::u16string::npos ? 0 : static_cast<int32>(lastReturn) + 1;
    for (const auto& [cls, list] : runs) {
        const UID strand = to.GetStrandUID(cls);
        if (!strand.IsValid()) continue;
        const int32 length = cls == kParaAttrStrandBoss ? paragraphs : n;
        SpliceStrandRuns(db, strand, at, length, FirstUnits(list, length));
    }
    if (tables.count > 0) {
        // The owned threads go straight from one story's text into the other's.
        const TextRange block = ThreadBlock(from, tables);
        const ClassRuns blockRuns = CopyClassRuns(from, block);
        // The anchor keeps its distance from the start of the range: with the range at 10, the
        // anchor at 14 and `at` 3, it now stands at 7.
        const int32 anchor = at + (tables.firstAnchor - range.start);
        const int32 position = to.ThreadPositionForAnchor(anchor);
        // A sheet placed in a story of its own moves from the end of one
        // story to the end of the other: the buffers themselves can move.
        if (position == to.GetThreadCount() && tables.endThread == from.GetThreadCount() &&
            to.TotalLength() < block.Length()) {
            // `to`, with the moved text already in it, holds fewer units than the block here. The
            // else branch deletes the threads from `from` itself; here the call takes them out.
            to.RawTakeThreadTail(from, tables.firstThread);
        } else {
            std::vector<TextThread> kinds;
            kinds.reserve(static_cast<size_t>(tables.endThread - tables.firstThread));
            for (int32 p = tables.firstThread; p < tables.endThread; ++p) {
                kinds.push_back(from.GetThread(p));
                // A note of the story's own text belongs to the story holding it.
                if (kinds.back().kind == TextThread::kFootnote &&
                    kinds.back().owner == ::GetUID(&from))
                    kinds.back().owner = ::GetUID(&to);
            }
            // The view points into the text of `from`, so this insertion must come before
            // RawDeleteThreads changes that text.
            to.RawInsertThreadBlock(
                position, std::move(kinds),
                std::u16string_view(from.GetText().Units())
                    .substr(static_cast<size_t>(block.start), static_cast<size_t>(block.Length())));
            from.RawDeleteThreads(tables.firstThread, tables.endThread);
        }
        const int32 blockStart = to.GetThread(position).start;
        // The block consists of whole threads, so its paragraph runs go over uncut, unlike those
        // of the moved range.
        for (const auto& [cls, list] : blockRuns)
            if (const UID strand = to.GetStrandUID(cls); strand.IsValid())
                SpliceStrandRuns(db, strand, blockStart, block.Length(), list);
        InterfacePtr<ITableList> toList(&to, IID_ITABLELIST);
        const int32 ordinal =
            tables.tableCount > 0 ? to.TableOrdinal(at + (tables.firstTable - range.start)) : 0;
        // List and model must agree on the story, since a table's text is found through the
        // model's story UID. Two tables with ordinal 1 take places 1 and 2.
        for (size_t k = 0; k < moved.size(); ++k) {
            if (fromList) fromList->Remove(moved[k]);
            if (toList) toList->Insert(moved[k], ordinal + static_cast<int32>(k));
            if (InterfacePtr<ITableModel> table(db, moved[k], IID_ITABLEMODEL); table)
                table->SetStoryUID(::GetUID(&to));
        }
        to.Damage(blockStart, blockStart + block.Length());
    }
    // The range itself goes last. The owned threads stand behind the primary thread, so removing
    // them did not shift `range.start`.
    from.RawDelete(range.start, n);
    from.Damage(range.start, std::min(range.start + 1, from.TotalLength()));
    to.Damage(at, at + n);
}

int32 ParagraphStart(const TextModelImpl& m, int32 i) {
    const std::u16string& units = m.GetText().Units();
    while (i > 0 && units[static_cast<size_t>(i - 1)] != u'\r')
        --i;
    return i;
}

// Past the paragraph end at or after `i` in the primary thread, which ends in one.
int32 ParagraphEnd(const TextModelImpl& m, int32 i) {
    // In "ab\rcd\r" an `i` of 2 gives 3, but 3 gives 6: an index just past a return takes in the
    // following paragraph. The minimum keeps an `i` at the thread's end from going beyond it.
    const std::u16string& units = m.GetText().Units();
    const auto end = static_cast<size_t>(m.GetPrimaryStoryThreadSpan());
    while (static_cast<size_t>(i) < end && units[static_cast<size_t>(i)] != u'\r')
        ++i;
    return std::min(i + 1, static_cast<int32>(end));
}

// The attribute runs of one story's stretch that a move changes, before and after it.
class StretchRuns {
public:
    // Must be built before the move, as it copies the old runs at once. `grows` is negative where
    // text leaves: a stretch from 10 to 30 that loses 5 units ends at 25 afterwards.
    StretchRuns(const TextModelImpl& m, int32 start, int32 end, int32 grows)
        : story_(::GetUID(&m)), start_(start), beforeEnd_(end), afterEnd_(end + grows) {
        IDataBase* db = ::GetDataBase(&m);
        for (UID uid : AttributeStrands(m))
            strands_.push_back({uid, CopyStrandRuns(db, uid, start_, beforeEnd_), {}});
    }
    // Call this after the transfer; until then the `after` lists are empty.
    void Finish(IDataBase* db) {
        for (auto& s : strands_)
            s.after = CopyStrandRuns(db, s.uid, start_, afterEnd_);
    }
    // The story's units already stand as on that side of the move.
    void Put(IDataBase* db, bool before) const {
        // The length is that of the chosen side, so the units must be moved before the runs are
        // put back.
        const int32 end = before ? beforeEnd_ : afterEnd_;
        for (const auto& s : strands_)
            SpliceStrandRuns(db, s.uid, start_, end - start_, before ? s.before : s.after);
        if (TextModelImpl* m = GetTextModelImpl(db, story_)) m->Damage(start_, end);
    }
    void Cover(std::vector<UID>& uids) const {
        uids.push_back(story_);
        for (const auto& s : strands_)
            uids.push_back(s.uid);
    }

private:
    struct Runs {
        UID uid;
        std::vector<RunList::Run> before, after;
    };
    UID story_;
    int32 start_, beforeEnd_, afterEnd_;
    std::vector<Runs> strands_;
};

// Holds no text of its own, since the units always stand in one of the two stories. It saves runs
// because a transfer lets an unfinished paragraph take on the attributes of the one it lands in,
// which moving it back would not restore.
class StoryTextMoveDelta : public UndoDelta {
public:
    StoryTextMoveDelta(const TextModelImpl& from, const TextRange& range, const TextModelImpl& to,
                       int32 at)
        : from_(::GetUID(&from)), to_(::GetUID(&to)), range_(range), at_(at),
          source_(from, ParagraphStart(from, range.start), ParagraphEnd(from, range.end),
                  -range.Length()),
          target_(to, ParagraphStart(to, at), ParagraphEnd(to, at), range.Length()) {
        // The table UIDs must be read now, while the tables are still in the source story's list.
        const AnchoredTables tables = TablesIn(from, range);
        InterfacePtr<ITableList> list(&from, IID_ITABLELIST);
        const int32 ordinal = tables.tableCount > 0 ? from.TableOrdinal(tables.firstTable) : 0;
        for (int32 k = 0; list && k < tables.tableCount; ++k)
            tables_.push_back(list->GetNthModelUID(ordinal + k));
    }
    void Finish(IDataBase* db) {
        source_.Finish(db);
        target_.Finish(db);
    }
    void Undo(IDataBase* db) override {
        // A range from 10 to 15 that was moved to 3 is taken from 3 to 8 and goes back in at 10.
        // If either story is not found, the runs are left alone too.
        if (!Move(db, to_, TextRange(at_, at_ + range_.Length()), from_, range_.start)) return;
        source_.Put(db, true);
        target_.Put(db, true);
    }
    void Redo(IDataBase* db) override {
        if (!Move(db, from_, range_, to_, at_)) return;
        source_.Put(db, false);
        target_.Put(db, false);
    }
    // The moved tables are listed along with both stories and their strands, because a transfer
    // also changes the story UID in each table's model.
    std::vector<UID> Covered() const override {
        std::vector<UID> uids = tables_;
        source_.Cover(uids);
        target_.Cover(uids);
        return uids;
    }

private:
    static bool Move(IDataBase* db, UID from, const TextRange& range, UID to, int32 at) {
        TextModelImpl* a = GetTextModelImpl(db, from);
        TextModelImpl* b = GetTextModelImpl(db, to);
        if (!a || !b) return false;
        TransferStoryText(*a, range, *b, at);
        return true;
    }
    UID from_, to_;
    TextRange range_;
    int32 at_;
    StretchRuns source_, target_;
    std::vector<UID> tables_;
};

} // namespace

bool MovableByTransfer(const TextModelImpl& from, const TextRange& range) {
    // The transfer carries character and paragraph runs only, so a story with a ruby strand is
    // refused whatever the range holds.
    if (from.GetStrandUID(kRubyStrandBoss).IsValid()) return false;
    const std::u16string& units = from.GetText().Units();
    auto noAnchoredItem = [&](const TextRange& r) {
        for (int32 i = r.start; i < r.end; ++i)
            if (units[static_cast<size_t>(i)] == kTextChar_AnchoredObject) return false;
        return true;
    };
    if (!noAnchoredItem(range)) return false;
    const AnchoredTables tables = TablesIn(from, range);
    // Every anchor owns its threads; the cells may hold notes' references.
    if (tables.count > 0 && tables.firstThread >= tables.endThread) return false;
    // Cells and notes may hold anchored items as well, so their threads are searched too. Without
    // anchors the block is empty and passes.
    return noAnchoredItem(ThreadBlock(from, tables));
}

void MoveStoryTextRecorded(TextModelImpl& from, const TextRange& range, TextModelImpl& to,
                           int32 at) {
    IDataBase* db = ::GetDataBase(&from);
    // The order matters: the delta reads the old state here, the transfer changes it, and Finish
    // reads the new state before the recorded change ends.
    auto delta = std::make_shared<StoryTextMoveDelta>(from, range, to, at);
    RunRecordedChange(db, delta, [&] {
        TransferStoryText(from, range, to, at);
        delta->Finish(db);
    });
}

} // namespace qhost::text
