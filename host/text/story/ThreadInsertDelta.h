#pragma once
// The undo record of a thread put into a story (a footnote's): the thread's
// place, kind and text, and its attribute runs as made. Undoing or redoing it
// costs the thread's length, however long the story.

#include "host/object/UndoDelta.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextEditDelta.h"

#include <functional>
#include <vector>

namespace qhost::text {

class TextModelImpl;

class ThreadInsertDelta : public UndoDelta {
public:
    // `removal`: the record of the thread taken out, whose undo puts it back.
    ThreadInsertDelta(const TextModelImpl& model, int32 position, bool removal = false);
    // Taken while the thread stands in the story: after it went in, or
    // before it is taken out.
    void Finish(const TextModelImpl& model);

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override;

private:
    void Remove(IDataBase* db);
    void Reinsert(IDataBase* db);

    UID story_;
    int32 position_;
    bool removal_ = false;
    TextThread thread_;
    WideString content_;
    std::vector<UID> strands_; // the story's attribute strands
    std::vector<StrandRuns> runs_;
};

// Runs `insert`, which puts one thread in at `position`, as a change that
// records itself.
void RecordedThreadInsert(TextModelImpl& model, int32 position,
                          const std::function<void()>& insert);
// Runs `remove`, which takes the thread at `position` out (its text and
// runs, with nothing anchored in it), as a change that records itself.
void RecordedThreadRemoval(TextModelImpl& model, int32 position,
                           const std::function<void()>& remove);

} // namespace qhost::text
