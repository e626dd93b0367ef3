#include "host/command/CommandProcessor.h"

#include "host/command/ISubject.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/object/UndoDelta.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <tuple>
#include <unordered_set>

// A sequence keeps its segments (one per mark) as shared pointers: when a
// nested sequence ends, its segments join its parent's, so rolling back either
// one restores the same images exactly once.
class CommandProcessor::Sequence : public IAbortableCmdSeq {
public:
    using Registry = std::unordered_map<const ICommandSequence*, Sequence*>;
    Sequence(bool abortable, Registry& registry, Sequence* outermost, uint64 start)
        : root(outermost ? outermost : this), startEpoch(start), abortable_(abortable),
          registry_(registry) {
        segments.push_back(std::make_shared<Segment>());
        registry_[this] = this;
    }
    ~Sequence() override {
        children.clear();
        registry_.erase(this);
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    void SetName(const PMString& name) override { name_ = name; }
    const PMString& GetName() const override { return name_; }
    bool IsAbortable() const override { return abortable_; }
    bool IsOpen() const override { return open; }

    Segment& Current() { return *segments.back(); }

    std::vector<std::shared_ptr<Segment>> segments;
    std::vector<std::unique_ptr<Sequence>>
        children; // ended nested sequences, kept for late roll-back
    std::vector<std::pair<IDataBase*, uint64>> booked; // undo steps made from it
    // The redo steps its booking replaced: given back when a roll-back removes
    // the step again, so that a failed action leaves the history as it was.
    std::map<IDataBase*, std::vector<Step>> replacedRedo;
    bool open = true;
    Sequence* root;    // the outermost sequence it belongs to
    uint64 startEpoch; // its start, a restore point while it is open
    // Kept on the outermost sequence only:
    ImageEpochs imaged;
    std::vector<std::pair<uint64, std::weak_ptr<const SequenceMarkInfo>>> marks;

private:
    PMString name_;
    bool abortable_;
    Registry& registry_;
};

std::size_t CommandProcessor::ObjectKeyHash::operator()(const ObjectKey& k) const {
    const auto db = reinterpret_cast<std::uintptr_t>(k.db);
    return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(db) << 20) ^
                                      static_cast<std::uint64_t>(k.uid.Get()));
}

namespace {
CommandProcessor* gCurrent = nullptr;
const std::vector<CommandProcessor::Step> kNoSteps;
constexpr std::size_t kEndedKept = 32;
// Set while an abort ends a nested sequence it rolls back at once: its images
// must all stay until then.
bool gEndingToAbort = false;

// What observers receive as changedBy when undo, redo or a roll-back sends a
// command's message again: a command that is never done, carrying the undo
// state, the original's name, message and items.
class ReplayCommand : public ICommand {
public:
    ReplayCommand(const PMString& name, ClassID change, PMIID protocol)
        : ICommand(name, change, protocol) {}
    [[nodiscard]] ErrorCode Do() override { return kSuccess; }
};
} // namespace

CommandProcessor::CommandProcessor() = default;
CommandProcessor::~CommandProcessor() {
    if (gCurrent == this) gCurrent = nullptr;
}

CommandProcessor* CommandProcessor::Current() {
    return gCurrent;
}
void CommandProcessor::SetCurrent(CommandProcessor* p) {
    gCurrent = p;
}

CommandProcessor::Sequence* CommandProcessor::Find(const ICommandSequence* seq) const {
    auto it = known_.find(seq);
    return it == known_.end() ? nullptr : it->second;
}

uint64 CommandProcessor::LatestRestorePoint(Sequence& root) {
    uint64 latest = 0;
    if (!open_.empty() && open_.front() == &root) {
        latest = open_.back()->startEpoch;
        if (!runningCommands_.empty()) latest = std::max(latest, runningCommands_.back());
    }
    // A mark nobody holds any more can never be rolled back to.
    while (!root.marks.empty() && root.marks.back().second.expired())
        root.marks.pop_back();
    if (!root.marks.empty()) latest = std::max(latest, root.marks.back().first);
    return latest;
}

