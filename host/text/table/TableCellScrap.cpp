// Cell-area copy and paste of the table model.

#include "host/text/table/TableCellScrap.h"

#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"
#include "host/text/table/CellRowsDelta.h"
#include "host/text/table/TableCellCopies.h"

#include "host/object/InterfacePtr.h"
#include "host/text/story/TextOpsSupport.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/ITableSettings.h"
#include "host/text/table/TableGridEdit.h"
#include "host/text/table/TableOverrides.h"
#include "host/text/table/TableRules.h"
#include "host/text/table/TextClipping.h"

#include <algorithm>
#include <optional>

// Copies the cells of a table area into a scrap held in memory and pastes that scrap into a table.
// ITableModel::Copy walks the area and stores each cell under its address relative to the area's
// corner, so the scrap fits any target position. ITableModel::Paste and PasteCellsRaw both lead to
// TableCellPaste::Run, which checks the target and hands over to Put. Put empties the target
// cells, replaces the grid and then fills the new cells. The scrap remembers its database, since
// styles and attribute values belong to the document they came from.
struct CopiedCell {
    CellAddress at; // in the copied area
    CellData data;
    AttributeValues overrides;
    bool graphic = false;
    std::optional<qhost::text::TextClipping> text; // none for an empty cell
    // The character and paragraph attributes of the cell's end mark: the
    // paragraph a copy's last paragraph joins takes them.
    std::vector<std::pair<ClassID, TextAttributes>> endMark;
};

namespace {

// Reads the one position `at` from each attribute strand. Values are keyed by the strand's class,
// not its UID, because the story pasted into has strands of its own that can be matched only by
// class. A model that is not a TextModelImpl gives an empty list.
std::vector<std::pair<ClassID, TextAttributes>> EndMarkAttributes(const ITextModel* model,
                                                                  int32 at) {
    std::vector<std::pair<ClassID, TextAttributes>> values;
    const auto* impl = dynamic_cast<const qhost::text::TextModelImpl*>(model);
    if (!impl) return values;
    IDataBase* db = ::GetDataBase(model);
    for (UID strand : qhost::text::AttributeStrands(*impl)) {
        const ClassID cls = db->GetClass(strand);
        // Ruby groups are numbered per application: a copy starts none.
        if (cls == kRubyStrandBoss) continue;
        // The range is one character long, so the first run is the one that covers the end mark.
        auto runs = qhost::text::CopyStrandRuns(db, strand, at, at + 1);
        if (!runs.empty()) values.emplace_back(cls, runs.front().value);
    }
    return values;
}

// Counterpart of EndMarkAttributes: `at` must be the position of an end mark in the destination. A
// class for which the destination story has no strand is passed over.
void SetEndMarkAttributes(const ITextModel* model, int32 at,
                          const std::vector<std::pair<ClassID, TextAttributes>>& values) {
    for (const auto& [cls, value] : values) {
        if (auto strand = qhost::text::ops::Strand(*model, cls)) strand->SetRuns(at, 1, value);
    }
}

} // namespace

// Constructor and destructor are defined here because the header only declares CopiedCell, and the
// vector of them needs the complete type.
TableCellScrap::TableCellScrap() = default;
TableCellScrap::~TableCellScrap() = default;
int32 TableCellScrap::CountCells() const {
    return static_cast<int32>(cells_.size());
}

