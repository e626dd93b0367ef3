/*
 * Gives a test a document with one box, 200 wide and 150 high, and an open dialog whose widgets
 * are worked through the UI driver and read back through `panel`. Changes to the document show up
 * in two ways: as undo steps past the count in `setupSteps`, and as new siblings of the box. The
 * UI record is cleared once the dialog is open, so progress bars read later come from the test's
 * own actions.
 */
#pragma once
// The geometric drawing dialog opened on a new document, driven as a user
// drives it, with what the tests read back: alerts, undo steps, progress
// bars, widget texts and the saved document.

#include "frame/FrameIDs.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/GeometryIDs.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gtest_geo {

using Strings = std::vector<std::string>;

class DuvuZodDialogFixture : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        item = b->Rect(PMRect(100, 100, 300, 250));
        OpenDialog();
        // Counted after the box is made and the dialog opened, so steps up to here stay out of
        // StepNames.
        setupSteps = app->Processor().UndoSteps(db).size();
    }
    void TearDown() override {
        panel.reset();
        dialog.reset();
        ModelFixture::TearDown();
    }
    void OpenDialog() {
        panel.reset();
        dialog = InterfacePtr<IDialog>(qhost::ui::CreateSelectableDialog(kDuvuZodDialogBoss));
        ASSERT_TRUE(dialog);
        dialog->Open(nullptr, kTrue);
        panel = InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
        ASSERT_TRUE(panel);
        UI()->ClearRecord();
    }
    // The undo steps made since the fixture was set up (or since `Mark`).
    void Mark() { setupSteps = app->Processor().UndoSteps(db).size(); }
    // A fatal assertion in a helper returns from the helper alone; the calling test goes on with
    // its next line.
    void Press(WidgetID id) { ASSERT_TRUE(qhost::ui::Click(dialog, id)) << id.Get(); }
    void Type(WidgetID id, const std::string& text) {
        ASSERT_TRUE(qhost::ui::TypeText(dialog, id, text));
    }
    void Check(WidgetID id, bool on) { ASSERT_TRUE(qhost::ui::SetCheck(dialog, id, on)); }
    std::string Field(WidgetID id) { return GetWidgetText(panel, id).GetPlatformString(); }
    InterfacePtr<IUIServices> UI() const {
        return InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
    }
    std::vector<std::string> Alerts() const { return qtest::InformationAlerts(); }
    std::vector<IUIServices::Shown> Bars() const {
        std::vector<IUIServices::Shown> bars;
        for (const auto& shown : UI()->Record())
            if (shown.kind == IUIServices::kProgress) bars.push_back(shown);
        return bars;
    }
    std::vector<std::string> StepNames() const {
        std::vector<std::string> names;
        const auto& steps = app->Processor().UndoSteps(db);
        // With 3 steps at the mark and 4 now, the result is the name of the fourth.
        for (size_t i = setupSteps; i < steps.size(); ++i)
            names.push_back(steps[i].name.GetPlatformString());
        return names;
    }
    // The children of the box's parent, back to front.
    std::vector<UID> Siblings() const {
        // The box itself is in the list, so callers compare with an earlier copy to find what was
        // drawn.
        InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
        InterfacePtr<IHierarchy> parent(db, h->GetParentUID(), IID_IHIERARCHY);
        const auto& children = parent->GetChildren();
        return std::vector<UID>(children.begin(), children.end());
    }
    UIDRef item;
    size_t setupSteps = 0;
    InterfacePtr<IDialog> dialog;
    InterfacePtr<IPanelControlData> panel;
};

} // namespace gtest_geo
