#pragma once
// A document with page items that carry binding data, and the ways a user
// changes them: binding in a step of its own, moving items as the layout does.

#include "frame/document/ItemGeometry.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "items/binding/IBindObjectData.h"
#include "support/ModelFixture.h"

#include <string>

namespace qtest {

class BindingFixture : public ModelFixture {
protected:
    InterfacePtr<IBindObjectData> Data(const UIDRef& item) const {
        return InterfacePtr<IBindObjectData>(item, IID_IBINDOBJECTDATA);
    }
    // Binds item to key with the expression string, in one step.
    void Bind(const UIDRef& key, const UIDRef& item,
              const std::string& expression = kDefaultBindExpression) {
        InSequence([&] {
            Data(item)->SetMaster(key);
            Data(item)->SetExpression(WideString::FromUTF8(expression));
            Data(key)->AddBoundItem(item);
            return 0;
        });
    }
    // Moves the item as the layout's move does: one step of its own.
    ErrorCode Move(const UIDRef& item, PMReal dx, PMReal dy) {
        return InSequence([&] { return MoveItemBy(item, dx, dy, PMPoint(0, 0)); });
    }
    ErrorCode Rotate(const UIDRef& item, PMReal angle) {
        return InSequence(
            [&] { return SetItemRotation(item, GetItemUnrotatedBounds(item).GetCenter(), angle); });
    }
    static PMRect Box(const UIDRef& item) { return GetItemUnrotatedBounds(item); }
    static PMReal Angle(const UIDRef& item) {
        InterfacePtr<ITransform> t(item, IID_ITRANSFORM);
        return t ? t->GetItemRotationAngle() : 0;
    }
    InterfacePtr<IUIServices> UI() const {
        return InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
    }
    std::vector<std::string> Alerts() const { return qtest::InformationAlerts(); }
    std::string LastStepName() const {
        const auto& steps = app->Processor().UndoSteps(db);
        return steps.empty() ? std::string() : steps.back().name.GetPlatformString();
    }
};

} // namespace qtest
