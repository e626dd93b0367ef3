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
        if (at < 0 || at >= m->GetPrimaryStoryThreadSpan() || hasAnchor)
            return kInvalidParameterError;
        m->RawInsert(at, WideString(std::u16string(1, char16_t(kTextChar_FootnoteMarker))),
                     nullptr);
        WideString content = text;
        content.Append(WideString(std::u16string(1, u'\r')));
        m->RawInsertThread(m->ThreadPositionForAnchor(at),
                           TextThread{TextThread::kFootnote, story.GetUID(), {}, 0, 0}, content);
        return kSuccess;
    });
}

} // namespace qhost::text
