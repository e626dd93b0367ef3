#pragma once
// The widths of the column-width list, in row order, held on the list widget
// beside the host's integer list of the rows' column indices. They live as
// long as the dialog, never in a document.

#include "host/base/Types.h"
#include "host/object/IPMUnknown.h"
#include "tables/ui/ColumnWidthListIDs.h"

class IColumnWidthListData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICOLUMNWIDTHLISTDATA;
    virtual void Append(PMReal width) = 0;
    // Writes in place without a check, as the host's lists do: the caller
    // makes sure that `index` is a position of the list (Holds).
    virtual void Replace(int32 index, PMReal width) = 0;
    // 0 for a position outside the list.
    virtual PMReal Get(int32 index) const = 0;
    virtual int32 Length() const = 0;
    bool Holds(int32 index) const { return index >= 0 && index < Length(); }
    // Empties the list and gives its storage back.
    virtual void Clear() = 0;
};