// Returns null when the area can't be copied, an interface is missing or the text of any cell
// fails to copy, so a caller never gets a partly filled scrap.
std::shared_ptr<const TableCellScrap> ITableModel::Copy(const CellArea& area) const {
    if (!CanCopy(area)) return nullptr;
    InterfacePtr<ITableTextContainer> text(this, IID_ITABLETEXTCONTAINER);
    InterfacePtr<ITableOverrides> overrides(this, IID_ITABLEOVERRIDES);
    InterfacePtr<ITableSettings> settings(this, IID_ITABLESETTINGS);
    if (!text || !overrides || !settings) return nullptr;
    InterfacePtr<ITextModel> model(text->GetTextModelRef(), IID_ITEXTMODEL);
    if (!model) return nullptr;
    auto scrap = std::make_shared<TableCellScrap>();
    // Put compares this with the target's database to decide whether styles and attributes may be
    // carried over.
    scrap->db_ = ::GetDataBase(this);
    scrap->span_ = {area.bottom - area.top, area.right - area.left};
    for (const CellAddress& a : qhost::text::table::CellsIn(*this, area)) {
        CopiedCell cell;
        cell.at = {a.row - area.top, a.col - area.left};
        cell.data = *GetCell(a);
        cell.overrides = overrides->GetCellOverrides(a);
        cell.graphic = settings->IsGraphicCell(a);
        int32 start = -1;
        const int32 span = text->GetCellTextSpan(a, &start);
        // The last character of a cell's span is its end mark. With start 40 and span 6 the text
        // is [40, 45) and the mark is at 45.
        if (span > 0) cell.endMark = EndMarkAttributes(model.get(), start + span - 1);
        // A span of 1 is the end mark alone: `text` stays unset, and a paste then sets only the
        // mark's attributes.
        if (span > 1) {
            cell.text.emplace();
            if (qhost::text::CopyText(model.get(), {start, start + span - 1}, *cell.text) !=
                kSuccess)
                return nullptr;
        }
        scrap->cells_.push_back(std::move(cell));
    }
    return scrap;
}

