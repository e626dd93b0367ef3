// The barcode dialog's preview: the first code of the list as the EPS file
// draws it (one bar per run of dark modules), scaled into the widget.

#include "graphics/GraphicsIDs.h"
#include "graphics/barcode/BarcodeDialogFields.h"
#include "graphics/barcode/EanEps.h"
#include "graphics/barcode/EanSymbols.h"
#include "host/base/PMRect.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/DVControlView.h"
#include "plugin/ImplementationList.h"

#include <algorithm>

namespace {

constexpr int32 kAnyDepth = 9999;
// Must equal the constant of the same name in VoraDDialogObserver.cpp, which decides whether files
// are written.
constexpr int32 kEan13Type = 5;
// Taken off on all four sides: a widget 100 wide leaves 90 for the symbol.
constexpr PMReal kInset = 5;
// Measured in the widget's own units and not scaled with the symbol, so the guards stand out by
// the same amount at any barcode size.
constexpr PMReal kGuardBarExtra = 10;

} // namespace

// Keeps no barcode data of its own. Each Draw reads the dialog again, so the observer only has to
// invalidate the view after a change.
class VoraDWidgetControlView : public DVControlView {
public:
    void Draw(IViewPort* viewPort, SysRgn) override;
    // Adds no fields, so the stored data is exactly that of DVControlView.
    void ReadWrite(IPMStream* stream, ImplementationID implementation) override {
        DVControlView::ReadWrite(stream, implementation);
    }

    // The largest rectangle of the barcode's aspect W : h that fits the box,
    // at the origin.
    static PMRect FitBarcodeAspect(const PMRect& box, PMReal W, PMReal h);
    static void DrawBarcodeBars(IGraphicsPort* port, const PMPoint& origin, PMReal xOffset,
                                PMReal yOffset, PMReal w, PMReal height, const std::string& main,
                                const std::string& addOn, PMReal s, PMReal gap, bool16 guardBars);

private:
    InterfacePtr<IPanelControlData> QueryDialogPanel() const;
};

InterfacePtr<IPanelControlData> VoraDWidgetControlView::QueryDialogPanel() const {
    // The outermost panel above the preview: the dialog, which holds every panel.
    InterfacePtr<IPanelControlData> top;
    InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
    while (parent) {
        // QueryParentFor returns a pointer whose reference is already counted; the InterfacePtr
        // takes it over and releases it.
        InterfacePtr<IPanelControlData> panel(
            static_cast<IPanelControlData*>(parent->QueryParentFor(IID_IPANELCONTROLDATA)));
        if (!panel) break;
        top = panel;
        // The search goes on from the panel just found. When no further panel lies above, `top`
        // holds the last one, or null if there was none.
        parent = InterfacePtr<IWidgetParent>(panel.get(), IID_IWIDGETPARENT);
    }
    return top;
}

PMRect VoraDWidgetControlView::FitBarcodeAspect(const PMRect& box, PMReal W, PMReal h) {
    const PMReal bw = box.Width(), bh = box.Height();
    const PMReal a = W / h;
    // A box of 90 by 60 has the ratio 1.5. A 60 by 20 barcode (ratio 3) is bound by the width and
    // gives 90 by 30; a 30 by 30 one is bound by the height and gives 60 by 60. Both h and the box
    // height must be above zero, which Draw checks first.
    if (a > bw / bh + 1e-8) return PMRect(0, 0, bw, bw / a);
    return PMRect(0, 0, bh * a, bh);
}

