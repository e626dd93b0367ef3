#pragma once
// Runs commands and sequences, keeps the before-images of every object a
// sequence touches, and keeps each document's undo and redo steps.
//
// An object is imaged once per outermost sequence. It is imaged again only
// while a point the sequence may still be rolled back to lies between its last
// image and now: a mark its caller still holds, the start of a nested sequence
// still open, or the start of a command still running (so that a failing
// command undoes itself alone). A command's extra images are dropped once it
// has succeeded; a nested sequence's go with its roll-back.
//
// Writes outside any sequence: the document model changes only inside
// sequences, so a write of host data (an implementation the host registered,
// or a creation or deletion) with no sequence open is a host error, asserted
// in debug builds and counted (and still recorded) in release builds. Data of
// a plug-in's own implementations that the plug-in writes directly is
// recorded as an implicit undo step, closed when the next sequence begins,
// before undo and redo, and before a save.

#include "host/command/ICommand.h"
#include "host/command/ICommandSequence.h"
#include "host/object/ChangeTracker.h"
#include "host/object/ObjectImage.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class IDataBase;
class UndoDelta;

// Checks of an object a command changed, registered by each model area (its
// geometry must stay finite, ...): a command that leaves an object failing
// one fails with kInvalidParameterError, and what it changed is rolled back.
using CommandResultCheck = bool (*)(IDataBase* db, UID uid);
std::vector<CommandResultCheck>& CommandResultChecks();
struct CommandResultCheckRegistrar {
    explicit CommandResultCheckRegistrar(CommandResultCheck check) {
        CommandResultChecks().push_back(check);
    }
};

class CommandProcessor : public ChangeTracker {
public:
    // A change message a command sent; undo, redo and roll-back send it again
    // with their own undo state.
    struct Notice {
        uint64 order = 0;
        IDataBase* db = nullptr;
        ClassID change;
        PMIID protocol;
        UIDList items;
        PMString name;
    };
    // One entry of the undo record: an object's image, or a change an
    // operation recorded of itself (see CoverWrites), which stands in place
    // of images of the objects it covers (the image then names the first).
    struct Entry : std::pair<IDataBase*, ObjectImage> {
        Entry() = default;
        Entry(IDataBase* db, ObjectImage image, std::shared_ptr<UndoDelta> change = {})
            : std::pair<IDataBase*, ObjectImage>(db, std::move(image)), delta(std::move(change)) {}
        std::shared_ptr<UndoDelta> delta;
    };
    struct Step {
        uint64 id = 0;
        PMString name;
        std::vector<Notice> notices; // in the order they were sent
        // First image per object, and the deltas operations recorded of
        // themselves, in the order they were taken. An object written again
        // after a delta covering it has an image of its own from then on.
        std::vector<Entry> before;
        // Taken by the first undo, for redo: what each image of `before` stood for.
        std::vector<Entry> after;
    };

    CommandProcessor();
    ~CommandProcessor() override;

    // The processor of the running session; CmdUtils acts on it.
    static CommandProcessor* Current();
    // True while undo or redo puts images and recorded changes back.
    bool Restoring() const { return restoring_; }
    static void SetCurrent(CommandProcessor* p);

    [[nodiscard]] ErrorCode ProcessCommand(ICommand* cmd);
    ICommandSequence* BeginSequence(bool abortable);
    SequenceMark SetMark(ICommandSequence* seq);
    [[nodiscard]] ErrorCode EndSequence(ICommandSequence* seq);
    void RollBack(ICommandSequence* seq, const SequenceMark& mark);
    bool InSequence() const { return !open_.empty(); }
    int32 Depth() const { return static_cast<int32>(open_.size()); }
    [[nodiscard]] ErrorCode CurrentError() const { return error_; }

    // The undo history of one database.
    const std::vector<Step>& UndoSteps(IDataBase* db) const;
    const std::vector<Step>& RedoSteps(IDataBase* db) const;
    bool CanUndo(IDataBase* db) const { return !UndoSteps(db).empty(); }
    bool CanRedo(IDataBase* db) const { return !RedoSteps(db).empty(); }
    [[nodiscard]] ErrorCode Undo(IDataBase* db);
    [[nodiscard]] ErrorCode Redo(IDataBase* db);
    void ClearHistory(IDataBase* db);
    // The database a change outside any database (an empty step) is booked to.
    void SetFrontDataBase(IDataBase* db) { front_ = db; }

    // Closes the step that collects writes made outside any sequence.
    void FlushImplicitStep();
    // Host data written with no sequence open (an error; see above).
    uint64 HostWritesOutsideSequence() const { return hostWritesOutside_; }
    // Before-images taken so far, and those the sequences still hold (not
    // counting the undo steps' own): what tests and benchmarks watch.
    uint64 ImagesTaken() const { return imagesTaken_; }
    std::size_t ImagesHeld() const;

