/*
 * Draws one glyph at each placed character of a composed run. The data object is first read into
 * plain values, GetRunGlyphPlacement turns these into points and one shared matrix, and the glyphs
 * are then shown through the graphics port. Each font's glyph id is looked up once and reused for
 * its points. When a field, the port or a needed font is missing, the drawing ends quietly, with
 * the fonts released and the port's state restored.
 */
#include "adornments/GlyphAdornment.h"

#include "adornments/AdornmentsIDs.h"
#include "adornments/FontFunctions.h"
#include "adornments/GlyphPlacement.h"
#include "adornments/PortColor.h"
#include "host/compose/GenericData.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/IFontMgr.h"
#include "host/compose/ITextAdornmentData.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/ui/Widgets.h"

#include <memory>
#include <vector>

namespace {

// Releases a font manager answer at the end of its scope.
struct FontRelease {
    void operator()(const FontObject* f) const {
        if (f) f->Release();
    }
};
template <class T> using FontRef = std::unique_ptr<T, FontRelease>;

// Restores the port's graphics state on every way out.
class SavedGraphicsState {
public:
    // The port must not be null and has to outlive this object, which keeps only the pointer.
    explicit SavedGraphicsState(IGraphicsPort* port) : port_(port) { port_->gsave(); }
    ~SavedGraphicsState() { port_->grestore(); }
    // A copy would call grestore a second time for a single gsave.
    SavedGraphicsState(const SavedGraphicsState&) = delete;
    SavedGraphicsState& operator=(const SavedGraphicsState&) = delete;

private:
    IGraphicsPort* port_;
};

// One font of the adornment: the font, an instance of it and the glyph of
// the first character of its string.
struct GlyphFont {
    // Declared before the instance, so that the instance is released first: members are destroyed
    // in reverse order.
    FontRef<IPMFont> font;
    FontRef<IFontInstance> instance;
    uint32 glyph = 0;
};

// The text is taken by value because an empty one is turned into a single space here. Only its
// first character counts, so "AB" gives the glyph of A.
std::optional<GlyphFont> LoadGlyphFont(const IFontMgr& fonts, const PMString& family,
                                       const PMString& style, WideString text) {
    GlyphFont out;
    out.font.reset(fonts.QueryFont(PMString(TrimTrailingSpaces(family.ToWideString())), style));
    if (!out.font) return std::nullopt;
    // The instance serves only to find the glyph id; the shape of the drawn glyph comes from the
    // matrix given to SelectGlyphFont.
    out.instance.reset(fonts.QueryFontInstance(out.font.get(), PMMatrix(), 0));
    if (!out.instance) return std::nullopt;
    if (text.Length() == 0) text.Append(UTF32TextChar(U' '));
    out.glyph = out.instance->GetGlyphID(text.CharAt(0));
    return out;
}

// The shift is left at zero because ShowOneGlyph passes the position of each glyph separately.
PortMatrix ToPortMatrix(const PMMatrix& m) {
    return {m.A(), m.B(), m.C(), m.D(), 0, 0};
}

void SelectGlyphFont(IGraphicsPort* port, const GlyphFont& f, const PMMatrix& matrix) {
    port->selectfont(f.font->GetFamilyName().GetPlatformString(),
                     f.font->GetStyleName().GetPlatformString(), ToPortMatrix(matrix));
}

// A glyph the font does not have draws nothing rather than its box.
void ShowOneGlyph(IGraphicsPort* port, const PMPoint& at, uint32 glyph) {
    if (glyph == 0) return;
    port->show(at.X(), at.Y(), 1, &glyph);
}

template <class Data> InterfacePtr<Data> Field(ITextAdornmentData* data, PMIID iid) {
    return InterfacePtr<Data>(data, iid);
}

} // namespace

