#include "host/text/import/WorkbookImportFilter.h"

#include "host/io/OutsideFile.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/Place.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/ScriptEngine.h"
#include "host/text/frames/TextFrameUtils.h"
#include "host/text/import/XlsxWorkbook.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextOpsSupport.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableBulkBuild.h"

#include <algorithm>
#include <set>
#include <tuple>

const char* WorkbookImportErrorText(ErrorCode e) {
    switch (e) {
    case kWorkbookUnreadableError:
        return "The file is not a workbook that can be read.";
    case kWorkbookDamagedError:
        return "A part of the workbook is damaged or encrypted.";
    case kWorkbookTooLargeError:
        return "The workbook, or a part of it once inflated, is larger than the import allows.";
    case kWorkbookNoSuchSheetError:
        return "The workbook has no sheet of that name.";
    case kWorkbookEmptySheetError:
        return "The sheet shows no cell to import.";
    case kTableLimitError:
        return "The sheet's used range is larger than a table can hold.";
    default:
        return "";
    }
}

namespace qhost::text {

namespace {

constexpr PMReal kImportRowHeight = 14;
constexpr PMReal kMinImportColumnWidth = 18;

ErrorCode CodeOf(xlsx::ReadStatus status) {
    switch (status) {
    case xlsx::ReadStatus::kOk:
    case xlsx::ReadStatus::kStopped:
        return kSuccess;
    case xlsx::ReadStatus::kMissing:
        return kWorkbookUnreadableError;
    case xlsx::ReadStatus::kDamaged:
        return kWorkbookDamagedError;
    case xlsx::ReadStatus::kTooLarge:
        return kWorkbookTooLargeError;
    }
    return kFailure;
}

struct UsedRange {
    int32 top = 0, left = 0, rows = 0, cols = 0;
};

// The cells that show something and the merged areas, as the spreadsheet
// counts its used range: a merged area past the last cell keeps its rows.
UsedRange RangeOf(const xlsx::SheetContent& sheet) {
    int32 top = xlsx::kMaxSheetRows, left = xlsx::kMaxSheetColumns, bottom = -1, right = -1;
    const auto take = [&](const xlsx::CellRef& first, const xlsx::CellRef& last) {
        top = std::min(top, first.row);
        left = std::min(left, first.col);
        bottom = std::max(bottom, last.row);
        right = std::max(right, last.col);
    };
    for (const auto& cell : sheet.cells)
        take(cell.at, cell.at);
    if (bottom < 0) return {}; // merged areas alone show nothing
    for (const auto& m : sheet.merges)
        take(m.first, m.last);
    return {top, left, bottom - top + 1, right - left + 1};
}

// The cells the merge check may visit in all: enough for any sheet a person
// merged, and a bound on a file of many areas built to overlap.
constexpr int64 kMaxMergeCheckCells = int64(64) << 20;

// The sheet's merged areas in table coordinates: clipped to the used range,
// single cells and areas overlapping an earlier one dropped. An area is
// checked against the cells the kept ones cover, not against each of them;
// false when the checks would visit too many cells.
bool MergesIn(const xlsx::SheetContent& sheet, const UsedRange& range, std::vector<CellArea>& out) {
    const auto cols = std::size_t(range.cols);
    std::vector<bool> covered(std::size_t(range.rows) * cols);
    int64 budget = kMaxMergeCheckCells;
    for (const auto& m : sheet.merges) {
        const int32 top = std::max(m.first.row, range.top) - range.top;
        const int32 left = std::max(m.first.col, range.left) - range.left;
        const int32 bottom = std::min(m.last.row, range.top + range.rows - 1) - range.top + 1;
        const int32 right = std::min(m.last.col, range.left + range.cols - 1) - range.left + 1;
        if (bottom <= top || right <= left || (bottom - top) * (right - left) < 2) continue;
        bool overlaps = false;
        for (int32 r = top; r < bottom && !overlaps; ++r)
            for (int32 c = left; c < right && !overlaps; ++c) {
                if (--budget < 0) return false;
                overlaps = covered[std::size_t(r) * cols + std::size_t(c)];
            }
        if (overlaps) continue;
        // Kept areas never overlap: each cell is marked once.
        for (int32 r = top; r < bottom; ++r)
            for (int32 c = left; c < right; ++c)
                covered[std::size_t(r) * cols + std::size_t(c)] = true;
        out.push_back({top, left, bottom, right});
    }
    return true;
}

UIDRef StoryOfFrame(const UIDRef& frame) {
    InterfacePtr<IGraphicFrameData> data(frame, IID_IGRAPHICFRAMEDATA);
    if (!data) return kInvalidUIDRef;
    InterfacePtr<ITextFrameColumn> column(frame.GetDataBase(), data->GetTextContentUID(),
                                          IID_ITEXTFRAMECOLUMN);
    return column ? column->GetTextModelRef() : kInvalidUIDRef;
}

ErrorCode BuildTable(const UIDRef& story, xlsx::SheetContent& sheet, const UsedRange& range,
                     const std::vector<CellArea>& merges, PMReal frameWidth) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    const PMReal width =
        std::clamp(frameWidth / range.cols, kMinImportColumnWidth, kMaxColumnWidth);
    // Cells read from a file come in reading order already: sorting them
    // anyway would move every cell around.
    const auto byAddress = [](const xlsx::SheetCell& a, const xlsx::SheetCell& b) {
        return std::tie(a.at.row, a.at.col) < std::tie(b.at.row, b.at.col);
    };
    if (!std::is_sorted(sheet.cells.begin(), sheet.cells.end(), byAddress))
        std::stable_sort(sheet.cells.begin(), sheet.cells.end(), byAddress);
    // A merged area shows its top-left cell's value only, as the spreadsheet does.
    const auto cols = std::size_t(range.cols);
    std::vector<bool> hidden(std::size_t(range.rows) * cols);
    for (const CellArea& a : merges)
        for (int32 r = a.top; r < a.bottom; ++r)
            for (int32 c = a.left; c < a.right; ++c)
                hidden[std::size_t(r) * cols + std::size_t(c)] = r != a.top || c != a.left;
    // The cells go to the table as they stand in the sheet's own buffers. Of
    // a cell written twice the later is kept, as a spreadsheet keeps it.
    auto cell = sheet.cells.cbegin();
    const auto end = sheet.cells.cend();
    const table::FilledCellSource next = [&](table::FilledCell& out) {
        for (; cell != end; ++cell) {
            const int32 row = cell->at.row - range.top, col = cell->at.col - range.left;
            if (hidden[std::size_t(row) * cols + std::size_t(col)]) continue;
            if (cell + 1 != end && cell[1].at.row == cell->at.row && cell[1].at.col == cell->at.col)
                continue;
            out = {GridAddress{row, col}, sheet.Text(*cell)};
            ++cell;
            return true;
        }
        return false;
    };
    // The grid, the merges and all the cells' texts in one edit of the story.
    UIDRef table;
    return table::InsertFilledTable(model, 0, range.rows, range.cols, kImportRowHeight, width,
                                    merges, next, sheet.texts.size(), &table);
}

// Imported text is set in the document's basic paragraph style, cells included.
ErrorCode ApplyBasicParagraphStyle(const UIDRef& story) {
    IDataBase* db = story.GetDataBase();
    InterfacePtr<IWorkspace> workspace(db, db->GetRootUID(), IID_IWORKSPACE);
    InterfacePtr<IStyleTable> styles(
        workspace ? InterfacePtr<IStyleTable>(db, workspace->GetStyleTable(StyleKind::kParagraph),
                                              IID_ISTYLETABLE)
                  : InterfacePtr<IStyleTable>());
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!styles || !model) return kSuccess;
    const UID basic = styles->GetDefaultStyleUID();
    if (!basic.IsValid()) return kSuccess;
    return model->ApplyStyle(0, model->TotalLength(), basic, kParaAttrStrandBoss, kFalse, kFalse);
}

