/*
 * Runs one worker over a list of tables and turns the outcome into a single result. Each public
 * function picks a list, from a scope or the whole front document, two messages and a worker, and
 * hands them to RunOverTables. The worker reports through its bool whether its table changed,
 * apart from its error code. The count of those reports decides between success and the
 * nothing-to-do alert, but an error comes before the count.
 */
#include "tables/WholeTableOperations.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/StoryParagraphUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"
#include "tables/EmptyTableLines.h"
#include "tables/TableAccess.h"
#include "tables/TableStructureCommands.h"

namespace {

[[nodiscard]] ErrorCode Refuse(const char* message) {
    ShowInfoAlert(PMString(message, PMString::kDontTranslateDuringCall));
    return kFailure;
}

// Runs the worker over the tables first to last; `changed` counts the tables
// it changed. The message goes out when the list is empty or nothing changed.
[[nodiscard]] ErrorCode RunOverTables(const UIDList& tables, const char* noTables,
                                      const char* nothingDone,
                                      const std::function<ErrorCode(const UIDRef&, bool&)>& work) {
    // Tested before the walk, whose bounds of Length() - 1 and 0 hold no valid index for an empty
    // list.
    if (tables.IsEmpty()) return Refuse(noTables);
    int32 changed = 0;
    const ErrorCode result = ForEachScopeTable(tables, TableWalk::kFirstToLast, tables.Length() - 1,
                                               0, [&](const UIDRef& table) {
                                                   // Fresh for each table. A worker may set it and
                                                   // still fail, which does no harm: the error is
                                                   // tested before the count.
                                                   bool did = false;
                                                   const ErrorCode e = work(table, did);
                                                   if (did) ++changed;
                                                   return e;
                                               });
    if (result != kSuccess) return kFailure;
    // One changed table among three is enough for success; none out of three gives the alert and
    // kFailure, the same code as an error.
    return changed > 0 ? kSuccess : Refuse(nothingDone);
}

[[nodiscard]] ErrorCode DeleteEmptyLines(const UIDRef& table, bool& changed) {
    EmptyLinesRemoved removed;
    const ErrorCode e = DeleteEmptyRowsAndColumns(table, &removed);
    changed = removed.Any();
    return e;
}

// The story's length tells whether a return went in.
[[nodiscard]] ErrorCode PutOnOwnParagraph(const UIDRef& table, bool& changed) {
    UIDRef story = kInvalidUIDRef;
    GetTableAnchorIndex(table, &story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    // A story that goes from 500 to 501 characters counts as changed; one still at 500 does not.
    const int32 before = model->TotalLength();
    const ErrorCode e = PutTableOnOwnParagraph(table);
    changed = model->TotalLength() != before;
    return e;
}

[[nodiscard]] ErrorCode Unmerge(const UIDRef& table, bool& changed) {
    int32 unmerged = 0;
    const ErrorCode e = UnmergeTableCells(table, &unmerged);
    // A table with four merged cells still adds only one to the caller's count, which is of
    // tables.
    changed = unmerged > 0;
    return e;
}

UIDList FrontDocumentTables() {
    // Without a front document the list stays empty, and RunOverTables answers with the no-tables
    // message.
    UIDList tables(GetDatabaseOrFront(nullptr));
    if (IDocument* doc = GetFrontDocument()) CollectDocumentTables(tables, ::GetUIDRef(doc));
    return tables;
}

} // namespace

ErrorCode DeleteEmptyRowsAndColumnsOfTables(const TableScope& scope) {
    return RunOverTables(CollectScopeTables(scope), kNoTableInScopeMessage, kNoEmptyLinesMessage,
                         DeleteEmptyLines);
}

ErrorCode PutScopeTablesOnOwnParagraphs(const TableScope& scope) {
    return RunOverTables(CollectScopeTables(scope), kNoTableInScopeMessage,
                         kTablesOwnParagraphsMessage, PutOnOwnParagraph);
}

ErrorCode ApplyTableStyleToTables(const TableScope& scope, const UIDRef& style) {
    return RunOverTables(CollectScopeTables(scope), kNoTableInScopeMessage,
                         kTableStyleAppliedMessage, [&](const UIDRef& table, bool& changed) {
                             InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
                             if (!model) return kFailure;
                             // Tables that already carry the style get no command. With two of
                             // five styled, three count as changed; a second run finds none and
                             // ends in the alert.
                             changed = GetTableStyleUID(model) != style.GetUID();
                             return changed ? ApplyTableStyle(table, style, kFalse) : kSuccess;
                         });
}

ErrorCode UnmergeAllCells(const TableScope& scope) {
    return RunOverTables(CollectScopeTables(scope), kNoTableInScopeMessage, kNoMergedCellsMessage,
                         Unmerge);
}

ErrorCode DeleteEmptyRowsInDocument() {
    return RunOverTables(FrontDocumentTables(), kNoTableInDocumentMessage, kNoEmptyLinesMessage,
                         DeleteEmptyLines);
}

ErrorCode PutDocumentTablesOnOwnParagraphs() {
    return RunOverTables(FrontDocumentTables(), kNoTableInDocumentMessage,
                         kTablesOwnParagraphsMessage, PutOnOwnParagraph);
}
