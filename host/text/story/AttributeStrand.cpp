// The attribute strands of a story: character, paragraph and ruby.

#include "host/command/CommandProcessor.h"
#include "host/object/Boss.h"
#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/RunList.h"
#include "host/text/story/StrandRunsDelta.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"

#include <utility>

namespace {

// Keeps the style, local overrides and group number of each unit of a story as runs in one
// RunList, whose length has to match the story's text. The text hooks grow and shrink the runs as
// the text is edited, and the edit methods change the values over a range. The free functions at
// the end reach a strand by its UID to copy, splice or exchange runs and to manage the group
// counter.
class AttributeStrand : public IAttributeStrand {
public:
    UID GetStoryUID() const override { return story_; }
    void SetStoryUID(UID story) override {
        PreDirty();
        story_ = story;
    }
    // One implementation serves several kinds of strand, so the class of the boss it sits on tells
    // them apart.
    ClassID GetStrandClass() const override {
        return GetBoss() ? GetBoss()->GetClass() : kInvalidClass;
    }
    int32 GetLength() const override { return runs_.Length(); }
    int32 GetRunCount() const override { return runs_.Count(); }

    // An index equal to the length is already outside. With runs of 4 and 3 units, index 5 falls
    // in the second run and gives start 4, length 3.
    AttributeRun GetRunAt(int32 index) const override {
        if (index < 0 || index >= runs_.Length()) return {};
        int32 start = 0;
        const int32 i = runs_.Find(index, &start);
        const auto& run = runs_.At(i);
        return {start, run.length, &run.value};
    }

    UID GetStyleUID(int32 index, int32* runLength) const override {
        if (index < 0 || index >= runs_.Length()) {
            if (runLength) *runLength = 0;
            return kInvalidUID;
        }
        int32 start = 0;
        int32 i = runs_.Find(index, &start);
        const UID style = runs_.At(i).value.style;
        int32 end = start + runs_.At(i).length;
        // Runs that differ only in overrides or group are joined here. With runs of 4 and 3 units
        // in one style, index 2 gives end 7 and a run length of 5.
        while (++i < runs_.Count() && runs_.At(i).value.style == style)
            end += runs_.At(i).length;
        if (runLength) *runLength = end - index;
        return style;
    }

    const AttrValue* GetLocalValue(int32 index, ClassID attr, int32* remaining) const override {
        const AttributeRun run = GetRunAt(index);
        // The count goes to the end of the run even when the attribute is not set there, so a
        // caller can skip ahead either way. A run of 5 units from 10 leaves 3 at index 12.
        if (remaining) *remaining = run.value ? run.End() - index : 0;
        return run.value ? run.value->overrides.QueryByClassID(attr) : nullptr;
    }

    void TextInserted(int32 at, int32 length, const TextAttributes* value,
                      int32 inheritFrom) override {
        PreDirty();
        runs_.Insert(at, length, value, inheritFrom);
    }
    void TextDeleted(int32 at, int32 length) override {
        PreDirty();
        runs_.Erase(at, length);
    }
    // Only the length is compared, so runs that already fit are kept. A restart drops styles,
    // overrides and groups but not lastGroup_, so numbering goes on from where it was.
    void TextReset(int32 totalLength) override {
        if (runs_.Length() == totalLength) return;
        // Undo and redo put the strand's own image back after or before its
        // story's: a length that does not fit then is a passing state.
        if (const CommandProcessor* processor = CommandProcessor::Current();
            processor && processor->Restoring())
            return;
        // A strand that no longer fits its text starts over plain.
        runs_ = RunList();
        runs_.Insert(0, totalLength, nullptr, 0);
    }

    // Merges into what each run holds: classes in the list replace their value and others stay. A
    // negative group leaves the runs' numbers as they are.
    void ApplyOverrides(int32 start, int32 length, const AttributeBossList& attrs,
                        int32 group) override {
        PreDirty();
        runs_.Modify(start, length, [&](TextAttributes& v) {
            v.overrides.ApplyAttributes(attrs);
            if (group >= 0) v.group = group;
        });
    }
    // Without a list, overrides and group number both go and the style stays. With one, only the
    // classes named in it are cleared, whatever their values, and the group stays.
    void ClearOverrides(int32 start, int32 length, const AttributeBossList* which) override {
        PreDirty();
        runs_.Modify(start, length, [&](TextAttributes& v) {
            if (!which) {
                v.overrides = {};
                v.group = 0;
                return;
            }
            for (const auto& a : *which)
                v.overrides.ClearOverride(a.id);
        });
    }
    // The group number survives even when the overrides are cleared, unlike in ClearOverrides
    // without a list.
    void ApplyStyle(int32 start, int32 length, UID style, bool clearOverrides) override {
        PreDirty();
        runs_.Modify(start, length, [&](TextAttributes& v) {
            v.style = style;
            if (clearOverrides) v.overrides = {};
        });
    }
    void SetRuns(int32 start, int32 length, const TextAttributes& value) override {
        PreDirty();
        runs_.Set(start, length, value);
    }
    int32 NewGroup() override {
        PreDirty();
        // Incremented before it is returned, so the first group is 1 and 0 is left for runs
        // without a group.
        return ++lastGroup_;
    }

