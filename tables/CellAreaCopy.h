#pragma once
// Moving cells between places of tables through the host's cell-area copy
// and paste, and telling the user why a copy, paste, merge or width was
// refused: the table operations that rebuild a table from its own cells
// would otherwise roll back without a word.

#include "host/base/Types.h"
#include "host/text/table/TableTypes.h"

class ITableModel;

// What a refusal names: the start of the message.
enum class CellAreaStep { kCopy, kPaste, kMerge };

// Copies the area of `from` and pastes it at `to` of `into` (the same table or
// another) with everything a copy carries. A refused copy or paste test shows
// why and answers 1; a failed paste answers 1.
[[nodiscard]] ErrorCode CopyCellAreaTo(const ITableModel* from, const CellArea& area,
                                       ITableModel* into, CellAddress to);
// Shows why the step was refused for the area of the table.
void ShowCellAreaRefusal(CellAreaStep step, const ITableModel* table, const CellArea& area);
// Whether columns of `width` can be made; shows why not when they cannot.
bool CheckColumnWidth(PMReal width);
