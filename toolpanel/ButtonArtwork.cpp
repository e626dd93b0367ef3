#include "toolpanel/ButtonArtwork.h"

#include "host/graphics/IGraphicsPort.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using P = ArtworkPoint;

// A closed outline being written: its start and its segments so far.
class Outline {
public:
    explicit Outline(P start) { path_.start = start; }
    Outline& Line(P to) {
        path_.segments.push_back({false, {}, {}, to});
        return *this;
    }
    Outline& Curve(P c1, P c2, P to) {
        path_.segments.push_back({true, c1, c2, to});
        return *this;
    }
    // An arc of the circle (centre, radius) from angle a0 to a1 in degrees,
    // counted anticlockwise as seen on screen from the +u axis; the outline
    // must stand at the arc's first point.
    Outline& Arc(P centre, PMReal radius, PMReal a0, PMReal a1) {
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / 90.0)));
        const PMReal step = (a1 - a0) / pieces * std::numbers::pi / 180.0;
        const PMReal k = 4.0 / 3.0 * std::tan(step / 4.0);
        PMReal a = a0 * std::numbers::pi / 180.0;
        for (int i = 0; i < pieces; ++i, a += step) {
            const PMReal b = a + step;
            const P from = On(centre, radius, a), to = On(centre, radius, b);
            Curve({from.u - k * radius * std::sin(a), from.v - k * radius * std::cos(a)},
                  {to.u + k * radius * std::sin(b), to.v + k * radius * std::cos(b)}, to);
        }
        return *this;
    }
    ArtworkSubpath Done() const { return path_; }
    const ArtworkSubpath& Path() const { return path_; }

    static P On(P centre, PMReal radius, PMReal radians) {
        return {centre.u + radius * std::cos(radians), centre.v - radius * std::sin(radians)};
    }

private:
    ArtworkSubpath path_;
};

// The same closed outline walked the other way round from its start.
ArtworkSubpath Reversed(const ArtworkSubpath& path) {
    std::vector<P> ends{path.start};
    for (const ArtworkSegment& s : path.segments)
        ends.push_back(s.end);
    ArtworkSubpath reversed;
    reversed.start = ends.back();
    for (size_t i = path.segments.size(); i-- > 0;) {
        const ArtworkSegment& s = path.segments[i];
        reversed.segments.push_back({s.curve, s.c2, s.c1, ends[i]});
    }
    return reversed;
}

// One subpath that encloses `outer` and leaves `inner` open: the outer
// outline, a cut to the inner one, the inner outline the other way round and
// the cut back. Both outlines must be closed (end where they start).
ArtworkSubpath Ring(const ArtworkSubpath& outer, const ArtworkSubpath& inner) {
    ArtworkSubpath ring = outer;
    ring.segments.push_back({false, {}, {}, inner.start});
    const ArtworkSubpath back = Reversed(inner);
    ring.segments.insert(ring.segments.end(), back.segments.begin(), back.segments.end());
    ring.segments.push_back({false, {}, {}, outer.start});
    return ring;
}

// A rectangle with quarter-circle corners of radius r, from its left edge's
// top end, clockwise on screen; back at its start.
ArtworkSubpath RoundedRect(PMReal u0, PMReal v0, PMReal u1, PMReal v1, PMReal r) {
    constexpr PMReal kCircle = 0.5523;
    const PMReal h = r * kCircle;
    Outline o({u0, v0 + r});
    o.Curve({u0, v0 + r - h}, {u0 + r - h, v0}, {u0 + r, v0});
    o.Line({u1 - r, v0});
    o.Curve({u1 - r + h, v0}, {u1, v0 + r - h}, {u1, v0 + r});
    o.Line({u1, v1 - r});
    o.Curve({u1, v1 - r + h}, {u1 - r + h, v1}, {u1 - r, v1});
    o.Line({u0 + r, v1});
    o.Curve({u0 + r - h, v1}, {u0, v1 - r + h}, {u0, v1 - r});
    o.Line({u0, v0 + r});
    return o.Done();
}

