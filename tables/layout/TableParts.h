#pragma once
// A table laid out across frames, as the table tools that fit tables to their
// frames see it: its parts in layout order, the frame that holds each part,
// the parts' boxes, the first body row of each continuation part and where
// its text starts, and whether the table (or the text after it) runs on into
// another frame. Parts are no objects of the document: a part is named by its
// table and its index in layout order. Nothing here changes the document.

#include "host/base/K2Vector.h"
#include "host/base/PMRect.h"
#include "host/base/UID.h"
#include "host/text/table/TableTypes.h"

#include <vector>

struct TablePartRef {
    UIDRef table = kInvalidUIDRef;
    int32 index = -1; // 0: the first part
    bool IsValid() const { return index >= 0 && table.GetDataBase() != nullptr; }
};

// Appends a reference to each part of the table, in layout order.
void CollectTableParts(const UIDRef& table, std::vector<TablePartRef>& out);
// The n-th part (0 the first); an invalid reference when there is none.
TablePartRef GetTablePartRef(const UIDRef& table, int32 n);
// The text frame (page item) that holds the part; invalid when missing.
UIDRef GetPartFrame(const TablePartRef& part);
// The part's box as drawn (grown by half the border's weight), and its
// grid's box, in pasteboard points; all zero for a missing part.
PMRect GetPartOuterBounds(const TablePartRef& part);
PMRect GetPartPathBounds(const TablePartRef& part);
// The box of the item's path in pasteboard points; all zero when missing.
PMRect GetItemPathBounds(const UIDRef& item);
// The text frame (page item) whose text holds the index; invalid when the
// index lies in overset text or the story has no frames.
UIDRef GetFrameOfTextIndex(const UIDRef& story, int32 index);
// Whether the table, or the text after it, continues in another frame.
// `includeLast` is set (only when the answer is yes) to whether the last part
// has room below it to fill: the table ends its story, or the text after it
// starts in another frame than the last part's.
bool16 TableNeedsRowFill(const UIDRef& table, bool16& includeLast);
// For each part after the first: (its first body row, 0). A part that shows
// no body row adds nothing.
void CollectContinuationRows(const UIDRef& table, K2Vector<CellAddress>& out);
// The text index where the cell at each address of CollectContinuationRows
// starts.
void GetContinuationTextIndices(const UIDRef& table, K2Vector<int32>& out);
