#include "host/text/TextFootnoteOps.h"

#include "host/text/TextEditDelta.h"
#include "host/text/TextInternal.h"
#include "host/text/TextOpsSupport.h"
#include "host/text/ThreadInsertDelta.h"

#include <algorithm>

namespace qhost::text {

using ops::RunTextEdit;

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
        });
        return kSuccess;
    });
}

} // namespace qhost::text
