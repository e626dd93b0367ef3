/*
 * Keeps a table's grid as row heights, column widths and a map from each cell's anchor to its span
 * and style, and finds the cell that covers an address. Cell text is not held here: it stands in
 * threads of the story, which the two small classes at the end reach through the table's UID and
 * its place in the story's table list. The mutators call PreDirty before they change a field.
 * Those that take out or exchange rows or widths hand back what they displaced, so that the change
 * can be reversed. tallestSpan_ ties them together: it must not fall below any cell's row span,
 * because row deletion stops looking upward by it.
 */
#include "host/model/ModelStream.h"
#include "host/object/IPMStream.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextInternal.h"
#include "host/text/table/ITableModel.h"

#include <numeric>

PMReal ITableModel::GetRowHeight(int32 row) const {
    return row >= 0 && row < GetTotalRows() ? rowHeights_[static_cast<size_t>(row)] : 0;
}

PMReal ITableModel::GetColWidth(int32 col) const {
    return col >= 0 && col < GetTotalCols() ? colWidths_[static_cast<size_t>(col)] : 0;
}

PMReal ITableModel::GetTotalHeight() const {
    return std::accumulate(rowHeights_.begin(), rowHeights_.end(), PMReal(0));
}

PMReal ITableModel::GetTotalWidth() const {
    return std::accumulate(colWidths_.begin(), colWidths_.end(), PMReal(0));
}

// For a cell anchored at (1,0) that spans 2 by 2, a query for (2,1) starts just before (2,2),
// passes the cells in between that do not contain it, and ends at (1,0).
GridAddress ITableModel::GetCellAnchor(GridAddress a) const {
    if (!IsValidAddress(a)) return {-1, -1};
    // The covering cell is anchored at or before the address in row-major
    // order, at most its span above: walk back from the address.
    for (auto it = cells_.lower_bound({a.row, a.col + 1}); it != cells_.begin();) {
        const auto& [anchor, cell] = *--it;
        if (anchor == a) return a;
        if (a.row >= anchor.row && a.row < anchor.row + cell.span.rows && a.col >= anchor.col &&
            a.col < anchor.col + cell.span.cols)
            return anchor;
    }
    return {-1, -1};
}

const CellData* ITableModel::GetCell(GridAddress anchor) const {
    auto it = cells_.find(anchor);
    return it == cells_.end() ? nullptr : &it->second;
}

// An address outside the grid gives the anchor {-1, -1}, which finds no cell, so the result has
// spans of zero.
GridID ITableModel::GetGridID(GridAddress a) const {
    const GridAddress anchor = GetCellAnchor(a);
    const CellData* cell = GetCell(anchor);
    if (!cell) return {-1, -1, 0, 0};
    return {anchor.row, anchor.col, cell->span.rows, cell->span.cols};
}

std::vector<GridAddress> ITableModel::GetCellAnchors() const {
    std::vector<GridAddress> out;
    out.reserve(cells_.size());
    for (const auto& [anchor, cell] : cells_)
        out.push_back(anchor); // std::map orders by row, then column
    return out;
}

void ITableModel::SetStoryUID(UID story) {
    PreDirty();
    story_ = story;
}

// The sizes and cells are taken as given, so the caller must pass cells that fit the new row and
// column counts.
void ITableModel::SetGrid(K2Vector<PMReal> rowHeights, K2Vector<PMReal> colWidths,
                          TableCells cells) {
    PreDirty();
    rowHeights_ = std::move(rowHeights);
    colWidths_ = std::move(colWidths);
    cells_ = std::move(cells);
    MeasureTallestSpan();
}

// Starts at 1 so that a grid without cells still has a usable bound.
void ITableModel::MeasureTallestSpan() {
    tallestSpan_ = 1;
    for (const auto& [anchor, cell] : cells_)
        tallestSpan_ = std::max(tallestSpan_, cell.span.rows);
}

// The caller keeps the two counts within the number of rows, also after rows are deleted, as
// DeleteGridRows leaves them alone; ReadWrite fails a table whose counts add up to more.
void ITableModel::SetHeaderFooter(int32 header, int32 footer) {
    PreDirty();
    headerRows_ = header;
    footerRows_ = footer;
}

