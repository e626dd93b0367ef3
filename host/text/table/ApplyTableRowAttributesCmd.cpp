/*
 * Applies row height modes and maximum row heights to a run of rows in one table. A first pass
 * over the attributes checks ids, value types and ranges, a second sets the values row by row, and
 * the layout is then marked for renewal.
 */
#include "host/text/table/ApplyTableRowAttributesCmd.h"

#include "host/text/table/TableGridEdit.h"
#include "host/text/table/TableRules.h"

ErrorCode ApplyTableRowAttributesCmd::Do() {
    using namespace qhost::text::table;
    // An attribute list must have been set, though it may be empty: then no row changes and the
    // command still succeeds.
    if (GetItemList().Length() != 1 || !attrs_) return kInvalidParameterError;
    TableParts p = Parts(GetItemList().GetRef(0));
    if (!p.model) return kTableNotFoundError;
    if (!FitsRows(*p.table, rows_)) return kTableOutsideGridError;
    // Every value is checked before any is set: a refused list changes nothing.
    for (const Attribute& a : *attrs_) {
        if (a.id == kRowHeightModeAttrBoss) {
            const auto* mode = std::get_if<int32>(&a.value);
            if (!mode || (*mode != Tables::eAtLeast && *mode != Tables::eExactly))
                return kTableBadValueError;
        } else if (a.id == kMaxRowHeightAttrBoss) {
            const auto* height = std::get_if<PMReal>(&a.value);
            if (!height || !IsRowHeight(*height)) return kTableBadValueError;
        } else {
            return kTableBadValueError;
        }
    }
    for (const Attribute& a : *attrs_)
        for (int32 r = rows_.start; r < rows_.End(); ++r) {
            // The first pass let through just two ids, each with its value type, so the else
            // branch can only be the maximum height and std::get cannot throw.
            if (a.id == kRowHeightModeAttrBoss)
                p.settings->SetRowHeightMode(r, std::get<int32>(a.value));
            else
                p.settings->SetMaxRowHeight(r, std::get<PMReal>(a.value));
        }
    DamageLayout(p);
    return kSuccess;
}
