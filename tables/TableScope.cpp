/*
 * Turns a panel's three boxes into a scope, the scope into a list of tables, and runs a worker
 * over such a list. Each step takes what the one before returns, and nothing is kept between
 * calls.
 */
#include "tables/TableScope.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/IDataBase.h"
#include "host/session/IDocument.h"
#include "host/ui/Alerts.h"
#include "tables/TableAccess.h"

TableScope ReadTableScope(IPanelControlData* panel, WidgetID documentBox, WidgetID storyBox,
                          WidgetID selectionBox) {
    return {IsWidgetSelected(panel, documentBox), IsWidgetSelected(panel, storyBox),
            IsWidgetSelected(panel, selectionBox)};
}

UIDList CollectScopeTables(const TableScope& scope) {
    IDataBase* db = GetDatabaseOrFront(nullptr);
    UIDList found(db);
    if (!db) return found;
    if (scope.document) {
        if (IDocument* doc = GetFrontDocument()) CollectDocumentTables(found, ::GetUIDRef(doc));
    }
    if (scope.story) {
        UIDRef story = kInvalidUIDRef;
        // Called for the story it fills in; the range itself is not needed. Without a text
        // selection the story stays invalid and adds no tables.
        GetSelectedTextRange(&story);
        CollectStoryTables(found, story);
    }
    if (scope.selection) CollectSelectedTables(found);
    // Two boxes (or a selection that names a table twice) must not make an
    // operation work on one table twice.
    UIDList once(db);
    // The first mention keeps its place: A, B, A becomes A, B.
    for (UID table : found)
        if (!once.Contains(table)) once.push_back(table);
    return once;
}

ErrorCode ForEachScopeTable(const UIDList& tables, TableWalk walk, int32 progressMaximum,
                            uint32 progressFlags, const TableWorker& worker) {
    if (tables.IsEmpty() || !worker) return kFailure;
    RangeProgressBar bar(PMString("Table", PMString::kDontTranslateDuringCall), 0, progressMaximum,
                         kTrue, kTrue, nullptr, progressFlags);
    const int32 n = tables.Length();
    for (int32 step = 0; step < n; ++step) {
        bar.SetPosition(step);
        // Cancel is asked for before each table, so tables already handled keep their changes
        // until the caller rolls back.
        if (bar.WasCancelled(kTrue)) return kFailure;
        // The bar counts upwards in both directions: with three tables, kLastToFirst visits 2, 1,
        // 0 while the bar shows 0, 1, 2.
        const int32 index = walk == TableWalk::kFirstToLast ? step : n - 1 - step;
        if (worker(tables.GetRef(index)) != kSuccess) return kFailure;
    }
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}
