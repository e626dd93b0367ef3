// Views from the resources: the "views" section holds dialogs, panels and row
// widgets as trees of widgets; "panelLists" the panels of selectable dialogs.
//
//   "views": [{"resource": 6250, "class": "kTableDialogBoss", "widget": "P+367",
//              "kind": "dialog", "text": "Table", "frame": [0, 0, 400, 300],
//              "children": [{"class": "kButtonWidgetBoss", "widget": "kOKButtonWidgetID",
//                            "text": "OK"}, ...]}]
//   "panelLists": [{"resource": 6240, "panels": ["kTablePanel1CreatorBoss", ...]}]
//
// A widget takes: class (required), widget, kind (default: its class's), text,
// value, min, max, precision, selected (true, false or "mixed"), items and
// index (drop-downs), point (reference proxies), strings (string lists), int,
// enabled, shown, frame [left, top, right, bottom], children. Resources may
// name a "plugin"; the default is the plug-in's prefix.

#include "host/base/StringTable.h"
#include "host/compose/FontManager.h"
#include "host/object/Boss.h"
#include "host/object/ClassRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/Resources.h"
#include "host/ui/Dialogs.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIKinds.h"
#include "host/ui/Widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <utility>

namespace qhost::ui {

namespace {

using json = nlohmann::json;
using Key = std::pair<uint32, uint32>; // plug-in, resource

struct ViewStore {
    std::map<Key, json> views;
    std::map<Key, json> panelLists;
};

ViewStore& Store() {
    return CurrentRegistry<ViewStore>();
}

// The JSON kinds each widget field takes; a view is built only from fields
// of the right kind, so a damaged resource is refused when it is read rather
// than failing when a user opens the dialog that shows it.
enum class Field { kBool, kNumber, kInteger, kString, kID, kBoolOrString, kFrame, kStrings };

const std::map<std::string, Field, std::less<>>& WidgetFields() {
    static const std::map<std::string, Field, std::less<>> fields = {
        {"class", Field::kID},      {"widget", Field::kID},
        {"kind", Field::kString},   {"frame", Field::kFrame},
        {"enabled", Field::kBool},  {"shown", Field::kBool},
        {"text", Field::kString},   {"min", Field::kNumber},
        {"max", Field::kNumber},    {"precision", Field::kInteger},
        {"value", Field::kNumber},  {"selected", Field::kBoolOrString},
        {"items", Field::kStrings}, {"strings", Field::kStrings},
        {"index", Field::kInteger}, {"point", Field::kInteger},
        {"int", Field::kInteger},
    };
    return fields;
}

bool HasKind(const json& v, Field kind) {
    auto allStrings = [](const json& list) {
        return list.is_array() &&
               std::all_of(list.begin(), list.end(), [](const json& e) { return e.is_string(); });
    };
    switch (kind) {
    case Field::kBool:
        return v.is_boolean();
    case Field::kNumber:
        return v.is_number();
    case Field::kInteger:
        return v.is_number_integer();
    case Field::kString:
        return v.is_string();
    case Field::kID:
        return ParseResourceID(v).has_value();
    case Field::kBoolOrString:
        return v.is_boolean() || v.is_string();
    case Field::kFrame:
        return v.is_array() && v.size() == 4 &&
               std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
    case Field::kStrings:
        return allStrings(v);
    }
    return false;
}

const char* KindName(Field kind) {
    switch (kind) {
    case Field::kBool:
        return "true or false";
    case Field::kNumber:
        return "a number";
    case Field::kInteger:
        return "a whole number";
    case Field::kString:
        return "a string";
    case Field::kID:
        return "an ID";
    case Field::kBoolOrString:
        return "true, false or a string";
    case Field::kFrame:
        return "four numbers (left, top, right, bottom)";
    case Field::kStrings:
        return "a list of strings";
    }
    return "";
}

// Why the widget (and its children) cannot be built, or empty.
std::string WidgetFieldError(const json& def) {
    if (!def.is_object()) return "a widget must be an object";
    if (!def.contains("class")) return "a widget has no class";
    // A widget's members and the known fields are both in the order of their
    // names, so the first wrong field found here is the first in that order.
    for (auto it = def.begin(); it != def.end(); ++it) {
        auto field = WidgetFields().find(it.key());
        if (field == WidgetFields().end() || HasKind(*it, field->second)) continue;
        const auto& [name, kind] = *field;
        const std::string which = def.contains("widget") && name != "widget"
                                      ? " of widget " + def["widget"].dump()
                                      : std::string();
        if (kind == Field::kID)
            return "the field \"" + name + "\"" + which + ": " + ResourceIDError(*it);
        return "the field \"" + name + "\"" + which + " must be " + KindName(kind) + ", not " +
               it->dump();
    }
    if (auto it = def.find("children"); it != def.end()) {
        if (!it->is_array()) return "the field \"children\" must be a list of widgets";
        for (const auto& child : *it)
            if (std::string why = WidgetFieldError(child); !why.empty()) return why;
    }
    return {};
}

using EntryCheck = std::string (*)(const json& entry);

// The entries kept are moved out of the section.
bool ReadKeyed(json& section, std::map<Key, json>& into, const char* what, std::string& error,
               EntryCheck check = nullptr) {
    std::string refused;
    if (!section.is_array()) {
        error = std::string(what) + " must be a list";
        return false;
    }
    for (auto& entry : section) {
        auto id = entry.is_object() && entry.contains("resource")
                      ? ParseResourceID(entry["resource"])
                      : std::nullopt;
        if (!id) {
            error = std::string("an entry of ") + what + " has no valid resource ID";
            return false;
        }
        uint32 plugin = kQuorvanePrefix;
        if (entry.contains("plugin")) {
            auto p = ParseResourceID(entry["plugin"]);
            if (!p) {
                error = "bad plugin of resource " + std::to_string(*id);
                return false;
            }
            plugin = *p;
        }
        if (check)
            if (std::string why = check(entry); !why.empty()) {
                // The other entries still load; this one is left out.
                if (refused.empty())
                    refused = std::string(what) + " " + entry["resource"].dump() + ": " + why;
                continue;
            }
        into[{plugin, *id}] = std::move(entry);
    }
    if (refused.empty()) return true;
    error = refused;
    return false;
}

const bool kRegistered = [] {
    ResourceSectionHandlers()["views"] = [](json section, std::string& error) {
        return ReadKeyed(section, Store().views, "views", error, WidgetFieldError);
    };
    ResourceSectionHandlers()["panelLists"] = [](json section, std::string& error) {
        return ReadKeyed(section, Store().panelLists, "panelLists", error);
    };
    return true;
}();

PMString Text(const json& v) {
    return PMString(v.get<std::string>(), PMString::kTranslateDuringCall);
}

// A font family menu lists the installed families, as the application's font
// menus do: each name followed by one space.
void FillFontMenu(IControlView* view) {
    InterfacePtr<IStringListControlData> list(view, IID_ISTRINGLISTCONTROLDATA);
    if (!list || list->Length() > 0) return;
    for (const WideString& family : FontManager::Instance().Families())
        list->AddString(PMString(family.ToUTF8() + " ", PMString::kDontTranslateDuringCall), -1,
                        kFalse, kFalse);
}

void Configure(IControlView* view, const json& def) {
    if (auto it = def.find("frame"); it != def.end() && it->is_array() && it->size() == 4)
        view->SetFrame({(*it)[0].get<PMReal>(), (*it)[1].get<PMReal>(), (*it)[2].get<PMReal>(),
                        (*it)[3].get<PMReal>()},
                       kFalse);
    if (def.value("enabled", true) == false) view->Disable(kFalse);
    if (def.value("shown", true) == false) view->Hide();
    if (auto it = def.find("text"); it != def.end() && it->is_string())
        if (InterfacePtr<ITextControlData> t(view, IID_ITEXTCONTROLDATA); t)
            t->SetString(Text(*it), kFalse, kFalse, kTrue);
    if (InterfacePtr<INumericRange> r(view, IID_INUMERICRANGE); r) {
        if (def.contains("min")) r->SetMinimum(def["min"].get<PMReal>());
        if (def.contains("max")) r->SetMaximum(def["max"].get<PMReal>());
        if (def.contains("precision")) r->SetPrecision(def["precision"].get<int32>());
    }
    if (InterfacePtr<ICounterControlData> c(view, IID_ICOUNTERCONTROLDATA); c) {
        c->SetRange(def.value("min", c->GetMinimum()), def.value("max", c->GetMaximum()));
        if (def.contains("value")) c->SetValue(def["value"].get<int32>(), kFalse, kFalse);
    }
    if (auto it = def.find("value"); it != def.end() && it->is_number())
        if (InterfacePtr<ITextValue> v(view, IID_ITEXTVALUE); v)
            v->SetTextFromValue(it->get<PMReal>(), kFalse, kFalse);
    if (auto it = def.find("selected"); it != def.end())
        if (InterfacePtr<ITriStateControlData> t(view, IID_ITRISTATECONTROLDATA); t) {
            if (it->is_string())
                t->SetUnknown(kFalse, kFalse);
            else if (it->get<bool>())
                t->Select(kFalse, kFalse);
            else
                t->Deselect(kFalse, kFalse);
        }
    if (auto it = def.find("items"); it != def.end() && it->is_array())
        if (InterfacePtr<IStringListControlData> l(view, IID_ISTRINGLISTCONTROLDATA); l)
            for (const auto& item : *it)
                if (item.is_string()) l->AddString(Text(item), -1, kFalse, kFalse);
    if (view->GetKind() == "font-family-drop-down") FillFontMenu(view);
    if (auto it = def.find("index"); it != def.end() && it->is_number_integer())
        if (InterfacePtr<IDropDownListController> d(view, IID_IDROPDOWNLISTCONTROLLER); d)
            d->Select(it->get<int32>(), kFalse, kFalse);
    if (auto it = def.find("point"); it != def.end() && it->is_number_integer())
        if (InterfacePtr<IReferencePointData> p(view, IID_IREFERENCEPOINTDATA); p)
            p->SetReferencePoint(it->get<int32>());
    if (auto it = def.find("strings"); it != def.end() && it->is_array())
        if (InterfacePtr<IStringListData> s(view, IID_ISTRINGLISTDATA); s) {
            K2Vector<PMString> list;
            for (const auto& item : *it)
                if (item.is_string())
                    list.push_back(
                        PMString(item.get<std::string>(), PMString::kDontTranslateDuringCall));
            s->SetStringList(list);
        }
    if (auto it = def.find("int"); it != def.end() && it->is_number_integer())
        if (InterfacePtr<IIntData> i(view, IID_IINTDATA); i) i->Set(it->get<int32>());
}

IControlView* Build(const json& def, const ObjectModel& model) {
    if (!def.is_object() || !def.contains("class")) return nullptr;
    auto cls = ParseResourceID(def["class"]);
    if (!cls) return nullptr;
    InterfacePtr<IControlView> view(
        static_cast<IControlView*>(CreateObject(model, ClassID(*cls), IID_ICONTROLVIEW)));
    if (!view) return nullptr;
    if (def.contains("widget")) view->SetWidgetID(ParseResourceID(def["widget"]).value_or(0));
    view->SetKind(def.contains("kind") && def["kind"].is_string()
                      ? def["kind"].get<std::string>()
                      : KindOfClass(model.classes, ClassID(*cls)));
    Configure(view, def);
    if (auto it = def.find("children"); it != def.end() && it->is_array()) {
        InterfacePtr<IPanelControlData> panel(view, IID_IPANELCONTROLDATA);
        for (const auto& child : *it) {
            InterfacePtr<IControlView> built(Build(child, model));
            if (panel && built) panel->AddWidget(built);
        }
    }
    return view.forget();
}

} // namespace

IControlView* CreateViewFromResource(const RsrcSpec& spec) {
    if (spec.GetType() != kViewRsrcType) return nullptr;
    return CreateViewFromResource(spec.GetRsrcID(), spec.GetPluginID());
}

IControlView* CreateViewFromResource(RsrcID id, PluginID plugin) {
    auto* app = Application::Current();
    auto it = Store().views.find({plugin.Get(), id});
    if (!app || it == Store().views.end()) return nullptr;
    // Views were checked when read; a value out of a field's range still
    // gives no view rather than a failure the user's host cannot survive.
    try {
        return Build(it->second, app->Model());
    } catch (const json::exception&) {
        return nullptr;
    }
}

bool GetPanelList(RsrcID id, PluginID plugin, K2Vector<ClassID>& out) {
    auto it = Store().panelLists.find({plugin.Get(), id});
    if (it == Store().panelLists.end()) return false;
    for (const auto& entry : it->second.value("panels", json::array()))
        if (auto cls = ParseResourceID(entry)) out.push_back(ClassID(*cls));
    return true;
}

} // namespace qhost::ui

IPMUnknown* CreateObject(IDataBase*, const RsrcSpec& spec, PMIID iid) {
    InterfacePtr<IControlView> view(qhost::ui::CreateViewFromResource(spec));
    return view ? view->QueryInterface(iid) : nullptr;
}

PMLocaleId MLocaleSetting::GetLocale() {
    return {qhost::StringTable::Instance().Locale()};
}
