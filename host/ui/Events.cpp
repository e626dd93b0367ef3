// Event delivery and the host's tree-view event handlers.

#include "host/ui/Events.h"

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"

// Searches the row's parents for one with a tree-view controller. The caller takes over the
// returned reference, as LButtonDn does with its InterfacePtr.
IPMUnknown* TreeNodeEventHandler::QueryTreeView() const {
    InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
    return parent ? parent->QueryParentFor(IID_ITREEVIEWCONTROLLER) : nullptr;
}

NodeID TreeNodeEventHandler::GetNode() const {
    InterfacePtr<ITreeNodeIDData> data(this, IID_ITREENODEIDDATA);
    return data ? data->Get() : NodeID();
}

bool16 TreeNodeEventHandler::LButtonDn(IEvent* e) {
    // The cast relies on QueryTreeView asking for exactly this interface.
    InterfacePtr<ITreeViewController> controller(
        static_cast<ITreeViewController*>(QueryTreeView()));
    const NodeID node = GetNode();
    // Answering false lets DispatchEvent carry the press on to the parents.
    if (!controller || !node.IsValid()) return kFalse;
    // Cmd on a selected row removes it; Cmd on an unselected row, or Shift alone on any row,
    // selects it with the last flag true. Shift passes just this node, not a range.
    if (e && (e->CmdKeyDown() || e->ShiftKeyDown())) {
        if (controller->IsSelected(node) && e->CmdKeyDown())
            controller->Deselect(node, kTrue);
        else
            controller->Select(node, kTrue, kTrue);
    } else if (!controller->IsSelected(node)) {
        // A press on a selected row keeps the selection: it may start a drag.
        controller->Select(node, kTrue, kFalse);
    }
    return kTrue;
}

// Reached when no row handled the press. The event isn't read, so modifier keys make no
// difference, and the press is consumed even without a controller.
bool16 TreeViewEventHandler::DoLButtonDn(IEvent*, bool16) {
    InterfacePtr<ITreeViewController> controller(this, IID_ITREEVIEWCONTROLLER);
    if (controller) controller->DeselectAll(kTrue, kTrue);
    return kTrue;
}

// Does nothing but answer true, which stops the event from reaching the parents.
bool16 TreeViewEventHandler::DoRButtonDn(IEvent*, bool16) {
    return kTrue;
}

namespace {
HOST_IMPLEMENTATION(TreeNodeEventHandler, kTreeNodeEventHandlerImpl);
HOST_IMPLEMENTATION(TreeViewEventHandler, kTreeViewEventHandlerImpl);
} // namespace

namespace qhost::ui {

bool16 DispatchEvent(IPMUnknown* widget, IEvent* e) {
    if (!e) return kFalse;
    // The walk goes from control view to control view; a widget without one gets no delivery.
    InterfacePtr<IPMUnknown> at(widget ? widget->QueryInterface(IID_ICONTROLVIEW) : nullptr);
    // The bound ends the walk even if the parent links form a loop.
    for (int guard = 0; at && guard < 10000; ++guard) {
        // A widget with no handler is passed over, just like one that answers false.
        if (InterfacePtr<IEventHandler> handler(at, IID_IEVENTHANDLER); handler) {
            bool16 handled = kFalse;
            switch (e->GetType()) {
            case IEvent::kLButtonDn:
                handled = handler->LButtonDn(e);
                break;
            case IEvent::kRButtonDn:
                handled = handler->RButtonDn(e);
                break;
            case IEvent::kMouseWheel:
                handled = handler->MouseWheel(e);
                break;
            case IEvent::kKeyDown:
                handled = handler->KeyDown(e);
                break;
            case IEvent::kLButtonUp:
                handled = handler->LButtonUp(e);
                break;
            case IEvent::kMouseMove:
                handled = handler->MouseMove(e);
                break;
            case IEvent::kMouseExit:
                handled = handler->MouseExit(e);
                break;
            case IEvent::kActivate:
                handled = handler->Activate(e);
                break;
            default:
                break;
            }
            if (handled) return kTrue;
        }
        InterfacePtr<IWidgetParent> parent(at, IID_IWIDGETPARENT);
        IPMUnknown* up = parent ? parent->GetParent() : nullptr;
        // A parent without a control view ends the walk, even if widgets above it have handlers.
        at.reset(up ? up->QueryInterface(IID_ICONTROLVIEW) : nullptr);
    }
    return kFalse;
}

} // namespace qhost::ui