std::optional<GlyphAdornmentValues> ReadGlyphAdornmentValues(ITextAdornmentData* data) {
    if (!data) return std::nullopt;
    auto abc = Field<IBoolData>(data, IID_IGLYABCDATA);
    auto samesize = Field<IBoolData>(data, IID_IGLYSAMESIZEDATA);
    const std::array<InterfacePtr<IStringData>, 9> texts = {
        Field<IStringData>(data, IID_IGLYSTRING1DATA),
        Field<IStringData>(data, IID_IGLYSTRING2DATA),
        Field<IStringData>(data, IID_IGLYSTRING3DATA),
        Field<IStringData>(data, IID_IGLYFONTUID1DATA),
        Field<IStringData>(data, IID_IGLYFONTUID2DATA),
        Field<IStringData>(data, IID_IGLYFONTUID3DATA),
        Field<IStringData>(data, IID_IGLYFONTSTYLE1DATA),
        Field<IStringData>(data, IID_IGLYFONTSTYLE2DATA),
        Field<IStringData>(data, IID_IGLYFONTSTYLE3DATA)};
    // The indexes used below depend on this order: reals[1] is the x scale and reals[7] the tint,
    // so a field inserted in between moves those after it.
    const std::array<InterfacePtr<IRealNumberData>, 8> reals = {
        Field<IRealNumberData>(data, IID_IGLYFONTSIZEDATA),
        Field<IRealNumberData>(data, IID_IGLYXSCALDATA),
        Field<IRealNumberData>(data, IID_IGLYYSCALDATA),
        Field<IRealNumberData>(data, IID_IGLYXOFFSETDATA),
        Field<IRealNumberData>(data, IID_IGLYYOFFSETDATA),
        Field<IRealNumberData>(data, IID_IGLYRORATIONDATA),
        Field<IRealNumberData>(data, IID_IGLYSKEWDATA),
        Field<IRealNumberData>(data, IID_IGLYTINTDATA)};
    auto color = Field<IUIDData>(data, IID_IGLYCOLORUIDDATA);
    // The fields are all checked before the first Get, so the caller receives a complete set or
    // nothing.
    if (!abc || !samesize || !color) return std::nullopt;
    for (const auto& t : texts)
        if (!t) return std::nullopt;
    for (const auto& r : reals)
        if (!r) return std::nullopt;
    GlyphAdornmentValues v;
    v.abc = abc->Get();
    v.samesize = samesize->Get();
    // The texts lie in three blocks: strings from 0, families from 3, styles from 6. For k = 1
    // that means texts[1], texts[4] and texts[7], all of the second font.
    for (size_t k = 0; k < 3; ++k) {
        v.strings[k] = texts[k]->Get().ToWideString();
        v.families[k] = texts[3 + k]->Get();
        v.styles[k] = texts[6 + k]->Get();
    }
    v.fontsize = reals[0]->Get();
    // The scales are stored in percent, so 150 becomes 1.5; the tint below is treated the same
    // way.
    v.xScale = reals[1]->Get() / 100;
    v.yScale = reals[2]->Get() / 100;
    v.xOffset = reals[3]->Get();
    v.yOffset = reals[4]->Get();
    v.rotation = reals[5]->Get();
    v.skew = reals[6]->Get();
    v.tint = reals[7]->Get() / 100;
    v.color = color->GetRef();
    return v;
}

void DrawGlyphAdornment(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
                        ITextAdornmentData* data) {
    const std::optional<GlyphAdornmentValues> v = ReadGlyphAdornmentValues(data);
    if (!v) return;
    K2Vector<PMPoint> points;
    PMMatrix matrix;
    GetRunGlyphPlacement(run, glyphs, points, matrix, v->samesize, v->fontsize, v->xScale,
                         v->yScale, v->xOffset, v->yOffset, v->rotation, v->skew);
    IGraphicsPort* port = gd ? gd->GetGraphicsPort() : nullptr;
    if (!run || !run->GetLine() || !port) return;
    // Saved before colour, tint and font are changed, so that they do not carry over into later
    // drawing. The early returns below and an exception restore the state too.
    const SavedGraphicsState saved(port);
    SetPortColorFromSwatch(v->color, port);
    InterfacePtr<IFontMgr> fonts(GetExecutionContextSession(), IID_IFONTMGR);
    if (!fonts) return;
    const std::optional<GlyphFont> first =
        LoadGlyphFont(*fonts, v->families[0], v->styles[0], v->strings[0]);
    if (!first) return;
    port->settint(v->tint, kTrue);
    // Here one font serves the whole run, so it is selected once, outside the loop.
    if (!v->abc) {
        SelectGlyphFont(port, *first, matrix);
        for (const PMPoint& at : points)
            ShowOneGlyph(port, at, first->glyph);
        return;
    }
    // First, middle and last characters: all three fonts or nothing at all.
    const std::optional<GlyphFont> middle =
        LoadGlyphFont(*fonts, v->families[1], v->styles[1], v->strings[1]);
    // The middle font is required even for a run of one or two points, which has no middle
    // character.
    if (!middle) return;
    const std::optional<GlyphFont> last =
        LoadGlyphFont(*fonts, v->families[2], v->styles[2], v->strings[2]);
    if (!last) return;
    const int32 n = points.Length();
    for (int32 k = 0; k < n; ++k) {
        // The first position is tested before the last, so a single character gets the first
        // glyph. Two characters get first and last; five get the first, three times the middle and
        // the last.
        const GlyphFont& f = k == 0 ? *first : k == n - 1 ? *last : *middle;
        SelectGlyphFont(port, f, matrix);
        ShowOneGlyph(port, points[k], f.glyph);
    }
}
