#include "tables/CellPatternSearch.h"

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/find/FindChangePrefs.h"
#include "host/text/find/FindCommands.h"
#include "host/text/find/FindScope.h"
#include "host/text/find/FindService.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"
#include "tables/TableAccess.h"

#include <algorithm>
#include <set>

namespace {

// The user's find/change options, put back when the search is over.
class KeptFindOptions {
public:
    explicit KeptFindOptions(IFindChangeOptions* options) : options_(options) {
        if (options_) settings_ = options_->GetSettings();
    }
    ~KeptFindOptions() {
        if (options_) options_->SetSettings(settings_);
    }
    KeptFindOptions(const KeptFindOptions&) = delete;
    KeptFindOptions& operator=(const KeptFindOptions&) = delete;

private:
    IFindChangeOptions* options_;
    FindChangeSettings settings_;
};

void SetGrepOptions(IFindChangeOptions* o, const PatternFilters& f, IDataBase* db) {
    o->Reset();
    o->SetSearchMode(kGrepSearch);
    o->SetFindString(f.pattern, kGrepSearch);
    o->SetFindParaStyle(f.paraStyle, f.paraStyle.IsValid() ? db : nullptr, kGrepSearch);
    o->SetFindCharStyle(f.charStyle, f.charStyle.IsValid() ? db : nullptr, kGrepSearch);
    // Table cells searched; notes and master pages not; locked and hidden
    // text like any other; kana-sensitive, not width-sensitive.
    o->SetIncludeFootnotes(kFalse, kGrepSearch);
    o->SetIncludeTableCells(kTrue, kGrepSearch);
    o->SetIncludeHiddenLayers(kTrue, kGrepSearch);
    o->SetIncludeLockedLayers(kTrue, kGrepSearch);
    o->SetIncludeLockedStories(kTrue, kGrepSearch);
    o->SetIncludeMasterPages(kFalse, kGrepSearch);
    o->SetWidthSensitive(kFalse, kGrepSearch);
    o->SetKanaSensitive(kTrue, kGrepSearch);
}

// Runs find-next over the range; each hit goes to `onHit`, which answers
// whether to go on.
template <class OnHit>
[[nodiscard]] ErrorCode SearchRange(const PatternFilters& filters, ITextModel* model,
                                    const TextRange& range, OnHit onHit) {
    InterfacePtr<IFindChangeOptions> options(FindChangeUtils::QuerySessionFindChangeOptions());
    InterfacePtr<IFindService> service(FindChangeUtils::QueryFindService());
    if (!options || !service || !model) return kFailure;
    KeptFindOptions kept(options);
    SetGrepOptions(options, filters, ::GetDataBase(model));
    const FindChangeScopePtr scope = FindChangeUtils::CreateScope(model, range, options);
    if (!scope || service->StartSearch(scope, options, 0) != kSuccess) return kFailure;
    do {
        FindNextCmd cmd;
        cmd.SetFindService(service);
        if (CmdUtils::ProcessCommand(&cmd) != kSuccess || cmd.GetResult() == kFindStepFailed)
            return kFailure;
        if (cmd.GetResult() == kFindStepHit &&
            !onHit(
                TextRange(std::max(cmd.GetStart(), 0), std::max(cmd.GetEnd(), cmd.GetStart())))) {
            service->EndSearch();
            break;
        }
    } while (service->IsSearchUnderway());
    return kSuccess;
}

// What the row, column and table searches share: the table, its text, and
// whether its table style lets it take part at all.
struct SearchedTable {
    InterfacePtr<ITableModel> model;
    InterfacePtr<ITableTextContainer> text;
    InterfacePtr<ITextModel> story;
    bool filteredOut = false;
};

[[nodiscard]] ErrorCode OpenTable(const UIDRef& table, const PatternFilters& filters,
                                  SearchedTable& out) {
    out.model = InterfacePtr<ITableModel>(table, IID_ITABLEMODEL);
    if (!out.model) return kFailure;
    if (filters.tableStyle.IsValid() && GetTableStyleUID(out.model) != filters.tableStyle) {
        out.filteredOut = true;
        return kSuccess;
    }
    out.text = InterfacePtr<ITableTextContainer>(table, IID_ITABLETEXTCONTAINER);
    out.story = InterfacePtr<ITextModel>(out.text ? out.text->GetTextModelRef() : kInvalidUIDRef,
                                         IID_ITEXTMODEL);
    return out.text && out.story ? kSuccess : kFailure;
}

template <class Range> void AddToRuns(K2Vector<Range>& runs, int32 line) {
    if (!runs.empty() && runs.back().End() == line)
        ++runs.back().count;
    else if (runs.empty() || runs.back().End() < line)
        runs.push_back(Range(line, 1));
}

} // namespace

ErrorCode FindGrepMatches(K2Vector<TextRange>& hits, const PatternFilters& filters,
                          ITextModel* model, const TextRange& range) {
    return SearchRange(filters, model, range, [&](const TextRange& r) {
        hits.push_back(r);
        return true;
    });
}

// One search over all the table's cell text serves every finder: a search
// per cell would read the story's text once per cell. A match never runs
// from one cell into the next, as the search goes cell thread by cell
// thread, so a cell matches exactly when a match starts in it.
ErrorCode FindMatchingRows(K2Vector<RowRange>& rows, const UIDRef& table,
                           const PatternFilters& filters) {
    std::vector<CellAddress> cells;
    if (FindMatchingCells(cells, table, filters) != kSuccess) return kFailure;
    // A cell merged over several rows counts for its top row.
    std::set<int32> found;
    for (const CellAddress& cell : cells)
        found.insert(cell.row);
    for (int32 row : found)
        AddToRuns(rows, row);
    return kSuccess;
}

ErrorCode FindMatchingColumns(K2Vector<ColRange>& cols, const UIDRef& table,
                              const PatternFilters& filters) {
    std::vector<CellAddress> cells;
    if (FindMatchingCells(cells, table, filters) != kSuccess) return kFailure;
    std::set<int32> found;
    for (const CellAddress& cell : cells)
        found.insert(cell.col);
    for (int32 col : found)
        AddToRuns(cols, col);
    return kSuccess;
}

ErrorCode TableHasMatchingCell(bool16& found, const UIDRef& table, const PatternFilters& filters) {
    found = kFalse;
    std::vector<CellAddress> cells;
    if (FindMatchingCells(cells, table, filters) != kSuccess) return kFailure;
    found = !cells.empty();
    return kSuccess;
}

ErrorCode FindMatchingCells(std::vector<CellAddress>& cells, const UIDRef& table,
                            const PatternFilters& filters) {
    SearchedTable t;
    if (OpenTable(table, filters, t) != kSuccess) return kFailure;
    if (t.filteredOut) return kSuccess;
    const TextRange all = GetTableStoryRange(table, nullptr);
    if (all.IsEmpty()) return kFailure;
    K2Vector<TextRange> hits;
    if (FindGrepMatches(hits, filters, t.story, all) != kSuccess) return kFailure;
    std::set<CellAddress> seen;
    for (const TextRange& hit : hits) {
        const CellAddress cell = GetCellAtTextIndex(t.story, hit.start);
        if (cell.row < 0) continue;
        if (filters.cellStyle.IsValid() && GetCellStyleUID(t.model, cell) != filters.cellStyle)
            continue;
        if (seen.insert(cell).second) cells.push_back(cell);
    }
    return kSuccess;
}
