// The commands that edit a story: text, attributes, styles and strands.

#include "host/command/CmdUtils.h"
#include "host/command/RecordedChange.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/ReplaceRanges.h"
#include "host/text/story/RubyGroupRuns.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/StrandRunsDelta.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"
#include "host/text/story/ThreadInsertDelta.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace qhost::text {

namespace {

// Builds the commands that change a story's text, its attribute strands and its styles. The
// factory methods pack their arguments into a lambda and Make wraps it in a TextModelCommand, so
// ranges and UIDs are checked when the command runs, not when it is built. The lambdas call the
// model's Raw methods, often inside RecordedEdit or RunRecordedChange, which record the stretch
// that changes instead of an image of the story. When anchors are deleted, the threads they own go
// first and the text holding them last. Positions are char16_t units counted over the whole story,
// and a thread is a range of them.
bool IsRubyAttribute(ClassID id) {
    return id == kTextAttrRubyFlagBoss || id == kTextAttrRubyStringBoss;
}

// Insert and replace refuse such text: an anchor put in as plain text would own no threads, which
// DeleteAnchoredOwners treats as a damaged story.
bool HoldsAnchor(const WideString& text) {
    return std::any_of(text.Units().begin(), text.Units().end(),
                       [](char16_t u) { return IsAnchorChar(u); });
}

// Callers test the result before using it, since a story need not have every strand: the ruby
// strand, for one, is made when ruby is first applied.
InterfacePtr<IAttributeStrand> Strand(const TextModelImpl& model, ClassID cls) {
    return InterfacePtr<IAttributeStrand>(
        static_cast<IAttributeStrand*>(model.QueryStrand(cls, IID_IATTRIBUTESTRAND)));
}

// [start, end) grown to whole paragraphs (an empty range: its paragraph).
TextRange ToParagraphs(const TextModelImpl& model, int32 at, int32 length) {
    const auto& units = model.GetText().Units();
    // The last unit looked at, not one past it. An empty range counts as one unit, so it still
    // finds its paragraph. In "ab\rcd\r", at 3 with length 0 gives last 3 and the result [3, 6);
    // at 1 with length 3 also gives last 3, but start walks back to 0, so the result is [0, 6).
    const int32 last = std::min(at + std::max(length, 1), model.TotalLength()) - 1;
    const TextRange firstThread = model.GetThreadRange(at);
    const TextRange lastThread = model.GetThreadRange(last);
    int32 start = at;
    while (start > firstThread.start && units[static_cast<size_t>(start - 1)] != u'\r')
        --start;
    int32 end = last;
    // Stops on the paragraph end itself, or on the thread's last unit, so that the search cannot
    // run into the next thread. The return adds one to make the end exclusive.
    while (end < lastThread.end - 1 && units[static_cast<size_t>(end)] != u'\r')
        ++end;
    return {start, end + 1};
}

// The stretch whose attributes deleting [at, at + length) may change: from
// the start of its first paragraph to the end of the paragraph the deletion
// joins it with (see TextModelImpl::RawDelete).
TextRange JoinedParagraphs(const TextModelImpl& model, int32 at, int32 length) {
    const auto& units = model.GetText().Units();
    const auto first = units.begin() + at, last = first + length;
    // Without a paragraph end in the deleted text no paragraphs merge, so the deleted range alone
    // is enough to record.
    if (std::find(first, last, u'\r') == last) return {at, at + length}; // joins none
    const TextRange thread = model.GetThreadRange(at);
    int32 start = at;
    while (start > thread.start && units[static_cast<size_t>(start - 1)] != u'\r')
        --start;
    // The search goes on behind the deletion, in the paragraph that gets joined. In
    // "ab\rcd\ref\r", deleting [1, 3) takes the first paragraph end: start becomes 0, end walks
    // from 3 to the paragraph end at 5, and the stretch is [0, 6). The minimum matters when the
    // walk reaches the thread's end without finding one.
    int32 end = at + length;
    while (end < thread.end && units[static_cast<size_t>(end)] != u'\r')
        ++end;
    return {start, std::min(end + 1, thread.end)};
}

// An empty range at the very end of the story passes here, whereas DeletableRange wants a unit to
// stand at the position.
bool ValidRange(const TextModelImpl& model, int32 at, int32 length) {
    return at >= 0 && length >= 0 && at + length <= model.TotalLength();
}

// The note threads referenced in [at, at + length), last first, when every
// anchor there is a note's: none when a table stands there.
std::optional<std::vector<int32>> NoteThreadsOnly(const TextModelImpl& model, int32 at,
                                                  int32 length) {
    const auto& units = model.GetText().Units();
    std::vector<int32> threads;
    for (int32 i = at; i < at + length; ++i) {
        const char16_t u = units[static_cast<size_t>(i)];
        if (!IsAnchorChar(u)) continue;
        const auto [first, end] = model.OwnedThreads(i);
        // A note owns exactly one footnote thread. Anything else gives nullopt for the whole
        // range, which differs from the empty list returned when no anchor is found.
        if (u != kTextChar_FootnoteMarker || end != first + 1 ||
            model.GetThread(first).kind != TextThread::kFootnote)
            return std::nullopt;
        threads.push_back(first);
    }
    // Removing the highest thread first leaves the numbers of the remaining ones unchanged.
    std::sort(threads.rbegin(), threads.rend());
    return threads;
}

// Deletes text holding notes' references, each note's thread and the text
// recorded as the changes they are: an image of a long story at every
// deleted reference would make turning many notes back into text cost the
// story's length per note, in time and in the undo history.
[[nodiscard]] bool DeleteWithNotesRecorded(TextModelImpl& model, int32 at, int32 length) {
    // Decided before anything is touched, so after a false return the caller can still take the
    // DeleteAnchoredOwners way on an unchanged story.
    const auto threads = NoteThreadsOnly(model, at, length);
    if (!threads) return false;
    for (int32 p : *threads)
        RecordedThreadRemoval(model, p, [&] { model.RawDeleteThread(p); });
    // Measured once the note threads are gone, so that it fits the story as RawDelete finds it.
    // The position itself still holds because the threads removed stand behind the text that
    // refers to them.
    const TextRange stretch = JoinedParagraphs(model, at, length);
    // The arguments are the place and length of the text taken out, then the stretch whose
    // attributes may change. The lambda returns the length of the text put in: 0 here,
    // text.Length() for insert and replace.
    RecordedEdit(model, at, length, stretch.start, stretch.end, [&] {
        model.RawDelete(at, length);
        return 0;
    });
    return true;
}

// Deletes the tables and footnotes whose anchors lie in [at, at + length) of
// one thread (the primary thread, or a cell's for notes), with their threads.
[[nodiscard]] ErrorCode DeleteAnchoredOwners(TextModelImpl& model, int32 at, int32 length) {
    const auto& units = model.GetText().Units();
    std::vector<std::pair<int32, int32>> owned;
    for (int32 i = at; i < at + length; ++i)
        if (IsAnchorChar(units[static_cast<size_t>(i)])) {
            // The pair is half open: the threads from first up to, but not including, second. All
            // pairs are gathered before the first deletion, so an anchor without threads fails
            // while the story is still whole.
            owned.push_back(model.OwnedThreads(i));
            // An anchor without threads: a damaged story.
            if (owned.back().first >= owned.back().second) return kFailure;
        }
    if (owned.empty()) return kSuccess;
    IDataBase* db = GetDataBase(&model);
    InterfacePtr<ITableList> tables(&model, IID_ITABLELIST);
    // Later owners' threads stand after earlier ones': deleting from the end
    // keeps the positions still to come.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        const auto [first, end] = *it;
        // Copied before the threads go, because its kind and owner are read afterwards.
        const TextThread thread = model.GetThread(first);
        model.RawDeleteThreads(first, end);
        if (thread.kind == TextThread::kCell) {
            // The table leaves the story's list before its UID is deleted, so the list does not
            // name an object that is gone. Footnote threads skip this step.
            if (tables) tables->Remove(thread.owner);
            std::ignore = db->DeleteUID(thread.owner); // a thread's owner is in the database
        }
    }
    return kSuccess;
}

