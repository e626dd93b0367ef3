#pragma once
// How a table is laid out in its story's frames: in parts, one per frame
// column it runs through, in layout order. Each part shows the header rows (repeated from the
// second part on), some body rows and the footer rows (repeated in every part but the last). The
// composer answers from its last pass, composing first when the story changed; asking changes
// nothing in the document.

#include "host/base/PMRect.h"
#include "host/object/IPMUnknown.h"
#include "host/text/table/TableTypes.h"

#include <vector>

// A row as a part shows it. A header or footer row is not a body row, where
// it first stands as much as where it is repeated.
struct TablePartRow {
    int32 row = 0;
    bool16 isBodyRow = kFalse;
    bool operator==(const TablePartRow&) const = default;
};

struct TablePart {
    int32 index = 0; // 0: the first part
    // The text frame object (ITextFrameColumn) that holds the part, as the
    // story's frame list names it, and the page item of that frame.
    UID frame;
    UID frameItem;
    // The frame's column that holds the part (0 the first), and its area in
    // pasteboard coordinates.
    int32 column = 0;
    PMRect columnBounds;
    // In pasteboard coordinates: the box of the part's grid, and the same
    // grown by half the weight of the table's border, as it is drawn.
    PMRect pathBounds;
    PMRect outerBounds;
    std::vector<TablePartRow> rows; // top to bottom
    // Rows follow in a later part, or are overset.
    bool16 continues = kFalse;
};

class ITableLayout : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLELAYOUT;

    virtual int32 GetPartCount() const = 0;
    // The n-th part (0 the first); false, and `part` untouched, when there is none.
    virtual bool16 GetPart(int32 n, TablePart& part) const = 0;
    // Every part, in layout order.
    virtual std::vector<TablePart> GetParts() const = 0;
    // The part that lays out the row itself (a body row, the header rows in
    // the first part, the footer rows in the last); -1 when no part shows it.
    virtual int32 GetPartOfRow(int32 row) const = 0;
    // Whether rows of the table are laid out in no part: the rows after the
    // last part, or the whole table when its anchor is in overset text.
    virtual bool16 IsOverset() const = 0;
};
