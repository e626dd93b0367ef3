/*
 * Registers a string-list row manager that takes its rows from resource 8000 and writes into
 * kWLBCmpRowTextWidgetID.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/lists/StringListViews.h"
#include "plugin/ImplementationList.h"

class WLBCmpTVWidgetMgr : public StringListRowWidgetMgr {
public:
    WLBCmpTVWidgetMgr() : StringListRowWidgetMgr(8000, kWLBCmpRowTextWidgetID) {}
};

CREATE_PMINTERFACE(WLBCmpTVWidgetMgr, kWLBCmpTVWidgetMgrImpl);