// Ruby values over [at, at + length) of the ruby strand, recorded as the runs
// they replace and the strand's last group number.
void ApplyRubyRecorded(TextModelImpl& model, int32 at, int32 length,
                       const AttributeBossList& ruby) {
    IDataBase* db = GetDataBase(&model);
    const UID uid = model.GetStrandUID(kRubyStrandBoss);
    const TextRange range(at, at + length);
    auto delta = std::make_shared<StrandRunsDelta>(GetUID(&model), uid, range);
    RunRecordedChange(db, delta, [&] {
        // A group number belongs to a ruby string. Changing the flag alone asks for no new number
        // and leaves the runs in the groups they have.
        const bool grouped = ruby.Contains(kTextAttrRubyStringBoss);
        const int32 next = NewStrandGroups(db, uid, grouped ? 1 : 0);
        std::vector<RunList::Run> runs;
        for (RunList::Run& run : CopyStrandRuns(db, uid, range.start, range.end)) {
            run.value.overrides.ApplyAttributes(ruby);
            // Every run in the range gets the same number, so ruby over text that was split into
            // several runs still forms one group.
            if (grouped) run.value.group = next;
            RunList::Append(runs, run.length, std::move(run.value));
        }
        // The number before the new one is handed over as the strand's last group number from
        // before the change. If that was 4, next is 5 and 4 is recorded.
        delta->Change(db, std::move(runs), next - 1);
    });
    model.Damage(range.start, range.end);
}

