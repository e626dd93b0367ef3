#pragma once
// Drawn control views: widgets that paint themselves with the host's graphics
// port, as buttons with vector artwork and picture previews do. The host asks
// every shown drawn view of a window to draw when the window is drawn.

#include "host/graphics/IGraphicsPort.h"
#include "host/ui/ControlView.h"

// What a view draws into: the window's graphics port.
class IViewPort {
public:
    virtual ~IViewPort() = default;
    // No reference added; null when the port cannot be drawn on.
    virtual IGraphicsPort* GetGraphicsPort() const = 0;
};

// The part of the window that needs drawing; views may ignore it and paint whole.
using SysRgn = const WidgetRect*;

class DVControlView : public CControlView {
public:
    virtual void Draw(IViewPort* viewPort, SysRgn updateRgn) = 0;
    // The view's frame as a rectangle of the window: its origin in window
    // coordinates and its width and height.
    WidgetRect GetWindowFrame() const;
};

namespace qhost::ui {

// Draws every shown drawn view at or below `root` (parents before children,
// in child order) onto the port. Returns how many views were drawn.
int32 DrawWidgetTree(IPMUnknown* root, IGraphicsPort& port);

} // namespace qhost::ui
