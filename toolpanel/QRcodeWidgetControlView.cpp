// The QR picture dialog's preview: a white area with the chosen picture
// drawn one module in from the left and top edges.

#include "host/object/InterfacePtr.h"
#include "host/ui/DVControlView.h"
#include "plugin/ImplementationList.h"
#include "toolpanel/QrPictures.h"
#include "toolpanel/ToolPanelIDs.h"

class QRcodeWidgetControlView : public DVControlView {
public:
    void Draw(IViewPort* viewPort, SysRgn) override { DrawQrPicture(viewPort); }
    void ReadWrite(IPMStream* stream, ImplementationID implementation) override {
        DVControlView::ReadWrite(stream, implementation);
    }
    ~QRcodeWidgetControlView() override = default;

private:
    void DrawQrPicture(IViewPort* viewPort);
};

void QRcodeWidgetControlView::DrawQrPicture(IViewPort* viewPort) {
    IGraphicsPort* port = viewPort ? viewPort->GetGraphicsPort() : nullptr;
    if (!port) return;
    const WidgetRect area = GetWindowFrame();
    const PMReal w = area.Width(), h = area.Height();
    port->setrgbcolor(1, 1, 1);
    port->rectpath(area.left, area.top, w, h);
    port->fill();

    InterfacePtr<IIntData> number(this, IID_IINTDATA);
    const auto rows = number ? QrPictureRows(number->Get()) : std::span<const uint64>();
    if (rows.empty()) return;
    const int32 n = static_cast<int32>(rows.size());
    const PMReal side = w < h - 1e-8 ? w : h;
    const PMReal m = side / (n + 2);
    port->setrgbcolor(0, 0, 0);
    // One path of every dark module, filled once: neighbouring squares then
    // meet without the hairline seams that filling them one by one leaves
    // where their edges fall between pixels, which would break the symbol.
    port->newpath();
    for (int32 r = 0; r < n; ++r)
        for (int32 c = 0; c < n; ++c)
            if ((rows[static_cast<size_t>(r)] >> (n - 1 - c)) & 1u)
                port->rectpath(area.left + m + c * m, area.top + m + r * m, m, m);
    port->fill();
}

CREATE_PERSIST_PMINTERFACE(QRcodeWidgetControlView, kQRcodeWidgetControlViewImpl);