void CommandProcessor::Record(Sequence& seq, IDataBase* db, UID uid, bool created) {
    Sequence& root = *seq.root;
    auto& epochs = root.imaged[{db, uid}];
    if (!epochs.empty() && epochs.back() >= LatestRestorePoint(root)) return;
    ObjectImage image;
    if (created)
        image.uid = uid; // absent before: roll-back deletes it
    else
        image = db->TakeImage(uid, ImageBulk::kShared);
    ++imagesTaken_;
    Segment& seg = seq.Current();
    seg.images.emplace_back(db, std::move(image));
    seg.epochs.push_back(clock_);
    epochs.push_back(clock_);
}

void CommandProcessor::ForgetImage(Sequence& root, IDataBase* db, UID uid, uint64 epoch) {
    auto it = root.imaged.find({db, uid});
    if (it == root.imaged.end()) return;
    std::erase(it->second, epoch);
    if (it->second.empty()) root.imaged.erase(it);
}

void CommandProcessor::WillChange(IDataBase* db, UID uid, bool created) {
    if (!created && Covered(db, uid)) {
        coverReported_ = true;
        return;
    }
    if (restoring_) return;
    if (!open_.empty()) {
        Record(*open_.back(), db, uid, created);
        return;
    }
    RecordOutside(db, uid, created, false);
}

void CommandProcessor::RecordDelta(IDataBase* db, std::shared_ptr<UndoDelta> delta) {
    const bool reported = coverReported_ && coveredDb_ == db;
    coveredDb_ = nullptr;
    covered_.clear();
    coverReported_ = false;
    if (restoring_ || !delta || !reported) return;
    if (open_.empty()) {
        // The host's model changes only through commands and sequences.
        ++hostWritesOutside_;
        assert(!"host data written outside any command sequence");
    }
    if (open_.empty() && !implicit_) {
        implicit_ = std::make_unique<Sequence>(false, known_, nullptr, ++clock_);
        implicit_->SetName("Change");
    }
    Sequence& seq = open_.empty() ? *implicit_ : *open_.back();
    // The objects' older images stand for their state before the delta: a
    // later write needs an image of its own.
    for (UID uid : delta->Covered())
        seq.root->imaged.erase({db, uid});
    ObjectImage names;
    const auto covered = delta->Covered();
    names.uid = covered.empty() ? kInvalidUID : covered.front();
    Segment& seg = seq.Current();
    seg.images.emplace_back(db, std::move(names), std::move(delta));
    seg.epochs.push_back(clock_);
}

void CommandProcessor::CoverWrites(IDataBase* db, std::vector<UID> uids) {
    coveredDb_ = db;
    covered_ = std::move(uids);
    coverReported_ = false;
}

bool CommandProcessor::CoversAll(IDataBase* db, const std::vector<UID>& uids) const {
    return db == coveredDb_ && !covered_.empty() &&
           std::all_of(uids.begin(), uids.end(), [&](UID uid) { return Covered(db, uid); });
}

bool CommandProcessor::Covered(IDataBase* db, UID uid) const {
    return db == coveredDb_ && std::find(covered_.begin(), covered_.end(), uid) != covered_.end();
}

void CommandProcessor::WillWrite(IDataBase* db, UID uid, ImplementationID writer) {
    if (Covered(db, uid)) {
        coverReported_ = true;
        return;
    }
    if (restoring_) return;
    if (!open_.empty()) {
        Record(*open_.back(), db, uid, false);
        return;
    }
    const PluginID owner = db->Model().implementations.OwnerOf(writer);
    RecordOutside(db, uid, false, owner.IsValid() && owner != kHostPluginID);
}

void CommandProcessor::RecordOutside(IDataBase* db, UID uid, bool created, bool plugInData) {
    if (!plugInData) {
        // The host's model changes only through commands and sequences.
        ++hostWritesOutside_;
        assert(!"host data written outside any command sequence");
    }
    // Kept as an implicit step, so that nothing is lost and it can be undone.
    if (!implicit_) {
        implicit_ = std::make_unique<Sequence>(false, known_, nullptr, ++clock_);
        implicit_->SetName("Change");
    }
    Record(*implicit_, db, uid, created);
}

ICommandSequence* CommandProcessor::BeginSequence(bool abortable) {
    if (open_.empty()) FlushImplicitStep();
    auto seq = std::make_unique<Sequence>(abortable, known_,
                                          open_.empty() ? nullptr : open_.front(), ++clock_);
    Sequence* raw = seq.get();
    if (open_.empty()) {
        ended_.push_back(std::move(seq));
        if (ended_.size() > kEndedKept) ended_.pop_front();
    } else {
        open_.back()->children.push_back(std::move(seq));
    }
    open_.push_back(raw);
    if (open_.size() == 1) error_ = kSuccess;
    return raw;
}

