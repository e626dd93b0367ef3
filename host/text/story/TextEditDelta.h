#pragma once
// The undo record of one text edit: the units it replaced and put in, and the
// attribute runs of each strand over the stretch the edit changed, before and
// after. Undoing or redoing it costs what the edit did, however long the
// story, and tells the composer only of the stretch that changed.

#include "host/base/WideString.h"
#include "host/object/UndoDelta.h"
#include "host/text/story/RunList.h"
#include "host/text/story/TextTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace qhost::text {

class TextModelImpl;

class TextEditDelta : public UndoDelta {
public:
    // Taken before the edit: it will put new text in place of [at, at +
    // removed), and the attribute runs may change anywhere in [from, to).
    TextEditDelta(const TextModelImpl& model, int32 at, int32 removed, int32 from, int32 to);
    // Taken after the edit: what it put in.
    void Finish(const TextModelImpl& model, int32 inserted);

    void Undo(IDataBase* db) override;
    void Redo(IDataBase* db) override;
    std::vector<UID> Covered() const override;

private:
    struct StrandSides {
        UID strand;
        std::vector<RunList::Run> before, after;
    };
    void Put(IDataBase* db, bool undo);

    UID story_;
    int32 at_;
    // The units each side put in. Only the side the story does not hold is
    // kept: the other is taken from the story when it is about to leave it,
    // so that typing a book keeps no second copy of its text for redo.
    int32 removedLength_, insertedLength_ = 0;
    WideString removed_, inserted_;
    int32 from_;
    int32 oldEnd_;     // the end of the changed stretch before the edit
    int32 newEnd_ = 0; // and after it
    std::vector<StrandSides> strands_;
};

// Runs a raw edit of [at, at + removed) as a change that records itself.
// `from`..`to`: the stretch (before the edit) whose attributes it may change;
// `edit` returns how many units it put in.
// The attribute runs of a strand over [start, end), and runs so copied put
// back in place of [start, start + length).
std::vector<RunList::Run> CopyStrandRuns(IDataBase* db, UID strand, int32 start, int32 end);
void SpliceStrandRuns(IDataBase* db, UID strand, int32 start, int32 length,
                      std::vector<RunList::Run> runs);
// The story's strands that keep attribute runs, whose runs an undo record keeps.
std::vector<UID> AttributeStrands(const TextModelImpl& model);
// One strand's attribute runs over a stretch, as an undo record keeps them.
struct StrandRuns {
    UID strand;
    std::vector<RunList::Run> runs;
};
// CopyStrandRuns and SpliceStrandRuns for each of the strands.
std::vector<StrandRuns> CopyStrandRuns(IDataBase* db, const std::vector<UID>& strands, int32 start,
                                       int32 end);
void SpliceStrandRuns(IDataBase* db, const std::vector<StrandRuns>& runs, int32 start,
                      int32 length);
// `count` new group numbers of a strand at once; the first of them.
int32 NewStrandGroups(IDataBase* db, UID strand, int32 count);

void RecordedEdit(TextModelImpl& model, int32 at, int32 removed, int32 from, int32 to,
                  const std::function<int32()>& edit);

} // namespace qhost::text