ArtworkSubpath Box(PMReal u0, PMReal v0, PMReal u1, PMReal v1) {
    return Outline({u0, v0}).Line({u1, v0}).Line({u1, v1}).Line({u0, v1}).Line({u0, v0}).Done();
}

// A circle as four quarter arcs from its bottom point through the right, top
// and left points.
ArtworkSubpath Disc(P c, PMReal r) {
    constexpr PMReal k = 0.5523;
    const PMReal h = r * k;
    Outline o({c.u, c.v + r});
    o.Curve({c.u + h, c.v + r}, {c.u + r, c.v + h}, {c.u + r, c.v});
    o.Curve({c.u + r, c.v - h}, {c.u + h, c.v - r}, {c.u, c.v - r});
    o.Curve({c.u - h, c.v - r}, {c.u - r, c.v - h}, {c.u - r, c.v});
    o.Curve({c.u - r, c.v + h}, {c.u - h, c.v + r}, {c.u, c.v + r});
    return o.Done();
}

ArtworkSubpath Mirrored(const ArtworkSubpath& path) {
    const auto flip = [](P p) { return P{1.0 - p.u, p.v}; };
    ArtworkSubpath m;
    m.start = flip(path.start);
    for (const ArtworkSegment& s : path.segments)
        m.segments.push_back({s.curve, flip(s.c1), flip(s.c2), flip(s.end)});
    return m;
}

ArtworkLayer Background() {
    // Eight cubics: straight edges with their handles on their ends, corners
    // of radius 2/17 with the circle factor 0.5523.
    constexpr PMReal r = 2.0 / 17.0, c = r - r * 0.5523;
    Outline o({1, 1 - r});
    o.Curve({1, 1 - r}, {1, r}, {1, r});
    o.Curve({1, c}, {1 - c, 0}, {1 - r, 0});
    o.Curve({1 - r, 0}, {r, 0}, {r, 0});
    o.Curve({c, 0}, {0, c}, {0, r});
    o.Curve({0, r}, {0, 1 - r}, {0, 1 - r});
    o.Curve({0, 1 - c}, {c, 1}, {r, 1});
    o.Curve({r, 1}, {1 - r, 1}, {1 - r, 1});
    o.Curve({1 - c, 1}, {1, 1 - c}, {1, 1 - r});
    return {o.Done()};
}

// Artwork 0: an accent ring around a black disc with an accent wave across it.
std::vector<ArtworkLayer> Emblem() {
    const P centre{0.5, 0.5};
    Outline wave({0.2183, 0.5638});
    wave.Curve({0.30, 0.30}, {0.42, 0.33}, {0.50, 0.45});
    wave.Curve({0.58, 0.57}, {0.70, 0.60}, {0.7817, 0.3062});
    wave.Line({0.7817, 0.4362});
    wave.Curve({0.70, 0.73}, {0.58, 0.70}, {0.50, 0.58});
    wave.Curve({0.42, 0.46}, {0.30, 0.43}, {0.2183, 0.6938});
    wave.Line({0.2183, 0.5638});
    return {{Disc(centre, 0.429393)}, {Disc(centre, 0.379412)}, {wave.Done()}};
}

// Artwork 1: a gift box (lid and body split by the ribbon) with a bow.
ArtworkLayer GiftBox() {
    Outline loop({0.49, 0.29});
    loop.Curve({0.38, 0.27}, {0.20, 0.24}, {0.20, 0.14});
    loop.Curve({0.20, 0.06}, {0.32, 0.05}, {0.40, 0.11});
    loop.Curve({0.45, 0.15}, {0.48, 0.22}, {0.49, 0.29});
    const ArtworkSubpath lid = RoundedRect(0.0704, 0.31, 0.46, 0.45, 0.03);
    const ArtworkSubpath body = RoundedRect(0.13, 0.49, 0.46, 0.9350, 0.03);
    return {lid, Mirrored(lid), body, Mirrored(body), loop.Done(), Mirrored(loop.Done())};
}

