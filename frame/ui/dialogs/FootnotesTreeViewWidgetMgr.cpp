#include "frame/ui/SelectableDialogFamily.h"
#include "plugin/ImplementationList.h"

class FootnotesTreeViewWidgetMgr : public PanelListWidgetMgr<8400, 8300, kQuorvanePrefix + 0x2fc> {
};

CREATE_PMINTERFACE(FootnotesTreeViewWidgetMgr, kQuorvanePrefix + 188);
