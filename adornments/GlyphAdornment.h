#pragma once
// What the background and foreground glyph adornments share: reading their
// run's data object and drawing one glyph at every placed character. The two
// differ only in their draw priority (behind or in front of the text).

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/compose/ITextAdornment.h"
#include "host/object/IPMUnknown.h"

#include <array>
#include <bit>
#include <optional>

// The twenty values of a glyph adornment's data object, scales and tint as fractions.
struct GlyphAdornmentValues {
    bool16 abc = kFalse;
    bool16 samesize = kFalse;
    std::array<WideString, 3> strings;
    std::array<PMString, 3> families;
    std::array<PMString, 3> styles;
    PMReal fontsize = 0, xScale = 0, yScale = 0, xOffset = 0, yOffset = 0, rotation = 0, skew = 0;
    UIDRef color;
    PMReal tint = 0;
};

// Nothing when the data object lacks any of the twenty fields.
std::optional<GlyphAdornmentValues> ReadGlyphAdornmentValues(ITextAdornmentData* data);

// Draws the glyphs of the data object at the run's placed characters. A font,
// font instance or glyph that is missing draws nothing and says nothing:
// drawing never asks the user anything.
void DrawGlyphAdornment(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
                        ITextAdornmentData* data);

// The adornment class of one side; the priority is given as the bits of a
// 32-bit float, as the host keeps it.
template <uint32 kPriorityBits> class GlyphTextAdornment : public CPMUnknown<ITextAdornment> {
public:
    PMReal GetDrawPriority() const override { return std::bit_cast<float>(kPriorityBits); }
    void Inval(const IComposedRun*, ITextAdornmentData*) override {}
    void Draw(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
              ITextAdornmentData* data, const PMRect&, int32) override {
        // Nothing may escape into the host's drawing of the page.
        try {
            DrawGlyphAdornment(gd, run, glyphs, data);
        } catch (...) {
        }
    }
    IPMUnknown* QueryInkBounds(const IComposedRun*) const override { return nullptr; }
};
