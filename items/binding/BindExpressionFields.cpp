/*
 * Moves binding expressions between the dialog's six fields and the items' binding data, where
 * they are one string with a "#" closing each part. The chosen mode decides whose data is meant:
 * the current item's, or that of the items bound to the key item. Loading splits the string into
 * the fields; storing joins the fields, writes the string and then moves the key item by zero to
 * have the bound items follow. The help text is built here as well, and key mode is chosen if no
 * mode is set.
 */
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "frame/ui/WidgetUtils.h"
#include "host/object/InterfacePtr.h"
#include "items/binding/BindDialogIDs.h"
#include "items/binding/BindObjectDialog.h"
#include "items/binding/IBindObjectData.h"

namespace {

// The order is that of kBindExpressionFields and of the parts in the stored string; one index
// serves all three, so they must change together.
constexpr const char* kDefaultNames[] = {"W", "H", "Cx", "Cy", "ROT", "SKEW"};
constexpr int32 kFieldCount = 6;

constexpr const char* kKeyItemLines[] = {
    "Wp -Width of Parent Object",
    "Hp -Height of Parent Object",
    "Lp -The horizontal coordinate value on the left side of the Parent Object.",
    "Tp -The vertical coordinate value at the top of the Parent Object.",
    "Rp -The horizontal coordinate value on the right side of the Parent Object.",
    "Bp -The vertical coordinate value at the bottom of the Parent Object.",
    "ROTp -The rotation angle value of the Parent Object.",
    "SKEWp -The skew angle value of the Parent Object.",
    "Cxp -The horizontal coordinate value of  Center of the Parent Object.",
    "Cyp -The vertical coordinate value of  Center of the Parent Object."};
constexpr const char* kItemLines[] = {
    "W -Width of current Object",
    "H -Height of current Object",
    "L -The horizontal coordinate value on the left side of the current Object.",
    "T -The vertical coordinate value at the top of the current Object.",
    "R -The horizontal coordinate value on the right side of the current Object.",
    "B -The vertical coordinate value at the bottom of the current Object.",
    "ROT -The rotation angle value of the current Object.",
    "SKEW -The skew angle value of the current Object.",
    "Cx -The horizontal coordinate value of Center of the current Object.",
    "Cy -The vertical coordinate value of Center of the current Object."};

// Each line is translated by itself before it is joined to the help text, as each is its own
// translation key.
PMString Translated(const char* text) {
    PMString s(text, PMString::kTranslateDuringCall);
    s.Translate();
    return s;
}

// With neither radio selected this answers false, so key mode is what applies by default.
bool ItemMode(IPanelControlData* panel) {
    return IsWidgetSelected(panel, kBindItemMode);
}

// Without binding data the result is empty, which SplitBindExpression turns into the default
// names.
WideString ExpressionOf(const UIDRef& item) {
    InterfacePtr<IBindObjectData> data(item, IID_IBINDOBJECTDATA);
    return data ? data->GetExpression() : WideString();
}

// The string shown in key mode: the bound items' common expression, or the
// default when they differ, when there are none or when it is empty.
WideString CommonExpression(const UIDRef& key) {
    // The pointer is used unchecked, so the key must carry binding data; BindItemFromField gives a
    // valid reference only for such items.
    InterfacePtr<IBindObjectData> data(key, IID_IBINDOBJECTDATA);
    const WideString fallback = WideString::FromUTF8(kDefaultBindExpression);
    const UIDList bound = data->GetBoundItems();
    bool found = false;
    WideString common;
    for (int32 i = 0; i < bound.Length(); ++i) {
        InterfacePtr<IBindObjectData> item(bound.GetRef(i), IID_IBINDOBJECTDATA);
        if (!item) continue;
        const WideString e = item->GetExpression();
        // A separate flag is needed because the first expression may itself be empty: an empty one
        // followed by "W#" must count as a difference, not as a first find.
        if (!found) {
            common = e;
            // The text is compared exactly, so "W#" and "w#" differ although they evaluate alike.
            found = true;
        } else if (!(e.Units() == common.Units())) {
            return fallback;
        }
    }
    return !found || common.IsEmpty() ? fallback : common;
}

// An invalid key counts as success, so that the caller's sequence keeps the expression just stored
// instead of rolling it back.
[[nodiscard]] ErrorCode MoveByZero(const UIDRef& key) {
    // An item that follows nothing has nothing to re-evaluate.
    if (!key.IsValid()) return kSuccess;
    return MoveItemBy(key, 0, 0, PMPoint(0, 0));
}

} // namespace

