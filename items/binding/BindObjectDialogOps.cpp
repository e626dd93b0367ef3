/*
 * Carries out the binding dialog's actions on the item whose UID stands as decimal text in one of
 * its fields; BindItemFromField turns that text back into an item, and no other variable here
 * remembers it. A binding is stored at both ends, as the master in the bound item and as an entry
 * in the key item's list, so binding and unbinding deal with both. Once the data has changed, the
 * fields and lists are written anew from what is stored.
 */
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/GeometryServices.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "items/binding/BindDialogIDs.h"
#include "items/binding/BindObjectDialog.h"
#include "items/binding/BindingEvaluation.h"
#include "items/binding/IBindObjectData.h"
#include "items/binding/IBoundItemListData.h"

#include <charconv>

namespace {

constexpr const char* kOnlyOneObject = "Only one object can be selected.";

void ShowAlert(const char* text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

// Writes the plain digits that BindItemFromField can parse back, so nothing such as a prefix or a
// separator may be added.
PMString Decimal(UID uid) {
    return PMString(std::to_string(uid.Get()), PMString::kDontTranslateDuringCall);
}

InterfacePtr<IBindObjectData> DataOf(const UIDRef& item) {
    return InterfacePtr<IBindObjectData>(item, IID_IBINDOBJECTDATA);
}

// A UID identifies an item only within its database, so equal numbers from two documents do not
// match.
bool SameItem(const UIDRef& a, const UIDRef& b) {
    return a.GetUID() == b.GetUID() && a.GetDataBase() == b.GetDataBase();
}

// The one selected page item, or the invalid reference after the alert.
UIDRef SingleSelectedItem() {
    const UIDList selected = GetSelectedItems(IID_ILAYOUTSELECTION);
    // An empty selection draws the same alert as one of several items.
    if (selected.Length() != 1 || !selected.GetDataBase()) {
        ShowAlert(kOnlyOneObject);
        return kInvalidUIDRef;
    }
    return selected.GetRef(0);
}

void EmptyList(IPanelControlData* panel, WidgetID tree, IDataBase* db) {
    IControlView* view = panel ? panel->FindWidget(tree, 9999) : nullptr;
    InterfacePtr<IBoundItemListData> data(view, IID_IBOUNDITEMLISTDATA);
    if (!data) return;
    // The new list is empty but still bound to the database; the indexes go with it, because the
    // tree counts its rows by them.
    data->SetUIDList(std::make_unique<UIDList>(db));
    data->ClearIndexes();
    RefreshTreeView(panel, tree);
}

} // namespace

// Accepts a field only if the whole text is a decimal number from 1 to 4294967295 and that item
// carries binding data. "120" gives UID 120; "120a" stops before the end, an empty text or
// "InvalidUID" does not parse, and a larger number overflows, so all of these give the invalid
// reference.
UIDRef BindItemFromField(IPanelControlData* panel, WidgetID field) {
    IDataBase* db = GetDatabaseOrFront(nullptr);
    const std::string text = GetWidgetText(panel, field).GetPlatformString();
    uint32 uid = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), uid);
    if (!db || ec != std::errc() || end != text.data() + text.size() || uid == 0)
        return kInvalidUIDRef;
    const UIDRef item(db, UID(uid));
    return DataOf(item) ? item : kInvalidUIDRef;
}

void FillBoundItemList(IPanelControlData* panel, WidgetID tree, const UIDList& items) {
    IControlView* view = panel ? panel->FindWidget(tree, 9999) : nullptr;
    InterfacePtr<IBoundItemListData> data(view, IID_IBOUNDITEMLISTDATA);
    if (!data) return;
    // Filtering comes before numbering, so that the row numbers agree with the positions
    // BindableIndexes gives. If the second of three items has no binding data, the other two get 0
    // and 1, not 0 and 2.
    const UIDList kept = FilterBindableItems(items);
    RefreshTreeView(panel, tree);
    data->ClearIndexes();
    data->SetUIDList(std::make_unique<UIDList>(kept));
    for (int32 i = 0; i < kept.Length(); ++i)
        data->AppendIndex(i);
    RefreshTreeView(panel, tree);
}

// An item without binding data leaves the panel showing what it showed before.
void ShowItemBinding(IPanelControlData* panel, const UIDRef& item) {
    auto data = DataOf(item);
    if (!data) return;
    SetWidgetText(panel, kBindCurrentUID, Decimal(item.GetUID()));
    const UIDRef key = data->GetMaster();
    if (key.IsValid())
        SetWidgetText(panel, kBindCurrentsKeyUID, Decimal(key.GetUID()));
    else
        SetWidgetTextTranslated(panel, kBindCurrentsKeyUID, PMString("InvalidUID"));
    FillBoundItemList(panel, kBindItemList, data->GetBoundItems());
    LoadBindExpressions(panel);
}

