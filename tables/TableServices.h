#pragma once
// What the tables offer the rest of the plug-in: the menu actions on tables,
// the selected cell, and making a text frame. The actions run inside the
// caller's command sequence and return an error code (0 success, anything
// else failure, nothing to do or cancel; the caller rolls back).

#include "host/base/PMRect.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/text/story/TextTypes.h"

// Applies the identity transform to the front document's first page; 1 when
// there is no front document or no page list.
int32 IdentityTransformFirstSpread();

// Cell (r, c) goes to (c, r) with its text, notes, anchored items, style,
// local formatting and kind (text or graphic); a merged area goes to its
// transposed area; the table style stays and the new table keeps the old
// one's width in equal columns. Header and footer rows and row heights are
// not carried. 1 without a current table, or when a step is refused (a
// refused copy, paste or merge, or columns below 3 points, is explained to
// the user first).
int32 TransposeTable();
// Switches the current table's column order, as the menu action does: 0 done,
// 1 failed.
int32 ToggleTableFlag();

// Splitting the table of the selected cell in two. Above the selected cell's
// row: the first table keeps the rows above it (and the header rows), the
// second the row and those below (and the footer rows). 1 for nothing done
// or a failure.
[[nodiscard]] ErrorCode SplitTableRows();
// Left of the selected cell's column.
[[nodiscard]] ErrorCode SplitTableColumns();

// The menu actions "deletenull" and "splittextandtable": every table of the
// front document.
[[nodiscard]] ErrorCode DeleteEmptyRowsInDocument();
[[nodiscard]] ErrorCode PutDocumentTablesOnOwnParagraphs();

// The selected cell: from a table selection (its first cell), else from the
// text selection inside a table cell. The table goes to `table` when given
// and found. (−1, −1) when there is no selection, table or cell.
GridAddress GetSelectedTableCell(UIDRef* table);

// Makes a text frame under `parent` (a parent UID of 0: the first spread's
// active layer) with the bounds in points, through the host's text-frame
// utility. The four flags are handed on to it unchanged as its bounds space,
// column count, orientation and new-story flag: the callers' true, true,
// false, true ask for bounds in the parent's space, one horizontal column and
// a story of its own. The new frame's reference goes to newFrame.
[[nodiscard]] ErrorCode CreateTextFrameItem(const UIDRef& parent, UIDRef* newFrame,
                                            const PMRect& bounds, bool16 flag1, bool16 flag2,
                                            bool16 flag3, bool16 flag4);
