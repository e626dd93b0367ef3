// Rows of the clear-overrides dialog's style lists: the style's name and a
// check box that is ticked and enabled for the styles the list offers, and
// carries the row's index so that the list's observer knows which row spoke.

#include "frame/FrameIDs.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/NewstylistNodeID.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"
#include "styles/StylesIDs.h"

class StyleListTVWidgetMgr : public CTreeViewWidgetMgr {
public:
    StyleListTVWidgetMgr() : CTreeViewWidgetMgr(0) {}
    void RegisterStyles() override { RegisterStyleWidget(2, 7600, kQuorvanePluginID.Get()); }
    bool16 ApplyDataToWidget(const NodeID& node, IPanelControlData* row, int32) const override {
        const auto* style = NodeCast<NewstylistNodeID>(node);
        if (!style || !row) return kTrue;
        InterfacePtr<ITextControlData> name(row->FindWidget(kStyleRowNameWidgetID, 9999),
                                            IID_ITEXTCONTROLDATA);
        if (!name) return kTrue;
        name->SetString(style->GetName(), kTrue, kTrue, kTrue);
        IControlView* box = row->FindWidget(kStyleRowCheckBoxWidgetID, 9999);
        InterfacePtr<ITriStateControlData> state(box, IID_ITRISTATECONTROLDATA);
        if (!state) return kTrue;
        if (style->GetFlag()) {
            state->Select(kTrue, kFalse);
            box->Enable(kTrue, kTrue);
        } else {
            state->Deselect(kTrue, kFalse);
            box->Disable(kTrue);
        }
        InterfacePtr<IIntData> index(box, IID_IINTDATA);
        if (index) index->Set(style->GetIndex());
        return kTrue;
    }
};

CREATE_PMINTERFACE(StyleListTVWidgetMgr, kStyleListTVWidgetMgrImpl);
