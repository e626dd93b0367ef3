/*
 * Changes a widget's enabled state and frame, counting an invalidation on request, and maps
 * content points to window points through the frames of the view and its parents.
 */
#include "host/ui/ControlView.h"

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"

void CControlView::Enable(bool16, bool16 invalidate) {
    enabled_ = kTrue;
    if (invalidate) Invalidate(nullptr);
}

void CControlView::Disable(bool16 invalidate) {
    enabled_ = kFalse;
    if (invalidate) Invalidate(nullptr);
}

void CControlView::SetFrame(const WidgetRect& frame, bool16 invalidate) {
    frame_ = frame;
    if (invalidate) Invalidate(nullptr);
}

void CControlView::MoveTo(const PMPoint& p, bool16 invalidate) {
    const PMReal w = frame_.Width(), h = frame_.Height();
    SetFrame({p.X(), p.Y(), p.X() + w, p.Y() + h}, invalidate);
}

PMPoint CControlView::ContentToWindow(const PMPoint& p) const {
    PMPoint result = p;
    InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
    // Frames are relative to the parent, so origins add up: (1, 2) in a view at (10, 20) inside a
    // parent at (100, 50) gives (111, 72). The guard ends the walk should the parent links form a
    // loop.
    for (int guard = 0; view && guard < 10000; ++guard) {
        const WidgetRect f = view->GetFrame();
        result = result + PMPoint(f.left, f.top);
        InterfacePtr<IWidgetParent> parent(view, IID_IWIDGETPARENT);
        IPMUnknown* up = parent ? parent->GetParent() : nullptr;
        view = InterfacePtr<IControlView>(up, IID_ICONTROLVIEW);
    }
    return result;
}

namespace {
HOST_IMPLEMENTATION(CControlView, kControlViewImpl);
} // namespace
