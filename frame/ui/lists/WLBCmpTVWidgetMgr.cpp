#include "frame/ui/lists/StringListViews.h"
#include "plugin/ImplementationList.h"

class WLBCmpTVWidgetMgr : public StringListRowWidgetMgr {
public:
    WLBCmpTVWidgetMgr() : StringListRowWidgetMgr(8000, kQuorvanePrefix + 0x20) {}
};

CREATE_PMINTERFACE(WLBCmpTVWidgetMgr, kQuorvanePrefix + 5);
