#pragma once
// The list of a style drop-down bound to a workspace's style table, as the
// host builds it itself: every style of the table in panel order, the styles
// of groups in place of their group (groups are not listed).

class IStyleDropDown;

namespace qhost::ui {
// Lists the bound table's styles anew and keeps the chosen style when the new
// list holds it. `option` is accepted and has no effect here. An unbound
// drop-down, or one bound to a table that no longer exists, is left empty.
void RebuildStyleList(IStyleDropDown* dropDown, int option);
} // namespace qhost::ui
