#pragma once
// A document with items to arrange, and the two dialogs driven as a user
// drives them.

#include "frame/document/ItemGeometry.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "host/command/CommandProcessor.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qtest {

class ItemDialogFixture : public TextFixture {
protected:
    IControlView* Open(RsrcID resource) {
        OpenPluginDialog(resource, 0);
        dialog = qhost::ui::FrontDialog();
        EXPECT_TRUE(dialog);
        return dialog ? dialog->GetDialogPanel() : nullptr;
    }
    void Type(IControlView* panel, WidgetID id, PMReal value) {
        ASSERT_TRUE(qhost::ui::TypeText(panel, id, std::to_string(value)));
    }
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    std::string LastStep() const {
        const auto& steps = app->Processor().UndoSteps(db);
        return steps.empty() ? "" : steps.back().name.GetPlatformString();
    }
    static PMPoint Centre(const UIDRef& item) { return GetItemBoundsPoint(item, PMRect::kCenter); }
    static PMReal Angle(const UIDRef& item) {
        InterfacePtr<ITransform> transform(item, IID_ITRANSFORM);
        return transform ? transform->GetItemRotationAngle() : -999;
    }

    IDialog* dialog = nullptr;
};

#define EXPECT_POINT(p, x, y)                                                                      \
    do {                                                                                           \
        EXPECT_NEAR((p).X(), (x), 0.01);                                                           \
        EXPECT_NEAR((p).Y(), (y), 0.01);                                                           \
    } while (0)

} // namespace qtest
