#pragma once
// Local formatting of tables and cells: values set on a table or a cell that
// override what its table or cell style says. A style applied again with its
// overrides cleared takes them away, so the style shows through.

#include "host/base/K2Vector.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/TextTypes.h"

#include <map>
#include <optional>

constexpr PMIID IID_ITABLEOVERRIDES = qhost::ids::M + 0xF0;
constexpr ImplementationID kTableOverridesImpl = qhost::ids::M + 0xF0;
constexpr ClassID kSetTableOverrideCmdBoss = qhost::ids::M + 0xF1;
constexpr ClassID kSetCellOverrideCmdBoss = qhost::ids::M + 0xF2;
constexpr ClassID kReapplyTableStyleCmdBoss = qhost::ids::M + 0xF3;
constexpr ClassID kApplyCellStyleCmdBoss = qhost::ids::M + 0xF4;

// Table-style attribute keys (values are reals; swatches are UID values).
constexpr uint32 kTableAttrBorderSwatch = 1;
constexpr uint32 kTableAttrBorderWeight = 2;
// Cell-style attribute keys.
constexpr uint32 kCellAttrFillSwatch = 1;
constexpr uint32 kCellAttrFillTint = 2;

using AttributeValues = std::map<uint32, PMReal>;

// On a table (kTableModelBoss): its own overrides and those of its cells,
// by the cells' anchor addresses.
class ITableOverrides : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITABLEOVERRIDES;
    const AttributeValues& GetTableOverrides() const { return table_; }
    // Empty for a cell without overrides.
    const AttributeValues& GetCellOverrides(GridAddress anchor) const;
    bool HasCellOverrides(GridAddress anchor) const { return !GetCellOverrides(anchor).empty(); }
    const std::map<GridAddress, AttributeValues>& AllCellOverrides() const { return cells_; }

    void SetTableOverride(uint32 key, PMReal value);
    void ClearTableOverrides();
    void SetCellOverride(GridAddress anchor, uint32 key, PMReal value);
    void ClearCellOverrides(GridAddress anchor);
    void ReplaceCellOverrides(std::map<GridAddress, AttributeValues> cells);
    // Rows or columns deleted: the overrides of the cells below or right of
    // them move with their cells; those of cells anchored in them go.
    void LinesDeleted(bool rows, int32 at, int32 count);
    // The overrides of the cells anchored in the rows [at, at + count); and
    // those put back after the rows were deleted (the later ones move down).
    std::map<GridAddress, AttributeValues> OverridesInRows(int32 at, int32 count) const;
    void RowsPutBack(int32 at, int32 count, const std::map<GridAddress, AttributeValues>& rows);
    // The overrides of the cells anchored in the rows [top, bottom) and
    // `rows` change places.
    void ExchangeRowOverrides(int32 top, int32 bottom,
                              std::map<GridAddress, AttributeValues>& rows);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    AttributeValues table_;
    std::map<GridAddress, AttributeValues> cells_;
};

// Sets a local value on the table of the item list (one table).
class SetTableOverrideCmd : public ModelCommand {
public:
    SetTableOverrideCmd(uint32 key, PMReal value)
        : ModelCommand("Table Options", kSetTableOverrideCmdBoss), key_(key), value_(value) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    uint32 key_;
    PMReal value_;
};

// Sets a local value on the cells of the area of the item list's table.
class SetCellOverrideCmd : public ModelCommand {
public:
    SetCellOverrideCmd(const GridArea& area, uint32 key, PMReal value)
        : ModelCommand("Cell Options", kSetCellOverrideCmdBoss), area_(area), key_(key),
          value_(value) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    GridArea area_;
    uint32 key_;
    PMReal value_;
};

// Applies the table's own table style again over the area (the whole table
// as a rule): the table's overrides go.
class ReapplyTableStyleCmd : public ModelCommand {
public:
    ReapplyTableStyleCmd()
        : ModelCommand("Clear Table Style Overrides", kReapplyTableStyleCmdBoss) {}
    void SetArea(const GridArea& area) { area_ = area; }
    [[nodiscard]] ErrorCode Do() override;

private:
    std::optional<GridArea> area_;
};

// Applies a cell style to the cells of the area; with `clearOverrides` their
// overrides go as well.
class ApplyCellStyleCmd : public ModelCommand {
public:
    ApplyCellStyleCmd() : ModelCommand("Apply Cell Style", kApplyCellStyleCmdBoss) {}
    void SetClearOverrides(bool16 clear) { clear_ = clear; }
    void SetArea(const GridArea& area) { area_ = area; }
    void SetStyle(const UIDRef& style) { style_ = style; }
    [[nodiscard]] ErrorCode Do() override;

private:
    bool16 clear_ = kFalse;
    std::optional<GridArea> area_;
    UIDRef style_;
};

namespace qhost {
// The whole grid of the table.
GridArea WholeTableArea(const UIDRef& table);
// The value the table or cell shows: its override, else its style's (through
// the based-on chain), else nothing.
std::optional<PMReal> EffectiveTableAttribute(const UIDRef& table, uint32 key);
std::optional<PMReal> EffectiveCellAttribute(const UIDRef& table, GridAddress anchor, uint32 key);
} // namespace qhost
