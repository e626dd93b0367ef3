#include "host/command/CommandProcessor.h"

#include "host/command/ISubject.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>
#include <cassert>

// A sequence keeps its segments (one per mark) as shared pointers: when a
// nested sequence ends, its segments join its parent's, so rolling back either
// one restores the same images exactly once.
class CommandProcessor::Sequence : public IAbortableCmdSeq {
public:
    explicit Sequence(bool abortable) : abortable_(abortable) {
        segments.push_back(std::make_shared<Segment>());
    }
    void SetName(const PMString& name) override { name_ = name; }
    const PMString& GetName() const override { return name_; }
    bool IsAbortable() const override { return abortable_; }
    bool IsOpen() const override { return open; }

    Segment& Current() { return *segments.back(); }

    std::vector<std::shared_ptr<Segment>> segments;
    std::vector<std::unique_ptr<Sequence>>
        children; // ended nested sequences, kept for late roll-back
    std::vector<std::pair<IDataBase*, uint64>> booked; // undo steps made from it
    bool open = true;

private:
    PMString name_;
    bool abortable_;
};

namespace {
CommandProcessor* gCurrent = nullptr;
const std::vector<CommandProcessor::Step> kNoSteps;
constexpr std::size_t kEndedKept = 32;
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
    std::vector<Sequence*> stack(open_.begin(), open_.end());
    for (const auto& e : ended_)
        stack.push_back(e.get());
    while (!stack.empty()) {
        Sequence* s = stack.back();
        stack.pop_back();
        if (s == seq) return s;
        for (const auto& c : s->children)
            stack.push_back(c.get());
    }
    return nullptr;
}

void CommandProcessor::Record(Sequence& seq, IDataBase* db, UID uid, bool created) {
    Segment& seg = seq.Current();
    if (!seg.touched.insert({db, uid}).second) return;
    ObjectImage image;
    if (created)
        image.uid = uid; // absent before: roll-back deletes it
    else
        image = db->TakeImage(uid);
    seg.images.emplace_back(db, std::move(image));
}

void CommandProcessor::WillChange(IDataBase* db, UID uid, bool created) {
    if (restoring_) return;
    if (!open_.empty()) {
        Record(*open_.back(), db, uid, created);
        return;
    }
    // Plug-in data written outside any sequence: kept as an implicit step.
    if (!implicit_) {
        implicit_ = std::make_unique<Sequence>(false);
        implicit_->SetName("Change");
    }
    Record(*implicit_, db, uid, created);
}

CommandProcessor::Sequence* CommandProcessor::OutermostOf(const Sequence* seq) const {
    for (const auto& root : ended_) {
        std::vector<Sequence*> stack{root.get()};
        while (!stack.empty()) {
            Sequence* s = stack.back();
            stack.pop_back();
            if (s == seq) return root.get();
            for (const auto& c : s->children)
                stack.push_back(c.get());
        }
    }
    return nullptr;
}

