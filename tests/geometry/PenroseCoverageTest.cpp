// Every subdivision tiling covers the whole box it is asked for: whatever the
// edge length, the box's shape and where it lies on the pasteboard, the kept
// tiles clipped to the box add up to the box, no more (no overlap) and no
// less (no hole).

#include "geometry/PenroseTilings.h"
#include "geometry/ShapeMeasures.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "support/ModelFixture.h"
#include "support/Sanitizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The part of a tile inside the box (Sutherland-Hodgman against each side; a
// concave tile may leave zero-width bridges, which add no area).
K2Vector<PMPoint> ClipToBox(const K2Vector<PMPoint>& tile, const PMRect& box) {
    K2Vector<PMPoint> poly = tile;
    const auto clip = [&](auto inside, auto cross) {
        K2Vector<PMPoint> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const PMPoint& p = poly[i];
            const PMPoint& q = poly[(i + 1) % poly.size()];
            if (inside(p)) out.push_back(p);
            if (inside(p) != inside(q)) out.push_back(cross(p, q));
        }
        poly = out;
    };
    const auto atX = [](double x) {
        return [x](const PMPoint& p, const PMPoint& q) {
            const double t = (x - p.X()) / (q.X() - p.X());
            return PMPoint(x, p.Y() + t * (q.Y() - p.Y()));
        };
    };
    const auto atY = [](double y) {
        return [y](const PMPoint& p, const PMPoint& q) {
            const double t = (y - p.Y()) / (q.Y() - p.Y());
            return PMPoint(p.X() + t * (q.X() - p.X()), y);
        };
    };
    const double l = box.Left(), r = box.Right(), t = box.Top(), b = box.Bottom();
    clip([l](const PMPoint& p) { return p.X() >= l; }, atX(l));
    clip([r](const PMPoint& p) { return p.X() <= r; }, atX(r));
    clip([t](const PMPoint& p) { return p.Y() >= t; }, atY(t));
    clip([b](const PMPoint& p) { return p.Y() <= b; }, atY(b));
    return poly;
}

double CoveredArea(const TileList& tiles, const PMRect& box) {
    double area = 0;
    for (const auto& tile : tiles)
        area += gtest_geo::Area(ClipToBox(tile, box));
    return area;
}

using Builder = std::function<TileList(const PMRect&, double)>;

struct NamedBuilder {
    const char* name;
    Builder build;
};

const NamedBuilder kBuilders[] = {
    {"kites and darts, odd",
     [](const PMRect& box, double e) {
         return BuildKiteDartTilingInBox(box, e, PassParity::kOdd, nullptr, nullptr);
     }},
    {"kites and darts, even",
     [](const PMRect& box, double e) {
         return BuildKiteDartTilingInBox(box, e, PassParity::kEven, nullptr, nullptr);
     }},
    {"rhombs, odd",
     [](const PMRect& box, double e) {
         return BuildRhombusTilingInBox(box, e, PassParity::kOdd, nullptr, nullptr);
     }},
    {"rhombs, even",
     [](const PMRect& box, double e) {
         return BuildRhombusTilingInBox(box, e, PassParity::kEven, nullptr, nullptr);
     }},
    {"pentagons, odd",
     [](const PMRect& box, double e) {
         PentagonTiles tiles;
         return BuildPentagonTilingInBox(box, e, PassParity::kOdd, tiles) ? JoinPentagonTiles(tiles)
                                                                          : TileList();
     }},
    {"pentagons, even",
     [](const PMRect& box, double e) {
         PentagonTiles tiles;
         return BuildPentagonTilingInBox(box, e, PassParity::kEven, tiles)
                    ? JoinPentagonTiles(tiles)
                    : TileList();
     }},
    {"half-rhomb triangles",
     [](const PMRect& box, double e) {
         return BuildPenroseTrianglesInBox(box, e, PassParity::kOdd, nullptr, nullptr);
     }},
    {"cut pieces",
     [](const PMRect& box, double e) {
         return BuildTrianglePiecesInBox(box, e, PassParity::kEven, PieceLists{});
     }},
};

class PenroseCoverageTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        ui = InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
    }
    void TearDown() override {
        ui.reset();
        ModelFixture::TearDown();
    }
    InterfacePtr<IUIServices> ui;
};

// The edges at which the seed decagon's rim once cut into the box (15, 25,
// 28, 30, 40 and 18 among them) and a spread of others, over wide, tall,
// small and square boxes, at the origin and far out either way.
TEST_F(PenroseCoverageTest, TheKeptTilesCoverTheBoxExactlyOnce) {
    const double edges[] = {6, 10, 15, 18, 25, 28, 30, 40, 55, 90};
    struct Shape {
        double w, h;
    };
    // Under AddressSanitizer the sweep takes minutes: there it keeps every
    // edge at the origin over a wide and a small box, which still meets each
    // edge at which the rim once cut into the box.
    const std::vector<Shape> shapes =
        qtest::UnderAddressSanitizer()
            ? std::vector<Shape>{{400, 300}, {37, 37}}
            : std::vector<Shape>{{400, 300}, {600, 80}, {70, 450}, {37, 37}};
    const std::vector<double> origins = qtest::UnderAddressSanitizer()
                                            ? std::vector<double>{0.0}
                                            : std::vector<double>{0.0, 30000.0, -30000.0};
    for (const double origin : origins)
        for (const auto& shape : shapes)
            for (const double edge : edges)
                for (const NamedBuilder& builder : kBuilders) {
                    const PMRect box(origin, origin, origin + shape.w, origin + shape.h);
                    const TileList tiles = builder.build(box, edge);
                    const std::string where =
                        std::string(builder.name) + ", edge " + std::to_string(edge) + ", box " +
                        std::to_string(shape.w) + " x " + std::to_string(shape.h) + " at " +
                        std::to_string(origin);
                    ASSERT_FALSE(tiles.empty()) << where;
                    const double boxArea = shape.w * shape.h;
                    EXPECT_NEAR(CoveredArea(tiles, box), boxArea, boxArea * 1e-9) << where;
                }
    EXPECT_TRUE(ui->Record().empty()) << ui->Record().front().message;
}

} // namespace