ErrorCode ReadSheet(const std::string& path, const std::string& sheetName,
                    xlsx::SheetContent& sheet, std::string* problem) {
    std::string bytes;
    if (const ErrorCode e = ReadOutsideFile(path, OutsideFileKind::kWorkbook, bytes, problem);
        e != kSuccess)
        return e == kFileTooLargeError ? kWorkbookTooLargeError : kWorkbookUnreadableError;
    auto archive = xlsx::Archive::Open(std::move(bytes));
    if (!archive) {
        if (problem) *problem = "\"" + path + "\" is not a zip archive";
        return kWorkbookUnreadableError;
    }
    xlsx::Workbook book(*archive);
    if (ErrorCode e = CodeOf(book.Load(problem)); e != kSuccess) return e;
    const auto& sheets = book.Sheets();
    const auto it = sheetName.empty()
                        ? sheets.begin()
                        : std::find_if(sheets.begin(), sheets.end(),
                                       [&](const auto& s) { return s.name == sheetName; });
    if (it == sheets.end()) {
        if (problem) *problem = "no sheet \"" + sheetName + "\" in \"" + path + "\"";
        return kWorkbookNoSuchSheetError;
    }
    return CodeOf(book.ReadSheet(*it, std::size_t(kMaxTableCells), sheet, problem));
}

