// The menu action that shows the word-cloud panel, as the host lists a
// plug-in's panels in its Window menu.

#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "host/session/ActionManager.h"
#include "plugin/ImplementationList.h"

namespace {

constexpr RsrcID kWordCloudPanelResource = 8400;

class WordCloudActionComponent : public CActionComponent {
public:
    void PerformAction(IActiveContext*, ActionID action, SysPoint, IPMUnknown*) override {
        if (action == kWordCloudPanelActionID)
            ShowPanel(kQuorvanePluginID, kWordCloudPanelResource, kWordCloudPanelWidgetID);
    }
};

} // namespace

CREATE_PMINTERFACE(WordCloudActionComponent, kWordCloudActionComponentImpl);
