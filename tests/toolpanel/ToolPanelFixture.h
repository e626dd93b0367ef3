#pragma once
// The hub dialog open on a document with text frames, every tool shown, and
// a user's hands on it: click a tool button of the tool list, hold keys.

#include "frame/FeatureMenuTable.h"
#include "frame/IMenuSetData.h"
#include "frame/IPersistBoolData.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "host/object/Boss.h"
#include "host/object/ClassRegistry.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/Resources.h"
#include "host/session/ScriptEngine.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"
#include "toolpanel/ToolPanelIDs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace qtest {

// An observer that counts the messages it hears (it lives on a boss of its
// own, as subjects hold observers by their bosses).
class MessageCounter : public CObserver {
public:
    void Update(const ClassID& change, ISubject*, const PMIID&, void*) override {
        heard.push_back(change);
    }
    int32 Count(ClassID change) const {
        return static_cast<int32>(std::count(heard.begin(), heard.end(), change));
    }
    std::vector<ClassID> heard;
};

class ToolPanelFixture : public TextFixture {
protected:
    static constexpr ClassID kMessageCounterBoss = 0x7F1002;
    void SetUp() override {
        TextFixture::SetUp();
        EXPECT_EQ(app->Model().implementations.Register(
                      PluginID(0x7F1000),
                      qhost::MakeRecord<MessageCounter>(ImplementationID(0x7F1001), false)),
                  kSuccess);
        EXPECT_EQ(
            app->Model().classes.Define(
                {kMessageCounterBoss, {}, "kMessageCounterBoss", {{IID_IOBSERVER, 0x7F1001}}}),
            kSuccess);
        ShowEveryTool();
        qhost::ClearScriptRecord();
    }
    void TearDown() override {
        qhost::SetKeyboardState({});
        TextFixture::TearDown();
    }

    void ShowEveryTool() {
        InterfacePtr<IMenuSetData> settings(app->GetSession(), UseDefaultIID);
        std::string names, flags;
        for (const FeatureMenuEntry& e : FeatureMenuTable::Entries()) {
            names += std::string(e.name) + ",";
            flags += "1";
        }
        settings->SetNames(WideString::FromUTF8(names));
        settings->SetFlags(WideString::FromUTF8(flags));
    }
    void SetInnerUse(bool on) {
        InterfacePtr<IPersistBoolData> flag(app->GetSession(), IID_INNERUSEFLAG);
        flag->Set(on ? kTrue : kFalse);
    }
    // Opens the hub dialog as the menu does and answers its tool list.
    IControlView* OpenHub() {
        OpenPluginDialog(kHubDialogResource, 1);
        IDialog* hub = qhost::ui::FrontDialog();
        if (!hub || hub->GetRsrcID() != kHubDialogResource) return nullptr;
        hubDialog = hub;
        return qhost::ui::FindWidget(hub->GetDialogPanel(), kHubToolListWidgetID);
    }
    // Clicks the tool's button wherever its row is.
    bool ClickTool(IControlView* list, int32 toolID) {
        return qhost::ui::Click(list, WidgetID(toolID));
    }
    static int32 ToolID(const char* name) { return *FeatureMenuTable::FindToolID(name); }
    void HoldKeys(bool alt, bool ctrl, bool shift) {
        qhost::KeyboardState keys;
        keys.alt = alt;
        keys.ctrl = ctrl;
        keys.shift = shift;
        qhost::SetKeyboardState(keys);
    }
    std::string LastUndoName() const {
        const auto& steps = app->Processor().UndoSteps(db);
        return steps.empty() ? std::string() : steps.back().name.GetPlatformString();
    }
    size_t UndoCount() const { return app->Processor().UndoSteps(db).size(); }
    std::vector<std::string> AlertsShown() const {
        InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
        std::vector<std::string> texts;
        for (const auto& s : ui->Record())
            if (s.kind == IUIServices::kInformation) texts.push_back(s.message);
        return texts;
    }
    // Stand-ins for the views of subsystems not built yet, so that a test can
    // see the tool list open them; views that exist are left alone.
    static void DefineStandInView(RsrcID resource, const char* cls, WidgetID widget) {
        if (InterfacePtr<IControlView> existing(qhost::ui::CreateViewFromResource(resource));
            existing)
            return;
        nlohmann::json view = {{"resource", resource}, {"class", cls}, {"frame", {0, 0, 200, 100}}};
        if (widget.IsValid()) view["widget"] = widget.Get();
        std::string error;
        qhost::ResourceSectionHandlers()["views"](nlohmann::json::array({view}), error);
    }

    InterfacePtr<MessageCounter> MakeMessageCounter() const {
        return InterfacePtr<MessageCounter>(static_cast<MessageCounter*>(
            CreateObject(app->Model(), kMessageCounterBoss, IID_IOBSERVER)));
    }

    IDialog* hubDialog = nullptr;
};

} // namespace qtest