// Artwork 2: an address book (cover, three binding tabs) with a person on its cover.
ArtworkLayer AddressBook() {
    Outline shoulders({0.35, 0.71});
    shoulders.Curve({0.35, 0.57}, {0.44, 0.52}, {0.53, 0.52});
    shoulders.Curve({0.62, 0.52}, {0.71, 0.57}, {0.71, 0.71});
    shoulders.Line({0.35, 0.71});
    return {Ring(RoundedRect(0.17, 0.0784, 0.8874, 0.9216, 0.06),
                 RoundedRect(0.25, 0.16, 0.8074, 0.84, 0.03)),
            RoundedRect(0.0894, 0.24, 0.23, 0.31, 0.02),
            RoundedRect(0.0894, 0.465, 0.23, 0.535, 0.02),
            RoundedRect(0.0894, 0.69, 0.23, 0.76, 0.02),
            Disc({0.53, 0.38}, 0.10),
            shoulders.Done()};
}

// Artwork 3: a speech bubble with two lines of text, all straight lines.
ArtworkLayer SpeechBubble() {
    Outline bubble({0.1110, 0.1588});
    bubble.Line({0.8890, 0.1588}).Line({0.8890, 0.70}).Line({0.45, 0.70});
    bubble.Line({0.25, 0.8882}).Line({0.30, 0.70}).Line({0.1110, 0.70}).Line({0.1110, 0.1588});
    return {Ring(bubble.Done(), Box(0.18, 0.2288, 0.8190, 0.63)), Box(0.27, 0.33, 0.73, 0.39),
            Box(0.27, 0.46, 0.60, 0.52)};
}

// One circular arrow: a band of the circle from angle `from` down to `to`
// (clockwise on screen) ending in an arrowhead.
ArtworkSubpath CircularArrow(PMReal from, PMReal to) {
    const P c{0.5, 0.5};
    constexpr PMReal inner = 0.33, outer = 0.40, headIn = 0.27, headOut = 0.4263, mid = 0.365;
    const auto at = [&](PMReal r, PMReal degrees) {
        return Outline::On(c, r, degrees * std::numbers::pi / 180.0);
    };
    Outline o(at(outer, from));
    o.Arc(c, outer, from, to);
    o.Line(at(headOut, to)).Line(at(mid, to - 22)).Line(at(headIn, to)).Line(at(inner, to));
    o.Arc(c, inner, to, from);
    o.Line(at(outer, from));
    return o.Done();
}

// Artwork 4: two circular arrows around a list of three rows.
ArtworkLayer RefreshList() {
    return {CircularArrow(170, 30), CircularArrow(350, 210),
            RoundedRect(0.35, 0.385, 0.65, 0.435, 0.015),
            RoundedRect(0.35, 0.475, 0.65, 0.525, 0.015),
            RoundedRect(0.35, 0.565, 0.65, 0.615, 0.015)};
}

struct Artworks {
    ArtworkLayer background = Background();
    std::array<std::vector<ArtworkLayer>, kButtonArtworkCount> layers{
        Emblem(), {GiftBox()}, {AddressBook()}, {SpeechBubble()}, {RefreshList()}};
};

// Built once, so that drawing only walks the points.
const Artworks& AllArtworks() {
    static const Artworks artworks;
    return artworks;
}

} // namespace

const ArtworkLayer& ButtonBackground() {
    return AllArtworks().background;
}

std::span<const ArtworkLayer> ButtonArtworkLayers(uint32 index) {
    if (index >= kButtonArtworkCount) return {};
    return AllArtworks().layers[index];
}

void PaintArtworkLayer(IGraphicsPort& port, const ArtworkLayer& layer, const ArtworkSquare& at) {
    const auto x = [&](const P& p) { return at.x0 + p.u * at.s; };
    const auto y = [&](const P& p) { return at.y0 + p.v * at.s; };
    for (const ArtworkSubpath& path : layer) {
        port.newpath();
        port.moveto(x(path.start), y(path.start));
        for (const ArtworkSegment& s : path.segments) {
            if (s.curve)
                port.curveto(x(s.c1), y(s.c1), x(s.c2), y(s.c2), x(s.end), y(s.end));
            else
                port.lineto(x(s.end), y(s.end));
        }
        port.closepath();
        port.fill();
    }
}
