/*
 * Cleans up paragraphs in a story and gives tables paragraphs of their own. Trimming first
 * collects all paragraph ranges and the blanks to delete, then edits the text, and finally removes
 * paragraphs left empty. The table functions all end in PutTableAnchorOnOwnParagraph, which
 * inserts returns around an anchor. Since each edit shifts the text behind it, edits run from the
 * end towards the start. The int32 results are 0 for success and 1 for failure, and edits made
 * before a failure stay in the story.
 */
#include "frame/document/StoryParagraphUtils.h"

#include "host/object/InterfacePtr.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIterator.h"
#include "host/text/table/ITableModel.h"

#include <algorithm>

namespace {

char32_t CharAt(ITextModel* model, int32 i) {
    return *TextIterator(model, i);
}

// Clamps the start to 0 and the end to the start, so (-3, 2) becomes [0, 2) and (5, 3) becomes the
// empty range at 5.
TextRange Normalised(int32 start, int32 end) {
    start = std::max(start, 0);
    return TextRange(start, std::max(end, start), 0);
}

[[nodiscard]] ErrorCode InsertReturn(ITextModel* model, int32 at) {
    const WideString cr(std::u16string(1, u'\r'));
    return model->Insert(at, &cr, nullptr);
}

} // namespace

// The carriage return is deliberately absent from the set, so trimming cannot join two paragraphs.
bool IsTrimmableWhiteSpace(char32_t c) {
    return c == 0x09 || c == 0x0A || c == 0x20 || c == 0xA0 || (c >= 0x2001 && c <= 0x200B) ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Yields whole paragraphs even where the range cuts them: [3, 4) inside a paragraph [0, 6) gives
// [0, 6).
void CollectParagraphRanges(ITextModel* model, const TextRange& range, K2Vector<TextRange>& out) {
    if (!model) return;
    InterfacePtr<IComposeScanner> scanner(model, IID_ICOMPOSESCANNER);
    if (!scanner) return;
    for (int32 index = range.start; index < range.end;) {
        int32 length = 0;
        const int32 start = scanner->FindParagraphStart(index, &length);
        if (start < 0 || length < 1) break; // outside the text: nothing more to find
        out.push_back(Normalised(start, start + length));
        index = start + length;
    }
}

void CollectParagraphTrimRanges(ITextModel* model, const TextRange& paragraph,
                                K2Vector<TextRange>& deletions) {
    if (!model) return;
    const int32 start = paragraph.start;
    // The paragraph's last character, normally its return, is never offered for deletion.
    const int32 last = paragraph.end - 1;
    if (start >= last) return;
    int32 p = start;
    while (p < last && IsTrimmableWhiteSpace(CharAt(model, p)))
        ++p;
    // Only blanks were found: one range covers them, and the separate search from the right is
    // skipped so that nothing is listed twice.
    if (p == last) {
        deletions.push_back(Normalised(start, last));
        return;
    }
    if (p > start) deletions.push_back(Normalised(start, p));
    // For two blanks, "ab", one blank and a return at [0, 6), the left scan stops at 2 and w
    // becomes 1, giving the deletions [0, 2) and [4, 5).
    int32 w = 0;
    while (last - 1 - w > p && IsTrimmableWhiteSpace(CharAt(model, last - 1 - w)))
        ++w;
    if (w > 0) deletions.push_back(Normalised(last - w, last));
}

int32 TrimParagraphSpaces(ITextModel* model) {
    if (!model) return 1;
    const int32 length = std::max(model->TotalLength(), 0);
    K2Vector<TextRange> paragraphs;
    CollectParagraphRanges(model, TextRange(0, length), paragraphs);
    K2Vector<TextRange> deletions;
    for (const auto& p : paragraphs)
        CollectParagraphTrimRanges(model, p, deletions);
    // The ranges were collected in ascending order; deleting from the last one keeps the indexes
    // of the earlier ones valid.
    for (auto it = deletions.rbegin(); it != deletions.rend(); ++it)
        if (model->Delete(it->start, it->Length()) != kSuccess) return 1;
    return RemoveEmptyParagraphs(model);
}

int32 RemoveEmptyParagraphs(ITextModel* model) {
    if (!model) return 1;
    InterfacePtr<IComposeScanner> scanner(model, IID_ICOMPOSESCANNER);
    const int32 length = model->TotalLength();
    if (length < 1) return 0;
    // Walks thread by thread from the end of the story, so deletions in one thread do not move the
    // threads still to come.
    for (int32 pos = length; pos >= 1;) {
        const TextRange r = model->GetThreadRange(pos - 1);
        if (r.Length() >= 2) {
            for (int32 i = r.end - 1; i >= r.start; --i) {
                if (i >= model->TotalLength() || CharAt(model, i) != U'\r') continue;
                // A return that is itself the start of its paragraph has nothing before it. In a
                // thread "a", return, return, "b", return, only the return at index 2 passes.
                const bool empty = scanner && scanner->FindParagraphStart(i) == i;
                // The thread's length is read again after earlier deletions, so its last remaining
                // character is never removed.
                if (empty && model->GetThreadRange(i).Length() >= 2)
                    if (model->Delete(i, 1) != kSuccess) return 1;
            }
        }
        pos = r.Length() > 0 ? r.start : pos - 1; // always moves towards the start
    }
    return 0;
}

int32 PutTableAnchorOnOwnParagraph(ITextModel* model, ITableModel* table) {
    if (!model || !table) return 1;
    InterfacePtr<ITableAnchor> anchor(table, IID_ITABLEANCHOR);
    if (!anchor) return 1;
    const TextRange r = anchor->GetAnchorRange();
    if (r.start < 0) return 1; // the table is not anchored in this story
    // The return behind the anchor goes in first, because one inserted before it would shift
    // r.end. For an anchor [5, 6) between letters, the inserts go to 6 and then to 5.
    if (CharAt(model, r.end) != U'\r' && InsertReturn(model, r.end) != kSuccess) return 1;
    if (r.start == 0 || CharAt(model, r.start - 1) == U'\r') return 0;
    return InsertReturn(model, r.start) == kSuccess ? 0 : 1;
}

int32 PutTablesOnOwnParagraphs(ITextModel* model) {
    if (!model) return 1;
    InterfacePtr<ITableList> tables(model, IID_ITABLELIST);
    if (!tables) return 1;
    for (int32 i = tables->GetModelCount() - 1; i >= 0; --i) {
        InterfacePtr<ITableModel> table(::GetDataBase(model), tables->GetNthModelUID(i),
                                        IID_ITABLEMODEL);
        // The anchor range is read afresh for each table, so returns inserted for one table cannot
        // leave another with outdated indexes.
        if (!table || PutTableAnchorOnOwnParagraph(model, table) != 0) return 1;
    }
    return 0;
}

int32 PutTableOnOwnParagraph(const UIDRef& table) {
    if (!table.GetDataBase()) return 1;
    InterfacePtr<ITableTextContainer> container(table, IID_ITABLETEXTCONTAINER);
    if (!container) return 1;
    // The story is reached through the table's text container, so the caller needs only the table
    // reference.
    InterfacePtr<ITextModel> model(container->GetTextModelRef(), IID_ITEXTMODEL);
    if (!model) return 1;
    InterfacePtr<ITableModel> tableModel(table, IID_ITABLEMODEL);
    if (!tableModel) return 1;
    return PutTableAnchorOnOwnParagraph(model, tableModel);
}
