#include "host/text/table/TableBulkBuild.h"

#include "host/base/EncodeUTF8.h"
#include "host/base/HugePages.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextInternal.h"
#include "host/text/story/TextOpsSupport.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableCells.h"
#include "host/text/table/TableRules.h"

#include <algorithm>
#include <limits>

namespace qhost::text::table {

namespace {

// The merges' anchors with their spans, in row-major order, and which
// cells a merge hides; false when a merge leaves the grid, covers one cell
// or overlaps another. A grid-sized array of spans would cost a million
// entries for a sheet that merges nothing.
bool LayOutMerges(int32 rows, int32 cols, const std::vector<CellArea>& merges,
                  std::vector<std::pair<std::size_t, GridSpan>>& spans, std::vector<bool>& hidden) {
    std::vector<bool> covered(hidden.size());
    for (const CellArea& m : merges) {
        if (m.top < 0 || m.left < 0 || m.bottom > rows || m.right > cols || m.bottom <= m.top ||
            m.right <= m.left || int64(m.bottom - m.top) * (m.right - m.left) < 2)
            return false;
        for (int32 r = m.top; r < m.bottom; ++r)
            for (int32 c = m.left; c < m.right; ++c) {
                const std::size_t i = std::size_t(r) * std::size_t(cols) + std::size_t(c);
                if (covered[i]) return false;
                covered[i] = true;
                hidden[i] = !(r == m.top && c == m.left);
            }
        spans.emplace_back(std::size_t(m.top) * std::size_t(cols) + std::size_t(m.left),
                           GridSpan{m.bottom - m.top, m.right - m.left});
    }
    std::sort(spans.begin(), spans.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

// UTF-8 to UTF-16 in place at the end of `out`, ASCII without a call.
// False when the text holds an anchor character, which only the model places.
bool AppendCellText(std::u16string& out, std::string_view utf8) {
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            // The anchor characters are control characters.
            if (*p < 0x20 && IsAnchorChar(*p)) return false;
            out += char16_t(*p++);
            continue;
        }
        char32_t c = utf::DecodeUTF8(p, end);
        if (IsAnchorChar(c)) return false;
        if (c < 0x10000) {
            out += char16_t(c);
        } else {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        }
    }
    return true;
}

} // namespace

ErrorCode AnchorNewTable(IDataBase* db, UID story, int32 at, K2Vector<PMReal> heights,
                         K2Vector<PMReal> widths, TableCells cells, UID tableStyle,
                         std::vector<TextThread> threads, WideString text, UID* made) {
    TextModelImpl* m = GetTextModelImpl(db, story);
    InterfacePtr<ITableList> list(db, story, IID_ITABLELIST);
    if (!m || !list) return kFailure;
    if (at < 0 || at >= m->GetPrimaryStoryThreadSpan()) return kInvalidParameterError;
    *made = db->NewUID(kTableModelBoss);
    InterfacePtr<ITableModel> t(db, *made, IID_ITABLEMODEL);
    if (!t) return kFailure;
    t->SetStoryUID(story);
    t->SetGrid(std::move(heights), std::move(widths), std::move(cells));
    t->SetTableStyle(tableStyle);
    list->Insert(*made, m->TableOrdinal(at));
    m->RawInsert(at, WideString(std::u16string(1, char16_t(kTextChar_Table))), nullptr);
    for (TextThread& thread : threads)
        thread.owner = *made;
    m->RawInsertOwnThreadBlock(m->ThreadPositionForAnchor(at), std::move(threads),
                               std::move(text.Units()));
    return kSuccess;
}

ErrorCode InsertFilledTable(ITextModel* model, int32 at, int32 rows, int32 cols, PMReal rowHeight,
                            PMReal colWidth, const std::vector<CellArea>& merges,
                            const std::vector<FilledCell>& cells, UIDRef* table) {
    std::size_t textBytes = 0;
    for (const FilledCell& cell : cells)
        textBytes += cell.utf8.size();
    std::size_t i = 0;
    const FilledCellSource next = [&](FilledCell& cell) {
        if (i == cells.size()) return false;
        cell = cells[i++];
        return true;
    };
    return InsertFilledTable(model, at, rows, cols, rowHeight, colWidth, merges, next, textBytes,
                             table);
}

ErrorCode InsertFilledTable(ITextModel* model, int32 at, int32 rows, int32 cols, PMReal rowHeight,
                            PMReal colWidth, const std::vector<CellArea>& merges,
                            const FilledCellSource& next, std::size_t textBytes, UIDRef* table) {
    if (!model) return kTableNotFoundError;
    if (rows < 1 || cols < 1 || !IsRowHeight(rowHeight) || !IsColumnWidth(colWidth))
        return kTableBadValueError;
    if (rows > kMaxTableRows || cols > kMaxTableColumns || int64(rows) * cols > kMaxTableCells)
        return kTableLimitError;
    if (textBytes > std::size_t(std::numeric_limits<int32>::max() / 2)) return kTableLimitError;
    const std::size_t gridCells = std::size_t(rows) * std::size_t(cols);
    std::vector<std::pair<std::size_t, GridSpan>> spans;
    std::vector<bool> hidden(gridCells);
    if (!LayOutMerges(rows, cols, merges, spans, hidden)) return kInvalidParameterError;

    // Every anchor cell's thread and text, built before the story is touched.
    // A block larger than the story gets room for the story's own text and
    // threads too: the story then takes its buffers over instead of copying
    // them (a UTF-8 text never needs more UTF-16 units than it has bytes).
    const std::size_t anchorCount =
        gridCells - std::size_t(std::count(hidden.begin(), hidden.end(), true));
    const auto storyThreads = std::size_t(model->GetThreadCount());
    const auto storyUnits = std::size_t(model->TotalLength());
    std::vector<TableCells::value_type> anchors;
    anchors.reserve(anchorCount);
    std::vector<TextThread> threads;
    threads.reserve(anchorCount + (anchorCount > storyThreads ? storyThreads : 0));
    std::u16string content;
    const std::size_t units = textBytes + anchorCount;
    content.reserve(units + (units > storyUnits ? storyUnits : 0));
    AdviseHugePages(anchors);
    AdviseHugePages(threads);
    AdviseHugePages(content);
    auto merge = spans.begin();
    FilledCell cell;
    bool pending = next(cell);
    for (int32 r = 0; r < rows; ++r)
        for (int32 c = 0; c < cols; ++c) {
            const std::size_t i = std::size_t(r) * std::size_t(cols) + std::size_t(c);
            if (hidden[i]) continue;
            const GridAddress address{r, c};
            GridSpan span;
            if (merge != spans.end() && merge->first == i) span = (merge++)->second;
            anchors.push_back({address, CellData{span, kInvalidUID}});
            const std::size_t before = content.size();
            if (pending && cell.at == address) {
                if (!AppendCellText(content, cell.utf8)) return kInvalidParameterError;
                pending = next(cell);
            }
            content += u'\r';
            threads.push_back(TextThread{TextThread::kCell, kInvalidUID, address, 0,
                                         int32(content.size() - before)});
        }
    // A cell out of order, repeated, hidden or outside the grid was never reached.
    if (pending) return kInvalidParameterError;

    const UIDRef story = ::GetUIDRef(model);
    IDataBase* db = story.GetDataBase();
    UID made;
    const ErrorCode e = ops::Run("Insert Table", kTableChangedMessage, story, [&]() {
        return AnchorNewTable(
            db, story.GetUID(), at, K2Vector<PMReal>(std::size_t(rows), rowHeight),
            K2Vector<PMReal>(std::size_t(cols), colWidth), TableCells(std::move(anchors)),
            kInvalidUID, std::move(threads), WideString(std::move(content)), &made);
    });
    if (e == kSuccess && table) *table = UIDRef(db, made);
    return e;
}

} // namespace qhost::text::table
