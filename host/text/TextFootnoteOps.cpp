#include "host/text/TextFootnoteOps.h"

#include "host/object/InterfacePtr.h"
#include "host/text/IAttributeStrand.h"
#include "host/text/TextEditDelta.h"
#include "host/text/TextInternal.h"
#include "host/text/TextOpsSupport.h"
#include "host/text/ThreadInsertDelta.h"

#include <algorithm>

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

} // namespace qhost::text
