/*
 * Registers the barcodes dialog's PanelListWidgetMgr, set up entirely by its three template
 * arguments.
 */
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class VoraDTreeViewWidgetMgr
    : public PanelListWidgetMgr<30230, 30100, kVoraDNodeTextWidgetID.Get()> {};

CREATE_PMINTERFACE(VoraDTreeViewWidgetMgr, kVoraDTreeViewWidgetMgrImpl);