std::pair<std::size_t, bool> CommandProcessor::StartSegment(Sequence& seq) {
    const bool fresh = !seq.Current().images.empty() || !seq.Current().notices.empty();
    if (fresh) seq.segments.push_back(std::make_shared<Segment>());
    return {seq.segments.size() - 1, fresh};
}

SequenceMark CommandProcessor::SetMark(ICommandSequence* s) {
    Sequence* seq = Find(s);
    if (!seq || !seq->open) return nullptr;
    auto mark = std::make_shared<SequenceMarkInfo>();
    mark->sequence = seq;
    mark->segment = StartSegment(*seq).first;
    seq->Current().marked = true;
    seq->root->marks.emplace_back(++clock_, mark);
    return mark;
}

ErrorCode CommandProcessor::EndSequence(ICommandSequence* s) {
    Sequence* seq = Find(s);
    if (!seq || !seq->open) return kFailure;
    // Ending an outer sequence ends the ones still open inside it.
    while (!open_.empty()) {
        Sequence* top = open_.back();
        open_.pop_back();
        top->open = false;
        if (!open_.empty()) {
            Sequence* parent = open_.back();
            // With the nested sequence closed, its start is no point to roll
            // back to any more: images of objects its parent had imaged
            // before are not kept (a mark still held keeps what it needs).
            if (!gEndingToAbort)
                for (std::size_t i = 0; i < top->segments.size(); ++i)
                    DropCommandImages(*top, i);
            // The parent shares what the nested sequence kept; its own later
            // images go to a fresh segment, so that a late roll-back of the
            // nested one restores only its own.
            bool shared = false;
            for (auto& segment : top->segments)
                if (!segment->images.empty() || !segment->notices.empty()) {
                    parent->segments.push_back(segment);
                    shared = true;
                }
            if (shared) parent->segments.push_back(std::make_shared<Segment>());
        } else {
            BookStep(*top);
        }
        if (top == seq) break;
    }
    return kSuccess;
}

void CommandProcessor::RestoreSegments(Sequence& seq, std::size_t from) {
    restoring_ = true;
    std::set<IDataBase*> dbs;
    std::vector<Notice> notices;
    for (std::size_t i = seq.segments.size(); i-- > from;) {
        Segment& seg = *seq.segments[i];
        for (std::size_t k = seg.images.size(); k-- > 0;) {
            auto& [db, image] = static_cast<std::pair<IDataBase*, ObjectImage>&>(seg.images[k]);
            if (seg.images[k].delta)
                seg.images[k].delta->Undo(db);
            else
                std::ignore = db->RestoreImage(image); // taken from this database: it restores
            dbs.insert(db);
            ForgetImage(*seq.root, db, image.uid, seg.epochs[k]);
        }
        notices.insert(notices.end(), seg.notices.begin(), seg.notices.end());
        seg.images.clear();
        seg.epochs.clear();
        seg.notices.clear();
    }
    restoring_ = false;
    // Observers heard of the commands when they were done: they hear again,
    // as from an undo, that those changes are gone.
    std::sort(notices.begin(), notices.end(),
              [](const Notice& a, const Notice& b) { return a.order < b.order; });
    Replay(std::move(notices), ICommand::kUndoing, true);
    for (IDataBase* db : dbs) {
        ReplayCommand undo(seq.GetName(), kUndoChangeMessage, IID_IDOCUMENTCHANGED);
        undo.undoState_ = ICommand::kUndoing;
        Notify(db, kUndoChangeMessage, nullptr, &undo, IID_IDOCUMENTCHANGED);
    }
}

void CommandProcessor::Replay(std::vector<Notice> notices, ICommand::UndoState state,
                              bool reverse) {
    if (reverse) std::reverse(notices.begin(), notices.end());
    for (const Notice& notice : notices) {
        ReplayCommand replay(notice.name, notice.change, notice.protocol);
        replay.undoState_ = state;
        replay.SetItemList(notice.items);
        Notify(notice.db, notice.change, &notice.items, &replay, notice.protocol);
    }
}

