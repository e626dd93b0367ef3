// The stroke-order adornments' classes, so that the stroke-order attributes'
// reports have an adornment to put on a run. They draw nothing yet: the
// drawing of the stroke stages belongs to the stroke-order code, which fills
// in Draw; their priorities already put the background one behind the glyph
// adornments and the foreground one in front of the text.

#include "adornments/AdornmentsIDs.h"
#include "host/compose/ITextAdornment.h"
#include "plugin/ImplementationList.h"

#include <bit>

template <uint32 kPriorityBits> class StrokesTextAdornment : public CPMUnknown<ITextAdornment> {
public:
    PMReal GetDrawPriority() const override { return std::bit_cast<float>(kPriorityBits); }
    void Inval(const IComposedRun*, ITextAdornmentData*) override {}
    void Draw(GraphicsData*, const IComposedRun*, const IGlyphList*, ITextAdornmentData*,
              const PMRect&, int32) override {}
    IPMUnknown* QueryInkBounds(const IComposedRun*) const override { return nullptr; }
};

class BGStrokesTAAdornment : public StrokesTextAdornment<0xBFFFFD71u> {};
CREATE_PMINTERFACE(BGStrokesTAAdornment, kBGStrokesTAAdornmentImpl);

class FtStrokesTAAdornment : public StrokesTextAdornment<0x4000028Fu> {};
CREATE_PMINTERFACE(FtStrokesTAAdornment, kFtStrokesTAAdornmentImpl);
