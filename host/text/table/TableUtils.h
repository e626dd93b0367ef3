#pragma once
// The host's table utilities: making a table in a story, finding the table
// at a text index, the cell-empty test and the items a stretch of text owns.

#include "host/base/UID.h"
#include "host/text/table/TableTypes.h"

#include <vector>

class ITextModel;
class ITableModel;

namespace TableUtils {

// A table of `rows` by `cols` cells of the content class, with the table
// style (kInvalidUID for none), anchored before the unit at `at` of the
// story's own text. `replaceLength` must be 0 and `option` is kept for the
// callers' sake. One command; the new table goes to `table` when given.
// Refuses counts past the table's limits (kTableLimitError), sizes it cannot
// take (kTableBadValueError) and an index outside the story's own text
// (kInvalidParameterError).
[[nodiscard]] ErrorCode InsertTable(ITextModel* model, int32 at, int32 replaceLength, int32 rows,
                                    int32 cols, PMReal rowHeight, PMReal colWidth,
                                    ClassID cellContent, int32 option, UID tableStyle,
                                    UIDRef* table = nullptr);

// The table anchored at the index, else the table whose cell holds it;
// kInvalidUIDRef when there is none.
UIDRef GetTableAt(const ITextModel* model, int32 index);

// Whether the cell at the area's top-left holds nothing: a graphic cell, or
// a text cell whose text is only white space and line ends (an anchored item,
// a note's reference or a table is something).
bool16 IsCellEmpty(const ITableModel* table, const CellArea& area);

// An item a stretch of text owns: a table (its table model, kTableModelBoss)
// anchored there, or an item anchored there (its wrapper, kInlineBoss).
struct OwnedItem {
    UID uid;
    ClassID cls;
    int32 index = -1; // of its anchor character
};
// The owned items whose anchors lie in [start, start + length), in text
// order, appended to `out`; the number appended.
int32 CollectOwnedItems(const ITextModel* model, int32 start, int32 length,
                        std::vector<OwnedItem>& out);

} // namespace TableUtils