void CommandProcessor::RollBack(ICommandSequence* s, const SequenceMark& mark) {
    Sequence* seq = Find(s);
    if (!seq || !mark || mark->sequence != seq || mark->segment >= seq->segments.size()) return;
    RestoreSegments(*seq, mark->segment);
    // Once the outermost sequence has become an undo step, the step shrinks.
    if (Sequence* outer = seq->root; outer != implicit_.get() && !outer->open) RebookStep(*outer);
}

CommandProcessor::Step CommandProcessor::MakeStep(const Sequence& seq) const {
    Step step;
    step.name = seq.GetName();
    std::set<std::pair<IDataBase*, UID>> seen;
    for (const auto& segment : seq.segments) {
        for (const Entry& record : segment->images) {
            IDataBase* db = record.first;
            if (record.delta) {
                step.before.push_back(record);
                for (UID uid : record.delta->Covered())
                    seen.erase({db, uid});
            } else if (seen.insert({db, record.second.uid}).second) {
                step.before.push_back(record);
            }
        }
        step.notices.insert(step.notices.end(), segment->notices.begin(), segment->notices.end());
    }
    std::sort(step.notices.begin(), step.notices.end(),
              [](const Notice& a, const Notice& b) { return a.order < b.order; });
    return step;
}

void CommandProcessor::BookStep(Sequence& seq) {
    Step all = MakeStep(seq);
    std::set<IDataBase*> dbs;
    for (const auto& entry : all.before)
        dbs.insert(entry.first);
    for (const auto& notice : all.notices)
        if (notice.db) dbs.insert(notice.db);
    if (dbs.empty() && front_) dbs.insert(front_);
    for (IDataBase* db : dbs) {
        Step step;
        step.id = nextStepId_++;
        step.name = all.name;
        for (const auto& entry : all.before)
            if (entry.first == db) step.before.push_back(entry);
        for (const auto& notice : all.notices)
            if (notice.db == db) step.notices.push_back(notice);
        undo_[db].push_back(std::move(step));
        seq.replacedRedo[db] = std::move(redo_[db]);
        redo_[db].clear();
        seq.booked.emplace_back(db, undo_[db].back().id);
    }
}

void CommandProcessor::RebookStep(Sequence& seq) {
    Step fresh = MakeStep(seq);
    for (auto& [db, id] : seq.booked) {
        auto& steps = undo_[db];
        // The step is nearly always the last one: search from the end.
        auto rit = std::find_if(steps.rbegin(), steps.rend(),
                                [id = id](const Step& s) { return s.id == id; });
        if (rit == steps.rend()) continue;
        auto it = std::prev(rit.base());
        std::vector<Entry> before;
        for (const auto& entry : fresh.before)
            if (entry.first == db) before.push_back(entry);
        std::vector<Notice> notices;
        for (const auto& notice : fresh.notices)
            if (notice.db == db) notices.push_back(notice);
        if (before.empty()) {
            // Rolled back whole: no step with changes remains, and the redo
            // steps its booking dropped come back.
            const bool wasLast = std::next(it) == steps.end();
            steps.erase(it);
            auto replaced = seq.replacedRedo.find(db);
            if (wasLast && redo_[db].empty() && replaced != seq.replacedRedo.end())
                redo_[db] = std::move(replaced->second);
        } else {
            it->before = std::move(before);
            it->after.clear();
            it->notices = std::move(notices);
        }
    }
}

std::vector<CommandResultCheck>& CommandResultChecks() {
    static std::vector<CommandResultCheck> checks;
    return checks;
}

bool CommandProcessor::ChangesPassChecks(const Sequence& seq, std::size_t first) const {
    // Each object once, however often the command wrote it.
    std::unordered_set<ObjectKey, ObjectKeyHash> seen;
    const auto passes = [&seen](IDataBase* db, UID uid) {
        if (!seen.insert({db, uid}).second) return true;
        for (CommandResultCheck check : CommandResultChecks())
            if (!check(db, uid)) return false;
        return true;
    };
    for (std::size_t i = first; i < seq.segments.size(); ++i)
        for (const Entry& entry : seq.segments[i]->images) {
            if (entry.delta) {
                for (UID uid : entry.delta->Covered())
                    if (!passes(entry.first, uid)) return false;
            } else if (!passes(entry.first, entry.second.uid)) {
                return false;
            }
        }
    return true;
}

