#pragma once
// The undo record of a thread put into a story (a footnote's): the thread's
// place, kind and text, and its attribute runs as made. Undoing or redoing it
// costs the thread's length, however long the story.

#include "host/object/UndoDelta.h"
#include "host/text/ITextModel.h"
#include "host/text/RunList.h"

#include <functional>
#include <vector>

namespace qhost::text {

class TextModelImpl;

class ThreadInsertDelta : public UndoDelta {
public:
    ThreadInsertDelta(const TextModelImpl& model, int32 position);
    // Taken after the thread went in.
    void Finish(const TextModelImpl& model);

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override;

private:
    struct StrandRuns {
        UID strand;
        std::vector<RunList::Run> runs;
    };
    UID story_;
    int32 position_;
    TextThread thread_;
    WideString content_;
    std::vector<StrandRuns> strands_;
};

// Runs `insert`, which puts one thread in at `position`, as a change that
// records itself.
void RecordedThreadInsert(TextModelImpl& model, int32 position,
                          const std::function<void()>& insert);

} // namespace qhost::text
