/*
 * Keeps the pie entries' three lists in step: slot k of values, styles and positions describes
 * entry k, and position k holds k itself. PieEntryLists finds the lists from a widget in the tree,
 * and the add, delete and load functions then change them in place, or do nothing when one is
 * missing. None of them redraws the tree, so the caller refreshes it afterwards. Parsing typed
 * text is separate and touches no list; its numbers are meant for LoadPieEntries or a single
 * Replace.
 */
#include "graphics/pie/PieEntryList.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/base/PMString.h"
#include "host/ui/TreeView.h"

#include <cmath>

namespace {

// No-break spaces count too, so "1 000" written with one splits into the tokens "1" and "000".
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The tree widget itself, or the nearest parent that carries the tree's manager.
IPMUnknown* QueryTree(const IPMUnknown* widget) {
    if (!widget) return nullptr;
    // forget() hands the reference to the caller, who has to own the result; without it `own`
    // would release it on return.
    if (InterfacePtr<ITreeViewMgr> own(widget, IID_ITREEVIEWMGR); own) return own.forget();
    InterfacePtr<IWidgetParent> parent(widget, IID_IWIDGETPARENT);
    return parent ? parent->QueryParentFor(IID_ITREEVIEWMGR) : nullptr;
}

// The adapter takes each row's index from this list, so a gap would send edits to the wrong slot.
// After one of three entries is deleted, 0, 1, 2 becomes 0, 1.
void RenumberPositions(IIntListData& positions, int32 count) {
    positions.Clear();
    for (int32 k = 0; k < count; ++k)
        positions.Append(k);
}

// Only the database is carried over from `old`; the result holds no styles.
UIDList StylesOnFrontDatabase(const UIDList& old) {
    IDataBase* db = old.GetDataBase() ? old.GetDataBase() : GetDatabaseOrFront(nullptr);
    return UIDList(db);
}

} // namespace

// The members point at the tree's own lists, so a change made through them is a change to the
// tree's data. Without a tree all three stay null and IsComplete() is false.
PieEntryLists::PieEntryLists(const IPMUnknown* widget) {
    InterfacePtr<IPMUnknown> tree(QueryTree(widget));
    if (!tree) return;
    values.reset(static_cast<IRealListData*>(tree->QueryInterface(IID_IREALLISTDATA)));
    styles.reset(static_cast<IUIDListData*>(tree->QueryInterface(IID_IUIDLISTDATA)));
    positions.reset(static_cast<IIntListData*>(tree->QueryInterface(IID_IINTLISTDATA)));
}

// With values 5, 7 and `after` 0 the list becomes 5, 0, 7; with -1 it becomes 0, 5, 7. An `after`
// at or past the end changes nothing, so an empty list accepts only a negative one.
void AddPieEntry(PieEntryLists& lists, int32 after) {
    if (!lists.IsComplete()) return;
    const int32 n = lists.values->Length();
    if (after >= n) return;
    std::vector<PMReal> values;
    if (after < 0) values.push_back(0);
    for (int32 k = 0; k < n; ++k) {
        values.push_back(lists.values->Get(k));
        if (k == after) values.push_back(0);
    }
    lists.values->Clear();
    for (PMReal v : values)
        lists.values->Append(v);
    RenumberPositions(*lists.positions, static_cast<int32>(values.size()));
    UIDList styles = lists.styles->GetList();
    if (styles.GetDataBase() == nullptr) styles = StylesOnFrontDatabase(styles);
    // The styles list may be shorter than the values. It is padded to n first, because `after` + 1
    // can be as large as n and must not lie beyond the list's end.
    while (styles.Length() < n)
        styles.Append(kInvalidUID);
    styles.Insert(after + 1, kInvalidUID);
    lists.styles->Set(styles);
}

void DeletePieEntry(PieEntryLists& lists, int32 index) {
    if (!lists.IsComplete() || index < 0 || index >= lists.values->Length()) return;
    lists.values->Remove(index);
    UIDList styles = lists.styles->GetList();
    // An entry past the end of a short styles list has no style slot to remove.
    if (index < styles.Length()) styles.Remove(index);
    lists.styles->Set(styles);
    RenumberPositions(*lists.positions, lists.values->Length());
}

void LoadPieEntries(PieEntryLists& lists, const std::vector<PMReal>& values) {
    if (!lists.IsComplete()) return;
    const UIDList old = lists.styles->GetList();
    UIDList styles = StylesOnFrontDatabase(old);
    lists.values->Clear();
    lists.positions->Clear();
    for (size_t i = 0; i < values.size(); ++i) {
        const int32 k = static_cast<int32>(i);
        // Styles go by position, not by value: old styles A, B with three new values give A, B and
        // no style. With fewer values the surplus styles are dropped.
        styles.Append(k < old.Length() ? old[k] : kInvalidUID);
        lists.positions->Append(k);
        lists.values->Append(values[i]);
    }
    lists.styles->Set(styles);
}

// After the first refusal the remaining tokens are skipped: "3 x 4" leaves 3 in `values` and "x"
// in `refused`. Text without tokens gives no values and no refusal, so callers that need a number
// must check the count.
TypedNumbers ParseTypedNumbers(const WideString& text) {
    TypedNumbers out;
    std::u32string token;
    const auto convert = [&] {
        if (token.empty() || !out.refused.empty()) {
            token.clear();
            return;
        }
        const std::string utf8 = WideString(token).ToUTF8();
        token.clear();
        int32 error = 0;
        const PMReal v = PMString(utf8, PMString::kDontTranslateDuringCall).GetAsDouble(&error);
        // A NaN is not below 0, so finiteness needs its own test.
        if (error != 0 || !std::isfinite(v) || v < 0)
            out.refused = utf8;
        else
            out.values.push_back(v);
    };
    for (char32_t c : text.ToUTF32()) {
        if (IsWhiteSpace(c))
            convert();
        else
            token.push_back(c);
    }
    // The last token has no white space after it to trigger its conversion.
    convert();
    return out;
}
