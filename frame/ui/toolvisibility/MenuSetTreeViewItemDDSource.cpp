// Dragging tool-visibility rows: the drag promises the list-items flavour; the
// drop target reads the list's selection itself.

#include "frame/FrameIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/DragDrop.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

// The counterpart of SetMenuDragDropTarget, which accepts the flavour added here and checks that
// the dragged row belongs to its own list.
class MenuSetTreeViewItemDDSource : public CDragDropSource {
public:
    int32 GetDragCursor(bool16 copy) const override { return copy ? 371 : -99; }
    // Without a controller, or without a handler for the flavour, nothing is added and the result
    // is kFalse.
    bool16 DoAddDragContent(IDragDropController* controller) override {
        if (!controller) return kFalse;
        InterfacePtr<IDataExchangeHandler> handler(
            controller->QueryHandler(kListItemsDragDropFlavor));
        if (!handler) return kFalse;
        InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
        InterfacePtr<ITreeViewController> list(
            parent
                ? static_cast<ITreeViewController*>(parent->QueryParentFor(IID_ITREEVIEWCONTROLLER))
                : nullptr);
        NodeIDList selected;
        if (list) list->GetSelectedItems(selected);
        controller->SetSourceHandler(handler);
        // One item stands for the whole selection: dragging three rows still adds a single item
        // with a single flavour.
        const int32 item = controller->AddDragItem(1);
        controller->AddFlavor(item, kListItemsDragDropFlavor);
        return kTrue;
    }
};

CREATE_PMINTERFACE(MenuSetTreeViewItemDDSource, kMenuSetTreeViewItemDDSourceImpl);