ErrorCode CommandProcessor::ProcessCommand(ICommand* cmd) {
    if (!cmd) return kInvalidParameterError;
    ICommandSequence* own = nullptr;
    if (open_.empty()) {
        own = BeginSequence(true);
        own->SetName(cmd->GetName());
    }
    Sequence* seq = open_.back();
    const auto [first, fresh] = StartSegment(*seq);
    cmd->undoState_ = ICommand::kNotUndoing;
    runningCommands_.push_back(++clock_);
    ErrorCode result = cmd->Do();
    cmd->status_ = result;
    // A command that left sequences of its own open has them ended here.
    EndCommandSequences(*seq);
    runningCommands_.pop_back();
    if (!seq->open) {
        // The command ended the sequence it ran in: nothing more to do here.
        return result;
    }
    if (result == kSuccess && !ChangesPassChecks(*seq, first)) result = kInvalidParameterError;
    if (result != kSuccess) {
        RestoreSegments(*seq, first);
        error_ = result;
        if (own) {
            // A command that failed on its own leaves no step behind.
            open_.pop_back();
            seq->open = false;
        }
        return result;
    }
    // The database it changed: its items', else the first one it touched.
    IDataBase* db = cmd->GetItemList().GetDataBase();
    for (std::size_t i = first; !db && i < seq->segments.size(); ++i)
        if (!seq->segments[i]->images.empty()) db = seq->segments[i]->images.front().first;
    DropCommandImages(*seq, first);
    MergeCommandSegment(*seq, first, fresh);
    if (db) {
        Notice notice{nextNotice_++,          db,
                      cmd->GetCommandClass(), cmd->GetProtocol(),
                      cmd->GetItemList(),     cmd->GetName()};
        const std::size_t into = std::min(first, seq->segments.size() - 1);
        seq->segments[into]->notices.push_back(std::move(notice));
        Notify(db, cmd->GetCommandClass(), &cmd->GetItemList(), cmd, cmd->GetProtocol());
    }
    if (own && own->IsOpen()) std::ignore = EndSequence(own);
    return kSuccess;
}

void CommandProcessor::EndCommandSequences(Sequence& seq) {
    auto self = std::find(open_.begin(), open_.end(), &seq);
    if (self == open_.end() || std::next(self) == open_.end()) return;
    std::ignore = EndSequence(*std::next(self)); // open: it is on the open list
}

void CommandProcessor::DropCommandImages(Sequence& seq, std::size_t index) {
    // Images the command took only so that it could fail alone: the object
    // was imaged before it began and no point it may be rolled back to lies
    // between, so the older image serves every roll-back and undo.
    if (index >= seq.segments.size() || seq.segments[index].use_count() != 1) return;
    Segment& seg = *seq.segments[index];
    Sequence& root = *seq.root;
    const uint64 latest = LatestRestorePoint(root);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < seg.images.size(); ++k) {
        // A recorded change is never served by an older image.
        auto it = seg.images[k].delta
                      ? root.imaged.end()
                      : root.imaged.find({seg.images[k].first, seg.images[k].second.uid});
        if (it != root.imaged.end()) {
            auto& epochs = it->second;
            auto at = std::find(epochs.begin(), epochs.end(), seg.epochs[k]);
            if (at != epochs.begin() && at != epochs.end() && *std::prev(at) >= latest) {
                epochs.erase(at);
                continue;
            }
        }
        if (kept != k) {
            seg.images[kept] = std::move(seg.images[k]);
            seg.epochs[kept] = seg.epochs[k];
        }
        ++kept;
    }
    seg.images.resize(kept);
    seg.epochs.resize(kept);
}

void CommandProcessor::MergeCommandSegment(Sequence& seq, std::size_t index, bool fresh) {
    // A command's own segment exists so that a failing command can be undone
    // alone. Once it has succeeded its images join the segment before it.
    // Segments that a caller marked, or that a nested sequence shares, stay as
    // they are.
    if (!fresh || index == 0 || index + 1 != seq.segments.size()) return;
    auto& mine = seq.segments[index];
    auto& before = seq.segments[index - 1];
    if (mine->marked || mine.use_count() != 1 || before.use_count() != 1) return;
    for (auto& entry : mine->images)
        before->images.push_back(std::move(entry));
    before->epochs.insert(before->epochs.end(), mine->epochs.begin(), mine->epochs.end());
    for (auto& notice : mine->notices)
        before->notices.push_back(std::move(notice));
    seq.segments.pop_back();
}

