/*
 * Gets, sets, adds and removes single attributes in a text style's object list. The getters share
 * FindStyleAttr and the setters share ApplyStyleAttr, which builds a new attribute object and
 * hands it to the list. Setters report nothing to their callers, and an edit is finished by a
 * separate CommitStyleEdit, as WriteGlyphAttrs does after its last value.
 */
#include "adornments/StyleAttributes.h"

#include "adornments/AttrReportFamily.h"
#include "host/command/CmdUtils.h"
#include "host/compose/TextStyleEdit.h"
#include "host/model/ModelCommands.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"

#include <optional>
#include <tuple>

namespace {

// The UID is checked against the database first, so a style that no longer exists gives an empty
// pointer, which the callers treat as a style without attributes.
InterfacePtr<IObjectList> QueryAttributeList(const UIDRef& style) {
    if (!style.GetDataBase() || !style.GetDataBase()->IsValidUID(style.GetUID())) return {};
    return InterfacePtr<IObjectList>(style, IID_IOBJECTLIST);
}

// Empty both when the style has no list and when the list has no such attribute.
std::optional<AttrValue> FindStyleAttr(const UIDRef& style, ClassID attr) {
    InterfacePtr<IObjectList> list = QueryAttributeList(style);
    if (!list) return std::nullopt;
    return list->FindByClass(attr);
}

// An attribute object of the class under the value interface, its value set,
// listed on the style.
// False when the class has no such value interface.
bool ApplyStyleAttr(const UIDRef& style, ClassID attr, PMIID valueInterface,
                    const std::optional<AttrValue>& value) {
    InterfacePtr<IObjectList> list = QueryAttributeList(style);
    IDataBase* db = style.GetDataBase();
    if (!list || !db) return false;
    // The cast relies on each of the value interfaces passed in being an IAttrValue.
    InterfacePtr<IAttrValue> object(
        static_cast<IAttrValue*>(CreateObject(db->Model(), attr, valueInterface)));
    if (!object) return false;
    // Without a value the object keeps what its class starts with; this is how AddDefaultStyleAttr
    // gets the defaults.
    if (value) object->SetValue(*value);
    // A failing command leaves the style as it was; the dialog writes again on the next edit.
    std::ignore = list->Add(attr, object.get());
    // True says that the class has the interface, not that the list accepted the object. Otherwise
    // AddDefaultStyleAttr would go on to try other interfaces after a failed command.
    return true;
}

} // namespace

// Like the other getters, falls back to a neutral value when the attribute is missing.
bool16 GetStyleBoolAttr(const UIDRef& style, ClassID attr) {
    const auto v = FindStyleAttr(style, attr);
    return v ? AttrValueAsBool(*v) : kFalse;
}

PMReal GetStyleRealAttr(const UIDRef& style, ClassID attr) {
    const auto v = FindStyleAttr(style, attr);
    return v ? AttrValueAsReal(*v) : 0.0;
}

WideString GetStyleWideStringAttr(const UIDRef& style, ClassID attr) {
    const auto v = FindStyleAttr(style, attr);
    return v ? AttrValueAsString(*v) : WideString();
}

UID GetStyleUIDAttr(const UIDRef& style, ClassID attr) {
    const auto v = FindStyleAttr(style, attr);
    return v ? AttrValueAsUID(*v) : kInvalidUID;
}

// The cast makes the AttrValue from a bool and not from the integer type behind bool16.
void SetStyleBoolAttr(const UIDRef& style, ClassID attr, bool16 value) {
    std::ignore =
        ApplyStyleAttr(style, attr, IID_IATTRBOOLVALUE, AttrValue(static_cast<bool>(value)));
}

void SetStyleRealAttr(const UIDRef& style, ClassID attr, PMReal value) {
    std::ignore = ApplyStyleAttr(style, attr, IID_IATTRREALVALUE, AttrValue(value));
}

void SetStyleWideStringAttr(const UIDRef& style, ClassID attr, const WideString& value) {
    std::ignore = ApplyStyleAttr(style, attr, IID_IATTRSTRINGVALUE, AttrValue(value));
}

void SetStyleUIDAttr(const UIDRef& style, ClassID attr, UID value) {
    std::ignore = ApplyStyleAttr(style, attr, IID_IATTRUIDVALUE, AttrValue(value));
}

bool16 StyleHasAttr(const UIDRef& style, ClassID attr) {
    return FindStyleAttr(style, attr).has_value();
}

// The kind of value is not known from the class ID, so the four interfaces are tried in turn until
// one fits. A string attribute is refused as bool and as real, then added on the third try. A
// class with none of them is left out silently.
void AddDefaultStyleAttr(const UIDRef& style, ClassID attr) {
    for (PMIID value :
         {IID_IATTRBOOLVALUE, IID_IATTRREALVALUE, IID_IATTRSTRINGVALUE, IID_IATTRUIDVALUE})
        if (ApplyStyleAttr(style, attr, value, std::nullopt)) return;
}

void RemoveStyleAttr(const UIDRef& style, ClassID attr) {
    if (!QueryAttributeList(style)) return;
    // The empty optional means no value is given for the class, which asks for its removal.
    SetStyleAttributeCmd remove(attr.Get(), std::optional<PMReal>());
    remove.SetItemList(UIDList(style));
    std::ignore = CmdUtils::ProcessCommand(&remove);
}

// Returns 1 when the style, its info or the command cannot be had, and otherwise the command's own
// result. The unique_ptr keeps the command alive until processing has returned.
ErrorCode CommitStyleEdit(const UIDRef& style) {
    if (!style.GetDataBase() || !style.GetDataBase()->IsValidUID(style.GetUID())) return 1;
    InterfacePtr<IStyleInfo> info(style, IID_ISTYLEINFO);
    if (!info) return 1;
    std::unique_ptr<ICommand> cmd = TextStyleUtils::CreateEditTextStyleCmd(info.get(), 0, 0);
    if (!cmd) return 1;
    return CmdUtils::ProcessCommand(cmd.get());
}
