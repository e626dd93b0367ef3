#include "host/render/GuideDrawing.h"

#include "host/model/Guides.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>

namespace qhost {

namespace {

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
    port.setlinewidth(std::max<PMReal>(0.5, data->GetWeight()));
    port.newpath();
    port.moveto(from.X(), from.Y());
    port.lineto(to.X(), to.Y());
    port.stroke();
}

} // namespace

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
