// The test adornment: a run that names a page item draws the item's outline,
// filled with the document's default swatch, after the run's glyphs.

#include "adornments/AdornmentsIDs.h"
#include "adornments/PathFunctions.h"
#include "adornments/PortColor.h"
#include "frame/ui/WidgetUtils.h"
#include "host/compose/GenericData.h"
#include "host/compose/ITextAdornment.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"

#include <bit>

class TestGGTAAdornment : public CPMUnknown<ITextAdornment> {
public:
    PMReal GetDrawPriority() const override { return std::bit_cast<float>(0x4000851Fu); }
    void Inval(const IComposedRun*, ITextAdornmentData*) override {}
    void Draw(GraphicsData* gd, const IComposedRun*, const IGlyphList*, ITextAdornmentData* data,
              const PMRect&, int32) override {
        if (!data) return;
        InterfacePtr<IUIDData> named(data, IID_IUIDDATA);
        if (!named) return;
        const UIDRef item = named->GetRef();
        if (!item.GetDataBase()) return;
        InterfacePtr<IPathGeometry> geometry(item, IID_IPATHGEOMETRY);
        if (!geometry) return;
        IGraphicsPort* port = gd ? gd->GetGraphicsPort() : nullptr;
        if (!port) return;
        port->gsave();
        SetPortColorFromSwatch(GetDocumentDefaultSwatch(), port);
        port->newpath();
        TraceItemPathsToPort(item, port);
        port->fill();
        port->grestore();
    }
    IPMUnknown* QueryInkBounds(const IComposedRun*) const override { return nullptr; }
};

CREATE_PMINTERFACE(TestGGTAAdornment, kTestGGTAAdornmentImpl);
