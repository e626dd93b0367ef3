/*
 * Works out glyph places from a composed run in steps: pen positions along the run, a matrix from
 * ems to run coordinates for one character, and a matrix from there to the pasteboard. Positions
 * are not cached, so each GetGlyphMatrix call measures the whole run again.
 */
#include "host/compose/ComposedGlyphs.h"

#include "host/compose/FontManager.h"
#include "host/model/GeometryUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/TextTypes.h"

#include <algorithm>

namespace {

// Wider spreads are not tracking but a run measured wrongly: keep the advances.
constexpr PMReal kMaxSpreadEms = 4;

// Breaks and table anchors end a line without taking room on it.
bool TakesNoRoom(char32_t c) {
    return c == U'\r' || c == U'\n' || c == kTextChar_Table;
}

// Needs run.font for any character that takes room; GetRunCharacterPositions returns zeros before
// reaching here without one.
PMReal AdvanceOf(const ComposedRun& run, char32_t c) {
    return TakesNoRoom(c) ? 0 : run.font->Advance(c) * run.pointSize * run.advanceScale;
}

} // namespace

// The result points into line.runs, so it lasts no longer than they do.
const ComposedRun* FindComposedRun(const ComposedLine& line, int32 index) {
    for (const ComposedRun& run : line.runs)
        if (index >= run.start && index < run.start + run.span) return &run;
    return nullptr;
}

std::vector<PMReal> GetRunCharacterPositions(const WideString& text, const ComposedRun& run) {
    std::vector<PMReal> positions(static_cast<size_t>(std::max<int32>(run.span, 0)), 0);
    if (!run.font || positions.empty()) return positions;
    PMReal advances = 0;
    int32 characters = 0, n = 1;
    for (int32 i = run.start; i < run.start + run.span && i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        if (n <= 0) n = 1;
        advances += AdvanceOf(run, c);
        if (!TakesNoRoom(c)) ++characters;
    }
    // Shared per character, not per unit: a width of 33 over three advances of 10 adds 1 to each.
    // The floor of 1 avoids dividing by zero in a run of breaks alone.
    PMReal extra = (run.width - advances) / std::max<int32>(1, characters);
    if (extra <= 0 || extra >= run.pointSize * kMaxSpreadEms) extra = 0;
    PMReal pen = 0;
    for (int32 i = run.start; i < run.start + run.span && i < text.Length(); i += n) {
        const char32_t c = text.CharAt(i, &n);
        if (n <= 0) n = 1;
        // Both units of a surrogate pair get one position; the bound stops a pair split by the
        // run's end from writing past the vector.
        for (int32 k = 0; k < n && i + k < run.start + run.span; ++k)
            positions[static_cast<size_t>(i + k - run.start)] = pen;
        if (!TakesNoRoom(c)) pen += AdvanceOf(run, c) + extra;
    }
    return positions;
}

PMMatrix GetGlyphMatrix(const WideString& text, const ComposedLine& line, const ComposedRun& run,
                        int32 offset) {
    const std::vector<PMReal> positions = GetRunCharacterPositions(text, run);
    const PMReal along = offset >= 0 && offset < static_cast<int32>(positions.size())
                             ? positions[static_cast<size_t>(offset)]
                             : 0;
    const PMReal em = run.pointSize;
    PMMatrix m;
    m.Scale(em, em);
    if (!line.vertical) return m.Translate(along, 0);
    const PMReal ascent = run.font ? run.font->Ascent() * em : 0;
    // Centres the em on the line and drops the baseline one ascent below the character's top: at
    // 12 points with an ascent of 0.88, by -6 and along + 10.56.
    return m.Translate(-em / 2, along + ascent);
}

bool GetRunToPasteboardMatrix(IDataBase* db, const ComposedLine& line, const ComposedRun& run,
                              PMMatrix* matrix) {
    // On failure *matrix is left untouched.
    if (!db) return false;
    InterfacePtr<ITextFrameColumn> frame(db, line.frame, IID_ITEXTFRAMECOLUMN);
    if (!frame || !db->IsValidUID(frame->GetPageItemUID())) return false;
    const PMPoint origin = line.vertical ? PMPoint(line.baseline, line.bounds.Top() + run.offset)
                                         : PMPoint(line.bounds.Left() + run.offset, line.baseline);
    *matrix = PMMatrix(1, 0, 0, 1, origin.X(), origin.Y()) *
              InnerToPasteboardMatrix(UIDRef(db, frame->GetPageItemUID()));
    return true;
}