// The steps of a paste, inside its command.
struct TableCellPaste {
    // Makes its checks before Put changes anything. A scrap of 2 rows and 3 columns pasted at row
    // 4, column 1 covers rows [4, 6) and columns [1, 4).
    static ErrorCode Run(const UIDRef& ref, CellAddress at, const TableCellScrap& scrap,
                         int32 options) {
        using namespace qhost::text::table;
        TableParts p = Parts(ref);
        if (!p.model) return kTableNotFoundError;
        const CellArea area{at.row, at.col, at.row + scrap.span_.rows, at.col + scrap.span_.cols};
        if (scrap.span_.rows < 1 || scrap.span_.cols < 1) return kTableOutsideGridError;
        if (ErrorCode e = CheckWholeCells(*p.table, area); e != kSuccess) return e;
        // Asked before the paste, as pasting ruby into a story without the strand would create it.
        const bool ruby = p.model->GetStrandUID(kRubyStrandBoss).IsValid();
        // Content that HoldsTextAndNotes turns down is put in directly; the rest goes through
        // EditCellRows, limited to the rows of the area. Put does the same work either way.
        if (!HoldsTextAndNotes(scrap, ruby)) return Put(p, ref, at, area, scrap, options);
        return EditCellRows(
            p, area.top, area.bottom, [&] { return Put(p, ref, at, area, scrap, options); },
            HoldsNotes(scrap));
    }

private:
    // A ruby run with no overrides marks text without ruby, so the presence of runs alone proves
    // nothing.
    static bool HasRuby(const qhost::text::ClippedUnits& units) {
        for (int32 r = 0; r < units.ruby.Count(); ++r)
            if (!units.ruby.At(r).value.overrides.IsEmpty()) return true;
        return false;
    }
    // Whether the copy's cells hold text and notes of text alone, with ruby
    // where the story has a strand for it: anchored items are objects of
    // their own, and the first ruby of a story makes its strand.
    static bool HoldsTextAndNotes(const TableCellScrap& scrap, bool rubyStrand) {
        for (const CopiedCell& cell : scrap.cells_) {
            if (!cell.text) continue;
            if (!cell.text->inlines.empty() || (!rubyStrand && HasRuby(*cell.text))) return false;
            for (const qhost::text::AnchoredClipping& note : cell.text->anchored)
                if (!note.cells.empty() || !note.inlines.empty() ||
                    (!rubyStrand && HasRuby(note.threads)))
                    return false;
        }
        return true;
    }
    static bool HoldsNotes(const TableCellScrap& scrap) {
        return std::any_of(scrap.cells_.begin(), scrap.cells_.end(), [](const CopiedCell& cell) {
            return cell.text && !cell.text->anchored.empty();
        });
    }
    // The order matters. The cells must be empty before the grid is replaced, and the grid must be
    // in place before threads are looked up, since the text goes into the threads of the new
    // cells.
    static ErrorCode Put(qhost::text::table::TableParts& p, const UIDRef& ref, CellAddress at,
                         const CellArea& area, const TableCellScrap& scrap, int32 options) {
        using namespace qhost::text::table;
        const bool sameDocument = scrap.db_ == ref.GetDataBase();
        // What the covered cells held goes first, notes and anchored items with it.
        for (const CellAddress& a : CellsIn(*p.table, area))
            if (ErrorCode e = SetCellTextRaw(p, a, WideString()); e != kSuccess) return e;
        // Starts with a separate 1 by 1 cell at each address of the area, keeping the style of the
        // cell there before. An address that had no cell of its own, being covered by a merge,
        // gets no style.
        std::map<GridAddress, CellData> cells;
        for (int32 r = area.top; r < area.bottom; ++r)
            for (int32 c = area.left; c < area.right; ++c) {
                const CellData* old = p.table->GetCell({r, c});
                cells[{r, c}] = CellData{{1, 1}, old ? old->cellStyle : UID()};
            }
        for (const CopiedCell& copied : scrap.cells_) {
            const GridAddress a{at.row + copied.at.row, at.col + copied.at.col};
            CellData& cell = cells[a];
            // A style UID from another document would name something else here, so such a cell
            // gets no style.
            if (options & kPasteCellStyles)
                cell.cellStyle = sameDocument ? copied.data.cellStyle : UID();
            // Without this option the merged cell stays 1 by 1 and the addresses it covered in the
            // source remain cells of their own.
            if (!(options & kPasteCellMerges)) continue;
            cell.span = copied.data.span;
            // Addresses under the merge lose their entries, the anchor keeps its own. In a 2 by 2
            // area whose top row is one merged cell, (0, 1) is erased and three cells remain.
            for (int32 r = a.row; r < a.row + cell.span.rows; ++r)
                for (int32 c = a.col; c < a.col + cell.span.cols; ++c)
                    if (GridAddress{r, c} != a) cells.erase({r, c});
        }
        if (ErrorCode e = ReplaceCells(p, area, cells); e != kSuccess) return e;
        // Read after ReplaceCells and written back in one go at the end, so the loop changes a
        // copy and not the table's overrides.
        auto overrides = p.overrides->AllCellOverrides();
        for (const CopiedCell& copied : scrap.cells_) {
            const GridAddress a{at.row + copied.at.row, at.col + copied.at.col};
            if ((options & kPasteCellOverrides) && !copied.overrides.empty())
                overrides[a] = copied.overrides;
            if (options & kPasteCellContent) p.settings->SetGraphicCell(a, copied.graphic);
            if (!(options & kPasteCellText)) continue;
            // Looked up by address for each copy, because the pastes before it have moved the
            // positions in the story.
            const int32 t = p.model->FindCellThread(ref.GetUID(), a);
            if (t < 0) return kFailure;
            // Attribute values name the styles of their own document.
            if (sameDocument)
                SetEndMarkAttributes(p.model, p.model->GetThread(t).start, copied.endMark);
            if (!copied.text) continue;
            if (ErrorCode e =
                    qhost::text::PasteText(p.model, p.model->GetThread(t).start, *copied.text);
                e != kSuccess)
                return e;
        }
        p.overrides->ReplaceCellOverrides(std::move(overrides));
        DamageLayout(p);
        return kSuccess;
    }
};

namespace qhost::text::table {
// For callers already inside a command; ITableModel::Paste opens one of its own around the same
// Run.
ErrorCode PasteCellsRaw(const UIDRef& table, CellAddress at, const TableCellScrap& scrap,
                        int32 options) {
    return TableCellPaste::Run(table, at, scrap, options);
}
} // namespace qhost::text::table

ErrorCode ITableModel::Paste(CellAddress at, const TableCellScrap& scrap, int32 options) {
    const UIDRef ref(::GetDataBase(this), ::GetUID(this));
    // `scrap` is captured by reference, so the steps must run before this call returns.
    return qhost::text::ops::Run(
        "Paste Cells", kTableChangedMessage, ref,
        [ref, at, &scrap, options]() { return TableCellPaste::Run(ref, at, scrap, options); });
}
