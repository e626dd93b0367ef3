/*
 * Gives text adornments the glyphs of a run and draws the adornments that belong on one side of
 * them. Build lays out one entry per UTF-16 unit from the composer's positions, and the
 * constructor then fills in glyph IDs. DrawRunAdornments creates the run's adornments, keeps those
 * whose priority matches the requested side, sorts them and draws them with that glyph list. A
 * caller wanting both sides calls it once before and once after drawing the glyphs.
 */
#include "host/render/TextAdornmentDrawing.h"

#include "host/compose/ComposedGlyphs.h"
#include "host/compose/ITextAdornment.h"
#include "host/compose/RunAdornment.h"
#include "host/compose/RunAdornments.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"

#include <algorithm>

namespace qhost {

// The second unit of a surrogate pair keeps character 0, so the constructor looks up no glyph for
// it and its ID stays 0. The entry still exists, which keeps indexes in step with text positions.
void RunGlyphList::Build(const WideString& text, const ComposedLine& line, const ComposedRun& run) {
    const std::vector<PMReal> positions = GetRunCharacterPositions(text, run);
    const PMReal em = run.pointSize;
    const PMReal ascent = run.font ? run.font->Ascent() * em * run.yScale : 0;
    const size_t n = positions.size();
    chars_.assign(n, 0);
    glyphs_.assign(n, 0);
    offsets_.resize(n);
    int32 step = 1;
    for (size_t k = 0; k < n; k += static_cast<size_t>(step)) {
        const int32 at = run.start + static_cast<int32>(k);
        chars_[k] = at < text.Length() ? static_cast<char32_t>(text.CharAt(at, &step)) : 0;
        // A step of 0 or less would keep the loop from advancing.
        if (step <= 0) step = 1;
        // Both units of a pair get the first unit's offset. In vertical lines the glyph moves left
        // by half its width and down by the ascent: at 10 points, unscaled, with an ascent of 0.8,
        // position 20 gives (-5, 28).
        for (size_t j = k; j < n && j < k + static_cast<size_t>(step); ++j)
            offsets_[j] = line.vertical ? PMPoint(-em * run.xScale / 2, positions[k] + ascent)
                                        : PMPoint(positions[k], 0);
    }
}

uint32 RunGlyphList::GetGlyphID(int32 i) const {
    return i >= 0 && i < GetGlyphCount() ? glyphs_[static_cast<size_t>(i)] : 0;
}

PMMatrix RunGlyphList::GetGlyphMatrix(int32 i) const {
    if (i < 0 || i >= GetGlyphCount()) return {};
    const PMPoint& p = offsets_[static_cast<size_t>(i)];
    // Translation only; point size, scaling and skew are carried by the drawing style.
    return PMMatrix(1, 0, 0, 1, p.X(), p.Y());
}

void DrawRunAdornments(IGraphicsPort& port, IDataBase* db, const ITextModel& model,
                       const ComposedLine& line, const ComposedRun& run, const IGlyphList& glyphs,
                       AdornmentSide side) {
    if (!run.adornments || !db) return;
    struct Ready {
        PMReal priority;
        InterfacePtr<ITextAdornment> adornment;
        ITextAdornmentData* data;
    };
    std::vector<Ready> ready;
    for (const RunAdornment& a : AdornmentsOf(run)) {
        InterfacePtr<ITextAdornment> adornment(static_cast<ITextAdornment*>(
            CreateObject(db->Model(), a.adornment, IID_ITEXTADORNMENT)));
        if (!adornment) continue;
        const PMReal priority = adornment->GetDrawPriority();
        // Negative priorities go before the glyphs, zero and above after them, so no adornment is
        // drawn on both sides.
        if ((priority < 0) != (side == AdornmentSide::kBeforeGlyphs)) continue;
        ready.push_back({priority, std::move(adornment), a.data.get()});
    }
    // A stable sort keeps adornments of equal priority in the order the run lists them.
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Ready& a, const Ready& b) { return a.priority < b.priority; });
    // The view only reads: adornments cannot attach while drawing.
    auto& mutableRun = const_cast<ComposedRun&>(run);
    const compose::ComposedRunView view(db, model, line, mutableRun);
    GraphicsData gd(&port);
    const PMRect area = line.bounds;
    for (const Ready& r : ready) {
        port.gsave();
        r.adornment->Draw(&gd, &view, &glyphs, r.data, area, 0);
        port.grestore();
    }
}

} // namespace qhost
