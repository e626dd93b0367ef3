// The drawn button's view: a rounded square behind the artwork while the
// pointer is over the button or it is pressed, then the artwork the widget's
// resource chose. Everything shown is read from the boss at each draw.

#include "host/object/InterfacePtr.h"
#include "host/ui/DVControlView.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/ButtonArtwork.h"
#include "toolpanel/ToolPanelIDs.h"

namespace {

struct RGB {
    PMReal r, g, b;
};

} // namespace

class VuskWidgetControlView : public DVControlView {
public:
    void Draw(IViewPort* viewPort, SysRgn updateRgn) override;
    ~VuskWidgetControlView() override = default;
    void ReadWrite(IPMStream* stream, ImplementationID implementation) override {
        DVControlView::ReadWrite(stream, implementation);
    }

private:
    static void SetColor(IGraphicsPort& port, const RGB& c) { port.setrgbcolor(c.r, c.g, c.b); }

    const RGB artworkColor_{0.4, 0.4, 0.4};
    const RGB hoverColor_{0.2, 0.2, 0.2};
    const RGB pressedColor_{0.5, 0.5, 0.5};
    const RGB accentColor_{1.0, 0.21, 0.0};
};

void VuskWidgetControlView::Draw(IViewPort* viewPort, SysRgn) {
    IGraphicsPort* port = viewPort ? viewPort->GetGraphicsPort() : nullptr;
    if (!port) return;
    const WidgetRect area = GetWindowFrame();
    const PMReal w = area.Width(), h = area.Height();
    const ArtworkSquare square{area.left, area.top, w >= h - 0.00000001 ? h : w};

    InterfacePtr<IIntData> state(this, IID_IBUTTONSTATE);
    if (!state) return;
    port->newpath();
    if (state->Get() == 1 || state->Get() == 2) {
        SetColor(*port, state->Get() == 1 ? hoverColor_ : pressedColor_);
        PaintArtworkLayer(*port, ButtonBackground(), square);
    }

    InterfacePtr<IIntData> artwork(this, IID_IINTDATA);
    if (!artwork) return;
    const auto layers = ButtonArtworkLayers(static_cast<uint32>(artwork->Get()));
    for (size_t i = 0; i < layers.size(); ++i) {
        // Artwork 0 paints accent, black, accent; the others one grey layer.
        if (layers.size() == 1)
            SetColor(*port, artworkColor_);
        else
            SetColor(*port, i == 1 ? RGB{0, 0, 0} : accentColor_);
        PaintArtworkLayer(*port, layers[i], square);
    }
}

CREATE_PERSIST_PMINTERFACE(VuskWidgetControlView, kVuskWidgetControlViewImpl);
