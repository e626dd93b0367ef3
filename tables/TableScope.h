#pragma once
// The tables a table operation works on, and the loop that runs its
// per-table worker over them under the "Table" progress bar. The scope is
// what the user chose with an operation's three scope boxes: the whole front
// document, the story of the text selection, the selected tables.

#include "host/base/IDs.h"
#include "host/base/UID.h"

#include <functional>

class IPanelControlData;

struct TableScope {
    bool16 document = kFalse;
    bool16 story = kFalse;
    bool16 selection = kFalse;
};

// The scope the three boxes of a panel show.
TableScope ReadTableScope(IPanelControlData* panel, WidgetID documentBox, WidgetID storyBox,
                          WidgetID selectionBox);

// The tables in scope on the front document's database: the document's
// (story by story), then the selection's story's, then the selected ones,
// each table once, in the order first met.
UIDList CollectScopeTables(const TableScope& scope);

enum class TableWalk { kFirstToLast, kLastToFirst };
using TableWorker = std::function<ErrorCode(const UIDRef& table)>;

// Runs the worker on each table of the list in the walk's direction; the bar
// counts the steps 0, 1, 2 ... up to `progressMaximum`. 1 for an empty list,
// a cancel, or the first worker that fails (the rest are not visited); 0
// when every table was handled. `progressFlags` is handed to the bar.
[[nodiscard]] ErrorCode ForEachScopeTable(const UIDList& tables, TableWalk walk,
                                          int32 progressMaximum, uint32 progressFlags,
                                          const TableWorker& worker);
