#include "host/text/table/TableBulkBuild.h"

#include "host/base/EncodeUTF8.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/text/ITableModel.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextInternal.h"
#include "host/text/TextOpsSupport.h"
#include "host/text/table/TableCells.h"
#include "host/text/table/TableRules.h"

#include <algorithm>
#include <limits>

namespace qhost::text::table {

namespace {

// Each merge's anchor span, and which cells a merge hides; false when a
// merge leaves the grid, covers one cell or overlaps another.
bool LayOutMerges(int32 rows, int32 cols, const std::vector<CellArea>& merges,
                  std::vector<GridSpan>& spans, std::vector<bool>& hidden) {
    for (const CellArea& m : merges) {
        if (m.top < 0 || m.left < 0 || m.bottom > rows || m.right > cols || m.bottom <= m.top ||
            m.right <= m.left || int64(m.bottom - m.top) * (m.right - m.left) < 2)
            return false;
        for (int32 r = m.top; r < m.bottom; ++r)
            for (int32 c = m.left; c < m.right; ++c) {
                const std::size_t i = std::size_t(r) * std::size_t(cols) + std::size_t(c);
                if (hidden[i] || spans[i] != GridSpan{}) return false;
                hidden[i] = !(r == m.top && c == m.left);
            }
        spans[std::size_t(m.top) * std::size_t(cols) + std::size_t(m.left)] = {m.bottom - m.top,
                                                                               m.right - m.left};
    }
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
    m->RawInsertThreads(m->ThreadPositionForAnchor(at), threads, std::move(text));
    return kSuccess;
}

ErrorCode InsertFilledTable(ITextModel* model, int32 at, int32 rows, int32 cols, PMReal rowHeight,
                            PMReal colWidth, const std::vector<CellArea>& merges,
                            const std::vector<FilledCell>& cells, UIDRef* table) {
    if (!model) return kTableNotFoundError;
    if (rows < 1 || cols < 1 || !IsRowHeight(rowHeight) || !IsColumnWidth(colWidth))
        return kTableBadValueError;
    if (rows > kMaxTableRows || cols > kMaxTableColumns || int64(rows) * cols > kMaxTableCells)
        return kTableLimitError;
    const std::size_t gridCells = std::size_t(rows) * std::size_t(cols);
    std::vector<GridSpan> spans(gridCells);
    std::vector<bool> hidden(gridCells);
    if (!LayOutMerges(rows, cols, merges, spans, hidden)) return kInvalidParameterError;

    // Every anchor cell's thread and text, built before the story is touched.
    std::vector<TableCells::value_type> anchors;
    anchors.reserve(gridCells - std::size_t(std::count(hidden.begin(), hidden.end(), true)));
    std::vector<TextThread> threads;
    threads.reserve(anchors.capacity());
    std::u16string content;
    std::size_t next = 0;
    for (int32 r = 0; r < rows; ++r)
        for (int32 c = 0; c < cols; ++c) {
            const std::size_t i = std::size_t(r) * std::size_t(cols) + std::size_t(c);
            if (hidden[i]) continue;
            const GridAddress address{r, c};
            anchors.push_back({address, CellData{spans[i], kInvalidUID}});
            const std::size_t before = content.size();
            if (next < cells.size() && cells[next].at == address &&
                !AppendCellText(content, cells[next++].utf8))
                return kInvalidParameterError;
            content += u'\r';
            threads.push_back(TextThread{TextThread::kCell, kInvalidUID, address, 0,
                                         int32(content.size() - before)});
        }
    // A cell out of order, repeated, hidden or outside the grid was never reached.
    if (next != cells.size()) return kInvalidParameterError;
    if (content.size() > std::size_t(std::numeric_limits<int32>::max() / 2))
        return kTableLimitError;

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