[[nodiscard]] ErrorCode TakeSelectedItem(IPanelControlData* panel) {
    const UIDRef item = SingleSelectedItem();
    if (!item.IsValid()) return kFailure;
    ShowItemBinding(panel, item);
    return kSuccess;
}

[[nodiscard]] ErrorCode UnbindCurrentItem(IPanelControlData* panel) {
    const UIDRef item = BindItemFromField(panel, kBindCurrentUID);
    auto data = DataOf(item);
    if (!data) return kSuccess;
    // The key item must be read before ClearMaster, as it is needed below to take the item off
    // that key item's list.
    const UIDRef key = data->GetMaster();
    data->ClearMaster();
    if (auto keyData = DataOf(key); key.IsValid() && keyData) {
        keyData->RemoveBoundItem(item);
    }
    ShowItemBinding(panel, item);
    return kSuccess;
}

// Everything is checked before the old binding is given up.
[[nodiscard]] ErrorCode BindCurrentToSelected(IPanelControlData* panel) {
    const UIDRef selected = SingleSelectedItem();
    if (!selected.IsValid()) return kFailure;
    const UIDRef item = BindItemFromField(panel, kBindCurrentUID);
    // An item cannot be its own key item. BindItemFromField has also made sure that the item
    // carries binding data, which is why data is used below without a check.
    if (!item.IsValid() || SameItem(selected, item)) return kFailure;
    auto data = DataOf(item);
    // The binding already exists, so it is not taken apart and rebuilt, which would move the item
    // within the key item's list.
    if (SameItem(data->GetMaster(), selected)) return kSuccess;
    if (ErrorCode e = UnbindCurrentItem(panel); e != kSuccess) return e;
    data->SetMaster(selected);
    // This is the link that CollectBoundItems follows; without it a change to the key item would
    // not reach the item.
    if (auto keyData = DataOf(selected)) keyData->AddBoundItem(item);
    ShowItemBinding(panel, item);
    return kSuccess;
}

// Only the bindings that name the current item as key item are given up.
[[nodiscard]] ErrorCode ClearCurrentBoundItems(IPanelControlData* panel) {
    const UIDRef item = BindItemFromField(panel, kBindCurrentUID);
    auto data = DataOf(item);
    if (!data) return kSuccess;
    // The links are cleared from the bound items' side first, while the list that names them is
    // still there.
    const UIDList bound = data->GetBoundItems();
    for (int32 i = 0; i < bound.Length(); ++i)
        if (auto boundData = DataOf(bound.GetRef(i));
            boundData && SameItem(boundData->GetMaster(), item))
            boundData->ClearMaster();
    data->ClearBoundItems();
    EmptyList(panel, kBindItemList, item.GetDataBase());
    return kSuccess;
}

[[nodiscard]] ErrorCode SetKeyAndBindSelection(IPanelControlData* panel) {
    UIDList others(GetDatabaseOrFront(nullptr));
    UIDRef key;
    GetSelectionWithoutKeyItem(others, key);
    if (!key.IsValid()) {
        ShowAlert("A key object must be set.");
        return kFailure;
    }
    auto keyData = DataOf(key);
    if (!keyData) return kFailure;
    for (int32 i = 0; i < others.Length(); ++i) {
        const UIDRef item = others.GetRef(i);
        auto data = DataOf(item);
        if (!data) continue;
        // The item leaves the list of the key item it followed before.
        const UIDRef former = data->GetMaster();
        // An item that already follows this key item stays in its list.
        if (former.IsValid() && !SameItem(former, key))
            if (auto formerData = DataOf(former)) formerData->RemoveBoundItem(item);
        data->SetMaster(key);
    }
    UIDList all = keyData->GetBoundItems();
    for (UID uid : others)
        all.Append(uid);
    keyData->AddBoundItems(all);
    SetWidgetText(panel, kBindKeyUID, Decimal(key.GetUID()));
    FillBoundItemList(panel, kBindKeyList, keyData->GetBoundItems());
    LoadBindExpressions(panel);
    return kSuccess;
}

// Selects only an item that carries binding data; otherwise the selection stays as it is.
void SelectItemInLayout(const UIDRef& item) {
    IDocument* doc = GetFrontDocument();
    InterfacePtr<ILayoutSelection> layout(doc, IID_ILAYOUTSELECTION);
    if (!layout || !DataOf(item)) return;
    layout->Select(UIDList(item), item.GetUID());
}

// Exactly one of the two groups is enabled after each call.
void ChooseBindMode(IPanelControlData* panel, bool itemMode) {
    if (itemMode) {
        EnableWidget(panel, kBindItemModeGroup);
        DisableWidget(panel, kBindKeyModeGroup);
    } else {
        DisableWidget(panel, kBindItemModeGroup);
        EnableWidget(panel, kBindKeyModeGroup);
    }
}