    // The order of the transfers is the stored format, shared by reading and writing.
    // StrandRestored comes last, when the story's UID, the counter and the runs have been read.
    void ReadWrite(IPMStream* s, ImplementationID) override {
        uint32 story = story_.Get();
        s->XferInt32(story);
        story_ = UID(story);
        s->XferInt32(lastGroup_);
        runs_.ReadWrite(s);
        if (s->IsReading()) qhost::text::StrandRestored(GetDataBase(this), story_);
    }

    // Reserves consecutive numbers and returns the first. With lastGroup_ at 4, a count of 3 moves
    // it to 7 and returns 5, for groups 5, 6 and 7.
    int32 NewGroups(int32 count) {
        PreDirty();
        lastGroup_ += count;
        return lastGroup_ - count + 1;
    }
    // Takes an end index, whereas SpliceRuns and ExchangeRuns take a length.
    std::vector<RunList::Run> CopyRuns(int32 start, int32 end) const {
        return runs_.Copy(start, end);
    }
    void SpliceRuns(int32 start, int32 length, std::vector<RunList::Run> runs) {
        PreDirty();
        runs_.Splice(start, length, std::move(runs));
    }
    std::vector<RunList::Run> ExchangeRuns(int32 start, int32 length,
                                           std::vector<RunList::Run> runs) {
        PreDirty();
        return runs_.Exchange(start, length, std::move(runs));
    }
    int32 LastGroup() const { return lastGroup_; }
    // Returns the counter it replaces, so passing the result back in restores it: at 7, passing 4
    // returns 7.
    int32 ExchangeLastGroup(int32 lastGroup) {
        PreDirty();
        return std::exchange(lastGroup_, lastGroup);
    }

private:
    UID story_;
    int32 lastGroup_ = 0;
    RunList runs_;
};

// Null when the object has no attribute strand interface or it is implemented by another class.
// The functions below turn that null into an empty result, a zero or no change, without reporting
// an error.
AttributeStrand* StrandImpl(IDataBase* db, UID uid) {
    InterfacePtr<IAttributeStrand> strand(db, uid, IID_IATTRIBUTESTRAND);
    return dynamic_cast<AttributeStrand*>(strand.get()); // the database keeps it alive
}

} // namespace

namespace qhost::text {

std::vector<RunList::Run> CopyStrandRuns(IDataBase* db, UID strand, int32 start, int32 end) {
    const AttributeStrand* impl = StrandImpl(db, strand);
    return impl ? impl->CopyRuns(start, end) : std::vector<RunList::Run>{};
}

void SpliceStrandRuns(IDataBase* db, UID strand, int32 start, int32 length,
                      std::vector<RunList::Run> runs) {
    if (AttributeStrand* impl = StrandImpl(db, strand))
        impl->SpliceRuns(start, length, std::move(runs));
}

std::vector<StrandRuns> CopyStrandRuns(IDataBase* db, const std::vector<UID>& strands, int32 start,
                                       int32 end) {
    std::vector<StrandRuns> runs;
    runs.reserve(strands.size());
    for (UID strand : strands)
        runs.push_back({strand, CopyStrandRuns(db, strand, start, end)});
    return runs;
}

// The same start and length apply to every strand in the list. Each strand's runs are passed as a
// copy, so the caller's saved set stays whole and can be spliced in again.
void SpliceStrandRuns(IDataBase* db, const std::vector<StrandRuns>& runs, int32 start,
                      int32 length) {
    for (const StrandRuns& s : runs)
        SpliceStrandRuns(db, s.strand, start, length, s.runs);
}

std::vector<RunList::Run> ExchangeStrandRuns(IDataBase* db, UID strand, int32 start, int32 length,
                                             std::vector<RunList::Run> runs) {
    AttributeStrand* impl = StrandImpl(db, strand);
    return impl ? impl->ExchangeRuns(start, length, std::move(runs)) : std::vector<RunList::Run>{};
}

int32 ExchangeStrandLastGroup(IDataBase* db, UID strand, int32 lastGroup) {
    AttributeStrand* impl = StrandImpl(db, strand);
    return impl ? impl->ExchangeLastGroup(lastGroup) : 0;
}

int32 StrandLastGroup(IDataBase* db, UID strand) {
    const AttributeStrand* impl = StrandImpl(db, strand);
    return impl ? impl->LastGroup() : 0;
}

int32 NewStrandGroups(IDataBase* db, UID strand, int32 count) {
    AttributeStrand* impl = StrandImpl(db, strand);
    return impl ? impl->NewGroups(count) : 0;
}

} // namespace qhost::text

HOST_PERSISTENT_IMPLEMENTATION(AttributeStrand, kAttributeStrandImpl);
