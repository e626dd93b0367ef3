/*
 * Turns recorded drawing operations into readable text and port colours into RGB. Describe walks
 * the list in order and writes one line per operation, operands first and operator last, in the
 * manner of PostScript. The conversion to RGB is plain arithmetic without colour profiles, and
 * Describe does not use it: colours are written in their own space.
 */
#include "host/render/DisplayList.h"

#include <algorithm>
#include <sstream>

namespace qhost {

namespace {

PMReal Clamp01(PMReal v) {
    return std::clamp(v, 0.0, 1.0);
}

// Joins several lambdas into one callable whose overloads std::visit picks from by operation type.
// An operation type that no lambda accepts is a compile error, so a new one must be given its text
// in Describe.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

void DescribeMatrix(std::ostream& out, const PortMatrix& m) {
    out << '[' << m.a << ' ' << m.b << ' ' << m.c << ' ' << m.d << ' ' << m.tx << ' ' << m.ty
        << ']';
}

// The result is a prefix to the operator: an even-odd fill reads eofill, any other rule plain
// fill.
const char* RuleName(FillRule rule) {
    return rule == FillRule::kEvenOdd ? "eo" : "";
}

} // namespace

RGBColor PortColor::ToRGB() const {
    const auto& v = values;
    switch (space) {
    case ColorSpace::kRGB:
        return {Clamp01(v[0]), Clamp01(v[1]), Clamp01(v[2])};
    case ColorSpace::kCMYK: {
        // Black scales what the other inks leave: cyan 0.2 with black 0.5 gives red (1 - 0.2) *
        // 0.5 = 0.4.
        const PMReal white = 1 - Clamp01(v[3]);
        return {(1 - Clamp01(v[0])) * white, (1 - Clamp01(v[1])) * white,
                (1 - Clamp01(v[2])) * white};
    }
    case ColorSpace::kGray:
        break;
    }
    // Gray uses the first value alone, repeated for all three channels.
    const PMReal g = Clamp01(v[0]);
    return {g, g, g};
}

std::string Describe(const DisplayList& list) {
    // The stream keeps its default precision of six significant digits, so 1234.5678 is written as
    // 1234.57 and smaller differences do not show.
    std::ostringstream out;
    for (const DrawOp& o : list.ops) {
        std::visit(Overloaded{
                       [&](const op::NewPath&) { out << "newpath"; },
                       [&](const op::MoveTo& m) { out << m.x << ' ' << m.y << " moveto"; },
                       [&](const op::LineTo& l) { out << l.x << ' ' << l.y << " lineto"; },
                       [&](const op::CurveTo& c) {
                           out << c.x1 << ' ' << c.y1 << ' ' << c.x2 << ' ' << c.y2 << ' ' << c.x3
                               << ' ' << c.y3 << " curveto";
                       },
                       [&](const op::ClosePath&) { out << "closepath"; },
                       [&](const op::RectPath& r) {
                           out << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height
                               << " rectpath";
                       },
                       [&](const op::SetColor& c) {
                           // Indexed by the enumerator's number, so the names must stand in the
                           // order in which ColorSpace declares its spaces.
                           static const char* const names[] = {"rgb", "cmyk", "gray"};
                           out << names[static_cast<int>(c.color.space)];
                           // The whole value array is written whatever the space, including
                           // entries that ToRGB ignores for it.
                           for (PMReal v : c.color.values)
                               out << ' ' << v;
                           out << " setcolor";
                       },
                       [&](const op::SetTint& t) { out << t.tint << ' ' << t.flag << " settint"; },
                       [&](const op::SetLineWidth& w) { out << w.width << " setlinewidth"; },
                       [&](const op::GSave&) { out << "gsave"; },
                       [&](const op::GRestore&) { out << "grestore"; },
                       [&](const op::Concat& c) {
                           DescribeMatrix(out, c.matrix);
                           out << " concat";
                       },
                       [&](const op::Fill& f) { out << RuleName(f.rule) << "fill"; },
                       [&](const op::Stroke&) { out << "stroke"; },
                       [&](const op::Clip& c) { out << RuleName(c.rule) << "clip"; },
                       [&](const op::SelectFont& f) {
                           out << '(' << f.family << ") (" << f.style << ") ";
                           DescribeMatrix(out, f.matrix);
                           out << " selectfont";
                       },
                       [&](const op::ShowGlyphs& g) {
                           out << g.x << ' ' << g.y << " <";
                           for (uint32 id : g.glyphs)
                               out << ' ' << id;
                           // Only the number of advances is written, so two runs that differ just
                           // in advance values read the same.
                           out << " > " << g.advances.size() << " advances showglyphs";
                       },
                       [&](const op::ShowText& t) {
                           out << t.x << ' ' << t.y << " <";
                           // Characters appear as code point numbers, A as 65, so a line break
                           // within the text cannot split the operation's line.
                           for (char32_t c : t.text)
                               out << ' ' << static_cast<uint32>(c);
                           out << " > showtext";
                       },
                       [&](const op::DrawImage& i) {
                           // The image is named by its path, so a change in the file's contents
                           // does not alter the description.
                           out << '(' << i.path << ") " << i.x << ' ' << i.y << ' ' << i.width
                               << ' ' << i.height << " drawimage";
                       },
                   },
                   o);
        out << '\n';
    }
    return out.str();
}

} // namespace qhost
