// A press on a tool-visibility row selects it and, when the mouse moves on,
// starts dragging the selected rows.

#include "frame/FrameIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/DragDrop.h"
#include "plugin/ImplementationList.h"

class MenuSetNodeEventHandler : public TreeNodeEventHandler {
public:
    bool16 LButtonDn(IEvent* e) override {
        TreeNodeEventHandler::LButtonDn(e);
        InterfacePtr<IDragDropSource> source(this, IID_IDRAGDROPSOURCE);
        InterfacePtr<IDragDropController> controller(GetExecutionContextSession(),
                                                     IID_IDRAGDROPCONTROLLER);
        bool16 isPatternDrag = kFalse;
        if (source && source->WillDrag(e) && source->IsUserStartingDrag(e, isPatternDrag) &&
            controller) {
            const bool16 started = controller->StartDrag(source, e);
            if (e) e->SetSystemHandledState(kTrue);
            if (started) return kTrue;
        }
        // The rows carry no node of the kind the host's selection suite reads,
        // so the click ends here.
        return kTrue;
    }
};

CREATE_PMINTERFACE(MenuSetNodeEventHandler, kMenuSetNodeEventHandlerImpl);
