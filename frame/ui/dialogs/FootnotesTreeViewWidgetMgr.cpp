/*
 * Registers a tree widget manager that only supplies PanelListWidgetMgr with two numbers and a
 * text widget ID.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FootnotesTreeViewWidgetMgr
    : public PanelListWidgetMgr<8400, 8300, kFootnotesNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(FootnotesTreeViewWidgetMgr, kFootnotesTreeViewWidgetMgrImpl);