ICommandSequence* CommandProcessor::BeginSequence(bool abortable) {
    if (open_.empty()) FlushImplicitStep();
    auto seq = std::make_unique<Sequence>(abortable);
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

SequenceMark CommandProcessor::SetMark(ICommandSequence* s) {
    Sequence* seq = Find(s);
    if (!seq || !seq->open) return nullptr;
    if (!seq->Current().images.empty()) seq->segments.push_back(std::make_shared<Segment>());
    auto mark = std::make_shared<SequenceMarkInfo>();
    mark->sequence = seq;
    mark->segment = seq->segments.size() - 1;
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
            // Later changes in the parent must be imaged again: start a fresh segment.
            for (auto& segment : top->segments)
                parent->segments.push_back(segment);
            parent->segments.push_back(std::make_shared<Segment>());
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
    for (std::size_t i = seq.segments.size(); i-- > from;) {
        Segment& seg = *seq.segments[i];
        for (auto it = seg.images.rbegin(); it != seg.images.rend(); ++it) {
            it->first->RestoreImage(it->second);
            dbs.insert(it->first);
        }
        seg.images.clear();
        seg.touched.clear();
    }
    restoring_ = false;
    for (IDataBase* db : dbs)
        Notify(db, kUndoChangeMessage, nullptr, nullptr, IID_IDOCUMENTCHANGED);
}

void CommandProcessor::RollBack(ICommandSequence* s, const SequenceMark& mark) {
    Sequence* seq = Find(s);
    if (!seq || !mark || mark->sequence != seq || mark->segment >= seq->segments.size()) return;
    RestoreSegments(*seq, mark->segment);
    // Once the outermost sequence has become an undo step, the step shrinks.
    if (Sequence* outer = OutermostOf(seq); outer && !outer->open) RebookStep(*outer);
}

CommandProcessor::Step CommandProcessor::MakeStep(const Sequence& seq) const {
    Step step;
    step.name = seq.GetName();
    std::set<std::pair<IDataBase*, UID>> seen;
    for (const auto& segment : seq.segments)
        for (const auto& [db, image] : segment->images)
            if (seen.insert({db, image.uid}).second) step.before.emplace_back(db, image);
    for (const auto& [db, image] : step.before)
        step.after.emplace_back(db, db->TakeImage(image.uid));
    return step;
}

void CommandProcessor::BookStep(Sequence& seq) {
    Step all = MakeStep(seq);
    std::set<IDataBase*> dbs;
    for (const auto& entry : all.before)
        dbs.insert(entry.first);
    if (dbs.empty() && front_) dbs.insert(front_);
    for (IDataBase* db : dbs) {
        Step step;
        step.id = nextStepId_++;
        step.name = all.name;
        for (const auto& entry : all.before)
            if (entry.first == db) step.before.push_back(entry);
        for (const auto& entry : all.after)
            if (entry.first == db) step.after.push_back(entry);
        undo_[db].push_back(std::move(step));
        redo_[db].clear();
        seq.booked.emplace_back(db, undo_[db].back().id);
    }
}

void CommandProcessor::RebookStep(Sequence& seq) {
    Step fresh = MakeStep(seq);
    for (auto& [db, id] : seq.booked) {
        auto& steps = undo_[db];
        auto it = std::find_if(steps.begin(), steps.end(),
                               [id = id](const Step& s) { return s.id == id; });
        if (it == steps.end()) continue;
        std::vector<std::pair<IDataBase*, ObjectImage>> before, after;
        for (std::size_t i = 0; i < fresh.before.size(); ++i)
            if (fresh.before[i].first == db) {
                before.push_back(fresh.before[i]);
                after.push_back(fresh.after[i]);
            }
        if (before.empty()) {
            steps.erase(it); // rolled back whole: no step with changes remains
        } else {
            it->before = std::move(before);
            it->after = std::move(after);
        }
    }
}

ErrorCode CommandProcessor::ProcessCommand(ICommand* cmd) {
    if (!cmd) return kInvalidParameterError;
    ICommandSequence* own = nullptr;
    if (open_.empty()) {
        own = BeginSequence(true);
        own->SetName(cmd->GetName());
    }
    Sequence* seq = open_.back();
    SequenceMark mark = SetMark(seq);
    cmd->undoState_ = ICommand::kNotUndoing;
    ErrorCode result = cmd->Do();
    cmd->status_ = result;
    if (result != kSuccess) {
        RestoreSegments(*seq, mark->segment);
        error_ = result;
        if (own) {
            // A command that failed on its own leaves no step behind.
            open_.pop_back();
            seq->open = false;
        }
        return result;
    }
    IDataBase* db = cmd->GetItemList().GetDataBase();
    if (!db && !seq->Current().images.empty()) db = seq->Current().images.front().first;
    if (db) Notify(db, cmd->GetCommandClass(), &cmd->GetItemList(), cmd, cmd->GetProtocol());
    if (own) EndSequence(own);
    return kSuccess;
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

ErrorCode CommandProcessor::ApplyImages(
    IDataBase* db, const std::vector<std::pair<IDataBase*, ObjectImage>>& images, bool reverse) {
    ErrorCode result = kSuccess;
    restoring_ = true;
    auto apply = [&](const auto& entry) {
        if (entry.second.exists || db->IsValidUID(entry.second.uid))
            if (ErrorCode e = db->RestoreImage(entry.second); e != kSuccess) result = e;
    };
    if (reverse)
        std::for_each(images.rbegin(), images.rend(), apply);
    else
        std::for_each(images.begin(), images.end(), apply);
    restoring_ = false;
    return result;
}

ErrorCode CommandProcessor::Undo(IDataBase* db) {
    if (!open_.empty()) return kCommandNotAllowed;
    FlushImplicitStep();
    auto& steps = undo_[db];
    if (steps.empty()) return kFailure;
    Step step = std::move(steps.back());
    steps.pop_back();
    ErrorCode result = ApplyImages(db, step.before, true);
    redo_[db].push_back(std::move(step));
    ICommand::UndoState state = ICommand::kUndoing;
    Notify(db, kUndoChangeMessage, nullptr, &state, IID_IDOCUMENTCHANGED);
    return result;
}

ErrorCode CommandProcessor::Redo(IDataBase* db) {
    if (!open_.empty()) return kCommandNotAllowed;
    FlushImplicitStep();
    auto& steps = redo_[db];
    if (steps.empty()) return kFailure;
    Step step = std::move(steps.back());
    steps.pop_back();
    ErrorCode result = ApplyImages(db, step.after, false);
    undo_[db].push_back(std::move(step));
    ICommand::UndoState state = ICommand::kRedoing;
    Notify(db, kRedoChangeMessage, nullptr, &state, IID_IDOCUMENTCHANGED);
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
}

void CommandProcessor::FlushImplicitStep() {
    if (!implicit_) return;
    implicit_->open = false;
    BookStep(*implicit_);
    implicit_.reset();
}

void CommandProcessor::Forget(IDataBase* db) {
    ClearHistory(db);
    if (front_ == db) front_ = nullptr;
    auto purge = [db](Sequence& s) {
        for (auto& segment : s.segments) {
            std::erase_if(segment->images, [db](const auto& e) { return e.first == db; });
            std::erase_if(segment->touched, [db](const auto& e) { return e.first == db; });
        }
        std::erase_if(s.booked, [db](const auto& e) { return e.first == db; });
    };
    std::vector<Sequence*> stack(open_.begin(), open_.end());
    for (auto& e : ended_)
        stack.push_back(e.get());
    if (implicit_) stack.push_back(implicit_.get());
    while (!stack.empty()) {
        Sequence* s = stack.back();
        stack.pop_back();
        purge(*s);
        for (auto& c : s->children)
            stack.push_back(c.get());
    }
}

namespace CmdUtils {
ErrorCode ProcessCommand(ICommand* cmd) {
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
ErrorCode EndCommandSequence(ICommandSequence* seq) {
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
    p->EndSequence(seq);
    p->RollBack(seq, whole);
}
ErrorCode GetErrorCode() {
    auto* p = CommandProcessor::Current();
    return p ? p->CurrentError() : kFailure;
}
} // namespace CmdUtils
