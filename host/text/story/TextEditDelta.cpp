/*
 * Records one text edit as the text at the edit plus each attribute strand's runs over a wider
 * stretch, before and after. RecordedEdit builds the delta while the story is still unchanged,
 * runs the edit and then calls Finish for the new runs. Undo and redo both go through Put, which
 * swaps the text but splices in copies of the runs.
 */
#include "host/text/story/TextEditDelta.h"

#include "host/command/RecordedChange.h"
#include "host/object/IDataBase.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/TextInternal.h"

namespace qhost::text {

std::vector<UID> AttributeStrands(const TextModelImpl& model) {
    IDataBase* db = ::GetDataBase(&model);
    std::vector<UID> strands;
    model.ForEachStrand([&](IStrand* s) {
        Boss* boss = db->GetBoss(::GetUID(s));
        if (boss && boss->Has(IID_IATTRIBUTESTRAND)) strands.push_back(::GetUID(s));
    });
    return strands;
}

TextEditDelta::TextEditDelta(const TextModelImpl& model, int32 at, int32 removed, int32 from,
                             int32 to)
    : story_(::GetUID(&model)), at_(at), removedLength_(removed),
      removed_(model.CopyText(at, removed)), from_(from), oldEnd_(to) {
    IDataBase* db = ::GetDataBase(&model);
    for (UID uid : AttributeStrands(model))
        strands_.push_back({uid, CopyStrandRuns(db, uid, from_, oldEnd_), {}});
}

// The stretch grows or shrinks with the edit: if it ended at 30 and 5 units gave way to 8, it now
// ends at 33. The inserted text is not copied here; the first undo takes it from the story.
void TextEditDelta::Finish(const TextModelImpl& model, int32 inserted) {
    insertedLength_ = inserted;
    newEnd_ = oldEnd_ - removedLength_ + inserted;
    IDataBase* db = ::GetDataBase(&model);
    for (auto& s : strands_)
        s.after = CopyStrandRuns(db, s.strand, from_, newEnd_);
}

void TextEditDelta::Put(IDataBase* db, bool undo) {
    TextModelImpl* model = GetTextModelImpl(db, story_);
    if (!model) return;
    const TextModelImpl::OwnEdit own(*model);
    WideString& in = undo ? removed_ : inserted_;
    WideString& out = undo ? inserted_ : removed_;
    const int32 outLength = undo ? insertedLength_ : removedLength_;
    // The outgoing text must be saved before the splice replaces it. Only the side the story does
    // not hold is kept.
    out = model->CopyText(at_, outLength);
    model->RawSpliceText(at_, outLength, in);
    in = WideString(); // the story holds it again
    // The runs replaced cover the stretch as it was before this swap, while the damage below
    // covers it as it is afterwards.
    const int32 outEnd = undo ? newEnd_ : oldEnd_;
    for (const auto& s : strands_)
        SpliceStrandRuns(db, s.strand, from_, outEnd - from_, undo ? s.before : s.after);
    model->Damage(from_, undo ? oldEnd_ : newEnd_);
}

void TextEditDelta::Undo(IDataBase* db) {
    Put(db, true);
}

void TextEditDelta::Redo(IDataBase* db) {
    Put(db, false);
}

std::vector<UID> TextEditDelta::Covered() const {
    std::vector<UID> uids{story_};
    for (const auto& s : strands_)
        uids.push_back(s.strand);
    return uids;
}

void RecordedEdit(TextModelImpl& model, int32 at, int32 removed, int32 from, int32 to,
                  const std::function<int32()>& edit) {
    // The constructor copies the old text and runs, so it has to come before `edit`, whose result
    // is the number of units inserted.
    auto delta = std::make_shared<TextEditDelta>(model, at, removed, from, to);
    RunRecordedChange(::GetDataBase(&model), delta, [&] {
        const TextModelImpl::OwnEdit own(model);
        delta->Finish(model, edit());
    });
}

} // namespace qhost::text
