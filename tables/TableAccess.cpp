/*
 * Turns the user's selection, a story or a document into tables, cells and text ranges for the
 * table operations to work on. Selection lookups ask the front document's table selection first
 * and some fall back on the text selection, whose start index is traced through its story thread
 * to the table owning that cell. Collectors append to the caller's list without clearing it, the
 * document one by running the story one for each story. Failure is told by value, not by an error
 * code: (-1, -1), kBadCellCoord, an empty range at 0 or an invalid UID.
 */
#include "tables/TableAccess.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableUtils.h"
#include "tables/TableServices.h"

#include <algorithm>
#include <vector>

namespace {

InterfacePtr<ITableSelection> QueryTableSelection() {
    IDocument* doc = GetFrontDocument();
    return doc ? InterfacePtr<ITableSelection>(doc, IID_ITABLESELECTION)
               : InterfacePtr<ITableSelection>();
}

// The table whose cell holds the text index, or an invalid reference.
UIDRef TableOfCellText(const ITextModel* model, int32 index) {
    // Text belongs to a table only through a thread of kind kCell, whose owner is the table's UID;
    // an index in other text gives the invalid reference that callers test for.
    const int32 thread = model->FindThread(index);
    if (thread < 0) return kInvalidUIDRef;
    const TextThread t = model->GetThread(thread);
    if (t.kind != TextThread::kCell) return kInvalidUIDRef;
    return UIDRef(::GetDataBase(model), t.owner);
}

} // namespace