// ApplyAttributesRaw as a change that records the runs it replaces: an image
// of a long story's strand at every command would make many small changes in
// one step cost their number squared.
[[nodiscard]] ErrorCode ApplyAttributesRecorded(TextModelImpl& model, int32 at, int32 length,
                                                const AttributeBossList& attrs,
                                                ClassID strandClass) {
    AttributeBossList plain, ruby;
    // Ruby attributes go to the ruby strand whatever strand class was asked for, so one list may
    // end up in two strands.
    for (const auto& a : attrs)
        (IsRubyAttribute(a.id) ? ruby : plain).ApplyAttribute(a);
    if (!plain.IsEmpty()) {
        if (!Strand(model, strandClass)) return kFailure;
        // Must match the range that ApplyAttributesRaw works out for itself, or runs would change
        // outside the recorded stretch.
        const TextRange r = strandClass == kParaAttrStrandBoss ? ToParagraphs(model, at, length)
                                                               : TextRange(at, at + length);
        ErrorCode result = kSuccess;
        // No text is removed or added, hence the length 0 and the returned 0; the runs of the
        // stretch are what changes. The error leaves through result because the lambda's return
        // value is a length.
        RecordedEdit(model, r.start, 0, r.start, r.end, [&] {
            result = ApplyAttributesRaw(model, at, length, plain, strandClass);
            return 0;
        });
        if (result != kSuccess) return result;
    }
    // Ruby over an empty range is no error; it does nothing, and does not create the strand
    // either.
    if (ruby.IsEmpty() || length <= 0) return kSuccess;
    if (ErrorCode e = CreateStrandRaw(model, kRubyStrandBoss); e != kSuccess) return e;
    if (!Strand(model, kRubyStrandBoss)) return kFailure;
    ApplyRubyRecorded(model, at, length, ruby);
    return kSuccess;
}

} // namespace