ErrorCode PlaceWorkbook(const PlaceImportRequest& request, UIDRef& placed) {
    return ImportWorkbookSheet(request.db, request.parent, request.bounds, request.path,
                               GetExcelImportSheetName(), placed);
}

void Install(ObjectModel&) {
    PlaceImportFilters()["xlsx"] = PlaceWorkbook;
}

} // namespace

ErrorCode ImportWorkbookSheet(IDataBase* db, UID parent, const PMRect& bounds,
                              const std::string& path, const std::string& sheetName, UIDRef& frame,
                              std::string* problem) {
    xlsx::SheetContent sheet;
    if (ErrorCode e = ReadSheet(path, sheetName, sheet, problem); e != kSuccess) return e;
    const UsedRange range = RangeOf(sheet);
    if (range.rows == 0) {
        if (problem) *problem = "the sheet \"" + sheetName + "\" shows no cell";
        return kWorkbookEmptySheetError;
    }
    if (range.rows > kMaxTableRows || range.cols > kMaxTableColumns ||
        int64(range.rows) * range.cols > kMaxTableCells) {
        if (problem)
            *problem = "the sheet's used range of " + std::to_string(range.rows) + " rows by " +
                       std::to_string(range.cols) + " columns is past the table's limits";
        return kTableLimitError;
    }
    std::vector<CellArea> merges;
    if (!MergesIn(sheet, range, merges)) {
        if (problem) *problem = "the sheet's merged areas are too many to check";
        return kWorkbookTooLargeError;
    }
    UIDRef made;
    if (ErrorCode e = TextFrameUtils::CreateTextFrame(UIDRef(db, parent), bounds,
                                                      TextFrameUtils::kPasteboardBounds, 1, 0,
                                                      kTrue, kTextFrameItemBoss, &made);
        e != kSuccess)
        return e;
    const UIDRef story = StoryOfFrame(made);
    if (!story.GetUID().IsValid()) return kFailure;
    if (ErrorCode e = BuildTable(story, sheet, range, merges, bounds.Width()); e != kSuccess)
        return e;
    if (ErrorCode e = ApplyBasicParagraphStyle(story); e != kSuccess) return e;
    frame = made;
    return kSuccess;
}

} // namespace qhost::text

HOST_MODULE(workbookimport, qhost::text::Install);