GridAddress GetSelectedTableCell(UIDRef* table) {
    const CellAddress none{-1, -1};
    auto cells = QueryTableSelection();
    if (!cells) return none;
    IDataBase* db = ::GetDataBase(cells.get());
    if (cells->HasSelection()) {
        if (table) *table = UIDRef(db, cells->GetTable());
        return {cells->GetArea().top, cells->GetArea().left};
    }
    UIDRef story;
    const TextRange range = GetSelectedTextRange(&story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return none;
    // Only the start of the text selection decides the cell; its end is not looked at here.
    const UIDRef owner = TableOfCellText(model, range.start);
    InterfacePtr<ITableModel> tableModel(owner, IID_ITABLEMODEL);
    if (!tableModel) return none;
    if (table) *table = owner;
    if (tableModel->GetTotalRows() < 1 || tableModel->GetTotalCols() < 1) return none;
    // The caret's thread is the text of one cell: the merged cell's top-left
    // address for a caret anywhere in a merged cell.
    return model->GetThread(model->FindThread(range.start)).cell;
}

// Unlike GetSelectedTableCell, a caret in a cell's text does not count here: only a table cell
// selection does. Without one, `table` is left as the caller set it, so callers test the area's
// top against kBadCellCoord.
CellArea GetSelectedCellArea(UIDRef* table) {
    auto cells = QueryTableSelection();
    if (!cells || !cells->HasSelection())
        return {kBadCellCoord, kBadCellCoord, kBadCellCoord, kBadCellCoord};
    if (table) *table = UIDRef(::GetDataBase(cells.get()), cells->GetTable());
    return cells->GetArea();
}

// Tries three sources in order and stops at the first that applies: the table of a cell selection,
// the table whose cell holds the start of the text selection, then the tables owned by the
// selected text.
void CollectSelectedTables(UIDList& out) {
    if (auto cells = QueryTableSelection(); cells && cells->HasSelection()) {
        out.push_back(cells->GetTable());
        return;
    }
    UIDRef story;
    const TextRange range = GetSelectedTextRange(&story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return;
    if (const UIDRef owner = TableOfCellText(model, range.start); owner.GetUID().IsValid()) {
        out.push_back(owner.GetUID());
        return;
    }
    std::vector<TableUtils::OwnedItem> items;
    TableUtils::CollectOwnedItems(model, range.start, range.Length(), items);
    // The text can own other kinds of items too, so only those of the table class are taken.
    for (const TableUtils::OwnedItem& item : items)
        if (item.cls == kTableModelBoss) out.push_back(item.uid);
}

void CollectStoryTables(UIDList& out, const UIDRef& story) {
    if (!story.GetDataBase()) return;
    InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
    if (!tables) return;
    for (int32 i = 0; i < tables->GetModelCount(); ++i)
        out.push_back(tables->GetNthModelUID(i));
}

// Tables come out grouped by story, in the order of the document's story list, and only from
// stories it counts as user accessible.
void CollectDocumentTables(UIDList& out, const UIDRef& document) {
    if (!document.GetDataBase()) return;
    InterfacePtr<IStoryList> stories(document, IID_ISTORYLIST);
    if (!stories) return;
    for (int32 i = 0; i < stories->GetUserAccessibleStoryCount(); ++i)
        CollectStoryTables(out, stories->GetNthUserAccessibleStoryUID(i));
}

CellAddress GetCellAtTextIndex(const ITextModel* model, int32 index) {
    const CellAddress none{-1, -1};
    if (!model) return none;
    // An index outside table cells yields an invalid reference here, hence no container and the
    // (-1, -1) answer.
    InterfacePtr<ITableTextContainer> text(TableOfCellText(model, index), IID_ITABLETEXTCONTAINER);
    if (!text) return none;
    return text->GetCellAtTextIndex(index);
}

TextRange GetTableStoryRange(const UIDRef& table, UIDRef* story) {
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    InterfacePtr<ITextModel> model(text ? text->GetTextModelRef() : kInvalidUIDRef, IID_ITEXTMODEL);
    if (!text || !model || !table.GetDataBase()) return {0, 0};
    if (story) *story = text->GetTextModelRef();
    // One pass over the story's threads: asking for each cell's span would
    // look its thread up once per cell.
    int32 first = -1, end = -1;
    // The result runs from the lowest start to the highest end of the table's own cell threads,
    // whatever order they come in: threads at 100 with span 5 and at 105 with span 3 give 100 to
    // 108.
    for (int32 i = 0; i < model->GetThreadCount(); ++i) {
        const TextThread t = model->GetThread(i);
        if (t.kind != TextThread::kCell || t.owner != table.GetUID()) continue;
        first = first < 0 ? t.start : std::min(first, t.start);
        end = std::max(end, t.start + t.span);
    }
    return first < 0 ? TextRange(0, 0) : TextRange(first, end);
}

TextRange GetTableAnchorIndex(const UIDRef& table, UIDRef* story) {
    InterfacePtr<ITableAnchor> anchor(table, IID_ITABLEANCHOR);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    if (!anchor || !model || !table.GetDataBase()) return {0, 0};
    const TextRange range = anchor->GetAnchorRange();
    // A negative start is reported as the empty range, with `story` left untouched.
    if (range.start < 0) return {0, 0};
    if (story) *story = UIDRef(table.GetDataBase(), model->GetStoryUID());
    return range;
}

bool16 CellsHaveEqualText(const ITableModel* table, CellAddress a, CellAddress b) {
    // A position covered by a merged cell equals nothing, so DeleteRepeatedRowsOrColumns keeps a
    // row or column when the comparison meets one. Graphic cells are treated the same way, having
    // no text to compare.
    if (!table || !table->IsAnchor(a) || !table->IsAnchor(b)) return kFalse;
    if (table->GetCellContentType(a) == kGraphicCellContentBoss ||
        table->GetCellContentType(b) == kGraphicCellContentBoss)
        return kFalse;
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    InterfacePtr<ITextModel> model(text ? text->GetTextModelRef() : kInvalidUIDRef, IID_ITEXTMODEL);
    if (!text || !model) return kFalse;
    return GetCellText(text, model, a) == GetCellText(text, model, b);
}

UID GetTableStyleUID(const ITableModel* table) {
    return table ? table->GetTableStyle() : kInvalidUID;
}

UID GetCellStyleUID(const ITableModel* table, CellAddress cell) {
    if (!table) return kInvalidUID;
    // The address is resolved to its anchor first, so a position covered by a merged cell reports
    // that cell's style.
    const CellData* data = table->GetCell(table->GetCellAnchor(cell));
    return data ? data->cellStyle : kInvalidUID;
}
