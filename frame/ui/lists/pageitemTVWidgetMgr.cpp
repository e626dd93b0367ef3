/*
 * Registers a row widget manager that only hands 5600 and its text widget's ID to
 * StringListRowWidgetMgr.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/lists/StringListViews.h"
#include "plugin/ImplementationList.h"

class pageitemTVWidgetMgr : public StringListRowWidgetMgr {
public:
    pageitemTVWidgetMgr() : StringListRowWidgetMgr(5600, kPageitemRowTextWidgetID) {}
};

CREATE_PMINTERFACE(pageitemTVWidgetMgr, kPageitemTVWidgetMgrImpl);