// Writes straight into the strands and records no runs itself; callers that want the change kept
// as runs wrap it in RecordedEdit. Paragraph attributes spread to whole paragraphs, character
// attributes keep the given range, and ruby goes to its own strand, made here if the story has
// none.
[[nodiscard]] ErrorCode ApplyAttributesRaw(TextModelImpl& model, int32 at, int32 length,
                                           const AttributeBossList& attrs, ClassID strandClass) {
    AttributeBossList plain, ruby;
    for (const auto& a : attrs)
        (IsRubyAttribute(a.id) ? ruby : plain).ApplyAttribute(a);
    if (!plain.IsEmpty()) {
        auto strand = Strand(model, strandClass);
        if (!strand) return kFailure;
        TextRange r{at, at + length};
        if (strandClass == kParaAttrStrandBoss) r = ToParagraphs(model, at, length);
        strand->ApplyOverrides(r.start, r.Length(), plain);
        model.Damage(r.start, r.end);
    }
    if (!ruby.IsEmpty() && length > 0) {
        if (!model.GetStrandUID(kRubyStrandBoss).IsValid()) {
            ErrorCode e = CreateStrandRaw(model, kRubyStrandBoss);
            if (e != kSuccess) return e;
        }
        auto strand = Strand(model, kRubyStrandBoss);
        if (!strand) return kFailure;
        // A ruby string starts a new group; the flag alone passes -1 for no new group.
        const int32 group = ruby.Contains(kTextAttrRubyStringBoss) ? strand->NewGroup() : -1;
        strand->ApplyOverrides(at, length, ruby, group);
        model.Damage(at, at + length);
    }
    return kSuccess;
}

namespace {

// A strand entered in its story's list of strands.
class StrandEntryDelta : public UndoDelta {
public:
    StrandEntryDelta(UID story, ClassID cls, UID strand)
        : story_(story), cls_(cls), strand_(strand) {}
    void Undo(IDataBase* db) override {
        // The delta keeps UIDs and looks the story up at each undo and redo, so it holds no
        // pointer that could go stale. If the story cannot be found, the step does nothing.
        if (TextModelImpl* model = GetTextModelImpl(db, story_)) model->RemoveStrand(cls_);
    }
    void Redo(IDataBase* db) override {
        if (TextModelImpl* model = GetTextModelImpl(db, story_)) model->AddStrand(cls_, strand_);
    }
    // Names the story but not the strand: what this delta describes is the entry in the story's
    // list.
    std::vector<UID> Covered() const override { return {story_}; }

private:
    UID story_;
    ClassID cls_;
    UID strand_;
};

} // namespace

[[nodiscard]] ErrorCode CreateStrandRaw(TextModelImpl& model, ClassID cls) {
    // Asking for a strand that exists succeeds and changes nothing, so callers may call this
    // without looking first.
    if (model.GetStrandUID(cls).IsValid()) return kSuccess;
    IDataBase* db = GetDataBase(&model);
    const UID uid = db->NewUID(cls);
    if (!uid.IsValid()) return kFailure;
    Boss* boss = db->GetBoss(uid);
    // The class ID does not say which kind of strand it makes, so the new object is asked for its
    // interfaces. One that offers neither is deleted again and the call fails.
    if (InterfacePtr<IAttributeStrand> attr(
            static_cast<IAttributeStrand*>(boss->Query(IID_IATTRIBUTESTRAND)));
        attr) {
        attr->SetStoryUID(GetUID(&model));
        const TextAttributes plain;
        // A new strand has to cover the text already there: it gets the whole story length with
        // default attributes, as if that text had just been inserted. The composed line strand
        // below is given only its story.
        attr->TextInserted(0, model.TotalLength(), &plain, 0);
    } else if (InterfacePtr<IComposedLineStrand> wax(
                   static_cast<IComposedLineStrand*>(boss->Query(IID_ICOMPOSEDLINESTRAND)));
               wax) {
        wax->SetStoryUID(GetUID(&model));
    } else {
        std::ignore = db->DeleteUID(uid); // just made, so it is there to delete
        return kFailure;
    }
    // The story notes its new strand as a change of its own: an image of the
    // story would copy its whole text into the undo history.
    RunRecordedChange(db, std::make_shared<StrandEntryDelta>(GetUID(&model), cls, uid),
                      [&] { model.AddStrand(cls, uid); });
    return kSuccess;
}

