#pragma once
// Text adornments drawn with their runs: the run's glyph list as adornments
// read it, and the adornments of one side of the glyphs.

#include "host/compose/DrawingStyle.h"
#include "host/compose/IGlyphList.h"
#include "host/graphics/IGraphicsPort.h"
#include "host/text/story/IComposedLineStrand.h"

#include <vector>

class IDataBase;
class ITextModel;

namespace qhost {

// The glyphs of one run: IDs from the caller's font lookup, matrices from the
// composer's positions.
class RunGlyphList : public IGlyphList {
public:
    // `glyphOf` gives the glyph ID of a character in the run's font.
    template <class GlyphOf>
    RunGlyphList(const WideString& text, const ComposedLine& line, const ComposedRun& run,
                 GlyphOf glyphOf)
        : style_(run.font, run.pointSize, run.xScale, run.yScale, run.skew) {
        Build(text, line, run);
        for (int32 i = 0; i < static_cast<int32>(glyphs_.size()); ++i) {
            const size_t k = static_cast<size_t>(i);
            if (chars_[k] != 0) glyphs_[k] = glyphOf(chars_[k]);
        }
    }

    int32 GetGlyphCount() const override { return static_cast<int32>(glyphs_.size()); }
    uint32 GetGlyphID(int32 i) const override;
    PMMatrix GetGlyphMatrix(int32 i) const override;
    const IDrawingStyle* GetDrawingStyle() const override { return &style_; }

private:
    void Build(const WideString& text, const ComposedLine& line, const ComposedRun& run);

    compose::DrawingStyle style_;
    std::vector<char32_t> chars_; // 0 for the second unit of a pair
    std::vector<uint32> glyphs_;
    std::vector<PMPoint> offsets_;
};

enum class AdornmentSide { kBeforeGlyphs, kAfterGlyphs };

// Draws the run's adornments of that side, each inside its own saved
// graphics state; an adornment class the session cannot make is left out.
void DrawRunAdornments(IGraphicsPort& port, IDataBase* db, const ITextModel& model,
                       const ComposedLine& line, const ComposedRun& run, const IGlyphList& glyphs,
                       AdornmentSide side);

} // namespace qhost