void CommandProcessor::Notify(IDataBase* db, ClassID change, const UIDList* items, void* changedBy,
                              PMIID protocol) {
    if (items)
        for (UID uid : *items) {
            InterfacePtr<ISubject> subject(db, uid, IID_ISUBJECT);
            if (subject) subject->Change(change, protocol, changedBy);
        }
    if (db->GetRootUID().IsValid()) {
        InterfacePtr<ISubject> docSubject(db, db->GetRootUID(), IID_ISUBJECT);
        if (docSubject) docSubject->Change(change, protocol, changedBy);
    }
}

ErrorCode CommandProcessor::UndoStep(IDataBase* db, Step& step) {
    ErrorCode result = kSuccess;
    restoring_ = true;
    const bool keepAfter = step.after.size() != step.before.size();
    if (keepAfter) step.after.assign(step.before.size(), Entry(db, ObjectImage{}));
    for (std::size_t k = step.before.size(); k-- > 0;) {
        const ObjectImage& image = step.before[k].second;
        if (step.before[k].delta) {
            step.before[k].delta->Undo(db);
            continue;
        }
        // Redo gives back what the object was when later entries took over.
        if (keepAfter) step.after[k].second = db->TakeImage(image.uid, ImageBulk::kShared);
        if (image.exists || db->IsValidUID(image.uid))
            if (ErrorCode e = db->RestoreImage(image); e != kSuccess) result = e;
    }
    restoring_ = false;
    return result;
}

ErrorCode CommandProcessor::RedoStep(IDataBase* db, Step& step) {
    ErrorCode result = kSuccess;
    restoring_ = true;
    for (std::size_t k = 0; k < step.before.size(); ++k) {
        if (step.before[k].delta) {
            step.before[k].delta->Redo(db);
            continue;
        }
        if (k >= step.after.size()) continue;
        const ObjectImage& image = step.after[k].second;
        if (image.exists || db->IsValidUID(image.uid))
            if (ErrorCode e = db->RestoreImage(image); e != kSuccess) result = e;
    }
    restoring_ = false;
    return result;
}

ErrorCode CommandProcessor::Undo(IDataBase* db) {
    return Travel(db, true);
}
ErrorCode CommandProcessor::Redo(IDataBase* db) {
    return Travel(db, false);
}

// Moves the last step of one history to the other: undo puts the before-images
// back, redo the after-images; observers hear the step's commands replayed.
ErrorCode CommandProcessor::Travel(IDataBase* db, bool undo) {
    if (!open_.empty()) return kCommandNotAllowed;
    FlushImplicitStep();
    auto& from = undo ? undo_[db] : redo_[db];
    auto& to = undo ? redo_[db] : undo_[db];
    if (from.empty()) return kFailure;
    Step step = std::move(from.back());
    from.pop_back();
    ErrorCode result = undo ? UndoStep(db, step) : RedoStep(db, step);
    std::vector<Notice> notices = step.notices;
    const ClassID message = undo ? kUndoChangeMessage : kRedoChangeMessage;
    const auto state = undo ? ICommand::kUndoing : ICommand::kRedoing;
    ReplayCommand travel(step.name, message, IID_IDOCUMENTCHANGED);
    travel.undoState_ = state;
    to.push_back(std::move(step));
    Replay(std::move(notices), state, undo);
    Notify(db, message, nullptr, &travel, IID_IDOCUMENTCHANGED);
    return result;
}

const std::vector<CommandProcessor::Step>& CommandProcessor::UndoSteps(IDataBase* db) const {
    auto it = undo_.find(db);
    return it == undo_.end() ? kNoSteps : it->second;
}

const std::vector<CommandProcessor::Step>& CommandProcessor::RedoSteps(IDataBase* db) const {
    auto it = redo_.find(db);
    return it == redo_.end() ? kNoSteps : it->second;
}

