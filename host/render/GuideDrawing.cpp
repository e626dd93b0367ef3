/*
 * Draws two kinds of layout guide through a graphics port. For a page, it gathers the ruler guides
 * of the whole spread, drops those on hidden layers and strokes the rest, each in its own colour
 * and weight. For a text frame, it maps column edges from the frame's inner space to the
 * pasteboard and strokes them with whatever colour and width the caller has set. Drawing page
 * guides leaves the port's state as it was.
 */
#include "host/render/GuideDrawing.h"

#include "host/model/GeometryUtils.h"
#include "host/model/Guides.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"

#include <algorithm>

namespace qhost {

namespace {

// Goes from the guide to its parent in the hierarchy, the spread layer, and from there to the
// document layer that knows whether it is visible. A break anywhere in that chain counts as
// hidden, so the guide is not drawn.
bool OnVisibleLayer(const UIDRef& guide) {
    InterfacePtr<IHierarchy> h(guide, IID_IHIERARCHY);
    InterfacePtr<ISpreadLayer> layer(guide.GetDataBase(), h ? h->GetParentUID() : kInvalidUID,
                                     IID_ISPREADLAYER);
    if (!layer) return false;
    InterfacePtr<IDocumentLayer> docLayer(guide.GetDataBase(), layer->GetDocLayerUID(),
                                          IID_IDOCUMENTLAYER);
    return docLayer && docLayer->IsVisible();
}

void DrawGuide(const UIDRef& guide, IGraphicsPort& port) {
    PMPoint from, to;
    InterfacePtr<IGuideData> data(guide, IID_IGUIDEDATA);
    if (!data || !GuideUtils::GetPasteboardLine(guide, from, to)) return;
    const GuideColor& color = GetGuideColor(data->GetColorIndex());
    port.setrgbcolor(color.r, color.g, color.b);
    // A weight under 0.5 is raised to 0.5, so a guide of weight 0 still shows; a weight of 2 stays
    // 2.
    port.setlinewidth(std::max<PMReal>(0.5, data->GetWeight()));
    port.newpath();
    port.moveto(from.X(), from.Y());
    port.lineto(to.X(), to.Y());
    port.stroke();
}

void StrokeSegment(IGraphicsPort& port, const PMPoint& from, const PMPoint& to) {
    port.newpath();
    port.moveto(from.X(), from.Y());
    port.lineto(to.X(), to.Y());
    port.stroke();
}

} // namespace

void DrawFrameColumnGuides(const UIDRef& frameItem, IGraphicsPort& port) {
    InterfacePtr<IGraphicFrameData> data(frameItem, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return;
    InterfacePtr<ITextFrameColumn> frame(frameItem.GetDataBase(), data->GetTextContentUID(),
                                         IID_ITEXTFRAMECOLUMN);
    // Must stay ahead of the direction test, which reads column 1.
    if (!frame || frame->GetColumnCount() < 2) return;
    const PMMatrix m = InnerToPasteboardMatrix(frameItem);
    const PMRect content = frame->GetContentBounds();
    // Columns run across a horizontal frame and down a vertical one; the
    // edge of each that faces a neighbour is drawn across the whole frame.
    const bool down = frame->GetColumnBounds(1).Top() > frame->GetColumnBounds(0).Top();
    for (int32 i = 0; i < frame->GetColumnCount(); ++i) {
        const PMRect c = frame->GetColumnBounds(i);
        // The outermost edges face no neighbour and are left out: three columns give four lines,
        // one for the first, two for the middle and one for the last.
        const bool first = i == 0, last = i + 1 == frame->GetColumnCount();
        if (down) {
            if (!first)
                StrokeSegment(port, m.Transform(PMPoint(content.Left(), c.Top())),
                              m.Transform(PMPoint(content.Right(), c.Top())));
            if (!last)
                StrokeSegment(port, m.Transform(PMPoint(content.Left(), c.Bottom())),
                              m.Transform(PMPoint(content.Right(), c.Bottom())));
        } else {
            if (!first)
                StrokeSegment(port, m.Transform(PMPoint(c.Left(), content.Top())),
                              m.Transform(PMPoint(c.Left(), content.Bottom())));
            if (!last)
                StrokeSegment(port, m.Transform(PMPoint(c.Right(), content.Top())),
                              m.Transform(PMPoint(c.Right(), content.Bottom())));
        }
    }
}

void DrawPageGuides(const UIDRef& page, IGraphicsPort& port) {
    InterfacePtr<IHierarchy> h(page, IID_IHIERARCHY);
    if (!h) return;
    const UIDList guides = GuideUtils::GetSpreadGuides(page.GetDataBase(), h->GetSpreadUID());
    port.gsave();
    for (int32 i = 0; i < guides.Length(); ++i)
        if (OnVisibleLayer(guides.GetRef(i))) DrawGuide(guides.GetRef(i), port);
    port.grestore();
}

} // namespace qhost
