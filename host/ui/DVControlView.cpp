#include "host/ui/DVControlView.h"

#include "host/object/InterfacePtr.h"

#include <vector>

WidgetRect DVControlView::GetWindowFrame() const {
    // The content origin is the frame's top-left corner, which ContentToWindow
    // places in the window through the frames of the view and its parents.
    const PMPoint topLeft = ContentToWindow(PMPoint(0, 0));
    const WidgetRect frame = GetFrame();
    return {topLeft.X(), topLeft.Y(), topLeft.X() + frame.Width(), topLeft.Y() + frame.Height()};
}

namespace {

class PortViewPort : public IViewPort {
public:
    explicit PortViewPort(IGraphicsPort& port) : port_(port) {}
    IGraphicsPort* GetGraphicsPort() const override { return &port_; }

private:
    IGraphicsPort& port_;
};

void DrawView(IControlView* view, IViewPort& viewPort, int32& drawn) {
    if (!view || !view->IsVisible()) return;
    if (auto* drawnView = dynamic_cast<DVControlView*>(view)) {
        const WidgetRect frame = drawnView->GetWindowFrame();
        // Each view paints in its own graphics state, as a window draws its views.
        IGraphicsPort* port = viewPort.GetGraphicsPort();
        port->gsave();
        drawnView->Draw(&viewPort, &frame);
        port->grestore();
        ++drawn;
    }
    InterfacePtr<IPanelControlData> panel(view, IID_IPANELCONTROLDATA);
    if (!panel) return;
    for (int32 i = 0; i < panel->Length(); ++i)
        DrawView(panel->GetWidget(i), viewPort, drawn);
}

} // namespace

namespace qhost::ui {

int32 DrawWidgetTree(IPMUnknown* root, IGraphicsPort& port) {
    InterfacePtr<IControlView> view(root, IID_ICONTROLVIEW);
    PortViewPort viewPort(port);
    int32 drawn = 0;
    DrawView(view, viewPort, drawn);
    return drawn;
}

} // namespace qhost::ui
