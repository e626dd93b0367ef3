/*
 * Turns graphics-port calls into DrawOp values appended to one list in call order, and draws
 * nothing itself. Numbers and matrices are stored as given; clamping and matrix checks wait for
 * playback. The colour setters share one operation, as do the two fills and the two clips, which
 * differ only in their fill rule. Text calls with nothing to show leave no trace in the list.
 */
#include "host/render/DisplayListPort.h"

#include "host/object/ImplementationRegistry.h"
#include "host/render/RenderIDs.h"

#include <utility>

using namespace qhost;

void DisplayListPort::gsave() {
    Record(op::GSave{});
}
void DisplayListPort::grestore() {
    Record(op::GRestore{});
}
void DisplayListPort::newpath() {
    Record(op::NewPath{});
}
void DisplayListPort::moveto(PMReal x, PMReal y) {
    Record(op::MoveTo{x, y});
}
void DisplayListPort::lineto(PMReal x, PMReal y) {
    Record(op::LineTo{x, y});
}
void DisplayListPort::curveto(PMReal x1, PMReal y1, PMReal x2, PMReal y2, PMReal x3, PMReal y3) {
    Record(op::CurveTo{x1, y1, x2, y2, x3, y3});
}
void DisplayListPort::closepath() {
    Record(op::ClosePath{});
}
void DisplayListPort::rectpath(PMReal x, PMReal y, PMReal w, PMReal h) {
    Record(op::RectPath{x, y, w, h});
}
void DisplayListPort::setrgbcolor(PMReal r, PMReal g, PMReal b) {
    Record(op::SetColor{PortColor::RGB(r, g, b)});
}
void DisplayListPort::setcmykcolor(PMReal c, PMReal m, PMReal y, PMReal k) {
    Record(op::SetColor{PortColor::CMYK(c, m, y, k)});
}
void DisplayListPort::setgray(PMReal level) {
    Record(op::SetColor{PortColor::Gray(level)});
}
void DisplayListPort::settint(PMReal tint, bool16 flag) {
    Record(op::SetTint{tint, flag});
}
void DisplayListPort::setlinewidth(PMReal width) {
    Record(op::SetLineWidth{width});
}
void DisplayListPort::concat(const PortMatrix& m) {
    Record(op::Concat{m});
}
void DisplayListPort::fill() {
    Record(op::Fill{FillRule::kNonZero});
}
void DisplayListPort::eofill() {
    Record(op::Fill{FillRule::kEvenOdd});
}
void DisplayListPort::stroke() {
    Record(op::Stroke{});
}
void DisplayListPort::clip() {
    Record(op::Clip{FillRule::kNonZero});
}
void DisplayListPort::eoclip() {
    Record(op::Clip{FillRule::kEvenOdd});
}

void DisplayListPort::selectfont(const std::string& family, const std::string& style,
                                 const PortMatrix& fontMatrix) {
    Record(op::SelectFont{family, style, fontMatrix});
}

void DisplayListPort::show(PMReal x, PMReal y, int32 count, const uint32* glyphIDs,
                           const PMReal* advances) {
    // This test must precede the cast, which would turn a negative count into a huge size.
    if (count <= 0 || !glyphIDs) return;
    const auto n = static_cast<std::size_t>(count);
    op::ShowGlyphs g{x, y, std::vector<uint32>(glyphIDs, glyphIDs + n), {}};
    // Both arrays are copied, so the caller may reuse them. A non-null advances must hold count
    // entries; an empty vector tells the player to use the font's own.
    if (advances) g.advances.assign(advances, advances + n);
    Record(std::move(g));
}

void DisplayListPort::showtext(PMReal x, PMReal y, const WideString& text) {
    if (text.empty()) return;
    // In UTF-32 each element is one whole character, as the player's glyph lookup expects.
    Record(op::ShowText{x, y, text.ToUTF32()});
}

void DisplayListPort::drawimage(const std::string& path, PMReal x, PMReal y, PMReal w, PMReal h) {
    Record(op::DrawImage{path, x, y, w, h});
}

DisplayList DisplayListPort::TakeDisplayList() {
    // The exchange leaves list_ empty, so the port can go on recording.
    return std::exchange(list_, {});
}

HOST_IMPLEMENTATION(DisplayListPort, kDisplayListPortImpl);
