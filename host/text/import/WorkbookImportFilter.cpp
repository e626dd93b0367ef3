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

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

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

// Which file a path names now: a file changed or replaced since is another.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    int64 modified = 0; // nanoseconds
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                        int64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool SettledSince(int64 modified) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64 nanoseconds = int64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return nanoseconds - modified >= 100'000'000; // well past the clock's tick
}

// Importing a workbook's sheets places the same file once per sheet: the
// last workbook read is kept, opened and with its workbook part read, for as
// long as its path names the same unchanged file, so that each sheet costs
// its own part and not the whole workbook again.
class OpenedWorkbook {
public:
    ErrorCode Open(const std::string& path, std::string* problem) {
        const std::optional<FileIdentity> before = IdentityOf(path);
        if (book_ && before && path == path_ && *before == identity_) return kSuccess;
        Close();
        std::string bytes;
        if (const ErrorCode e = ReadOutsideFile(path, OutsideFileKind::kWorkbook, bytes, problem);
            e != kSuccess)
            return e == kFileTooLargeError ? kWorkbookTooLargeError : kWorkbookUnreadableError;
        archive_ = xlsx::Archive::Open(std::move(bytes));
        if (!archive_) {
            if (problem) *problem = "\"" + path + "\" is not a zip archive";
            return kWorkbookUnreadableError;
        }
        book_ = std::make_unique<xlsx::Workbook>(*archive_);
        if (ErrorCode e = CodeOf(book_->Load(problem)); e != kSuccess) {
            Close();
            return e;
        }
        for (std::size_t i = book_->Sheets().size(); i-- > 0;)
            byName_[book_->Sheets()[i].name] = i; // the first of a name written twice
        // Kept only when the file read is the one looked at before, and was
        // not written just now: file times are coarse, and a file written
        // twice within one tick of the clock could keep its time and size.
        if (before && IdentityOf(path) == before && SettledSince(before->modified))
            path_ = path, identity_ = *before;
        return kSuccess;
    }
    // The sheet of that name (the first sheet for none); null when it has none.
    const xlsx::SheetEntry* Sheet(const std::string& name) const {
        const auto& sheets = book_->Sheets();
        if (name.empty()) return sheets.empty() ? nullptr : &sheets.front();
        const auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &sheets[it->second];
    }
    xlsx::Workbook& Book() { return *book_; }
    // A read that failed halfway may have left the workbook's state behind:
    // the next sheet reads the file again.
    void Close() {
        book_.reset();
        archive_.reset();
        byName_.clear();
        path_.clear();
    }

private:
    std::string path_; // empty: nothing is kept for the next sheet
    FileIdentity identity_;
    std::unique_ptr<xlsx::Archive> archive_;
    std::unique_ptr<xlsx::Workbook> book_;
    std::unordered_map<std::string, std::size_t> byName_;
};

OpenedWorkbook& LastWorkbook() {
    static OpenedWorkbook last;
    return last;
}

ErrorCode ReadSheet(const std::string& path, const std::string& sheetName,
                    xlsx::SheetContent& sheet, std::string* problem) {
    OpenedWorkbook& opened = LastWorkbook();
    if (ErrorCode e = opened.Open(path, problem); e != kSuccess) return e;
    const xlsx::SheetEntry* entry = opened.Sheet(sheetName);
    if (!entry) {
        if (problem) *problem = "no sheet \"" + sheetName + "\" in \"" + path + "\"";
        return kWorkbookNoSuchSheetError;
    }
    const ErrorCode e =
        CodeOf(opened.Book().ReadSheet(*entry, std::size_t(kMaxTableCells), sheet, problem));
    if (e != kSuccess) opened.Close();
    return e;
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
