#include "frame/FrameIDs.h"
#include "plugin/ImplementationList.h"
#include "frame/ui/lists/StringListViews.h"

class pageitemTVWidgetMgr : public StringListRowWidgetMgr {
public:
    pageitemTVWidgetMgr() : StringListRowWidgetMgr(5600, kPageitemRowTextWidgetID) {}
};

CREATE_PMINTERFACE(pageitemTVWidgetMgr, kPageitemTVWidgetMgrImpl);
