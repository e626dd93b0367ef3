#pragma once
// The work of the object-binding dialog: its operations read and write the
// binding data of the items whose UIDs its fields show. Every change of
// binding data runs inside the caller's named sequence and answers 0 when
// it is done, non-zero when it refused or failed (the caller rolls back).

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/ui/Widgets.h"

class IPanelControlData;

// The item whose decimal UID the field shows, in the front document, when
// it carries binding data; the invalid reference otherwise.
UIDRef BindItemFromField(IPanelControlData* panel, WidgetID field);

// Shows the item as the current item: its UID, its key item's, its bound
// items and its expressions.
void ShowItemBinding(IPanelControlData* panel, const UIDRef& item);
// The one selected page item becomes the current item; 1 with the alert
// "Only one object can be selected." otherwise.
[[nodiscard]] ErrorCode TakeSelectedItem(IPanelControlData* panel);
[[nodiscard]] ErrorCode BindCurrentToSelected(IPanelControlData* panel);
[[nodiscard]] ErrorCode UnbindCurrentItem(IPanelControlData* panel);
[[nodiscard]] ErrorCode ClearCurrentBoundItems(IPanelControlData* panel);
[[nodiscard]] ErrorCode SetKeyAndBindSelection(IPanelControlData* panel);
void SelectItemInLayout(const UIDRef& item);
// Shows the items that carry binding data in the tree, in their order.
void FillBoundItemList(IPanelControlData* panel, WidgetID tree, const UIDList& items);

// Item mode (+54 chosen) edits the current item, key mode every item bound
// to the key item.
void ChooseBindMode(IPanelControlData* panel, bool itemMode);

// The expression fields.
K2Vector<PMString> SplitBindExpression(const WideString& expression);
void LoadBindExpressions(IPanelControlData* panel);
// Stores the six fields and moves the key item by zero, so that the bound
// items follow the new expressions; 1 with an alert when a field holds "#".
[[nodiscard]] ErrorCode StoreBindExpressions(IPanelControlData* panel);
void BuildBindHelpText(IPanelControlData* panel);
