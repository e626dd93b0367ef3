// Views made from their resources the way a plug-in asks for them: a
// resource spec and the interface wanted.

#include "host/object/InterfacePtr.h"
#include "host/session/Resources.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "support/HostFixture.h"

#include <nlohmann/json.hpp>

namespace {

constexpr PluginID kPlugin = 0x2E4D00;
constexpr RsrcID kPanel = 777201;
// SetUp's JSON repeats these ids in decimal, so both places must change together: 0x7F5001 is
// 8343553 and 0x7F5002 is 8343554.
constexpr WidgetID kPanelWidget = 0x7F5001, kChild = 0x7F5002;

class ViewFromResourceTest : public qtest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        const auto views = nlohmann::json::parse(R"([{"resource": 777201,
          "class": "kPanelWidgetBoss", "widget": 8343553, "children": [
          {"class": "kCheckBoxWidgetBoss", "widget": 8343554}]}])");
        std::string why;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its panel resource.
        ASSERT_TRUE(qhost::ResourceSectionHandlers()["views"](views, why)) << why;
    }
    // The defaults give a request that finds the panel, so a test passes just the part it wants to
    // vary.
    static RsrcSpec Spec(RsrcID id, PluginID plugin = kPlugin, uint32 type = kViewRsrcType) {
        return RsrcSpec(MLocaleSetting::GetLocale(), plugin, type, id, kTrue);
    }
};

TEST_F(ViewFromResourceTest, TheViewIsBuiltAnewWithItsChildren) {
    InterfacePtr<IControlView> view(CreateObject2<IControlView>(nullptr, Spec(kPanel)));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetWidgetID(), kPanelWidget);
    EXPECT_TRUE(qhost::ui::FindWidget(view, kChild));
    // Any interface of the view, from any caller's database.
    InterfacePtr<IPanelControlData> panel(static_cast<IPanelControlData*>(
        CreateObject(app->SessionDataBase(), Spec(kPanel), IID_IPANELCONTROLDATA)));
    ASSERT_TRUE(panel);
    EXPECT_NE(::GetDataBase(panel.get()), app->SessionDataBase()) << "views are not stored";
    InterfacePtr<IControlView> second(panel, IID_ICONTROLVIEW);
    // The first view is still held here, so its address cannot have been reused: a different
    // pointer means a second object.
    EXPECT_NE(second.get(), view.get());
}

TEST_F(ViewFromResourceTest, WhatNamesNoViewOrLacksTheInterfaceGivesNull) {
    // Each row spoils one part of a request that otherwise succeeds: the type, the id (777202),
    // the plug-in (0x2E4D01) or the interface.
    const struct {
        const char* what;
        RsrcSpec spec;
        PMIID iid;
    } cases[] = {
        {"another resource type", Spec(kPanel, kPlugin, 0x504E4C53 /* 'PNLS' */), IID_ICONTROLVIEW},
        {"an unknown resource", Spec(kPanel + 1), IID_ICONTROLVIEW},
        {"another plug-in's resource", Spec(kPanel, PluginID(kPlugin.Get() + 1)), IID_ICONTROLVIEW},
        {"an interface the view lacks", Spec(kPanel), IID_ISTYLEDROPDOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreateObject(nullptr, c.spec, c.iid), nullptr) << c.what;
    // The unspoilt request must still succeed, or the nulls above would say nothing about the part
    // each row changed.
    ASSERT_TRUE(InterfacePtr<IControlView>(CreateObject2<IControlView>(nullptr, Spec(kPanel))));
}

} // namespace
