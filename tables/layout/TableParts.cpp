/*
 * Answers layout questions about one table by reading its parts from ITableLayout and the frame
 * columns from the story's frame list. The single-part getters share one guarded reader and turn a
 * failed read into an invalid frame or an empty rectangle, so callers test the result, not an
 * error code. The row-fill test combines the table's anchor range with the frame lookup, and the
 * continuation text indices are built from the continuation rows. Nothing is cached, so each call
 * sees the layout as it is then.
 */
#include "tables/layout/TableParts.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableLayout.h"
#include "host/text/table/ITableModel.h"
#include "tables/TableAccess.h"

namespace {

bool ReadPart(const TablePartRef& ref, TablePart& part) {
    if (!ref.IsValid()) return false;
    InterfacePtr<ITableLayout> layout(ref.table, IID_ITABLELAYOUT);
    return layout && layout->GetPart(ref.index, part);
}

} // namespace

// Appends without clearing, so one vector can gather the parts of several tables; a table without
// a layout adds nothing.
void CollectTableParts(const UIDRef& table, std::vector<TablePartRef>& out) {
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    if (!layout) return;
    const int32 count = layout->GetPartCount();
    for (int32 n = 0; n < count; ++n)
        out.push_back({table, n});
}

TablePartRef GetTablePartRef(const UIDRef& table, int32 n) {
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    if (!layout || n < 0 || n >= layout->GetPartCount()) return {};
    return {table, n};
}

UIDRef GetPartFrame(const TablePartRef& ref) {
    TablePart part;
    if (!ReadPart(ref, part) || !part.frameItem.IsValid()) return kInvalidUIDRef;
    return UIDRef(ref.table.GetDataBase(), part.frameItem);
}

PMRect GetPartOuterBounds(const TablePartRef& ref) {
    TablePart part;
    return ReadPart(ref, part) ? part.outerBounds : PMRect();
}

PMRect GetPartPathBounds(const TablePartRef& ref) {
    TablePart part;
    return ReadPart(ref, part) ? part.pathBounds : PMRect();
}

PMRect GetItemPathBounds(const UIDRef& item) {
    if (!item.GetDataBase()) return PMRect();
    return GetPasteboardBounds(item);
}

// Walks the frame columns in order and returns the page item of the first whose text range holds
// the index.
UIDRef GetFrameOfTextIndex(const UIDRef& story, int32 index) {
    InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
    if (!frames) return kInvalidUIDRef;
    IDataBase* db = story.GetDataBase();
    for (int32 i = 0; i < frames->GetFrameCount(); ++i) {
        InterfacePtr<ITextFrameColumn> column(db, frames->GetFrameUID(i), IID_ITEXTFRAMECOLUMN);
        if (!column) continue;
        const int32 start = column->TextStart();
        // The range is half open: a column starting at 10 with a span of 5 holds 10 to 14, and 15
        // belongs to a later one.
        if (index >= start && index < start + column->TextSpan())
            return UIDRef(db, column->GetPageItemUID());
    }
    return kInvalidUIDRef;
}

// A table that ends its story gets a yes before any frame is looked up, even if it has one part.
// On a no, `includeLast` keeps the caller's value.
bool16 TableNeedsRowFill(const UIDRef& table, bool16& includeLast) {
    UIDRef story = kInvalidUIDRef;
    const TextRange anchor = GetTableAnchorIndex(table, &story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!story.GetDataBase() || !model) return kFalse;
    // Only the story's final paragraph end follows the table.
    if (anchor.end == model->GetPrimaryStoryThreadSpan() - 1) {
        includeLast = kTrue;
        return kTrue;
    }
    const UIDRef tableFrame = GetFrameOfTextIndex(story, anchor.start);
    if (!tableFrame.IsValid()) return kFalse;
    int32 next = anchor.end;
    // Steps over a paragraph end right behind the anchor, so the frame found is that of the
    // following paragraph: with anchor.end 41 on the return, 42 is looked up.
    if (GetStoryText(model, anchor.end, 1) == WideString(std::u16string(1, u'\r'))) ++next;
    const UIDRef textFrame = GetFrameOfTextIndex(story, next);
    if (!textFrame.IsValid() || textFrame == tableFrame) return kFalse;
    std::vector<TablePartRef> parts;
    CollectTableParts(table, parts);
    if (parts.empty()) return kFalse;
    const UIDRef lastFrame = GetPartFrame(parts.back());
    if (!lastFrame.IsValid()) return kFalse;
    // With parts in frames A and B, text starting in B gives false, so SetTableRowHeights drops
    // the last part; text starting in C gives true.
    includeLast = textFrame != lastFrame ? kTrue : kFalse;
    return kTrue;
}

void CollectContinuationRows(const UIDRef& table, K2Vector<CellAddress>& out) {
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    if (!layout) return;
    // The parts read once: each lookup of one part reads them all.
    const std::vector<TablePart> parts = layout->GetParts();
    for (size_t n = 1; n < parts.size(); ++n) {
        for (const TablePartRow& row : parts[n].rows) {
            // Header and footer rows are passed over, as they can repeat in several parts.
            if (!row.isBodyRow) continue;
            out.push_back(CellAddress{row.row, 0});
            break;
        }
    }
}

// Cells without a readable span are skipped, so `out` may be shorter than the row list and must
// not be paired with it by position.
void GetContinuationTextIndices(const UIDRef& table, K2Vector<int32>& out) {
    K2Vector<CellAddress> rows;
    CollectContinuationRows(table, rows);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    if (rows.empty() || !model || !text) return;
    for (const CellAddress& address : rows) {
        int32 start = -1;
        // A merged cell starts where its top-left position does.
        if (text->GetCellTextSpan(model->GetCellAnchor(address), &start) < 0 || start < 0) continue;
        out.push_back(start);
    }
}
