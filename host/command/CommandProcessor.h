#pragma once
// Runs commands and sequences, keeps the before-images of every object a
// sequence touches (once per object per segment between marks), and keeps
// each document's undo and redo steps.

#include "host/command/ICommand.h"
#include "host/command/ICommandSequence.h"
#include "host/object/ChangeTracker.h"
#include "host/object/ObjectImage.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

class IDataBase;

class CommandProcessor : public ChangeTracker {
public:
    struct Step {
        uint64 id = 0;
        PMString name;
        std::vector<std::pair<IDataBase*, ObjectImage>> before; // first image per object
        std::vector<std::pair<IDataBase*, ObjectImage>> after;
    };

    CommandProcessor();
    ~CommandProcessor() override;

    // The processor of the running session; CmdUtils acts on it.
    static CommandProcessor* Current();
    static void SetCurrent(CommandProcessor* p);

    ErrorCode ProcessCommand(ICommand* cmd);
    ICommandSequence* BeginSequence(bool abortable);
    SequenceMark SetMark(ICommandSequence* seq);
    ErrorCode EndSequence(ICommandSequence* seq);
    void RollBack(ICommandSequence* seq, const SequenceMark& mark);
    bool InSequence() const { return !open_.empty(); }
    int32 Depth() const { return static_cast<int32>(open_.size()); }
    ErrorCode CurrentError() const { return error_; }

    // The undo history of one database.
    const std::vector<Step>& UndoSteps(IDataBase* db) const;
    const std::vector<Step>& RedoSteps(IDataBase* db) const;
    bool CanUndo(IDataBase* db) const { return !UndoSteps(db).empty(); }
    bool CanRedo(IDataBase* db) const { return !RedoSteps(db).empty(); }
    ErrorCode Undo(IDataBase* db);
    ErrorCode Redo(IDataBase* db);
    void ClearHistory(IDataBase* db);
    // The database a change outside any database (an empty step) is booked to.
    void SetFrontDataBase(IDataBase* db) { front_ = db; }

    // Closes the step that collects writes made outside any sequence.
    void FlushImplicitStep();

    // ChangeTracker
    void WillChange(IDataBase* db, UID uid, bool created = false) override;
    void Forget(IDataBase* db) override;

private:
    struct Segment {
        std::vector<std::pair<IDataBase*, ObjectImage>> images;
        std::set<std::pair<IDataBase*, UID>> touched;
    };
    class Sequence;

    Sequence* Find(const ICommandSequence* seq) const;
    Sequence* OutermostOf(const Sequence* seq) const;
    void Record(Sequence& seq, IDataBase* db, UID uid, bool created);
    void RestoreSegments(Sequence& seq, std::size_t from);
    void BookStep(Sequence& seq);
    void RebookStep(Sequence& seq);
    Step MakeStep(const Sequence& seq) const;
    void Notify(IDataBase* db, ClassID change, const UIDList* items, void* changedBy,
                PMIID protocol);
    ErrorCode ApplyImages(IDataBase* db,
                          const std::vector<std::pair<IDataBase*, ObjectImage>>& images,
                          bool reverse);

    std::vector<Sequence*> open_;                 // innermost last
    std::deque<std::unique_ptr<Sequence>> ended_; // outermost sequences kept for late roll-back
    std::map<IDataBase*, std::vector<Step>> undo_, redo_;
    std::unique_ptr<Sequence> implicit_;
    IDataBase* front_ = nullptr;
    ErrorCode error_ = kSuccess;
    bool restoring_ = false;
    uint64 nextStepId_ = 1;
};
