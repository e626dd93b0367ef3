#pragma once
// The twenty-one values of one glyph adornment as the glyph dialog shows
// them, and moving them between a style, the dialog's widgets and back.

#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/ui/Widgets.h"

#include <array>

struct GlyphSettings {
    bool16 on = kFalse, abc = kFalse, samesize = kFalse;
    std::array<WideString, 3> families, styles, strings;
    PMReal fontsize = 0, xScale = 0, yScale = 0, xOffset = 0, yOffset = 0, rotation = 0, skew = 0,
           tint = 0;
    UID color;
};

// The attribute classes of one adornment, in the order of the data fields.
struct GlyphAttrClasses {
    ClassID on, abc;
    std::array<ClassID, 3> strings;
    ClassID samesize, fontsize, xScale, yScale, xOffset, yOffset, rotation, skew, color, tint;
    std::array<ClassID, 3> families, styles;
    // All twenty-one, in ascending order of class.
    std::array<ClassID, 21> All() const;
};
const GlyphAttrClasses& ForegroundGlyphAttrs();
const GlyphAttrClasses& BackgroundGlyphAttrs();

GlyphSettings ReadGlyphSettings(const UIDRef& style, const GlyphAttrClasses& classes);
inline GlyphSettings ReadFtGlyphSettings(const UIDRef& style) {
    return ReadGlyphSettings(style, ForegroundGlyphAttrs());
}

// Shows the values in the dialog's widgets without notifying anyone.
void ShowGlyphSettings(IPanelControlData* panel, const GlyphSettings& settings);
// The values the dialog's widgets hold.
GlyphSettings GetPanelGlyphSettings(IPanelControlData* panel);

// Writes all twenty-one attributes into the style and commits the edit.
void WriteGlyphAttrs(const GlyphSettings& settings, const UIDRef& style,
                     const GlyphAttrClasses& classes);
// Completes a character style: with `on`, lists the attributes the style
// lacks with their defaults; without, takes all twenty-one off.
void SyncGlyphAttrs(bool16 on, const UIDRef& style, const GlyphAttrClasses& classes);
