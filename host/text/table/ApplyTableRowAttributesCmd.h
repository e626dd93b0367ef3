#pragma once
// Sets row attributes on a run of rows of one table: the row-height mode
// (kRowHeightModeAttrBoss, an int32 Tables::ERowHeightMode) and the maximum
// row height (kMaxRowHeightAttrBoss, a PMReal in points, not below the
// smallest row and not above kMaxRowHeightLimit). Item list: the table.
// Refuses an unknown attribute, a bad value or rows outside the grid with a
// table error code, changing nothing.

#include "host/command/ICommand.h"
#include "host/text/story/Attributes.h"
#include "host/text/table/TableTypes.h"

class ApplyTableRowAttributesCmd : public ICommand {
public:
    ApplyTableRowAttributesCmd()
        : ICommand(PMString("Row Options", PMString::kDontTranslateDuringCall),
                   kApplyTableRowAttributesCmdBoss) {}
    void SetRange(int32 first, int32 count) { rows_ = {first, count}; }
    // The command keeps the list.
    void SetAttributes(AttributeBossListPtr attrs) { attrs_ = std::move(attrs); }
    [[nodiscard]] ErrorCode Do() override;

private:
    RowRange rows_;
    AttributeBossListPtr attrs_;
};