// A part ends at its "#", and text after the last one is dropped: "W+2#H#" gives "W+2" and "H",
// while "W#H" gives only "W". Two "#" in a row give an empty part, which keeps the later ones in
// position.
K2Vector<PMString> SplitBindExpression(const WideString& expression) {
    K2Vector<PMString> parts;
    WideString gathered;
    for (UTF32TextChar c : expression) {
        if (c == UTF32TextChar('#')) {
            parts.push_back(PMString(gathered));
            gathered.clear();
        } else {
            gathered.Append(c);
        }
    }
    // Reached only when the string holds no "#" at all, an empty string included; the six default
    // names then stand in.
    if (parts.empty())
        for (const char* name : kDefaultNames)
            parts.push_back(PMString(name, PMString::kDontTranslateDuringCall));
    return parts;
}

void LoadBindExpressions(IPanelControlData* panel) {
    const bool itemMode = ItemMode(panel);
    const UIDRef item = BindItemFromField(panel, itemMode ? kBindCurrentUID : kBindKeyUID);
    if (!item.IsValid()) return;
    const K2Vector<PMString> parts =
        SplitBindExpression(itemMode ? ExpressionOf(item) : CommonExpression(item));
    // Parts beyond the sixth are ignored, and with fewer than six the remaining fields keep the
    // text they had.
    for (int32 i = 0; i < kFieldCount && i < parts.Length(); ++i) {
        const PMString& part = parts[static_cast<size_t>(i)];
        // An empty part shows as the measure's own name in item mode, but stays empty in key mode.
        SetWidgetText(panel, kBindExpressionFields[i],
                      itemMode && part.IsEmpty()
                          ? PMString(kDefaultNames[i], PMString::kDontTranslateDuringCall)
                          : part);
    }
}

[[nodiscard]] ErrorCode StoreBindExpressions(IPanelControlData* panel) {
    // All six fields are read and checked before any item is written, so a refusal leaves the
    // binding data as it was.
    std::string joined;
    for (WidgetID field : kBindExpressionFields) {
        const std::string text = GetWidgetText(panel, field).GetPlatformString();
        // A "#" would end the part early and shift every later one.
        if (text.find('#') != std::string::npos) {
            ShowInfoAlert(PMString("An expression cannot contain \"#\".",
                                   PMString::kDontTranslateDuringCall));
            return kFailure;
        }
        // The last part needs its "#" too, since splitting drops an unclosed one. Untouched
        // defaults give "W#H#Cx#Cy#ROT#SKEW#".
        joined += text + "#";
    }
    const WideString expression = WideString::FromUTF8(joined);
    if (ItemMode(panel)) {
        const UIDRef item = BindItemFromField(panel, kBindCurrentUID);
        if (!item.IsValid()) return kSuccess;
        InterfacePtr<IBindObjectData> data(item, IID_IBINDOBJECTDATA);
        data->SetExpression(expression);
        // The move goes to the item this one follows, not to the item itself; for an unbound item
        // nothing moves.
        return MoveByZero(data->GetMaster());
    }
    const UIDRef key = BindItemFromField(panel, kBindKeyUID);
    if (!key.IsValid()) return kSuccess;
    InterfacePtr<IBindObjectData> keyData(key, IID_IBINDOBJECTDATA);
    const UIDList bound = keyData->GetBoundItems();
    // Each bound item gets the same string, so expressions that differed between them are
    // replaced.
    for (int32 i = 0; i < bound.Length(); ++i)
        if (InterfacePtr<IBindObjectData> data(bound.GetRef(i), IID_IBINDOBJECTDATA); data)
            data->SetExpression(expression);
    return MoveByZero(key);
}

void BuildBindHelpText(IPanelControlData* panel) {
    PMString text = Translated(
        "You can use the following parameters to represent the relevant parameter information "
        "of the current object.");
    text.Append("\r");
    text.Append(PMString("Wp, Hp, Lp, Tp, Rp, Bp, ROTp, SKEWp, Cxp, Cyp, W, H, L, T, R, B, ROT, "
                         "SKEW, Cx, Cy, N",
                         PMString::kDontTranslateDuringCall));
    text.Append("\r");
    // The "\r" before the loop and the one before each line together leave a blank line between
    // the blocks.
    for (const char* line : kKeyItemLines) {
        text.Append("\r");
        text.Append(Translated(line));
    }
    text.Append("\r");
    for (const char* line : kItemLines) {
        text.Append("\r");
        text.Append(Translated(line));
    }
    text.Append("\r");
    text.Append("\r");
    text.Append(Translated(
        "N -N is the current index of the child object, incrementing sequentially from 0 to N."));
    for (WidgetID help : kBindHelpTexts)
        SetWidgetText(panel, help, text);
    // A mode that is already chosen is kept; only with both radios off is key mode set.
    if (!IsWidgetSelected(panel, kBindItemMode) && !IsWidgetSelected(panel, kBindKeyMode)) {
        SelectWidget(panel, kBindKeyMode, kFalse);
        ChooseBindMode(panel, false);
    }
}