// Cells anchored in the deleted rows must not reach below them; DeleteLines checks this before it
// takes the in-place path. The result holds what RestoreGridRows needs to put the rows back.
GridRows ITableModel::DeleteGridRows(int32 at, int32 count) {
    PreDirty();
    GridRows taken;
    taken.at = at;
    taken.count = count;
    const int32 end = at + count;
    taken.heights.assign(rowHeights_.begin() + at, rowHeights_.begin() + end);
    rowHeights_.erase(rowHeights_.begin() + at, rowHeights_.begin() + end);
    // Only cells anchored up to a few rows above can reach into the rows:
    // tall merged cells are few, so this walks back over the rows above
    // while a cell of them could still reach.
    for (auto it = cells_.lower_bound({at, 0}); it != cells_.begin();) {
        --it;
        const GridAddress anchor = it->first;
        CellData* cell = cells_.Find(anchor);
        if (anchor.row + cell->span.rows > at) {
            // The old span is saved before it shrinks. Deleting rows 2 and 3, a cell at row 1
            // spanning 4 loses min(5, 4) - 2 = 2 rows and keeps 2; one spanning 2 loses min(3, 4)
            // - 2 = 1 and keeps 1.
            taken.spans.emplace_back(anchor, cell->span.rows);
            cell->span.rows -= std::min(anchor.row + cell->span.rows, end) - at;
        }
        // Anchors only move up from here, so once the tallest possible span ends at or above the
        // first deleted row, no earlier cell can reach it. A bound that is too high costs extra
        // steps; one too low would leave spans uncut.
        if (anchor.row + tallestSpan_ <= at) break;
    }
    taken.cells = cells_.TakeRows(at, count);
    return taken;
}

// Expects the grid as DeleteGridRows left it. The shortened cells are anchored above the rows, so
// their saved addresses still hold, and the bound is raised for each span that comes back.
void ITableModel::RestoreGridRows(GridRows rows) {
    PreDirty();
    rowHeights_.insert(rowHeights_.begin() + rows.at, rows.heights.begin(), rows.heights.end());
    for (const auto& [anchor, cell] : rows.cells)
        tallestSpan_ = std::max(tallestSpan_, cell.span.rows);
    cells_.PutRows(rows.at, rows.count, std::move(rows.cells));
    for (const auto& [anchor, spanRows] : rows.spans)
        if (CellData* cell = cells_.Find(anchor)) {
            cell->span.rows = spanRows;
            tallestSpan_ = std::max(tallestSpan_, spanRows);
        }
}

// Afterwards the vector holds the cells that stood in the rows before.
void ITableModel::ExchangeRowCells(int32 top, int32 bottom,
                                   std::vector<TableCells::value_type>& cells) {
    PreDirty();
    cells_.ExchangeRows(top, bottom, cells);
    // The tallest span is a bound the row lookups walk back by: it is
    // measured again only when the tallest cell may have left.
    int32 left = 1;
    for (const auto& [anchor, cell] : cells)
        left = std::max(left, cell.span.rows);
    // With a bound of 3, taking out a cell of span 3 may lower it, so the whole grid is measured.
    // If the tallest one taken out spans 2, the bound still stands and just the rows exchanged can
    // raise it.
    if (left >= tallestSpan_)
        MeasureTallestSpan();
    else
        for (auto it = cells_.lower_bound({top, 0}); it != cells_.end() && it->first.row < bottom;
             ++it)
            tallestSpan_ = std::max(tallestSpan_, it->second.span.rows);
}

// The caller gets the old widths back in the same vector, so a second call with it undoes the
// first. Equal widths return early and do not dirty the table.
void ITableModel::ExchangeColWidths(K2Vector<PMReal>& widths) {
    if (widths == colWidths_) return;
    PreDirty();
    std::swap(widths, colWidths_);
}

// Changes sizes but not the number of lines: a list of another length is ignored whole, since the
// cells' spans depend on the counts.
void ITableModel::SetSizes(K2Vector<PMReal> rowHeights, K2Vector<PMReal> colWidths) {
    if (rowHeights.Length() != GetTotalRows() || colWidths.Length() != GetTotalCols()) return;
    PreDirty();
    rowHeights_ = std::move(rowHeights);
    colWidths_ = std::move(colWidths);
}

void ITableModel::SetRowHeight(int32 row, PMReal h) {
    if (row < 0 || row >= GetTotalRows()) return;
    PreDirty();
    rowHeights_[static_cast<size_t>(row)] = h;
}

void ITableModel::SetColWidth(int32 col, PMReal w) {
    if (col < 0 || col >= GetTotalCols()) return;
    PreDirty();
    colWidths_[static_cast<size_t>(col)] = w;
}

void ITableModel::SetTableStyle(UID style) {
    PreDirty();
    tableStyle_ = style;
}

// The lookup comes before PreDirty so that an address that anchors no cell, including one covered
// by a merged cell, leaves the table untouched.
void ITableModel::SetCellStyle(GridAddress anchor, UID style) {
    if (!cells_.Find(anchor)) return;
    PreDirty();
    cells_.Find(anchor)->cellStyle = style;
}

