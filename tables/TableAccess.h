#pragma once
// Finding tables and cells: from the user's selection, a story, the whole
// document or a text index; where a table's cell text and its anchor lie in
// the story; comparing two cells' texts; the styles a table and its cells
// carry. Nothing here changes the document, and a missing object is no error:
// each function answers with its value for none.

#include "host/base/UID.h"
#include "host/text/story/TextTypes.h"
#include "host/text/table/TableTypes.h"

class ITableModel;
class ITextModel;

// The coordinate of a cell area that names no cells (no table selection).
constexpr int32 kBadCellCoord = -0x7FFFFFFF;

// The cells selected in a table selection; every field kBadCellCoord without
// one. The table goes to `table` when given and found.
CellArea GetSelectedCellArea(UIDRef* table);
// Appends the tables of the current selection: those of a table selection;
// else the table whose cell holds the text selection; else the tables
// anchored in the selected text, in text order.
void CollectSelectedTables(UIDList& out);
// Appends the story's tables in their order in the story.
void CollectStoryTables(UIDList& out, const UIDRef& story);
// Appends every table of the document, story by story.
void CollectDocumentTables(UIDList& out, const UIDRef& document);
// The cell whose text holds the index; (-1, -1) outside every cell.
CellAddress GetCellAtTextIndex(const ITextModel* model, int32 index);
// The text range of all the table's cell text; (0, 0) when missing.
TextRange GetTableStoryRange(const UIDRef& table, UIDRef* story);
// The range of the table's anchor character; (0, 0) when missing. The
// character at its end is the first one after the table.
TextRange GetTableAnchorIndex(const UIDRef& table, UIDRef* story);
// Whether two cells, each given by its top-left address, hold the same text
// (case and white space count); never for a covered address or a graphic cell.
bool16 CellsHaveEqualText(const ITableModel* table, CellAddress a, CellAddress b);
UID GetTableStyleUID(const ITableModel* table);
UID GetCellStyleUID(const ITableModel* table, CellAddress cell);