namespace {

class TextModelCmds : public ITextModelCmds {
public:
    Cmd InsertCmd(int32 at, const WideString& text, const AttributeBossList* attrs) override {
        // Copied, since the caller's list may be gone by the time the command runs.
        std::optional<AttributeBossList> list;
        if (attrs) list = *attrs;
        return Make(
            "Insert Text", kTextChangedMessage,
            [at, text, list](TextModelImpl& m) {
                // The position must be that of an existing unit, so text cannot be added behind
                // the story's last paragraph end.
                if (at < 0 || at >= m.TotalLength() || HoldsAnchor(text))
                    return kInvalidParameterError;
                if (text.IsEmpty()) return kSuccess;
                // Ruby values may make the ruby strand: that part is imaged as any change is.
                const bool ruby =
                    list && std::any_of(list->begin(), list->end(),
                                        [](const auto& a) { return IsRubyAttribute(a.id); });
                ErrorCode result = kSuccess;
                RecordedEdit(m, at, 0, at, at, [&] {
                    m.RawInsert(at, text, nullptr);
                    if (list && !ruby)
                        result =
                            ApplyAttributesRaw(m, at, text.Length(), *list, kCharAttrStrandBoss);
                    return text.Length();
                });
                // Runs after the recorded insertion has closed, when the new text already stands
                // at the position and the attributes have units to cover.
                if (list && ruby)
                    result = ApplyAttributesRaw(m, at, text.Length(), *list, kCharAttrStrandBoss);
                return result;
            },
            {at, at + text.Length()});
    }

    Cmd DeleteCmd(int32 at, int32 length) override {
        return Make("Delete Text", kTextChangedMessage,
                    [at, length](TextModelImpl& m) {
                        const int32 from = ShiftOffFinalReturn(m, at, length);
                        // Checked before the test for length 0, so an empty deletion at a bad
                        // position still fails.
                        if (!DeletableRange(m, from, length)) return kInvalidParameterError;
                        // Hides the captured position on purpose: everything below works on the
                        // shifted one.
                        const int32 at = from;
                        if (length == 0) return kSuccess;
                        if (!HoldsAnchor(m.CopyText(at, length))) {
                            const TextRange stretch = JoinedParagraphs(m, at, length);
                            RecordedEdit(m, at, length, stretch.start, stretch.end, [&] {
                                m.RawDelete(at, length);
                                return 0;
                            });
                            return kSuccess;
                        }
                        // Three ways, tried in turn: text without anchors is recorded as a plain
                        // edit, text whose anchors are all notes as thread removals and an edit,
                        // and text with a table falls through to the owners' deletion below.
                        if (DeleteWithNotesRecorded(m, at, length)) return kSuccess;
                        if (ErrorCode e = DeleteAnchoredOwners(m, at, length); e != kSuccess)
                            return e;
                        m.RawDelete(at, length);
                        return kSuccess;
                    },
                    {at, at});
    }

    Cmd ReplaceCmd(int32 at, int32 length, const WideString& text) override {
        return Make("Replace Text", kTextChangedMessage,
                    [at, length, text](TextModelImpl& m) {
                        if (!DeletableRange(m, at, length) || at >= m.TotalLength() ||
                            HoldsAnchor(text))
                            return kInvalidParameterError;
                        // The new text takes the attributes of the first unit it replaces.
                        std::optional<TextAttributes> value;
                        // Copied out of the run before the edit, because the run it points to may
                        // be changed or removed by it. With length 0 nothing is replaced, so value
                        // stays empty and a null pointer is passed, as for a plain insertion.
                        if (auto chars = Strand(m, kCharAttrStrandBoss); chars && length > 0)
                            if (const AttributeRun run = chars->GetRunAt(at); run.value)
                                value = *run.value;
                        if (!HoldsAnchor(m.CopyText(at, length))) {
                            const TextRange stretch = JoinedParagraphs(m, at, length);
                            RecordedEdit(m, at, length, stretch.start, stretch.end, [&] {
                                m.RawReplace(at, length, text, value ? &*value : nullptr);
                                return text.Length();
                            });
                            return kSuccess;
                        }
                        if (length > 0) {
                            // Owners go while their anchors are still in the text, since the
                            // anchors are how their threads are found.
                            if (ErrorCode e = DeleteAnchoredOwners(m, at, length); e != kSuccess)
                                return e;
                            m.RawDelete(at, length);
                        }
                        m.RawInsert(at, text, value ? &*value : nullptr);
                        return kSuccess;
                    },
                    {at, at + text.Length()});
    }

