#pragma once
// Changes that record themselves in the undo history in place of images of
// the objects they write (see CommandProcessor::CoverWrites).

#include "host/command/CommandProcessor.h"
#include "host/object/InterfacePtr.h"
#include "host/object/UndoDelta.h"

#include <memory>
#include <utility>

// Runs `change` as the change `delta` records. Without a running session the
// change runs unrecorded, as any change of an untracked database does; so
// does a change made inside a recorded change that covers all it writes (the
// outer record holds what it did: recording it too would undo it twice).
template <class Change>
void RunRecordedChange(IDataBase* db, std::shared_ptr<UndoDelta> delta, Change&& change) {
    CommandProcessor* processor = CommandProcessor::Current();
    if (!db || !processor || processor->CoversAll(db, delta->Covered())) {
        change();
        return;
    }
    processor->CoverWrites(db, delta->Covered());
    change();
    processor->RecordDelta(db, std::move(delta));
}

// One UID put into or taken out of a list an object keeps (a parent's
// children, a story's frames): long lists must not be imaged whole for it.
template <class List, void (List::*Insert)(UID, int32), void (List::*Remove)(UID)>
class ListEntryDelta : public UndoDelta {
public:
    ListEntryDelta(UID owner, UID entry, int32 index, bool inserted)
        : owner_(owner), entry_(entry), index_(index), inserted_(inserted) {}
    void Undo(IDataBase* db) override { Apply(db, !inserted_); }
    void Redo(IDataBase* db) override { Apply(db, inserted_); }
    std::vector<UID> Covered() const override { return {owner_}; }

private:
    void Apply(IDataBase* db, bool insert) const {
        InterfacePtr<List> list(db, owner_, List::kDefaultIID);
        if (!list) return;
        if (insert)
            (list.get()->*Insert)(entry_, index_);
        else
            (list.get()->*Remove)(entry_);
    }
    UID owner_, entry_;
    int32 index_;
    bool inserted_;
};
