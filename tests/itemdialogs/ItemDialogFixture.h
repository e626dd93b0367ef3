/*
 * Opens plug-in dialogs and panels for tests and reads back what they did to the document. A test
 * gets a view from Open or ShowPluginPanel, types and clicks in it through the UI driver, then
 * looks at the undo steps, the alerts and the item geometry. Alerts pile up in the UI services
 * until TakeAlerts empties them, so it has to be called before an action whose alerts are to be
 * counted alone.
 */
#pragma once
// A document with items to arrange, and the two dialogs driven as a user
// drives them.

#include "frame/document/ItemGeometry.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qtest {

class ItemDialogFixture : public TextFixture {
protected:
    // Keeps the front dialog in the dialog member, so that a test can close it, and returns its
    // panel, or null if none came up. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    IControlView* Open(RsrcID resource) {
        OpenPluginDialog(resource, 0);
        dialog = qhost::ui::FrontDialog();
        EXPECT_TRUE(dialog);
        return dialog ? dialog->GetDialogPanel() : nullptr;
    }
    void Type(IControlView* panel, WidgetID id, PMReal value) {
        ASSERT_TRUE(qhost::ui::TypeText(panel, id, std::to_string(value)));
    }
    // Shows the plug-in panel of the resource and answers its view.
    static IControlView* ShowPluginPanel(RsrcID resource, WidgetID panel) {
        ShowPanel(kQuorvanePluginID, resource, panel, false);
        IPanelMgr* panels = qhost::ui::PanelManager();
        return panels ? panels->GetPanelFromWidgetID(panel) : nullptr;
    }
    // The information alerts shown since the last call, oldest first.
    static std::vector<std::string> TakeAlerts() {
        InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
        std::vector<std::string> texts;
        if (!ui) return texts;
        for (const auto& shown : ui->Record())
            if (shown.kind == IUIServices::kInformation) texts.push_back(shown.message);
        // This clears records of the other kinds too, so a later call cannot find them.
        ui->ClearRecord();
        return texts;
    }
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    std::string LastStep() const {
        const auto& steps = app->Processor().UndoSteps(db);
        return steps.empty() ? "" : steps.back().name.GetPlatformString();
    }
    static PMPoint Centre(const UIDRef& item) { return GetItemBoundsPoint(item, PMRect::kCenter); }
    static PMReal Angle(const UIDRef& item) {
        InterfacePtr<ITransform> transform(item, IID_ITRANSFORM);
        // An item without a transform gives -999, so that it cannot pass for an item rotated by 0
        // degrees.
        return transform ? transform->GetItemRotationAngle() : -999;
    }

    // Null until Open has found a dialog.
    IDialog* dialog = nullptr;
};

// The argument p is evaluated twice, so it should be an expression without side effects. The
// do-while makes both checks one statement, which keeps the macro usable under an if without
// braces.
#define EXPECT_POINT(p, x, y)                                                                      \
    do {                                                                                           \
        EXPECT_NEAR((p).X(), (x), 0.01);                                                           \
        EXPECT_NEAR((p).Y(), (y), 0.01);                                                           \
    } while (0)

} // namespace qtest