    Cmd ReplaceRangesCmd(Replacements replacements, UID paraStyle, UID charStyle) override {
        // Read before the list is moved into the lambda. Taking the first piece's start and the
        // last one's end relies on the pieces being in text order.
        const TextRange touched =
            replacements.empty()
                ? TextRange()
                : TextRange(replacements.pieces.front().start, replacements.pieces.back().end);
        return Make(
            "Replace Text", kTextChangedMessage,
            [list = std::move(replacements), paraStyle, charStyle](TextModelImpl& m) {
                IDataBase* db = GetDataBase(&m);
                // An invalid UID is accepted and passed on; a valid one has to exist in the
                // story's database.
                for (UID style : {paraStyle, charStyle})
                    if (style.IsValid() && !db->IsValidUID(style)) return kInvalidParameterError;
                return ReplaceRangesRaw(m, list, paraStyle, charStyle);
            },
            touched);
    }

    Cmd ApplyAttributesCmd(int32 at, int32 length, AttributeBossListPtr attrs,
                           ClassID strandClass) override {
        return Make("Apply Attributes", kTextAttrChangedMessage,
                    [at, length, attrs, strandClass](TextModelImpl& m) {
                        if (!attrs || !ValidRange(m, at, length) || !IsAttrStrand(strandClass))
                            return kInvalidParameterError;
                        return ApplyAttributesRecorded(m, at, length, *attrs, strandClass);
                    },
                    {at, at + length});
    }

    Cmd ClearOverridesCmd(int32 at, int32 length, AttributeBossListPtr which,
                          ClassID strandClass) override {
        return Make("Clear Overrides", kTextAttrChangedMessage,
                    [at, length, which, strandClass](TextModelImpl& m) {
                        // Unlike the attributes in ApplyAttributesCmd, a null list is accepted
                        // here and handed on as a null pointer.
                        if (!ValidRange(m, at, length) || !IsAttrStrand(strandClass))
                            return kInvalidParameterError;
                        auto strand = Strand(m, strandClass);
                        if (!strand) return kFailure;
                        TextRange r{at, at + length};
                        if (strandClass == kParaAttrStrandBoss) r = ToParagraphs(m, at, length);
                        strand->ClearOverrides(r.start, r.Length(), which.get());
                        m.Damage(r.start, r.end);
                        return kSuccess;
                    },
                    {at, at + length});
    }

