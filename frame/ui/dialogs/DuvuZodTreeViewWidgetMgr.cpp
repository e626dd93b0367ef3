/*
 * Registers a tree widget manager that only supplies PanelListWidgetMgr with two numbers and a
 * text widget ID.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class DuvuZodTreeViewWidgetMgr
    : public PanelListWidgetMgr<9230, 9100, kDuvuZodNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(DuvuZodTreeViewWidgetMgr, kDuvuZodTreeViewWidgetMgrImpl);
