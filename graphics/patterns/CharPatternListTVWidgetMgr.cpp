// The row list's rows: the row's number from 1 and the name of its shape.

#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/CharPatternNodeID.h"
#include "graphics/GraphicsIDs.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"

#include <string>

// Writes a row's two texts from the node's zero-based index: the number is the index plus 1, so
// node 0 shows as 1, and the name is looked up in the string list the dialog fills.
class CharPatternListTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    CharPatternListTVWidgetMgr() : CTreeViewWidgetMgr(0) {}
    void RegisterStyles() override { RegisterStyleWidget(2, 8800, kQuorvanePluginID.Get()); }
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* row, int32) const override {
        const auto* pattern = NodeCast<CharPatternNodeID>(node);
        // A node of another type or a missing row is left untouched, and the answer is still
        // kTrue.
        if (!pattern || !row) return kTrue;
        const int32 k = pattern->GetIndex();
        SetWidgetText(row, kCharPatternRowNumberWidgetID,
                      PMString(std::to_string(k + 1), PMString::kDontTranslateDuringCall));
        InterfacePtr<IStringListData> labels(this, IID_ISTRINGLISTDATA);
        // The number is already set, so a missing or short label list costs only the name.
        if (labels && k >= 0 && k < labels->GetStringList().Length())
            SetWidgetText(row, kCharPatternRowShapeWidgetID,
                          labels->GetStringList()[static_cast<size_t>(k)]);
        return kTrue;
    }
};

CREATE_PMINTERFACE(CharPatternListTVWidgetMgr, kCharPatternListTVWidgetMgrImpl);
