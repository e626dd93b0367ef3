#include "host/text/TextFootnoteOps.h"

#include "host/text/TextInternal.h"
#include "host/text/TextOpsSupport.h"

#include <algorithm>

namespace qhost::text {

using ops::RunTextEdit;

ErrorCode InsertFootnote(const UIDRef& story, int32 at, const WideString& text) {
    return RunTextEdit("Insert Footnote", story, TextRange(at, at + 1), [=]() {
        TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
        if (!m) return kFailure;
        const bool hasAnchor = std::any_of(text.Units().begin(), text.Units().end(),
                                           [](char16_t u) { return IsAnchorChar(u); });
        if (!CanHoldFootnoteAt(*m, at) || hasAnchor) return kInvalidParameterError;
        const TextThread host = m->GetThread(m->FindThread(at));
        m->RawInsert(at, WideString(std::u16string(1, char16_t(kTextChar_FootnoteMarker))),
                     nullptr);
        WideString content = text;
        content.Append(WideString(std::u16string(1, u'\r')));
        // A note in a cell belongs to the cell's table: it goes with the table.
        const UID owner = host.kind == TextThread::kCell ? host.owner : story.GetUID();
        m->RawInsertThread(m->ThreadPositionForAnchor(at),
                           TextThread{TextThread::kFootnote, owner, {}, 0, 0}, content);
        return kSuccess;
    });
}

} // namespace qhost::text