void CommandProcessor::ClearHistory(IDataBase* db) {
    undo_.erase(db);
    redo_.erase(db);
    // Ended sequences are kept for a late roll-back of the step they made;
    // with the step gone, their images of this database go too.
    for (auto& root : ended_)
        if (!root->open) Purge(*root, db);
}

void CommandProcessor::FlushImplicitStep() {
    if (!implicit_) return;
    implicit_->open = false;
    BookStep(*implicit_);
    implicit_.reset();
}

void CommandProcessor::Purge(Sequence& root, IDataBase* db) {
    auto purge = [db](Sequence& s) {
        for (auto& segment : s.segments) {
            std::size_t kept = 0;
            for (std::size_t k = 0; k < segment->images.size(); ++k) {
                if (segment->images[k].first == db) continue;
                if (kept != k) {
                    segment->images[kept] = std::move(segment->images[k]);
                    segment->epochs[kept] = segment->epochs[k];
                }
                ++kept;
            }
            segment->images.resize(kept);
            segment->epochs.resize(kept);
            segment->images.shrink_to_fit();
            segment->epochs.shrink_to_fit();
            std::erase_if(segment->notices, [db](const Notice& n) { return n.db == db; });
        }
        std::erase_if(s.booked, [db](const auto& e) { return e.first == db; });
        s.replacedRedo.erase(db);
    };
    std::erase_if(root.imaged, [db](const auto& e) { return e.first.db == db; });
    std::vector<Sequence*> stack{&root};
    while (!stack.empty()) {
        Sequence* s = stack.back();
        stack.pop_back();
        purge(*s);
        for (auto& c : s->children)
            stack.push_back(c.get());
    }
}

std::size_t CommandProcessor::ImagesHeld() const {
    // Segments a nested sequence shares with its parent count once.
    std::set<const Segment*> seen;
    std::size_t held = 0;
    std::vector<const Sequence*> stack;
    for (const auto& e : ended_)
        stack.push_back(e.get());
    if (implicit_) stack.push_back(implicit_.get());
    while (!stack.empty()) {
        const Sequence* s = stack.back();
        stack.pop_back();
        for (const auto& segment : s->segments)
            if (seen.insert(segment.get()).second) held += segment->images.size();
        for (const auto& c : s->children)
            stack.push_back(c.get());
    }
    return held;
}

void CommandProcessor::Forget(IDataBase* db) {
    ClearHistory(db);
    if (front_ == db) front_ = nullptr;
    for (auto& e : ended_)
        Purge(*e, db);
    if (implicit_) Purge(*implicit_, db);
}

namespace CmdUtils {
[[nodiscard]] ErrorCode ProcessCommand(ICommand* cmd) {
    auto* p = CommandProcessor::Current();
    return p ? p->ProcessCommand(cmd) : kFailure;
}
ICommandSequence* BeginCommandSequence() {
    auto* p = CommandProcessor::Current();
    return p ? p->BeginSequence(false) : nullptr;
}
IAbortableCmdSeq* BeginAbortableCmdSeq() {
    auto* p = CommandProcessor::Current();
    return p ? static_cast<IAbortableCmdSeq*>(p->BeginSequence(true)) : nullptr;
}
SequenceMark SetSequenceMark(ICommandSequence* seq) {
    auto* p = CommandProcessor::Current();
    return p && seq ? p->SetMark(seq) : nullptr;
}
[[nodiscard]] ErrorCode EndCommandSequence(ICommandSequence* seq) {
    auto* p = CommandProcessor::Current();
    return p && seq ? p->EndSequence(seq) : kFailure;
}
void RollBackCommandSequence(ICommandSequence* seq, const SequenceMark& mark) {
    if (auto* p = CommandProcessor::Current(); p && seq) p->RollBack(seq, mark);
}
void AbortCommandSequence(ICommandSequence* seq) {
    auto* p = CommandProcessor::Current();
    if (!p || !seq) return;
    SequenceMark whole = std::make_shared<SequenceMarkInfo>(SequenceMarkInfo{seq, 0});
    gEndingToAbort = true;
    std::ignore = p->EndSequence(seq); // one ended already is rolled back all the same
    gEndingToAbort = false;
    p->RollBack(seq, whole);
}
[[nodiscard]] ErrorCode GetErrorCode() {
    auto* p = CommandProcessor::Current();
    return p ? p->CurrentError() : kFailure;
}
} // namespace CmdUtils