void VoraDWidgetControlView::DrawBarcodeBars(IGraphicsPort* port, const PMPoint& origin,
                                             PMReal xOffset, PMReal yOffset, PMReal w,
                                             PMReal height, const std::string& main,
                                             const std::string& addOn, PMReal s, PMReal gap,
                                             bool16 guardBars) {
    // The step from one module to the next. A run of k modules is k * p - s wide, inking the
    // spaces inside it but not the one after it: with w = 0.6 and s = 0.4, two modules give 1.6.
    const PMReal p = w + s;
    // Held at zero so that a symbol lower than kGuardBarExtra gets no negative height: 60 becomes
    // 50, 6 becomes 0.
    const PMReal shortened = std::max<PMReal>(0, height - kGuardBarExtra);
    const PMReal left = origin.X() + xOffset, top = origin.Y() + yOffset;
    // One path of every bar, filled once: bars that meet leave no seam.
    port->newpath();
    const std::string mainModules = EncodeEan13(main);
    for (const BarRun& run : BarRuns(mainModules, true))
        port->rectpath(left + static_cast<PMReal>(run.first) * p, top,
                       static_cast<PMReal>(run.length) * p - s,
                       guardBars && !run.guard ? shortened : height);
    const PMReal addOnLeft = left + static_cast<PMReal>(mainModules.size()) * p + gap;
    // Guards are off because guard positions count from the start of the main symbol; with them
    // on, the first modules of the add-on would pass for its start guard. An empty add-on has no
    // runs and draws nothing.
    for (const BarRun& run : BarRuns(EncodeEanAddOn(addOn), false))
        port->rectpath(addOnLeft + static_cast<PMReal>(run.first) * p, top,
                       static_cast<PMReal>(run.length) * p - s, guardBars ? shortened : height);
    port->fill();
}

void VoraDWidgetControlView::Draw(IViewPort* viewPort, SysRgn) {
    IGraphicsPort* port = viewPort ? viewPort->GetGraphicsPort() : nullptr;
    if (!port) return;
    const WidgetRect full = GetWindowFrame();
    const PMRect inner(full.left + kInset, full.top + kInset, full.right - kInset,
                       full.bottom - kInset);
    // The background is painted before any of the early returns below, so an entry that gives no
    // barcode leaves a white field and not the previous symbol.
    port->setrgbcolor(1, 1, 1);
    port->newpath();
    port->rectpath(full.left, full.top, full.Width(), full.Height());
    port->fill();
    port->setrgbcolor(0, 0, 0);

    InterfacePtr<IPanelControlData> dialog(QueryDialogPanel());
    if (!dialog) return;
    InterfacePtr<IPanelControlData> sizes(dialog->FindWidget(kVoraDSizesPanelWidgetID, kAnyDepth),
                                          IID_IPANELCONTROLDATA);
    const BarcodeDialogFields f = ReadBarcodeDialogFields(dialog.get(), sizes.get());
    // The test for an empty list has to come before front() is called below.
    if (f.codes.empty() || f.type != kEan13Type) return;
    std::string main, addOn;
    if (!CompleteEan13(f.codes.front(), main, addOn).empty()) return;
    // Sizes the files would refuse draw nothing, rather than dividing by zero.
    if (!CheckBarcodeLayout(f.width, f.height, f.gap, f.ratio, !addOn.empty()).empty()) return;
    if (inner.Width() <= 0 || inner.Height() <= 0) return;
    // The gap field may hold a value when the code has no add-on. It is dropped then, so that the
    // 95 modules spread over the whole width.
    const PMReal gap = addOn.empty() ? 0 : f.gap;
    const PMRect fitted = FitBarcodeAspect(inner, f.width, f.height);
    // Scaled by the same factor as the width: a gap of 10 in a width of 30, fitted to 60, becomes
    // 20.
    const PMReal scaledGap = gap * fitted.Width() / f.width;
    double s = 0;
    // Taking the fitted width and scaled gap gives w and s in view units directly; the ink ratio
    // has no unit and is passed as it is.
    const double w = ComputeBarcodeModuleWidths(fitted.Width(), scaledGap, f.ratio,
                                                BarcodeModuleCount(addOn), s);
    // Centred across the inset box but kept at its top edge, as the vertical offset is 0.
    DrawBarcodeBars(port, inner.LeftTop(), (inner.Width() - fitted.Width()) / 2, 0, w,
                    fitted.Height(), main, addOn, s, scaledGap, f.guardBars);
}

// The persistent form of the macro goes with ReadWrite, through which the view is stored and
// loaded.
CREATE_PERSIST_PMINTERFACE(VoraDWidgetControlView, kVoraDWidgetControlViewImpl);
