/*
 * Records one thread going into or out of a story, so that undo and redo replay it from the
 * thread's own text and attribute runs. The two Recorded functions build the delta, fill it with
 * Finish while the thread stands in the story, and run the caller's change under it. Undo and Redo
 * share Remove and Reinsert, swapped by the removal flag. The record holds UIDs rather than
 * pointers and looks the model up again each time.
 */
#include "host/text/story/ThreadInsertDelta.h"

#include "host/command/RecordedChange.h"
#include "host/object/IDataBase.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"

#include <memory>

namespace qhost::text {

ThreadInsertDelta::ThreadInsertDelta(const TextModelImpl& model, int32 position, bool removal)
    : story_(::GetUID(&model)), position_(position), removal_(removal),
      strands_(AttributeStrands(model)) {}

void ThreadInsertDelta::Finish(const TextModelImpl& model) {
    thread_ = model.GetThread(position_);
    content_ = model.CopyText(thread_.start, thread_.span);
    runs_ = CopyStrandRuns(::GetDataBase(&model), strands_, thread_.start,
                           thread_.start + thread_.span);
}

void ThreadInsertDelta::Undo(IDataBase* db) {
    if (removal_)
        Reinsert(db);
    else
        Remove(db);
}

void ThreadInsertDelta::Redo(IDataBase* db) {
    if (removal_)
        Remove(db);
    else
        Reinsert(db);
}

void ThreadInsertDelta::Remove(IDataBase* db) {
    TextModelImpl* model = GetTextModelImpl(db, story_);
    if (!model) return;
    model->RawDeleteThread(position_);
    // The thread is gone, so the damage is an empty range at the place where it began.
    model->Damage(thread_.start, thread_.start);
}

void ThreadInsertDelta::Reinsert(IDataBase* db) {
    TextModelImpl* model = GetTextModelImpl(db, story_);
    if (!model) return;
    model->RawInsertThread(position_, thread_, content_);
    // The start is read back from the model after the insertion, and the runs go in where the
    // thread now stands.
    const int32 start = model->GetThread(position_).start;
    SpliceStrandRuns(db, runs_, start, content_.Length());
    model->Damage(start, start + content_.Length());
}

std::vector<UID> ThreadInsertDelta::Covered() const {
    std::vector<UID> uids{story_};
    uids.insert(uids.end(), strands_.begin(), strands_.end());
    return uids;
}

void RecordedThreadInsert(TextModelImpl& model, int32 position,
                          const std::function<void()>& insert) {
    auto delta = std::make_shared<ThreadInsertDelta>(model, position);
    RunRecordedChange(::GetDataBase(&model), delta, [&] {
        insert();
        // Finish must follow the insertion, since it reads the thread at `position`; before that,
        // another thread or none stands there.
        delta->Finish(model);
    });
}

void RecordedThreadRemoval(TextModelImpl& model, int32 position,
                           const std::function<void()>& remove) {
    auto delta = std::make_shared<ThreadInsertDelta>(model, position, true);
    // Here Finish comes before the change: once `remove` has run, the text and runs can no longer
    // be copied.
    delta->Finish(model);
    RunRecordedChange(::GetDataBase(&model), delta, remove);
}

} // namespace qhost::text
