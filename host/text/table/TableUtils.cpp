/*
 * Makes tables in a story and answers questions about them: which table an index belongs to,
 * whether a cell is blank, and which tables and anchored items a stretch of text owns. InsertTable
 * checks sizes, counts and style first, then builds everything inside one command. The lookups by
 * index share TableAnchoredAt, which counts table anchors to find the entry in the story's table
 * list, so that list has to keep the order of the anchors.
 */
#include "host/text/table/TableUtils.h"

#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextInternal.h"
#include "host/text/story/TextOpsSupport.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/ITableSettings.h"
#include "host/text/table/TableBulkBuild.h"
#include "host/text/table/TableRules.h"

#include <algorithm>

namespace TableUtils {

namespace {

// Covers the Unicode spaces and the line and paragraph separators besides tab and line ends. The
// zero-width space U+200B lies just past the range and counts as content.
bool IsBlank(char16_t u) {
    return u == u' ' || u == u'\t' || u == 0x3000 || u == 0x00A0 || u == kTextChar_CR ||
           u == kTextChar_LF || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029;
}

// The table model whose anchor stands at `index` of the story's own text.
UID TableAnchoredAt(const qhost::text::TextModelImpl& m, int32 index) {
    // The bounds test comes before the unit is read. Text of cells and notes lies past the primary
    // thread, so it never matches.
    if (index < 0 || index >= m.GetPrimaryStoryThreadSpan() ||
        m.GetText().UnitAt(index) != kTextChar_Table)
        return kInvalidUID;
    InterfacePtr<ITableList> list(GetDataBase(&m), GetUID(&m), IID_ITABLELIST);
    const int32 ordinal = m.TableOrdinal(index);
    return list && ordinal < list->GetModelCount() ? list->GetNthModelUID(ordinal) : kInvalidUID;
}

} // namespace

ErrorCode InsertTable(ITextModel* model, int32 at, int32 replaceLength, int32 rows, int32 cols,
                      PMReal rowHeight, PMReal colWidth, ClassID cellContent, int32, UID tableStyle,
                      UIDRef* table) {
    using namespace qhost::text;
    if (!model) return kTableNotFoundError;
    if (rows < 1 || cols < 1 || replaceLength != 0 || !table::IsRowHeight(rowHeight) ||
        !table::IsColumnWidth(colWidth) ||
        (cellContent != kTextCellContentBoss && cellContent != kGraphicCellContentBoss))
        return kTableBadValueError;
    // Rows and columns can each pass while their product does not: 100,000 by 200 is 20,000,000
    // cells against a limit of 1,000,000, whereas 100,000 by 10 just fits.
    if (rows > kMaxTableRows || cols > kMaxTableColumns || int64(rows) * cols > kMaxTableCells)
        return kTableLimitError;
    const UIDRef story = ::GetUIDRef(model);
    IDataBase* db = story.GetDataBase();
    if (tableStyle.IsValid() && (!db || !db->IsValidUID(tableStyle))) return kTableBadValueError;
    UID made;
    const ErrorCode e = ops::Run("Insert Table", kTableChangedMessage, story, [&]() {
        std::map<GridAddress, CellData> cells;
        for (int32 r = 0; r < rows; ++r)
            for (int32 c = 0; c < cols; ++c)
                cells[{r, c}] = CellData{};
        // Every cell's thread (its paragraph end) goes in with one edit of the story.
        std::vector<TextThread> threads;
        threads.reserve(cells.size());
        // Threads follow the map's order, the same order as the cells, each one unit long. Their
        // owner is invalid because the table has no UID until AnchorNewTable makes it.
        for (const auto& [address, cell] : cells)
            threads.push_back(TextThread{TextThread::kCell, kInvalidUID, address, 0, 1});
        // Read before the call, because arguments are evaluated in no fixed order and `threads`
        // may already be moved from when the text is built. The text has one paragraph end per
        // thread: six for a 2 by 3 table.
        const auto count = threads.size();
        const ErrorCode status = qhost::text::table::AnchorNewTable(
            db, story.GetUID(), at, K2Vector<PMReal>(static_cast<size_t>(rows), rowHeight),
            K2Vector<PMReal>(static_cast<size_t>(cols), colWidth), cells, tableStyle,
            std::move(threads), WideString(std::u16string(count, u'\r')), &made);
        if (status != kSuccess) return status;
        InterfacePtr<ITableSettings> settings(db, made, IID_ITABLESETTINGS);
        if (!settings) return kFailure;
        // Text cells need no entry, since a cell is a graphic one only when the settings list it.
        if (cellContent == kGraphicCellContentBoss)
            for (const auto& [address, cell] : cells)
                settings->SetGraphicCell(address, true);
        return kSuccess;
    });
    // The caller's reference is written only on success and otherwise keeps its value.
    if (e == kSuccess && table) *table = UIDRef(db, made);
    return e;
}

UIDRef GetTableAt(const ITextModel* model, int32 index) {
    const auto* m = dynamic_cast<const qhost::text::TextModelImpl*>(model);
    if (!m || index < 0 || index >= m->TotalLength()) return kInvalidUIDRef;
    IDataBase* db = GetDataBase(m);
    // The anchor is tried first because it stands in the story's own text, whose thread is not a
    // cell's.
    if (const UID anchored = TableAnchoredAt(*m, index); anchored.IsValid())
        return UIDRef(db, anchored);
    // Only a cell's thread leads to its table. An index in the text of a note gives
    // kInvalidUIDRef, even when the note is referenced in a cell.
    const TextThread thread = m->GetThread(m->FindThread(index));
    return thread.kind == TextThread::kCell ? UIDRef(db, thread.owner) : kInvalidUIDRef;
}

bool16 IsCellEmpty(const ITableModel* table, const CellArea& area) {
    if (!table) return kFalse;
    const CellAddress at{area.top, area.left};
    if (!table->IsValidAddress(at)) return kFalse;
    // A graphic cell is empty by definition, so its text is not looked at. A missing table, an
    // address the table rejects or an unreachable text model answers kFalse instead.
    if (table->GetCellContentType(at) == kGraphicCellContentBoss) return kTrue;
    InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
    InterfacePtr<ITextModel> model(text ? text->GetTextModelRef() : kInvalidUIDRef, IID_ITEXTMODEL);
    if (!model) return kFalse;
    // If the start stays at -1, the loop does not run and the cell counts as empty.
    int32 start = -1;
    const int32 span = text->GetCellTextSpan(at, &start);
    for (int32 i = start; i >= 0 && i < start + span; ++i)
        if (!IsBlank(model->GetText().UnitAt(i))) return kFalse;
    return kTrue;
}

int32 CollectOwnedItems(const ITextModel* model, int32 start, int32 length,
                        std::vector<OwnedItem>& out) {
    const auto* m = dynamic_cast<const qhost::text::TextModelImpl*>(model);
    if (!m || length <= 0) return 0;
    // The end is measured from the start as given, then both are clamped to the text: start -2
    // with length 5 covers units 0 to 2.
    const int32 from = std::max(start, 0), to = std::min(start + length, m->TotalLength());
    std::vector<OwnedItem> found;
    for (int32 i = from; i < to; ++i)
        if (const UID t = TableAnchoredAt(*m, i); t.IsValid())
            found.push_back({t, kTableModelBoss, i});
    // A range wholly outside the text can leave `to` below `from`; taking the larger makes it an
    // empty range instead of a reversed one.
    for (const auto& record : qhost::text::ListAnchoredItems(model, {from, std::max(from, to)}))
        found.push_back({record.inlineItem, kInlineBoss, record.index});
    // Tables and anchored items were gathered one kind after the other, so sorting by index
    // restores text order. Sorting `found` rather than `out` leaves what the caller had already
    // collected untouched at the front.
    std::stable_sort(found.begin(), found.end(),
                     [](const OwnedItem& a, const OwnedItem& b) { return a.index < b.index; });
    out.insert(out.end(), found.begin(), found.end());
    return static_cast<int32>(found.size());
}

} // namespace TableUtils
