// Every dialog and panel of the plug-in's resources, built as the host builds
// them: a radio chosen deselects only the radios of its own group (its
// cluster), never those of another group under the same dialog, and the
// scope choices (document, story, selection) form a group of their own, so
// that choosing a reading form or a marker option cannot clear the scope.

#include "host/object/InterfacePtr.h"
#include "host/session/Resources.h"
#include "host/ui/Dialogs.h"
#include "host/ui/Widgets.h"
#include "support/HostFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Radio {
    IControlView* view; // owned by the built view, which outlives the walk
    const IPMUnknown* group;
    std::string name;
};

struct ViewDef {
    std::string file;
    RsrcID resource;
    json def;
};

std::vector<ViewDef> ResourceViews() {
    std::vector<ViewDef> views;
    for (const auto& entry : fs::directory_iterator(QUORVANE_DEFAULT_RESOURCES)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const json doc = json::parse(in);
        for (const auto& view : doc.value("views", json::array()))
            views.push_back(
                {entry.path().filename().string(), view.at("resource").get<RsrcID>(), view});
    }
    return views;
}

// The names a view's definition gives its widgets, by widget ID (IDs are
// unique within a view, not across views).
void CollectWidgetNames(const json& def, std::map<uint32, std::string>& names) {
    if (def.contains("widget") && def["widget"].is_string())
        if (const auto id = qhost::ParseResourceID(def["widget"]))
            names.emplace(*id, def["widget"].get<std::string>());
    for (const auto& child : def.value("children", json::array()))
        CollectWidgetNames(child, names);
}

// Every radio below the view, children as built (also those a view adds
// when it is made).
void CollectRadios(IControlView* view, const std::map<uint32, std::string>& names,
                   std::vector<Radio>& out) {
    if (view->GetKind() == "radio-button") {
        InterfacePtr<IWidgetParent> parent(view, IID_IWIDGETPARENT);
        const auto name = names.find(view->GetWidgetID().Get());
        out.push_back({view, parent ? parent->GetParent() : nullptr,
                       name == names.end() ? std::string() : name->second});
    }
    InterfacePtr<IPanelControlData> panel(view, IID_IPANELCONTROLDATA);
    for (int32 i = 0; panel && i < panel->Length(); ++i)
        CollectRadios(panel->GetWidget(i), names, out);
}

InterfacePtr<ITriStateControlData> State(const Radio& r) {
    return InterfacePtr<ITriStateControlData>(r.view, IID_ITRISTATECONTROLDATA);
}

bool IsScopeChoice(const std::string& name) {
    static const std::regex scope("(Document|Story|Stories|Selection)(Scope)?(Radio)?WidgetID$");
    return std::regex_search(name, scope);
}

class RadioGroupsTest : public qtest::HostFixture {};

TEST_F(RadioGroupsTest, EachRadioClearsOnlyItsOwnGroupInEveryView) {
    const auto views = ResourceViews();
    ASSERT_GT(views.size(), 20u);
    int groupsSeen = 0;
    for (const auto& v : views) {
        const std::string where = v.file + " view " + std::to_string(v.resource);
        InterfacePtr<IControlView> built(qhost::ui::CreateViewFromResource(v.resource));
        ASSERT_TRUE(built) << where;
        std::map<uint32, std::string> names;
        CollectWidgetNames(v.def, names);
        std::vector<Radio> radios;
        CollectRadios(built.get(), names, radios);
        std::map<const IPMUnknown*, std::vector<const Radio*>> groups;
        for (const Radio& r : radios)
            groups[r.group].push_back(&r);
        groupsSeen += static_cast<int>(groups.size());

        for (const auto& [group, members] : groups) {
            int scopes = 0;
            for (const Radio* r : members)
                scopes += IsScopeChoice(r->name) ? 1 : 0;
            EXPECT_TRUE(scopes == 0 || scopes == static_cast<int>(members.size()))
                << where << ": the scope choices share a group with other choices, first "
                << members.front()->name;
        }
        // Each group starts with its last radio chosen, so that a choice
        // elsewhere that wrongly clears it shows.
        for (const auto& [group, members] : groups)
            State(*members.back())->Select(kTrue, kTrue);
        for (const Radio& chosen : radios) {
            std::vector<bool16> before;
            for (const Radio& r : radios)
                before.push_back(State(r)->IsSelected());
            State(chosen)->Select(kTrue, kTrue);
            for (size_t i = 0; i < radios.size(); ++i) {
                const Radio& r = radios[i];
                if (&r == &chosen)
                    EXPECT_TRUE(State(r)->IsSelected()) << where << ": " << r.name;
                else if (r.group == chosen.group)
                    EXPECT_FALSE(State(r)->IsSelected())
                        << where << ": " << r.name << " stays chosen beside " << chosen.name;
                else
                    EXPECT_EQ(State(r)->IsSelected(), before[i])
                        << where << ": choosing " << chosen.name << " changed " << r.name;
            }
        }
    }
    EXPECT_GT(groupsSeen, 40) << "the walk reached the views' radio groups";
}

} // namespace
