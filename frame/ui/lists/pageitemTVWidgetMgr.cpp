#include "frame/ui/lists/StringListViews.h"
#include "plugin/ImplementationList.h"

class pageitemTVWidgetMgr : public StringListRowWidgetMgr {
public:
    pageitemTVWidgetMgr() : StringListRowWidgetMgr(5600, kQuorvanePrefix + 0x167) {}
};

CREATE_PMINTERFACE(pageitemTVWidgetMgr, kQuorvanePrefix + 16);