// One sequence serves reading and writing, so the order of the transfers is the stored format.
void ITableModel::ReadWrite(IPMStream* s, ImplementationID) {
    using namespace qhost::model;
    XferUID(s, story_);
    XferReals(s, rowHeights_);
    XferReals(s, colWidths_);
    s->XferInt32(headerRows_);
    s->XferInt32(footerRows_);
    XferUID(s, tableStyle_);
    // The five values are the row, column, two spans and style transferred for each cell below.
    int32 n = s->XferCount(static_cast<int32>(cells_.size()), 4 * 5);
    std::map<GridAddress, CellData> read;
    auto it = cells_.begin();
    for (int32 i = 0; i < n; ++i) {
        // The iterator is followed only when writing; when reading, the count comes from the
        // stream and has no relation to the cells held now.
        GridAddress a = s->IsWriting() ? it->first : GridAddress{};
        CellData c = s->IsWriting() ? it->second : CellData{};
        s->XferInt32(a.row);
        s->XferInt32(a.col);
        s->XferInt32(c.span.rows);
        s->XferInt32(c.span.cols);
        XferUID(s, c.cellStyle);
        if (s->IsWriting())
            ++it;
        else
            read[a] = c;
    }
    if (s->IsReading()) {
        cells_ = std::move(read);
        MeasureTallestSpan();
        // Sums in 64 bits: counts near 2^31 from a damaged file must not wrap.
        if (headerRows_ < 0 || footerRows_ < 0 || int64(headerRows_) + footerRows_ > GetTotalRows())
            s->SetFailed();
        // Spans are summed in 64 bits too: row 1 with a span of 2147483647 would wrap to a
        // negative number in 32 bits and pass the test against the row count.
        for (const auto& [a, c] : cells_)
            if (!IsValidAddress(a) || c.span.rows < 1 || c.span.cols < 1 ||
                int64(a.row) + c.span.rows > GetTotalRows() ||
                int64(a.col) + c.span.cols > GetTotalCols())
                s->SetFailed();
    }
}

namespace {

class TableTextContainer : public ITableTextContainer {
public:
    UIDRef GetTextModelRef() const override {
        InterfacePtr<ITableModel> table(this, IID_ITABLEMODEL);
        return table ? UIDRef(::GetDataBase(this), table->GetStoryUID()) : kInvalidUIDRef;
    }
    // A covered address gives the text of its merged cell. The span counts the end mark, so an
    // empty cell gives 1, while 0 with a start of -1 means that no text was found.
    int32 GetCellTextSpan(GridAddress cell, int32* start) const override {
        if (start) *start = -1;
        InterfacePtr<ITableModel> table(this, IID_ITABLEMODEL);
        if (!table) return 0;
        InterfacePtr<ITextModel> model(GetTextModelRef(), IID_ITEXTMODEL);
        if (!model) return 0;
        const int32 t = model->FindCellThread(::GetUID(this), table->GetCellAnchor(cell));
        if (t < 0) return 0;
        const TextThread thread = model->GetThread(t);
        if (start) *start = thread.start;
        return thread.span;
    }
    GridAddress GetCellAtTextIndex(int32 index) const override {
        InterfacePtr<ITextModel> model(GetTextModelRef(), IID_ITEXTMODEL);
        if (!model) return {-1, -1};
        const int32 t = model->FindThread(index);
        const TextThread thread = model->GetThread(t);
        // The owner is compared because a cell thread at this index may belong to another table of
        // the same story.
        if (t < 0 || thread.kind != TextThread::kCell || thread.owner != ::GetUID(this))
            return {-1, -1};
        return thread.cell;
    }
};

// The position is worked out at each call and not stored, so edits to the text before the table
// need no update here. It relies on the story's table list being in the order of the anchors.
class TableAnchor : public ITableAnchor {
public:
    int32 GetAnchorTextIndex() const override {
        InterfacePtr<ITableModel> table(this, IID_ITABLEMODEL);
        if (!table) return -1;
        IDataBase* db = ::GetDataBase(this);
        InterfacePtr<ITableList> list(db, table->GetStoryUID(), IID_ITABLELIST);
        const qhost::text::TextModelImpl* model =
            qhost::text::GetTextModelImpl(db, table->GetStoryUID());
        if (!list || !model) return -1;
        const int32 ordinal = list->GetModelIndex(::GetUID(this));
        if (ordinal < 0) return -1;
        // The n-th table of the list sits at the n-th table anchor of the
        // primary thread, found among its anchors, not its text.
        return model->NthTableAnchor(ordinal);
    }
    TextRange GetAnchorRange() const override {
        const int32 i = GetAnchorTextIndex();
        return i < 0 ? TextRange{-1, -1} : TextRange{i, i + 1};
    }
};

} // namespace

// Only the model is registered as persistent: the other two have no fields and derive their
// answers from it and the story.
HOST_PERSISTENT_IMPLEMENTATION(ITableModel, kTableModelImpl);
HOST_IMPLEMENTATION(TableTextContainer, kTableTextContainerImpl);
HOST_IMPLEMENTATION(TableAnchor, kTableAnchorImpl);
