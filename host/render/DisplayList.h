#pragma once
// A display list: what was drawn on a graphics port, as plain data. Lists are
// copied, compared and appended like any value; the renderer plays them into
// cairo. Coordinates are points with y growing downwards, as on the pasteboard.

#include "host/base/Types.h"
#include "host/graphics/PortMatrix.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace qhost {

struct RGBColor {
    PMReal r = 0, g = 0, b = 0;
    bool operator==(const RGBColor&) const = default;
};

enum class ColorSpace : uint8 { kRGB, kCMYK, kGray };

// A colour as the drawing code gave it; converted to RGB only when painted.
struct PortColor {
    ColorSpace space = ColorSpace::kGray;
    std::array<PMReal, 4> values{}; // r g b, c m y k, or the gray level; each 0..1
    bool operator==(const PortColor&) const = default;

    static PortColor RGB(PMReal r, PMReal g, PMReal b) { return {ColorSpace::kRGB, {r, g, b, 0}}; }
    static PortColor CMYK(PMReal c, PMReal m, PMReal y, PMReal k) {
        return {ColorSpace::kCMYK, {c, m, y, k}};
    }
    static PortColor Gray(PMReal level) { return {ColorSpace::kGray, {level, 0, 0, 0}}; }

    // Components are clamped to 0..1. CMYK uses the standard uncalibrated
    // formula, r = (1 - c)(1 - k) and so on: there is no colour management here.
    RGBColor ToRGB() const;
};

enum class FillRule : uint8 { kNonZero, kEvenOdd };

// One operation each; the names follow the port's calls.
namespace op {
struct NewPath {
    bool operator==(const NewPath&) const = default;
};
struct MoveTo {
    PMReal x, y;
    bool operator==(const MoveTo&) const = default;
};
struct LineTo {
    PMReal x, y;
    bool operator==(const LineTo&) const = default;
};
struct CurveTo {
    PMReal x1, y1, x2, y2, x3, y3;
    bool operator==(const CurveTo&) const = default;
};
struct ClosePath {
    bool operator==(const ClosePath&) const = default;
};
struct RectPath {
    PMReal x, y, width, height;
    bool operator==(const RectPath&) const = default;
};
struct SetColor {
    PortColor color;
    bool operator==(const SetColor&) const = default;
};
// Tint 1 paints the colour as it is, 0 paints white.
struct SetTint {
    PMReal tint;
    bool16 flag;
    bool operator==(const SetTint&) const = default;
};
struct SetLineWidth {
    PMReal width;
    bool operator==(const SetLineWidth&) const = default;
};
struct GSave {
    bool operator==(const GSave&) const = default;
};
struct GRestore {
    bool operator==(const GRestore&) const = default;
};
struct Concat {
    PortMatrix matrix;
    bool operator==(const Concat&) const = default;
};
struct Fill {
    FillRule rule;
    bool operator==(const Fill&) const = default;
};
struct Stroke {
    bool operator==(const Stroke&) const = default;
};
struct Clip {
    FillRule rule;
    bool operator==(const Clip&) const = default;
};
// The font matrix maps glyph space, one unit per em with y growing downwards,
// to user space: a plain 12-point font is PortMatrix::Scale(12, 12).
struct SelectFont {
    std::string family;
    std::string style;
    PortMatrix matrix;
    bool operator==(const SelectFont&) const = default;
};
// Glyphs from (x, y) on the baseline. Without advances each glyph moves the
// pen by the font's own advance; with them, by advances[i] along x.
struct ShowGlyphs {
    PMReal x, y;
    std::vector<uint32> glyphs;
    std::vector<PMReal> advances;
    bool operator==(const ShowGlyphs&) const = default;
};
// Characters from (x, y) on the baseline, mapped to glyphs by the font's
// character map.
struct ShowText {
    PMReal x, y;
    std::u32string text;
    bool operator==(const ShowText&) const = default;
};
// A picture file (PNG or JPEG) drawn into the rectangle (x, y, width, height)
// of user space, decoded when the list is played. A file that cannot be read
// draws a crossed grey box, so that a missing link still shows its place.
struct DrawImage {
    std::string path;
    PMReal x, y, width, height;
    bool operator==(const DrawImage&) const = default;
};
} // namespace op

using DrawOp = std::variant<op::NewPath, op::MoveTo, op::LineTo, op::CurveTo, op::ClosePath,
                            op::RectPath, op::SetColor, op::SetTint, op::SetLineWidth, op::GSave,
                            op::GRestore, op::Concat, op::Fill, op::Stroke, op::Clip,
                            op::SelectFont, op::ShowGlyphs, op::ShowText, op::DrawImage>;

struct DisplayList {
    std::vector<DrawOp> ops;

    bool empty() const { return ops.empty(); }
    std::size_t size() const { return ops.size(); }
    void Append(const DisplayList& other) {
        ops.insert(ops.end(), other.ops.begin(), other.ops.end());
    }
    bool operator==(const DisplayList&) const = default;
};

// One line per operation, for test messages and debugging.
std::string Describe(const DisplayList& list);

} // namespace qhost