    Cmd ApplyStyleCmd(int32 at, int32 length, UID style, ClassID strandClass, bool16 clearOverrides,
                      bool16 clearCharOverridesToo) override {
        return Make(
            "Apply Style", kTextAttrChangedMessage,
            [=](TextModelImpl& m) {
                // Styles belong to the character and paragraph strands, so the ruby strand is
                // refused here although IsAttrStrand would let it pass.
                if (!ValidRange(m, at, length) ||
                    (strandClass != kCharAttrStrandBoss && strandClass != kParaAttrStrandBoss) ||
                    (style.IsValid() && !GetDataBase(&m)->IsValidUID(style)))
                    return kInvalidParameterError;
                auto strand = Strand(m, strandClass);
                if (!strand) return kFailure;
                TextRange r{at, at + length};
                if (strandClass == kParaAttrStrandBoss) r = ToParagraphs(m, at, length);
                // The runs it replaces record the change: an image of a long
                // story's strand at each command would make many styled
                // pieces in one step cost their number squared.
                RecordedEdit(m, r.start, 0, r.start, r.end, [&] {
                    strand->ApplyStyle(r.start, r.Length(), style, clearOverrides != kFalse);
                    // Uses the range already widened to whole paragraphs and stays inside the same
                    // recorded edit, so that the style and the cleared character overrides are
                    // undone together.
                    if (strandClass == kParaAttrStrandBoss && clearCharOverridesToo != kFalse)
                        if (auto chars = Strand(m, kCharAttrStrandBoss))
                            chars->ClearOverrides(r.start, r.Length(), nullptr);
                    return 0;
                });
                m.Damage(r.start, r.end);
                return kSuccess;
            },
            {at, at + length});
    }

    Cmd ApplyRubyGroupsCmd(std::vector<RubyGroup> groups) override {
        TextRange touched;
        if (!groups.empty()) {
            // Groups may come in any order, so the touched range is the hull of them all: [10, 12)
            // and [3, 5) give [3, 12). It is worked out before the groups are moved into the
            // lambda.
            touched = groups.front().range;
            for (const RubyGroup& g : groups) {
                touched.start = std::min(touched.start, g.range.start);
                touched.end = std::max(touched.end, g.range.end);
            }
        }
        return Make(
            "Apply Attributes", kTextAttrChangedMessage,
            [groups = std::move(groups)](TextModelImpl& m) {
                // Groups that overlap or run backwards are applied one by one in the given order,
                // so a later one writes over an earlier one. An invalid range also fails InOrder
                // and is refused in the loop.
                if (InOrder(m, groups)) return ApplyRubyGroupsInOrder(m, groups);
                for (const RubyGroup& g : groups) {
                    if (!ValidRange(m, g.range.start, g.range.Length()))
                        return kInvalidParameterError;
                    if (ErrorCode e = ApplyAttributesRaw(m, g.range.start, g.range.Length(),
                                                         RubyOf(g), kCharAttrStrandBoss);
                        e != kSuccess)
                        return e;
                }
                return kSuccess;
            },
            touched);
    }

