#include "frame/ImplementationList.h"
#include "frame/ui/lists/StringListViews.h"
#include "frame/FrameIDs.h"

class pageitemTVWidgetMgr : public StringListRowWidgetMgr {
public:
    pageitemTVWidgetMgr() : StringListRowWidgetMgr(5600, kPageitemRowTextWidgetID) {}
};

CREATE_PMINTERFACE(pageitemTVWidgetMgr, kPageitemTVWidgetMgrImpl);
