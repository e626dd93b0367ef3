// The stroke-order adornments: the whole ideograph under every stage of
// stroke-order text (background) and the newest stroke over each stage
// (foreground), drawn from the colour, tint and ideograph the run's data
// object holds. Their priorities put the background one behind the glyph
// adornments and the foreground one in front of the text.

#include "adornments/AdornmentsIDs.h"
#include "adornments/PortColor.h"
#include "adornments/strokes/StrokeOrderDrawing.h"
#include "host/compose/GenericData.h"
#include "host/compose/ITextAdornment.h"
#include "host/compose/ITextAdornmentData.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"

#include <optional>

namespace {

// The argument order of the stroke drawing's swatch setter.
void SetStrokeColor(IGraphicsPort* port, const UIDRef& swatch) {
    SetPortColorFromSwatch(swatch, port);
}

// The three values, or nothing when the data object lacks one of them.
std::optional<StrokeOrderValues> ReadStrokeValues(ITextAdornmentData* data) {
    if (!data) return std::nullopt;
    InterfacePtr<IUIDData> color(data, IID_IUIDDATA);
    InterfacePtr<IRealNumberData> tint(data, IID_IREALNUMBERDATA);
    InterfacePtr<IStringData> ws(data, IID_ISTRINGDATA);
    if (!color || !tint || !ws) return std::nullopt;
    return StrokeOrderValues{color->GetRef(), tint->Get(), ws->Get().ToWideString()};
}

} // namespace

template <StrokeOrderLayer kLayer> class StrokesTextAdornment : public CPMUnknown<ITextAdornment> {
public:
    PMReal GetDrawPriority() const override { return drawing_.GetDrawPriority(); }
    void Inval(const IComposedRun*, ITextAdornmentData*) override {}
    void Draw(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
              ITextAdornmentData* data, const PMRect&, int32) override {
        if (const auto values = ReadStrokeValues(data)) drawing_.Draw(gd, run, glyphs, *values);
    }
    IPMUnknown* QueryInkBounds(const IComposedRun*) const override { return nullptr; }

private:
    StrokeOrderDrawing drawing_{kLayer, SetStrokeColor};
};

class BGStrokesTAAdornment : public StrokesTextAdornment<StrokeOrderLayer::kBackground> {};
CREATE_PMINTERFACE(BGStrokesTAAdornment, kBGStrokesTAAdornmentImpl);

class FtStrokesTAAdornment : public StrokesTextAdornment<StrokeOrderLayer::kForeground> {};
CREATE_PMINTERFACE(FtStrokesTAAdornment, kFtStrokesTAAdornmentImpl);
