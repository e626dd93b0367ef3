#pragma once
// A change of the cells of some rows of a table (merging cells, taking merged
// cells apart, pasting a cell area) recorded as what those rows held: their
// cells, local formatting and kinds, and their cell threads with their text
// and attribute runs. Undo and redo exchange the side the table does not hold
// with the table's, so that the record grows with the rows the change
// touched, never with the table or its story. Host-internal.

#include "host/text/table/TableGridEdit.h"

#include <functional>

namespace qhost::text::table {

// Runs `edit`, which changes nothing but the cells anchored in the rows [top,
// bottom), their threads' text and the columns, recorded as a change of those
// rows (and of the rows below that their merged cells reach into). Where the
// table's cells reference notes, or `notes` says the edit brings some in, the
// notes referenced in the rows are recorded with them; where the story
// carries ruby, its last group number (ruby put in numbers its groups after
// it). Where the rows or their notes anchor items (objects of their own),
// `edit` runs as any change does, its objects imaged.
[[nodiscard]] ErrorCode EditCellRows(TableParts& p, int32 top, int32 bottom,
                                     const std::function<ErrorCode()>& edit, bool notes = false);

} // namespace qhost::text::table