    // ChangeTracker
    void WillChange(IDataBase* db, UID uid, bool created = false) override;
    void WillWrite(IDataBase* db, UID uid, ImplementationID writer) override;
    void Forget(IDataBase* db) override;

    // An operation that records its own change: from CoverWrites on, writes
    // to the listed objects image nothing, until RecordDelta takes the delta
    // that undoes and redoes them. Nothing may fail between the two, or the
    // writes would be lost to undo. A database this processor does not track
    // never reports the writes: its delta is dropped, as its images would be.
    void CoverWrites(IDataBase* db, std::vector<UID> uids);
    void RecordDelta(IDataBase* db, std::shared_ptr<UndoDelta> delta);
    // Whether a change running now records every one of these objects: a
    // change of them made inside it is part of what it records.
    bool CoversAll(IDataBase* db, const std::vector<UID>& uids) const;

private:
    struct Segment {
        std::vector<Entry> images;
        std::vector<uint64> epochs; // when each image was taken
        std::vector<Notice> notices;
        bool marked = false; // a caller holds a mark on it
    };
    class Sequence;
    struct ObjectKey {
        IDataBase* db;
        UID uid;
        bool operator==(const ObjectKey&) const = default;
    };
    struct ObjectKeyHash {
        std::size_t operator()(const ObjectKey& k) const;
    };
    // Per outermost sequence: the epochs of the images each object has, oldest first.
    using ImageEpochs = std::unordered_map<ObjectKey, std::vector<uint64>, ObjectKeyHash>;

    [[nodiscard]] ErrorCode Travel(IDataBase* db, bool undo);
    Sequence* Find(const ICommandSequence* seq) const;
    bool Covered(IDataBase* db, UID uid) const;
    void Record(Sequence& seq, IDataBase* db, UID uid, bool created);
    // The latest point the outermost sequence may still be rolled back to.
    uint64 LatestRestorePoint(Sequence& root);
    void ForgetImage(Sequence& root, IDataBase* db, UID uid, uint64 epoch);
    void DropCommandImages(Sequence& seq, std::size_t index);
    // False when an object changed in the segments from `first` on fails a
    // CommandResultCheck.
    bool ChangesPassChecks(const Sequence& seq, std::size_t first) const;
    void Purge(Sequence& root, IDataBase* db);
    void RecordOutside(IDataBase* db, UID uid, bool created, bool plugInData);
    // Starts a new segment unless the current one is still empty; returns the
    // index of the segment changes go to from now on, and whether it is new.
    std::pair<std::size_t, bool> StartSegment(Sequence& seq);
    void MergeCommandSegment(Sequence& seq, std::size_t index, bool fresh);
    void EndCommandSequences(Sequence& seq);
    void RestoreSegments(Sequence& seq, std::size_t from);
    void Replay(std::vector<Notice> notices, ICommand::UndoState state, bool reverse);
    void BookStep(Sequence& seq);
    void RebookStep(Sequence& seq);
    Step MakeStep(const Sequence& seq) const;
    void Notify(IDataBase* db, ClassID change, const UIDList* items, void* changedBy,
                PMIID protocol);
    // Undo puts the before-images back in reverse order (keeping what each
    // stood for, for redo); redo puts those back in order.
    [[nodiscard]] ErrorCode UndoStep(IDataBase* db, Step& step);
    [[nodiscard]] ErrorCode RedoStep(IDataBase* db, Step& step);

    // Every sequence alive, so that a stale or foreign pointer is refused.
    std::unordered_map<const ICommandSequence*, Sequence*> known_;
    std::vector<Sequence*> open_;                 // innermost last
    std::deque<std::unique_ptr<Sequence>> ended_; // outermost sequences kept for late roll-back
    std::map<IDataBase*, std::vector<Step>> undo_, redo_;
    std::unique_ptr<Sequence> implicit_;
    IDataBase* front_ = nullptr;
    ErrorCode error_ = kSuccess;
    bool restoring_ = false;
    uint64 nextStepId_ = 1;
    uint64 nextNotice_ = 1;
    uint64 clock_ = 0;                    // advanced at every new restore point
    std::vector<uint64> runningCommands_; // the restore point of each command running
    IDataBase* coveredDb_ = nullptr;
    std::vector<UID> covered_;
    bool coverReported_ = false; // a covered write reached this processor
    uint64 hostWritesOutside_ = 0;
    uint64 imagesTaken_ = 0;
};
