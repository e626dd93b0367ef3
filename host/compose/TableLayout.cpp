// The table layout the composer keeps: a table's parts read from the lines
// of its story's last composition.

#include "host/model/GeometryUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableLayout.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableOverrides.h"

#include <numeric>

namespace qhost::compose {
namespace {

// Drawn by default: a half-point border.
constexpr PMReal kDefaultBorderWeight = 0.5;

// Holds no state of its own: each query rebuilds the parts through Collect, so an answer follows
// the lines as they stand at that moment. A caller that needs several parts does better with one
// GetParts than with repeated GetPart calls, since each call walks the table's lines again.
class TableLayout : public ITableLayout {
public:
    int32 GetPartCount() const override { return static_cast<int32>(Collect().parts.size()); }
    // An index out of range returns kFalse and leaves `part` as the caller passed it.
    bool16 GetPart(int32 n, TablePart& part) const override {
        Layout layout = Collect();
        if (n < 0 || n >= static_cast<int32>(layout.parts.size())) return kFalse;
        part = std::move(layout.parts[static_cast<size_t>(n)]);
        return kTrue;
    }
    std::vector<TablePart> GetParts() const override { return Collect().parts; }
    int32 GetPartOfRow(int32 row) const override;
    bool16 IsOverset() const override { return Collect().overset ? kTrue : kFalse; }

private:
    struct Layout {
        std::vector<TablePart> parts;
        bool overset = false;
    };
    Layout Collect() const;
    TablePart PartOf(const ITableModel& table, const ComposedLine& line) const;
};

// Turns one composed line into a part: rows and height come from the line, total width and the
// header and footer counts from the table, and the rectangles are moved from the frame's inner
// space to the pasteboard at the end.
TablePart TableLayout::PartOf(const ITableModel& table, const ComposedLine& line) const {
    IDataBase* db = ::GetDataBase(this);
    TablePart part;
    part.index = line.tablePart;
    part.frame = line.frame;
    InterfacePtr<ITextFrameColumn> column(db, line.frame, IID_ITEXTFRAMECOLUMN);
    part.frameItem = column ? column->GetPageItemUID() : kInvalidUID;
    part.column = line.column;
    const int32 header = table.GetHeaderRowCount();
    // One past the last body row. With 10 rows, 1 header and 2 footer rows this is 8, so rows 1 to
    // 7 are flagged as body and rows 0, 8 and 9 are not.
    const int32 bodyEnd = table.GetTotalRows() - table.GetFooterRowCount();
    PMReal height = 0;
    if (!line.tableRows.empty()) {
        for (size_t i = 0; i < line.tableRows.size(); ++i) {
            const int32 r = line.tableRows[i];
            part.rows.push_back({r, r >= header && r < bodyEnd ? kTrue : kFalse});
            // The two lists run in parallel; a row without a recorded height adds nothing, which
            // keeps the index inside rowHeights.
            height += i < line.rowHeights.size() ? line.rowHeights[i] : 0;
        }
    } else {
        // A vertical story keeps its table whole, at its set sizes.
        for (int32 r = 0; r < table.GetTotalRows(); ++r)
            part.rows.push_back({r, r >= header && r < bodyEnd ? kTrue : kFalse});
        height = table.GetTotalHeight();
    }
    part.continues = line.tableContinues ? kTrue : kFalse;
    // The line gives only the top left corner; the width is the table's and the height the sum
    // over this part's rows.
    const PMRect grid(line.bounds.Left(), line.bounds.Top(),
                      line.bounds.Left() + table.GetTotalWidth(), line.bounds.Top() + height);
    const PMReal border =
        EffectiveTableAttribute(UIDRef(db, ::GetUID(this)), kTableAttrBorderWeight)
            .value_or(kDefaultBorderWeight);
    // The border is centred on the grid's edge, so half its weight lies outside: the default 0.5
    // widens the rectangle by 0.25 on each side.
    const PMRect outer(grid.Left() - border / 2, grid.Top() - border / 2, grid.Right() + border / 2,
                       grid.Bottom() + border / 2);
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(UIDRef(db, part.frameItem));
    part.pathBounds = toPasteboard.TransformRect(grid);
    part.outerBounds = toPasteboard.TransformRect(outer);
    // Without a column interface the part keeps its default columnBounds.
    if (column)
        part.columnBounds = toPasteboard.TransformRect(column->GetColumnBounds(line.column));
    return part;
}

// Goes from the table's anchor to the story's composed lines and gathers the run of lines that
// belong to this table. When an interface or the anchor is lacking, the layout comes back empty
// and not overset.
TableLayout::Layout TableLayout::Collect() const {
    Layout layout;
    IDataBase* db = ::GetDataBase(this);
    InterfacePtr<ITableModel> table(this, IID_ITABLEMODEL);
    InterfacePtr<ITableAnchor> anchor(this, IID_ITABLEANCHOR);
    if (!db || !table || !anchor) return layout;
    const int32 at = anchor->GetAnchorTextIndex();
    InterfacePtr<ITextModel> model(db, table->GetStoryUID(), IID_ITEXTMODEL);
    if (at < 0 || !model) return layout;
    InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (!lines) return layout;
    const int32 first = lines->FindLine(at);
    // A negative `first` means no line was found; the loop condition then keeps the body from
    // running at all.
    for (int32 i = std::max(first, 0); first >= 0 && i < lines->GetLineCount(); ++i) {
        const ComposedLine* line = lines->GetLine(i);
        const auto k = static_cast<int32>(layout.parts.size());
        // Part numbers must run 0, 1, 2 without a gap, so after two parts a line numbered 0, as of
        // another table, ends the walk. The start test bounds the run too: with the anchor at 40,
        // lines starting at 40 or 41 pass and one at 42 does not.
        if (!line || !line->isTable || line->tablePart != k || line->start > at + 1) break;
        layout.parts.push_back(PartOf(*table, *line));
    }
    // A table whose anchor is in the story but which has no part laid counts as overset, as does
    // one whose last part says that rows follow.
    layout.overset = layout.parts.empty() || layout.parts.back().continues;
    return layout;
}

int32 TableLayout::GetPartOfRow(int32 row) const {
    InterfacePtr<ITableModel> table(this, IID_ITABLEMODEL);
    const Layout layout = Collect();
    if (!table || layout.parts.empty() || row < 0 || row >= table->GetTotalRows()) return -1;
    // Header rows are repeated in the parts, so they are answered before the search, with the
    // first part.
    if (row < table->GetHeaderRowCount()) return 0;
    if (row >= table->GetTotalRows() - table->GetFooterRowCount())
        return layout.overset ? -1 : static_cast<int32>(layout.parts.size()) - 1;
    // Body rows left over are in no part's list and fall through to -1.
    for (const TablePart& part : layout.parts)
        for (const TablePartRow& r : part.rows)
            if (r.row == row) return part.index;
    return -1;
}

void InstallTableLayout(ObjectModel& model) {
    // Added to the table model's boss, which is why Collect and GetPartOfRow can ask `this` for
    // the table model.
    model.classes.AddIn(kTableModelBoss, IID_ITABLELAYOUT, kTableLayoutImpl);
}

} // namespace
} // namespace qhost::compose

using qhost::compose::TableLayout;
HOST_IMPLEMENTATION(TableLayout, kTableLayoutImpl);
HOST_MODULE(tablelayout, qhost::compose::InstallTableLayout);
