#include "adornments/strokes/StrokeOrderDrawing.h"

#include "adornments/strokes/IdeographPlacement.h"
#include "adornments/strokes/StrokeFontTable.h"
#include "chinese/ChineseServices.h"
#include "host/base/PMString.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/IFontMgr.h"
#include "host/compose/IGlyphList.h"
#include "host/compose/ITextAdornment.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"

#include <bit>
#include <memory>
#include <optional>

namespace {

// The priorities as the host stores them, 32-bit floats.
constexpr uint32 kBackgroundPriorityBits = 0xBFFFFD71; // -1.9999219
constexpr uint32 kForegroundPriorityBits = 0x4000028F; //  2.0001562

template <class T> struct ReleaseFontObject {
    void operator()(const T* p) const {
        if (p) p->Release();
    }
};
template <class T> using FontHandle = std::unique_ptr<const T, ReleaseFontObject<T>>;

// The family's Regular font at the identity matrix, as the session's font
// manager makes it; null when any part is missing.
FontHandle<IFontInstance> QueryRegularInstance(const WideString& family) {
    InterfacePtr<IFontMgr> fonts(GetExecutionContextSession(), IID_IFONTMGR);
    if (!fonts) return nullptr;
    const FontHandle<IPMFont> font(fonts->QueryFont(
        PMString(family), PMString(kStrokeFontStyle, PMString::kDontTranslateDuringCall)));
    if (!font) return nullptr;
    return FontHandle<IFontInstance>(fonts->QueryFontInstance(font.get(), PMMatrix()));
}

PortMatrix ToPortMatrix(const PMMatrix& m) {
    return {m.A(), m.B(), m.C(), m.D(), m.Tx(), m.Ty()};
}

// Glyph g+k over stage k: the stage's glyph less N. A glyph the subtraction
// would put at or before the missing glyph (a stage the font lacks) has none.
std::optional<uint32> StrokeGlyphOver(uint32 stage, int32 n) {
    if (stage <= static_cast<uint32>(n)) return std::nullopt;
    return stage - static_cast<uint32>(n);
}

} // namespace

PMReal StrokeOrderDrawing::GetDrawPriority() const {
    return std::bit_cast<float>(layer_ == StrokeOrderLayer::kBackground ? kBackgroundPriorityBits
                                                                        : kForegroundPriorityBits);
}

void StrokeOrderDrawing::Draw(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
                              const StrokeOrderValues& values) const {
    if (!run || !glyphs || values.ws.IsEmpty()) return;
    const UTF32TextChar ideograph = values.ws.CharAt(0);
    const bool foreground = layer_ == StrokeOrderLayer::kForeground;
    // Found once per draw: the count for the foreground, glyph g for the background.
    const int32 n = foreground ? GetStrokeCount(ideograph) : 0;
    if (foreground && n < 1) return;

    K2Vector<IdeographPlacement> placements;
    WideString fontName;
    PMMatrix fontMatrix;
    GetRunIdeographPlacement(run, glyphs, placements, fontName, fontMatrix);
    const WideString family = StrokeFontFamilyOf(fontName);
    if (family.IsEmpty() || placements.empty()) return;
    IGraphicsPort* port = gd ? gd->GetGraphicsPort() : nullptr;
    if (!run->GetLine() || !port) return;

    port->gsave();
    if (setColor_) setColor_(port, values.color);
    const FontHandle<IFontInstance> instance = QueryRegularInstance(family);
    const uint32 whole = instance && !foreground ? instance->GetGlyphID(ideograph) : 0;
    if (instance && (foreground || whole != 0)) {
        port->settint(values.tint, kFalse);
        port->selectfont(family.ToUTF8(), kStrokeFontStyle, ToPortMatrix(fontMatrix));
        for (const IdeographPlacement& p : placements) {
            const std::optional<uint32> glyph =
                foreground ? StrokeGlyphOver(glyphs->GetGlyphID(p.index), n) : whole;
            if (glyph) port->show(p.position.X(), p.position.Y(), 1, &*glyph);
        }
    }
    port->grestore();
}
