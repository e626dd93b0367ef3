/*
 * Routes left and right button presses on the tree to the base class's DoLButtonDn and
 * DoRButtonDn, passing kFalse.
 */
#include "frame/FrameIDs.h"
#include "host/ui/Events.h"
#include "plugin/ImplementationList.h"

class MenuSetListItemsTreeEH : public TreeViewEventHandler {
public:
    bool16 LButtonDn(IEvent* e) override { return DoLButtonDn(e, kFalse); }
    bool16 RButtonDn(IEvent* e) override { return DoRButtonDn(e, kFalse); }
};

CREATE_PMINTERFACE(MenuSetListItemsTreeEH, kMenuSetListItemsTreeEHImpl);
