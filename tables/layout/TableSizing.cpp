#include "tables/layout/TableSizing.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableLayout.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableTypes.h"
#include "host/ui/Alerts.h"
#include "tables/TableAccess.h"
#include "tables/TableStructureCommands.h"
#include "tables/WholeTableOperations.h"
#include "tables/layout/TableParts.h"

#include <cmath>
#include <vector>

namespace {

PMString SizingText(const char* text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

void SaySizing(const char* message) {
    ShowInfoAlert(SizingText(message));
}

[[nodiscard]] ErrorCode RefuseSizing(const char* message) {
    SaySizing(message);
    return kFailure;
}

void Report(TableSizingOutcome* outcome, TableSizingOutcome value) {
    if (outcome) *outcome = value;
}

bool WidthInRange(PMReal w) {
    return w >= kMinFittedColumnWidth && w <= kMaxFittedColumnWidth;
}

// The extent that the columns share: across a horizontal story's frame,
// down a vertical story's. A vertical story may still lay a table out
// upright (this host does): the part's grid then shows which way its
// columns run, and the frame is measured that way.
PMReal Size(const PMRect& r, bool down) {
    return down ? r.Height() : r.Width();
}

bool ColumnsRunDown(bool verticalStory, const PMRect& grid, PMReal columnSum) {
    if (!verticalStory) return false;
    return std::fabs(grid.Height() - columnSum) < std::fabs(grid.Width() - columnSum);
}

// Whether the part's rows follow one another leftwards (a vertical story's
// table laid out turned) rather than downwards.
bool RowsRunLeft(bool verticalStory, const TablePart& part, const ITableModel* model) {
    if (!verticalStory) return false;
    PMReal rowSum = 0;
    for (const TablePartRow& row : part.rows)
        rowSum += model->GetRowHeight(row.row);
    return std::fabs(part.pathBounds.Width() - rowSum) <
           std::fabs(part.pathBounds.Height() - rowSum);
}

// The frame column that holds the table's anchor (its first part's), in
// pasteboard points; empty when the table has no part.
PMRect AnchorColumnBounds(const UIDRef& table) {
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    TablePart first;
    if (!layout || !layout->GetPart(0, first)) return PMRect();
    return first.columnBounds;
}

// The widths the options give the columns; empty with the range alert
// shown when one of them is out of range, so that nothing changes.
enum class Plan { kWidths, kNothing, kOutOfRange };
Plan PlanColumnWidths(const ColumnWidthOptions& options, const std::vector<PMReal>& present,
                      PMReal available, PMReal extra, PMReal current, std::vector<PMReal>& out) {
    const auto c = static_cast<PMReal>(present.size());
    const PMReal w = options.reference == WidthReference::kTypedWidth
                         ? (options.typedWidth - extra) / c
                         : available / c;
    if (!WidthInRange(w)) return Plan::kOutOfRange;
    out.clear();
    switch (options.distribution) {
    case WidthDistribution::kEqual:
        out.assign(present.size(), w);
        break;
    case WidthDistribution::kProportional: {
        PMReal sum = 0;
        for (PMReal p : present)
            sum += p;
        if (sum <= 0) return Plan::kOutOfRange;
        for (PMReal p : present)
            out.push_back(w * c * p / sum);
        break;
    }
    case WidthDistribution::kIncrements: {
        const PMReal d = (w * c - current + extra) / c;
        if (std::fabs(d) < kSizingTolerance) return Plan::kNothing;
        for (PMReal p : present)
            out.push_back(p + d);
        break;
    }
    }
    for (PMReal width : out)
        if (!WidthInRange(width)) return Plan::kOutOfRange;
    for (size_t i = 0; i < out.size(); ++i)
        if (std::fabs(out[i] - present[i]) >= kSizingTolerance) return Plan::kWidths;
    return Plan::kNothing;
}

// Runs the per-table worker over the tables and tells the run's result:
// unchanged everywhere is a failure, said in `nothingDone` unless a table
// was refused with an alert of its own.
template <class Worker>
[[nodiscard]] ErrorCode RunSizing(const UIDList& tables, TableWalk walk, int32 progressMaximum,
                                  const char* nothingDone, Worker worker) {
    if (tables.IsEmpty()) return RefuseSizing(kNoTableInScopeMessage);
    int32 changed = 0, refused = 0;
    const ErrorCode result =
        ForEachScopeTable(tables, walk, progressMaximum, 1, [&](const UIDRef& table) {
            TableSizingOutcome outcome = TableSizingOutcome::kUnchanged;
            const ErrorCode e = worker(table, outcome);
            if (e == kSuccess && outcome == TableSizingOutcome::kChanged) ++changed;
            if (e == kSuccess && outcome == TableSizingOutcome::kRefused) ++refused;
            return e;
        });
    if (result != kSuccess) return kFailure;
    if (changed > 0) return kSuccess;
    return refused > 0 ? kFailure : RefuseSizing(nothingDone);
}

// The gap below a part, and its body rows' new heights, when it is to be filled.
struct PartFill {
    std::vector<int32> rows;
    std::vector<PMReal> heights;
};

} // namespace

ErrorCode SetTableColumnWidths(const UIDRef& table, const ColumnWidthOptions& options,
                               TableSizingOutcome* outcome) {
    Report(outcome, TableSizingOutcome::kUnchanged);
    UIDRef story = kInvalidUIDRef;
    const TextRange anchor = GetTableAnchorIndex(table, &story);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    InterfacePtr<ITableCommands> cmds(table, IID_ITABLECOMMANDS);
    if (!model || !cmds) return kFailure;
    const int32 columns = model->GetTotalCols();
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    if (!text || columns <= 0) return kFailure;
    const bool vertical = GetStoryOrientation(text) != 0;
    const UIDRef frame = GetFrameOfTextIndex(story, anchor.start);
    if (!frame.IsValid()) {
        const int16 answer =
            CAlert::ModalAlert(SizingText(kOversetTableQuestion), SizingText(kOversetGoOnButton),
                               SizingText(kOversetUndoButton), PMString(), 2, 3);
        if (answer != 1) return kFailure;
        Report(outcome, TableSizingOutcome::kRefused);
        return kSuccess;
    }
    PMRect container;
    if (options.reference == WidthReference::kTextFrame) {
        container = GetItemPathBounds(frame);
    } else if (options.reference == WidthReference::kFrameColumn) {
        container = AnchorColumnBounds(table);
        if (container.IsEmpty()) return kFailure;
    }
    const TablePartRef first = GetTablePartRef(table, 0);
    if (!first.IsValid()) return kFailure;
    const PMRect outer = GetPartOuterBounds(first), path = GetPartPathBounds(first);
    std::vector<PMReal> present;
    PMReal columnSum = 0;
    for (int32 i = 0; i < columns; ++i) {
        present.push_back(GetColumnWidth(table, i));
        columnSum += present.back();
    }
    const bool down = ColumnsRunDown(vertical, path, columnSum);
    const PMReal extra = Size(outer, down) - Size(path, down);
    std::vector<PMReal> widths;
    switch (PlanColumnWidths(options, present, Size(container, down) - extra, extra,
                             Size(outer, down), widths)) {
    case Plan::kNothing:
        return kSuccess;
    case Plan::kOutOfRange:
        SaySizing(kColumnWidthOutOfRangeMessage);
        Report(outcome, TableSizingOutcome::kRefused);
        return kSuccess;
    case Plan::kWidths:
        break;
    }
    // An upright table of a vertical story reaches leftwards from where its
    // line starts: wider than the room up to the frame's left edge, it and
    // the text after it would leave the frame.
    if (vertical && !down) {
        PMReal width = extra;
        for (PMReal w : widths)
            width += w;
        if (width > outer.Right() - GetItemPathBounds(frame).Left() + kSizingTolerance) {
            SaySizing(kVerticalTableNoRoomMessage);
            Report(outcome, TableSizingOutcome::kRefused);
            return kSuccess;
        }
    }
    if (options.distribution == WidthDistribution::kEqual) {
        if (cmds->ResizeCols({0, columns}, widths.front()) != kSuccess) return kFailure;
    } else {
        for (int32 i = 0; i < columns; ++i)
            if (cmds->ResizeCols({i, 1}, widths[static_cast<size_t>(i)]) != kSuccess)
                return kFailure;
    }
    Report(outcome, TableSizingOutcome::kChanged);
    return kSuccess;
}

ErrorCode SetTableRowHeights(const UIDRef& table, PMReal largestGap, TableSizingOutcome* outcome) {
    Report(outcome, TableSizingOutcome::kUnchanged);
    bool16 includeLast = kFalse;
    if (!TableNeedsRowFill(table, includeLast)) return kSuccess;
    UIDRef story = kInvalidUIDRef;
    GetTableAnchorIndex(table, &story);
    InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
    if (!model || !text || !layout) return kFailure;
    const bool vertical = GetStoryOrientation(text) != 0;
    std::vector<TablePart> parts = layout->GetParts();
    if (!includeLast && !parts.empty()) parts.pop_back();
    // Every part is measured before any row changes, so that a height out
    // of range leaves the whole table as it was.
    std::vector<PartFill> fills;
    for (const TablePart& part : parts) {
        // The part names its frame: looking it up again would read every part.
        const UIDRef frame(table.GetDataBase(), part.frameItem);
        if (!part.frameItem.IsValid()) return kFailure;
        const PMRect r1 = part.outerBounds, r2 = GetItemPathBounds(frame);
        const PMReal gap =
            RowsRunLeft(vertical, part, model) ? r1.Left() - r2.Left() : r2.Bottom() - r1.Bottom();
        if (gap <= kSizingTolerance || gap > largestGap + kSizingTolerance) continue;
        PartFill fill;
        for (const TablePartRow& row : part.rows)
            if (row.isBodyRow) fill.rows.push_back(row.row);
        // A part of nothing but repeated header and footer rows has no row to grow.
        if (fill.rows.empty()) continue;
        const PMReal d = gap / static_cast<PMReal>(fill.rows.size());
        for (int32 row : fill.rows) {
            const PMReal height = model->GetRowHeight(row) + d;
            if (height > kMaxFilledRowHeight) {
                SaySizing(kRowHeightOutOfRangeMessage);
                Report(outcome, TableSizingOutcome::kRefused);
                return kSuccess;
            }
            fill.heights.push_back(height);
        }
        fills.push_back(std::move(fill));
    }
    for (const PartFill& fill : fills)
        for (size_t i = 0; i < fill.rows.size(); ++i)
            if (SetRowHeight(table, fill.rows[i], &fill.heights[i]) != kSuccess) return kFailure;
    if (!fills.empty()) Report(outcome, TableSizingOutcome::kChanged);
    return kSuccess;
}

ErrorCode SetColumnWidthsOfTables(const TableScope& scope, const ColumnWidthOptions& options) {
    const UIDList tables = CollectScopeTables(scope);
    return RunSizing(tables, TableWalk::kLastToFirst, tables.Length() - 1,
                     kColumnsAlreadyFitMessage,
                     [&](const UIDRef& table, TableSizingOutcome& outcome) {
                         return SetTableColumnWidths(table, options, &outcome);
                     });
}

ErrorCode SetRowHeightsOfTables(const TableScope& scope, const RowHeightOptions& options) {
    if (options.reset) return ResetRowHeightsOfTables(scope);
    const UIDList tables = CollectScopeTables(scope);
    return RunSizing(tables, TableWalk::kFirstToLast, tables.Length(), kNoPartToFillMessage,
                     [&](const UIDRef& table, TableSizingOutcome& outcome) {
                         return SetTableRowHeights(table, options.largestGap, &outcome);
                     });
}

ErrorCode ResetRowHeightsOfTables(const TableScope& scope) {
    const UIDList tables = CollectScopeTables(scope);
    return RunSizing(tables, TableWalk::kFirstToLast, tables.Length() - 1, kRowsAlreadyResetMessage,
                     [](const UIDRef& table, TableSizingOutcome& outcome) {
                         InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
                         if (!model) return kFailure;
                         for (int32 r = 0; r < model->GetTotalRows(); ++r)
                             if (model->GetRowHeight(r) != kMinTableLineSize ||
                                 model->GetRowHeightMode(r) != Tables::eAtLeast)
                                 outcome = TableSizingOutcome::kChanged;
                         if (outcome != TableSizingOutcome::kChanged) return kSuccess;
                         return MinimiseRowHeights(model);
                     });
}

ErrorCode SetMaxRowHeightOfTables(const TableScope& scope, PMReal height) {
    // The host takes no row height above its limit; saying so beats a run
    // that silently rolls back.
    if (height < kMinMaxRowHeight || height > kMaxRowHeightLimit)
        return RefuseSizing(kMaxRowHeightOutOfRangeMessage);
    const UIDList tables = CollectScopeTables(scope);
    return RunSizing(tables, TableWalk::kLastToFirst, tables.Length() - 1,
                     kMaxRowHeightAlreadySetMessage,
                     [height](const UIDRef& table, TableSizingOutcome& outcome) {
                         InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
                         if (!model) return kFailure;
                         for (int32 r = 0; r < model->GetTotalRows(); ++r)
                             if (std::fabs(model->GetMaxRowHeight(r) - height) >= kSizingTolerance)
                                 outcome = TableSizingOutcome::kChanged;
                         if (outcome != TableSizingOutcome::kChanged) return kSuccess;
                         return SetRowsMaxHeight(model, &height);
                     });
}