    Cmd CreateStrandCmd(ClassID strandClass) override {
        return Make("Create Strand", kTextAttrChangedMessage,
                    [strandClass](TextModelImpl& m) { return CreateStrandRaw(m, strandClass); },
                    {});
    }

private:
    static AttributeBossList RubyOf(const RubyGroup& g) {
        // Flag and string go together; the string is what makes each application take a group
        // number of its own.
        return AttributeBossList{{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, g.ruby}};
    }
    // Valid groups that follow one another without overlapping.
    static bool InOrder(const TextModelImpl& m, const std::vector<RubyGroup>& groups) {
        int32 end = 0;
        for (const RubyGroup& g : groups) {
            // Groups may touch but not overlap: after [2, 4), a group [4, 6) passes and [3, 6)
            // does not.
            if (!ValidRange(m, g.range.start, g.range.Length()) || g.range.start < end)
                return false;
            end = g.range.end;
        }
        return true;
    }
    // The groups' ruby written over the ruby strand's runs in one pass and
    // put in with one exchange: the same runs, group numbers and damage as
    // applying the groups one by one, without shifting the strand's runs for
    // each of them. The undo record keeps the runs taken out, to exchange
    // them back, rather than an image of the strand.
    [[nodiscard]] static ErrorCode ApplyRubyGroupsInOrder(TextModelImpl& m,
                                                          const std::vector<RubyGroup>& groups) {
        // Minus one means that no group with text was found yet; 0 would not do, being a real
        // position.
        TextRange touched(-1, -1);
        for (const RubyGroup& g : groups)
            if (!g.range.IsEmpty()) {
                if (touched.start < 0) touched.start = g.range.start;
                // The groups are in order, so the last one with text has the greatest end and no
                // comparison is needed.
                touched.end = g.range.end;
            }
        if (touched.start < 0) return kSuccess;
        if (ErrorCode e = CreateStrandRaw(m, kRubyStrandBoss); e != kSuccess) return e;
        IDataBase* db = GetDataBase(&m);
        const UID uid = m.GetStrandUID(kRubyStrandBoss);
        if (!Strand(m, kRubyStrandBoss)) return kFailure;
        // Empty groups use up no number, just as ApplyAttributesRaw skips ruby over an empty
        // range.
        const auto filled = std::count_if(groups.begin(), groups.end(),
                                          [](const RubyGroup& g) { return !g.range.IsEmpty(); });
        auto delta = std::make_shared<StrandRunsDelta>(GetUID(&m), uid, touched);
        RunRecordedChange(db, delta, [&] {
            // Takes all the numbers at once. With 7 as the last one used and three groups with
            // text, first is 8, the groups get 8 to 10, and 7 is recorded as the number before the
            // change.
            const int32 first = NewStrandGroups(db, uid, static_cast<int32>(filled));
            delta->Change(db,
                          WriteRubyGroups(CopyStrandRuns(db, uid, touched.start, touched.end),
                                          touched.start, groups, first),
                          first - 1);
        });
        m.Damage(touched.start, touched.end);
        return kSuccess;
    }
    // Leaves out the composed line strand, which has no attributes to apply or clear.
    static bool IsAttrStrand(ClassID cls) {
        return cls == kCharAttrStrandBoss || cls == kParaAttrStrandBoss || cls == kRubyStrandBoss;
    }
    // A thread's final paragraph end stays. Deleting it right after another
    // paragraph end deletes that one instead: the text comes out the same.
    static int32 ShiftOffFinalReturn(const TextModelImpl& m, int32 at, int32 length) {
        if (at <= 0 || length < 1 || at >= m.TotalLength()) return at;
        const TextRange thread = m.GetThreadRange(at);
        // In a thread "ab\r\r" at [0, 4), deleting the unit at 3 becomes deleting the one at 2,
        // which DeletableRange accepts. In "ab\r" the unit before the final paragraph end is a
        // letter, so nothing shifts and the deletion is refused.
        if (at + length == thread.end && at > thread.start && m.GetText().UnitAt(at - 1) == u'\r')
            return at - 1;
        return at;
    }
    // Inside one thread and short of its final paragraph end.
    static bool DeletableRange(const TextModelImpl& m, int32 at, int32 length) {
        if (at < 0 || length < 0 || at >= m.TotalLength()) return false;
        if (length == 0) return true;
        const TextRange thread = m.GetThreadRange(at);
        // Also refuses a range that reaches into the next thread, since its end would lie beyond
        // this thread's.
        return at + length <= thread.end - 1;
    }

    Cmd Make(const char* name, ClassID message, std::function<ErrorCode(TextModelImpl&)> f,
             const TextRange& touched) {
        // The lambda keeps the story's reference and not this object, and finds the model anew at
        // each run. A story that can no longer be found gives kFailure.
        const UIDRef story = GetUIDRef(this);
        auto cmd = std::make_unique<TextModelCommand>(
            PMString(name, PMString::kDontTranslateDuringCall), message, touched,
            [story, f = std::move(f)]() -> ErrorCode {
                return RunDeletingUnanchoredItems([&]() {
                    TextModelImpl* model = GetTextModelImpl(story.GetDataBase(), story.GetUID());
                    return model ? f(*model) : kFailure;
                });
            });
        cmd->SetItemList(UIDList(story));
        return cmd;
    }
};

} // namespace

} // namespace qhost::text

// Ties the class to the implementation ID under which the story boss lists IID_ITEXTMODELCMDS.
HOST_IMPLEMENTATION(qhost::text::TextModelCmds, kTextModelCmdsImpl);
