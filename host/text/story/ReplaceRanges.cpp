#include "host/text/story/ReplaceRanges.h"

#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"

#include <algorithm>
#include <optional>

namespace qhost::text {

namespace {

using Replacements = ITextModelCmds::Replacements;
using Piece = Replacements::Piece;
using Runs = std::vector<RunList::Run>;

bool HoldsAnchor(const std::u16string& units, size_t start, size_t end) {
    return std::any_of(units.begin() + static_cast<std::ptrdiff_t>(start),
                       units.begin() + static_cast<std::ptrdiff_t>(end),
                       [](char16_t u) { return IsAnchorChar(u); });
}

bool Valid(const TextModelImpl& m, const Replacements& list, TextRange* thread) {
    const auto& units = m.GetText().Units();
    *thread = m.GetThreadRange(list.pieces.front().start);
    int32 end = thread->start;
    size_t texts = 0;
    for (const Piece& r : list.pieces) {
        if (r.start < end || r.end < r.start || r.end > thread->end - 1 || r.length < 0)
            return false;
        if (HoldsAnchor(units, static_cast<size_t>(r.start), static_cast<size_t>(r.end)))
            return false;
        end = r.end;
        texts += static_cast<size_t>(r.length);
    }
    return texts == list.texts.size() && !HoldsAnchor(list.texts, 0, texts);
}

// Walks a strand's runs over the old stretch in text order.
class RunCursor {
public:
    RunCursor(const Runs& runs, int32 from) : runs_(runs), start_(from) {}
    // The value at `at` (at or after the last position asked for).
    const TextAttributes* At(int32 at) {
        while (i_ < runs_.size() && start_ + runs_[i_].length <= at) {
            start_ += runs_[i_].length;
            ++i_;
        }
        return i_ < runs_.size() ? &runs_[i_].value : nullptr;
    }
    // Appends the runs over [start, end) to `out`.
    void CopyTo(int32 start, int32 end, Runs& out) {
        while (start < end) {
            const TextAttributes* v = At(start);
            if (!v) return;
            const int32 stop = std::min(end, start_ + runs_[i_].length);
            RunList::Append(out, stop - start, *v);
            start = stop;
        }
    }

private:
    const Runs& runs_;
    size_t i_ = 0;
    int32 start_;
};

// The new runs of a character-like strand over the stretch: text kept keeps
// its values, each new text takes the value of the first unit it replaces, or
// in place of nothing that of the unit before it (`before`: the one before the
// stretch, null at the start of the thread). Ruby never spreads to new text;
// on the paragraph strand new text takes its paragraph's value.
Runs CharacterRuns(const Runs& old, int32 from, int32 to, const Replacements& list,
                   const TextAttributes* before, ClassID strandClass, UID charStyle) {
    Runs out;
    RunCursor cursor(old, from);
    int32 at = from;
    for (const Piece& r : list.pieces) {
        cursor.CopyTo(at, r.start, out);
        TextAttributes value;
        if (strandClass == kParaAttrStrandBoss || r.end > r.start) {
            value = *cursor.At(r.start);
        } else if (strandClass != kRubyStrandBoss) {
            const TextAttributes* prior = r.start > from ? cursor.At(r.start - 1) : before;
            value = prior ? *prior : *cursor.At(r.start);
        }
        if (strandClass == kRubyStrandBoss) value = TextAttributes{};
        if (strandClass == kCharAttrStrandBoss && charStyle.IsValid()) value.style = charStyle;
        RunList::Append(out, r.length, value);
        at = r.end;
    }
    cursor.CopyTo(at, to, out);
    return out;
}

// The new runs of the paragraph strand: first as for characters, then every
// paragraph of the new stretch takes the value of its first unit, with the
// style put on the paragraphs that new text stands in.
Runs ParagraphRuns(const Runs& old, int32 from, int32 to, const Replacements& list,
                   const std::u16string& text, UID paraStyle) {
    const Runs units =
        CharacterRuns(old, from, to, list, nullptr, kParaAttrStrandBoss, kInvalidUID);
    // The new text's spans, in the new stretch's positions.
    std::vector<TextRange> placed;
    int32 shift = 0;
    placed.reserve(list.pieces.size());
    for (const Piece& r : list.pieces) {
        const int32 start = r.start - from + shift;
        placed.emplace_back(start, start + r.length);
        shift += r.length - (r.end - r.start);
    }
    Runs out;
    RunCursor cursor(units, 0);
    size_t next = 0;
    const auto length = static_cast<int32>(text.size());
    for (int32 p = 0; p < length;) {
        int32 end = p;
        while (end < length && text[static_cast<size_t>(end)] != u'\r')
            ++end;
        end = std::min(end + 1, length);
        TextAttributes value = *cursor.At(p);
        // New text that ended before this paragraph is done with; text put in
        // place of nothing belongs to the paragraph it stands at.
        while (next < placed.size() &&
               (placed[next].end < p || (placed[next].end == p && !placed[next].IsEmpty())))
            ++next;
        const bool touched = next < placed.size() && placed[next].start < end &&
                             (placed[next].end > p || placed[next].start >= p);
        if (touched && paraStyle.IsValid()) value.style = paraStyle;
        RunList::Append(out, end - p, value);
        p = end;
    }
    return out;
}

} // namespace

ErrorCode ReplaceRangesRaw(TextModelImpl& m, const Replacements& list, UID paraStyle,
                           UID charStyle) {
    if (list.empty()) return kSuccess;
    TextRange thread;
    if (!Valid(m, list, &thread)) return kInvalidParameterError;
    const auto& units = m.GetText().Units();
    // From the start of the first replacement's paragraph to the end of the
    // last one's: the stretch whose paragraphs may join or split.
    int32 from = list.pieces.front().start;
    while (from > thread.start && units[static_cast<size_t>(from - 1)] != u'\r')
        --from;
    int32 to = list.pieces.back().end;
    while (to < thread.end && units[static_cast<size_t>(to)] != u'\r')
        ++to;
    to = std::min(to + 1, thread.end);

    std::u16string text;
    text.reserve(static_cast<size_t>(to - from));
    int32 at = from;
    size_t next = 0;
    for (const Piece& r : list.pieces) {
        text.append(units, static_cast<size_t>(at), static_cast<size_t>(r.start - at));
        text.append(list.texts, next, static_cast<size_t>(r.length));
        next += static_cast<size_t>(r.length);
        at = r.end;
    }
    text.append(units, static_cast<size_t>(at), static_cast<size_t>(to - at));

    IDataBase* db = ::GetDataBase(&m);
    RecordedEdit(m, from, to - from, from, to, [&] {
        m.ForEachStrand([&](IStrand* s) {
            InterfacePtr<IAttributeStrand> strand(
                static_cast<IAttributeStrand*>(s->QueryInterface(IID_IATTRIBUTESTRAND)));
            if (!strand) return;
            const UID uid = ::GetUID(s);
            const ClassID cls = strand->GetStrandClass();
            const Runs old = CopyStrandRuns(db, uid, from, to);
            std::optional<TextAttributes> before;
            if (from > thread.start)
                if (const AttributeRun run = strand->GetRunAt(from - 1); run.value)
                    before = *run.value;
            SpliceStrandRuns(db, uid, from, to - from,
                             cls == kParaAttrStrandBoss
                                 ? ParagraphRuns(old, from, to, list, text, paraStyle)
                                 : CharacterRuns(old, from, to, list, before ? &*before : nullptr,
                                                 cls, charStyle));
        });
        m.RawSpliceText(from, to - from, WideString(text));
        const auto inserted = static_cast<int32>(text.size());
        m.Damage(from, from + inserted);
        return inserted;
    });
    return kSuccess;
}

} // namespace qhost::text
