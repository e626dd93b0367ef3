#include "host/text/footnotes/TextFootnoteOps.h"

#include "host/command/RecordedChange.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/StoryExchangeDelta.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"
#include "host/text/story/TextOpsSupport.h"
#include "host/text/story/ThreadInsertDelta.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qhost::text {

using ops::RunTextEdit;

namespace {

// A note's text is set as the text at its reference: the reference's
// character attributes and its paragraph's. Text with no attributes of its
// own would take the document's defaults, whose font may have no glyph for
// the story's characters when it comes back into the story.
void TakeReferenceFormatting(TextModelImpl& m, int32 reference, const TextRange& note) {
    for (ClassID cls : {kCharAttrStrandBoss, kParaAttrStrandBoss}) {
        InterfacePtr<IAttributeStrand> strand(
            static_cast<IAttributeStrand*>(m.QueryStrand(cls, IID_IATTRIBUTESTRAND)));
        if (!strand) continue;
        const AttributeRun run = strand->GetRunAt(reference);
        if (run.value) strand->SetRuns(note.start, note.Length(), TextAttributes(*run.value));
    }
}

using Runs = std::vector<RunList::Run>;

// A strand's runs as they stood before the change, looked up anywhere at the
// cost of a binary search: the new text takes its pieces out of order.
class OldRuns {
public:
    explicit OldRuns(Runs runs) : runs_(std::move(runs)) {
        int32 start = 0;
        for (const auto& r : runs_) {
            starts_.push_back(start);
            start += r.length;
        }
        length_ = start;
    }
    int32 Length() const { return length_; }
    const TextAttributes& ValueAt(int32 index) const { return runs_[RunOf(index)].value; }
    // Appends the runs over [from, to) to `out`, merging equal neighbours.
    void AppendSlice(int32 from, int32 to, Runs& out) const {
        for (size_t i = RunOf(from); from < to && i < runs_.size(); ++i) {
            const int32 end = std::min(to, starts_[i] + runs_[i].length);
            RunList::Append(out, end - from, runs_[i].value);
            from = end;
        }
    }

private:
    size_t RunOf(int32 index) const {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
        return static_cast<size_t>(std::max<std::ptrdiff_t>(it - starts_.begin() - 1, 0));
    }
    Runs runs_;
    std::vector<int32> starts_;
    int32 length_ = 0;
};

// One stretch of the new text: old units moved along, or a new note's
// reference, text or closing paragraph end (`cut`: the start of its cut).
struct NewPiece {
    enum Kind { kOld, kReference, kNoteText, kNoteEnd } kind = kOld;
    int32 from = 0, to = 0, cut = 0;
};

bool HoldsMoreThanText(const std::u16string& units, const TextRange& r) {
    return std::any_of(units.begin() + r.start, units.begin() + r.end, [](char16_t u) {
        return u == u'\r' || IsAnchorChar(u) || u == kTextChar_AnchoredObject;
    });
}

bool HasRuby(const TextModelImpl& m, const TextRange& r) {
    InterfacePtr<IAttributeStrand> ruby(
        static_cast<IAttributeStrand*>(m.QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!ruby) return false;
    for (int32 i = r.start; i < r.end;) {
        const AttributeRun run = ruby->GetRunAt(i);
        if (!run.value || run.length <= 0) return false;
        if (!run.value->overrides.IsEmpty()) return true;
        i = run.End();
    }
    return false;
}

// The notes stand in the story's own text, in order, apart, and hold plain
// text only; each older anchor owns its group of threads.
bool NotesFit(const TextModelImpl& m, const std::vector<NoteFromText>& notes,
              const std::vector<int32>& anchors, const std::vector<int32>& groups) {
    if (anchors.size() != groups.size()) return false;
    const auto& units = m.GetText().Units();
    const int32 primaryEnd = m.GetPrimaryStoryThreadSpan() - 1;
    int32 last = 0;
    for (const NoteFromText& n : notes) {
        const TextRange& c = n.cut;
        if (c.start < last || c.end <= c.start || c.end > primaryEnd || n.text.start < c.start ||
            n.text.end > c.end || n.text.end < n.text.start || HoldsMoreThanText(units, c) ||
            HasRuby(m, c))
            return false;
        last = c.end;
    }
    return true;
}

// Anchors are control characters: a unit at or above U+0020 needs no call to
// tell, which keeps the scan of a book-length story to memory speed.
static_assert(kTextChar_Table < 0x20 && kTextChar_FootnoteMarker < 0x20);

// The primary thread's anchors, in order.
std::vector<int32> PrimaryAnchors(const TextModelImpl& m) {
    std::vector<int32> anchors;
    const char16_t* units = m.GetText().Units().data();
    const int32 span = m.GetPrimaryStoryThreadSpan();
    for (int32 i = 0; i < span; ++i)
        if (units[i] < 0x20 && IsAnchorChar(units[i])) anchors.push_back(i);
    return anchors;
}

// The new text as pieces and its threads: the story's own text with each
// cut given way to a reference, then the threads, each new note's in its
// reference's place among the groups the older anchors own.
struct NewLayout {
    std::vector<NewPiece> pieces;
    std::vector<TextThread> threads;
    int32 length = 0;
};

NewLayout LayOut(const TextModelImpl& m, const std::vector<NoteFromText>& notes,
                 const std::vector<int32>& anchors, const std::vector<int32>& groups) {
    NewLayout out;
    auto& pieces = out.pieces;
    auto& threads = out.threads;
    const auto add = [&](const NewPiece& p) {
        pieces.push_back(p);
        out.length += p.kind == NewPiece::kOld || p.kind == NewPiece::kNoteText ? p.to - p.from : 1;
    };
    int32 at = 0;
    for (const NoteFromText& n : notes) {
        add({NewPiece::kOld, at, n.cut.start, 0});
        add({NewPiece::kReference, 0, 0, n.cut.start});
        at = n.cut.end;
    }
    add({NewPiece::kOld, at, m.GetPrimaryStoryThreadSpan(), 0});
    TextThread primary = m.GetThread(0);
    primary.span = out.length;
    threads.push_back(primary);
    const auto older = [&](size_t k) {
        const int32 end = k + 1 < groups.size() ? groups[k + 1] : m.GetThreadCount();
        for (int32 p = groups[k]; p < end; ++p) {
            TextThread t = m.GetThread(p);
            add({NewPiece::kOld, t.start, t.start + t.span, 0});
            t.start = out.length - t.span;
            threads.push_back(t);
        }
    };
    size_t k = 0;
    const UID story = ::GetUID(&m);
    for (const NoteFromText& n : notes) {
        for (; k < anchors.size() && anchors[k] < n.cut.start; ++k)
            older(k);
        const int32 start = out.length;
        add({NewPiece::kNoteText, n.text.start, n.text.end, n.cut.start});
        add({NewPiece::kNoteEnd, 0, 0, n.cut.start});
        threads.push_back(TextThread{TextThread::kFootnote, story, {}, start, out.length - start});
    }
    for (; k < anchors.size(); ++k)
        older(k);
    return out;
}

WideString NewText(const TextModelImpl& m, const NewLayout& layout) {
    const auto& units = m.GetText().Units();
    std::u16string text;
    text.reserve(static_cast<size_t>(layout.length));
    for (const NewPiece& p : layout.pieces) {
        switch (p.kind) {
        case NewPiece::kOld:
        case NewPiece::kNoteText:
            text.append(units, static_cast<size_t>(p.from), static_cast<size_t>(p.to - p.from));
            break;
        case NewPiece::kReference:
            text += char16_t(kTextChar_FootnoteMarker);
            break;
        case NewPiece::kNoteEnd:
            text += u'\r';
            break;
        }
    }
    return WideString(std::move(text));
}

// A strand's runs over the new text, as making each note and moving its text
// in would leave them. A reference takes what an insertion there takes: a
// paragraph's attributes from the paragraph it joins, no ruby, the others'
// from the unit before it. A note's closing paragraph end takes its
// reference's character and paragraph attributes; its text keeps its own
// character attributes, takes the paragraph's, and has no ruby.
Runs NewRuns(const OldRuns& old, ClassID cls, const std::vector<NewPiece>& pieces) {
    const TextAttributes plain;
    const auto atReference = [&](int32 cut) -> const TextAttributes& {
        if (cls == kRubyStrandBoss) return plain;
        if (cls == kParaAttrStrandBoss) return old.ValueAt(cut);
        return old.ValueAt(cut > 0 ? cut - 1 : cut);
    };
    const bool carried = cls == kCharAttrStrandBoss || cls == kParaAttrStrandBoss;
    Runs runs;
    for (const NewPiece& p : pieces) {
        switch (p.kind) {
        case NewPiece::kOld:
            old.AppendSlice(p.from, p.to, runs);
            break;
        case NewPiece::kReference:
            RunList::Append(runs, 1, atReference(p.cut));
            break;
        case NewPiece::kNoteText:
            if (cls == kCharAttrStrandBoss)
                old.AppendSlice(p.from, p.to, runs);
            else
                RunList::Append(runs, p.to - p.from,
                                cls == kParaAttrStrandBoss ? atReference(p.cut) : plain);
            break;
        case NewPiece::kNoteEnd:
            RunList::Append(runs, 1, carried ? atReference(p.cut) : plain);
            break;
        }
    }
    return runs;
}

bool HoldsAttributeRuns(IDataBase* db, UID uid) {
    Boss* boss = db->GetBoss(uid);
    return boss && boss->Has(IID_IATTRIBUTESTRAND);
}

// The undo record of a story's whole text, threads and attribute runs put in
// place at once: it keeps the side the story does not hold, moved rather than
// imaged, and exchanges it with the story's on undo and redo.
class StoryTextDelta : public StoryExchangeDelta {
public:
    StoryTextDelta(UID story, std::vector<UID> strands)
        : StoryExchangeDelta(story, std::move(strands)) {}
    void Keep(WideString text, std::vector<TextThread> threads, std::vector<Runs> runs) {
        text_ = std::move(text);
        threads_ = std::move(threads);
        runs_ = std::move(runs);
    }

private:
    void Exchange(IDataBase* db) override {
        TextModelImpl* m = GetTextModelImpl(db, story_);
        if (!m) return;
        const int32 length = m->TotalLength();
        m->RawExchangeText(text_, threads_);
        for (size_t i = 0; i < strands_.size(); ++i) {
            Runs held = CopyStrandRuns(db, strands_[i], 0, length);
            SpliceStrandRuns(db, strands_[i], 0, length, std::move(runs_[i]));
            runs_[i] = std::move(held);
        }
        m->ForEachStrand([&](IStrand* s) {
            if (!HoldsAttributeRuns(db, ::GetUID(s))) s->TextReset(m->TotalLength());
        });
    }
    WideString text_;
    std::vector<TextThread> threads_;
    std::vector<Runs> runs_;
};

// The story's attribute strands, when each covers its whole text.
std::optional<std::vector<std::pair<UID, ClassID>>> WholeStrands(TextModelImpl& m) {
    IDataBase* db = ::GetDataBase(&m);
    std::vector<std::pair<UID, ClassID>> strands;
    bool fits = true;
    m.ForEachStrand([&](IStrand* s) {
        const UID uid = ::GetUID(s);
        if (!HoldsAttributeRuns(db, uid)) return;
        strands.emplace_back(uid, db->GetClass(uid));
        fits = fits && static_cast<IAttributeStrand*>(s)->GetLength() == m.TotalLength();
    });
    if (!fits) return std::nullopt;
    return strands;
}

// Puts the new text, threads and runs in place of the story's as one
// recorded change (`old`: the strands' runs as they stand).
void ReplaceStory(TextModelImpl& m, const std::vector<std::pair<UID, ClassID>>& strands,
                  WideString text, std::vector<TextThread> threads, std::vector<Runs> runs,
                  std::vector<Runs> old) {
    IDataBase* db = ::GetDataBase(&m);
    std::vector<UID> uids;
    for (const auto& s : strands)
        uids.push_back(s.first);
    auto delta = std::make_shared<StoryTextDelta>(::GetUID(&m), uids);
    RunRecordedChange(db, delta, [&] {
        const int32 oldLength = m.TotalLength();
        m.RawExchangeText(text, threads);
        for (size_t i = 0; i < strands.size(); ++i)
            SpliceStrandRuns(db, strands[i].first, 0, oldLength, std::move(runs[i]));
        m.ForEachStrand([&](IStrand* s) {
            if (!HoldsAttributeRuns(db, ::GetUID(s))) s->TextReset(m.TotalLength());
        });
        delta->Keep(std::move(text), std::move(threads), std::move(old));
    });
}

// A note going back into the story's own text: its reference, the thread
// group the reference owns and the note's text without its paragraph end.
struct NoteBack {
    int32 anchor = 0;
    size_t group = 0;
    TextRange text;
};

bool PlainPiece(const std::u16string& units) {
    return std::none_of(units.begin(), units.end(), [](char16_t u) {
        return u == u'\r' || IsAnchorChar(u) || u == kTextChar_AnchoredObject;
    });
}

// The notes referenced at the anchors, or none when one cannot go back at once.
std::optional<std::vector<NoteBack>> NotesBack(const TextModelImpl& m,
                                               const std::vector<int32>& anchors,
                                               const std::vector<int32>& all,
                                               const std::vector<int32>& groups) {
    if (all.size() != groups.size()) return std::nullopt;
    std::vector<NoteBack> notes;
    const auto& units = m.GetText().Units();
    int32 last = -1;
    for (int32 a : anchors) {
        const auto it = std::lower_bound(all.begin(), all.end(), a);
        if (a <= last || it == all.end() || *it != a ||
            units[static_cast<size_t>(a)] != kTextChar_FootnoteMarker)
            return std::nullopt;
        const auto k = static_cast<size_t>(it - all.begin());
        const int32 end = k + 1 < groups.size() ? groups[k + 1] : m.GetThreadCount();
        const TextThread thread = m.GetThread(groups[k]);
        if (end != groups[k] + 1 || thread.kind != TextThread::kFootnote) return std::nullopt;
        const TextRange text(thread.start, thread.start + thread.span - 1);
        if (!PlainPiece(units.substr(static_cast<size_t>(text.start),
                                     static_cast<size_t>(text.Length()))) ||
            HasRuby(m, text))
            return std::nullopt;
        notes.push_back({a, k, text});
        last = a;
    }
    return notes;
}

// A strand's runs after the notes went back. The markers take what inserting
// them into the note takes (the opening marker the note text's first unit's
// character attributes, the closing one its last's), the moved text keeps its
// character attributes and takes those of the reference's paragraph, and
// no ruby; a character style then covers markers and text.
Runs BackRuns(const OldRuns& old, ClassID cls, const TextModelImpl& m,
              const std::vector<NoteBack>& notes, const std::vector<int32>& groups, int32 opening,
              int32 closing, UID style) {
    const TextAttributes plain;
    const bool styled = style.IsValid() && cls == kCharAttrStrandBoss;
    const auto put = [&](Runs& runs, int32 length, TextAttributes value) {
        if (styled) {
            value.style = style;
            value.overrides = {};
        }
        RunList::Append(runs, length, value);
    };
    Runs runs;
    int32 at = 0;
    for (const NoteBack& n : notes) {
        old.AppendSlice(at, n.anchor, runs);
        const int32 moved = opening + n.text.Length() + closing;
        if (cls == kCharAttrStrandBoss) {
            const TextAttributes first = old.ValueAt(n.text.start);
            const TextAttributes lastUnit = n.text.IsEmpty() ? first : old.ValueAt(n.text.end - 1);
            put(runs, opening, first);
            Runs text;
            old.AppendSlice(n.text.start, n.text.end, text);
            for (const RunList::Run& r : text)
                put(runs, r.length, r.value);
            put(runs, closing, lastUnit);
        } else if (cls == kParaAttrStrandBoss) {
            RunList::Append(runs, moved, old.ValueAt(n.anchor));
        } else if (cls == kRubyStrandBoss) {
            RunList::Append(runs, moved, plain);
        } else {
            RunList::Append(runs, moved, old.ValueAt(n.anchor > 0 ? n.anchor - 1 : n.anchor));
        }
        at = n.anchor + 1;
    }
    old.AppendSlice(at, m.GetPrimaryStoryThreadSpan(), runs);
    auto note = notes.begin();
    for (size_t k = 0; k < groups.size(); ++k) {
        if (note != notes.end() && note->group == k) {
            ++note;
            continue;
        }
        const int32 end =
            k + 1 < groups.size() ? m.GetThread(groups[k + 1]).start : m.TotalLength();
        old.AppendSlice(m.GetThread(groups[k]).start, end, runs);
    }
    return runs;
}

} // namespace

[[nodiscard]] ErrorCode InsertFootnote(const UIDRef& story, int32 at, const WideString& text) {
    return RunTextEdit("Insert Footnote", story, TextRange(at, at + 1), [=]() {
        TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
        if (!m) return kFailure;
        const bool hasAnchor = std::any_of(text.Units().begin(), text.Units().end(),
                                           [](char16_t u) { return IsAnchorChar(u); });
        if (!CanHoldFootnoteAt(*m, at) || hasAnchor) return kInvalidParameterError;
        const TextThread host = m->GetThread(m->FindThread(at));
        // Both steps record themselves: a note made in a long story must not
        // copy the story into the undo history.
        RecordedEdit(*m, at, 0, at, at, [&] {
            m->RawInsert(at, WideString(std::u16string(1, char16_t(kTextChar_FootnoteMarker))),
                         nullptr);
            return 1;
        });
        WideString content = text;
        content.Append(WideString(std::u16string(1, u'\r')));
        // A note in a cell belongs to the cell's table: it goes with the table.
        const UID owner = host.kind == TextThread::kCell ? host.owner : story.GetUID();
        const int32 position = m->ThreadPositionForAnchor(at);
        RecordedThreadInsert(*m, position, [&] {
            m->RawInsertThread(position, TextThread{TextThread::kFootnote, owner, {}, 0, 0},
                               content);
            TakeReferenceFormatting(*m, at, m->GetThread(position).Range());
        });
        return kSuccess;
    });
}

[[nodiscard]] ErrorCode InsertFootnotesFromText(const UIDRef& story,
                                                const std::vector<NoteFromText>& notes) {
    if (notes.empty()) return kSuccess;
    const TextRange touched(notes.front().cut.start, notes.back().cut.end);
    return RunTextEdit("Insert Footnotes", story, touched, [story, &notes]() {
        TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
        if (!m) return kFailure;
        IDataBase* db = story.GetDataBase();
        const std::vector<int32> anchors = PrimaryAnchors(*m);
        const std::vector<int32> groups = m->OwnerGroups();
        if (!NotesFit(*m, notes, anchors, groups)) return kInvalidParameterError;
        const auto strands = WholeStrands(*m);
        if (!strands) return kInvalidParameterError;
        const int32 oldLength = m->TotalLength();
        NewLayout layout = LayOut(*m, notes, anchors, groups);
        std::vector<Runs> runs, old;
        for (const auto& [uid, cls] : *strands) {
            old.push_back(CopyStrandRuns(db, uid, 0, oldLength));
            runs.push_back(NewRuns(OldRuns(old.back()), cls, layout.pieces));
        }
        ReplaceStory(*m, *strands, NewText(*m, layout), std::move(layout.threads), std::move(runs),
                     std::move(old));
        return kSuccess;
    });
}

[[nodiscard]] ErrorCode ReplaceFootnotesWithText(const UIDRef& story,
                                                 const std::vector<int32>& anchors,
                                                 const WideString& opening,
                                                 const WideString& closing, UID characterStyle) {
    if (anchors.empty()) return kSuccess;
    const TextRange touched(anchors.front(), anchors.back() + 1);
    return RunTextEdit("Footnotes To Text", story, touched, [&]() {
        TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
        if (!m) return kFailure;
        IDataBase* db = story.GetDataBase();
        const std::vector<int32> all = PrimaryAnchors(*m);
        const std::vector<int32> groups = m->OwnerGroups();
        const auto notes = NotesBack(*m, anchors, all, groups);
        if (!notes || !PlainPiece(opening.Units()) || !PlainPiece(closing.Units()) ||
            anchors.back() >= m->GetPrimaryStoryThreadSpan() - 1)
            return kInvalidParameterError;
        const auto strands = WholeStrands(*m);
        if (!strands) return kInvalidParameterError;
        const int32 oldLength = m->TotalLength();
        const auto& units = m->GetText().Units();
        // The new text and threads.
        std::u16string text;
        text.reserve(static_cast<size_t>(oldLength));
        std::vector<TextThread> threads;
        int32 at = 0;
        for (const NoteBack& n : *notes) {
            text.append(units, static_cast<size_t>(at), static_cast<size_t>(n.anchor - at));
            text += opening.Units();
            text.append(units, static_cast<size_t>(n.text.start),
                        static_cast<size_t>(n.text.Length()));
            text += closing.Units();
            at = n.anchor + 1;
        }
        const int32 primaryEnd = m->GetPrimaryStoryThreadSpan();
        text.append(units, static_cast<size_t>(at), static_cast<size_t>(primaryEnd - at));
        TextThread primary = m->GetThread(0);
        primary.span = static_cast<int32>(text.size());
        threads.push_back(primary);
        auto note = notes->begin();
        for (size_t k = 0; k < groups.size(); ++k) {
            if (note != notes->end() && note->group == k) {
                ++note;
                continue;
            }
            const int32 end = k + 1 < groups.size() ? groups[k + 1] : m->GetThreadCount();
            for (int32 p = groups[k]; p < end; ++p) {
                TextThread t = m->GetThread(p);
                text.append(units, static_cast<size_t>(t.start), static_cast<size_t>(t.span));
                t.start = threads.back().start + threads.back().span;
                threads.push_back(t);
            }
        }
        std::vector<Runs> runs, old;
        for (const auto& [uid, cls] : *strands) {
            old.push_back(CopyStrandRuns(db, uid, 0, oldLength));
            runs.push_back(BackRuns(OldRuns(old.back()), cls, *m, *notes, groups, opening.Length(),
                                    closing.Length(), characterStyle));
        }
        ReplaceStory(*m, *strands, WideString(std::move(text)), std::move(threads), std::move(runs),
                     std::move(old));
        return kSuccess;
    });
}

} // namespace qhost::text
