// Point keys, the decagon and seed wheel, and the cut of golden triangles
// into pentagon-tiling pieces.

#include "geometry/PenroseTilings.h"
#include "geometry/ShapeMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using gtest_geo::Area;
using gtest_geo::InteriorAngles;

// PointEqual, PointSet and PointMultimap must agree on which points coincide. The rows place the
// limit between 5e-9, still the same point, and 2e-8, already another, and include pairs on either
// side of a rounding step, where plain rounding to a grid would part them.
TEST(PointMaps, TolerantKeysAreOneKeyWhereverTheyStand) {
    const struct {
        PMPoint a, b;
        bool same;
    } rows[] = {
        {{10.1234567891, 3}, {10.12345678915, 3}, true},
        {{10.1234567891, 3}, {10.1234567941, 3}, true}, // across a 1e-9 step
        {{0.9999999999, 0}, {1.0, 0}, true},            // across an integer
        {{-30000.0000000049, 20000}, {-29999.9999999999, 20000}, true},
        {{0.5, 0.25}, {0.5 + 2e-12, 0.25}, true},
        {{0, 0}, {2e-8, 0}, false},
        {{0, 0}, {0, -2e-8}, false},
        {{-30000, 20000}, {-30000, 20000.00000002}, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PointEqual(row.a, row.b), row.same) << row.a.X() << " " << row.b.X();
        PointSet set;
        set.Insert(row.a);
        set.Insert(row.b);
        EXPECT_EQ(set.Size(), row.same ? 1u : 2u) << row.a.X() << " " << row.b.X();
        ASSERT_NE(set.Find(row.b), nullptr);
        // When the two coincide, the result is compared with row.a, the point inserted first: the
        // later insert must not replace it.
        EXPECT_EQ(*set.Find(row.b), row.same ? row.a : row.b);
        PointMultimap<int> map;
        map.Insert(row.a, 1);
        map.Insert(row.b, 2);
        // Both values are stored in either case; what differs is whether they share one group.
        EXPECT_EQ(map.Groups().size(), row.same ? 1u : 2u);
    }
    EXPECT_EQ(PointSet().Find({1, 1}), nullptr);
}

TEST(PointMaps, EqualKeysKeepInsertionOrder) {
    TriangleMap map;
    // Entries 0, 2 and 3 are one key, entry 2 being only 1e-9 away; entry 1 stands between them to
    // show that a group gathers values that were not inserted in a row.
    const PMPoint keys[] = {{1, 1}, {5, 5}, {1, 1 + 1e-9}, {1, 1}};
    // The kind serves as a label for the insertion order, so the groups can be read back as 0, 2,
    // 3; the corners play no part.
    for (int i = 0; i < 4; ++i)
        map.Insert(keys[i], RobinsonTriangle{static_cast<int16_t>(i), {}, {}, {}, keys[i]});
    ASSERT_EQ(map.Groups().size(), 2u);
    const auto* group = map.Find({1, 1});
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->values.size(), 3u);
    EXPECT_EQ(group->values[0].kind, 0);
    EXPECT_EQ(group->values[1].kind, 2);
    EXPECT_EQ(group->values[2].kind, 3);
    EXPECT_EQ(map.Find({5, 5})->values.size(), 1u);
    EXPECT_EQ(map.Find({9, 9}), nullptr);
    // Size counts values, not groups: 3 + 1.
    EXPECT_EQ(map.Size(), 4u);
}

TEST(PointMaps, HashMixesCellsAsBoostDoes) {
    // The 64-bit hash_combine step: mix(seed + 0x9e3779b9 + value).
    // Reference values worked out apart from this code.
    EXPECT_EQ(PointHashCombine(0, 0), 0xa55db391e20904c2ULL);
    // The seed is the result of the line before, as when a second coordinate is mixed into the
    // hash of the first.
    EXPECT_EQ(PointHashCombine(0xa55db391e20904c2ULL, 5), 0xb6f72a4ce1aadd84ULL);
    EXPECT_NE(PointHashCombine(0, 1), PointHashCombine(0, -1));
    EXPECT_EQ(PointHash(PMPoint(1.5, -2.25)), PointHash(PMPoint(1.5 + 1e-9, -2.25)));
}

TEST(RobinsonTriangles, DecagonAndSeedWheel) {
    const PMRect box(0, 0, 200, 200);
    const auto p = EnclosingDecagon(box);
    ASSERT_EQ(p.size(), 10u);
    // The right-hand edge is vertical, so corners 0 and 9 share x = 100 + 141.42. Corner 0 lies
    // 141.42 × tan 18° = 45.95 above the centre, at y = 54.05.
    EXPECT_NEAR(p[0].X(), 241.4213562373095, 1e-12);
    EXPECT_NEAR(p[0].Y(), 54.04941589052776, 1e-12);
    EXPECT_EQ(p[9].X(), p[0].X());
    for (const PMPoint& q : p)
        EXPECT_FALSE(box.PointIn(q));
    // A box without width still has a radius: its half diagonal is 50, and 50 / cos 18° = 52.57.
    EXPECT_NEAR(EnclosingDecagonRadius(PMRect(0, 0, 0, 100)), 52.57311121191336, 1e-12);
    // A box that is a single point gives ten corners on that point.
    for (const PMPoint& q : EnclosingDecagon(PMRect(7, 7, 7, 7)))
        EXPECT_EQ(q, PMPoint(7, 7));
    const auto wheel = BuildSeedWheel(box);
    ASSERT_EQ(wheel.size(), 10u);
    EXPECT_EQ(wheel[0].b, p[9]);
    EXPECT_EQ(wheel[0].c, p[0]);
    // Triangles 1 and 2 have the same b, so neighbours are mirror images across their common side.
    EXPECT_EQ(wheel[1].b, p[1]);
    EXPECT_EQ(wheel[2].b, p[1]);
    for (const auto& t : wheel) {
        EXPECT_EQ(t.kind, 0);
        EXPECT_EQ(t.a, PMPoint(100, 100));
        EXPECT_EQ(t.key, t.b);
    }
    const auto once = SubdivideRobinsonTriangles(wheel);
    ASSERT_EQ(once.size(), 20u);
    // Each wheel triangle gives two children, first one of kind 0, then one of kind 1.
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(once[i].kind, i % 2 == 0 ? 0 : 1);
    const auto twice = SubdivideRobinsonTriangles(once);
    // Ten thin triangles give two children each and ten thick ones three, 20 + 30 = 50. Each
    // parent contributes one thin child, which makes 20.
    EXPECT_EQ(std::count_if(twice.begin(), twice.end(), IsThinTriangle), 20);
    EXPECT_EQ(twice.size(), 50u);
}

// Angles are in degrees and in corner order, so a piece that starts at a different corner can
// fail.
void ExpectAngles(const PointList& piece, std::vector<double> want, const char* what) {
    const auto got = InteriorAngles(piece);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << what << " corner " << i;
}

double PiecesArea(const K2Vector<PointList>& pieces) {
    double sum = 0;
    for (const auto& p : pieces)
        sum += Area(p);
    return sum;
}

TEST(PentagonPieces, ThinAndThickCutsInBothHandednesses) {
    const double d36 = std::numbers::pi / 5, d108 = 3 * std::numbers::pi / 5;
    // The mirror flips C across AB. The expected lists stay the same, so the cut must keep its
    // order of pieces and corners whichever way the triangle turns.
    for (double mirror : {1.0, -1.0}) {
        const PMPoint a(0, 0), b(1, 0);
        // Both legs are 1 long with 36° between them at A; the thick triangle below has 108° there
        // instead.
        const PMPoint thinC(std::cos(d36), mirror * std::sin(d36));
        const auto thin = SplitThinTriangle(a, b, thinC);
        ASSERT_EQ(thin.size(), 4u);
        ExpectAngles(thin[0], {54, 108, 108, 90}, "thin half pentagon");
        // Half a regular pentagon, cut from a corner to the middle of the opposite side: 108 / 2 =
        // 54, two whole corners, and a right angle at the cut side.
        ExpectAngles(thin[1], {36, 126, 18}, "thin sector at A");
        ExpectAngles(thin[2], {72, 54, 54}, "thin sector at B");
        ExpectAngles(thin[3], {18, 72, 90}, "thin sector at C");
        // The angles fix only the shape of each piece; the area sum also ties their sizes to the
        // triangle.
        EXPECT_NEAR(PiecesArea(thin), Area({a, b, thinC}), 1e-12);

        const PMPoint thickC(std::cos(d108), mirror * std::sin(d108));
        const auto thick = SplitThickTriangle(a, b, thickC);
        ASSERT_EQ(thick.size(), 5u);
        ExpectAngles(thick[0], {36, 54, 90}, "thick sector at B");
        ExpectAngles(thick[1], {54, 108, 108, 90}, "thick half pentagon on BC");
        ExpectAngles(thick[2], {18, 144, 90, 108}, "thick sector at A");
        ExpectAngles(thick[3], {54, 108, 108, 90}, "thick half pentagon on CA");
        ExpectAngles(thick[4], {36, 126, 18}, "thick sector at C");
        EXPECT_NEAR(PiecesArea(thick), Area({a, b, thickC}), 1e-12);
    }
}

TEST(PentagonPieces, MirroredHalvesShareTheirCutEdgeMidpoint) {
    const double d36 = std::numbers::pi / 5;
    const PMPoint a(0, 0), c(1, 0);
    const PMPoint b(std::cos(d36), std::sin(d36)), mirrored(std::cos(d36), -std::sin(d36));
    const auto one = SplitThinTriangle(a, b, c);
    const auto other = SplitThinTriangle(a, mirrored, c);
    // The first corner (54°) and the last (90°) are the ends of the cut, so their mean is its
    // midpoint. The two triangles share side AC, and the halves must meet there at one point.
    const auto mid = [](const PointList& h) { return (h.front() + h.back()) * 0.5; };
    EXPECT_TRUE(PointEqual(mid(one[0]), mid(other[0])));
}

// Angles run from just above −π to π; equal angles may come in either order.
TEST(PentagonPieces, AngleOrderingsCompareAtan2Strictly) {
    const PMPoint centre(0, 0);
    const PointAngleLess less(centre);
    EXPECT_TRUE(less(PMPoint(-1, -0.000001), PMPoint(1, 0)));
    EXPECT_TRUE(less(PMPoint(2, 2), PMPoint(-1, 0))) << "(−1, 0) has angle π: last";
    // Points in one direction are less in neither order, as std::sort requires of its comparison.
    EXPECT_FALSE(less(PMPoint(1, 1), PMPoint(2, 2)));
    EXPECT_FALSE(less(PMPoint(2, 2), PMPoint(1, 1)));
    EXPECT_FALSE(less(PMPoint(0, 0), PMPoint(1, 0))) << "the centre itself has angle 0";
    PointList points{{-1, 0}, {-1, -0.000001}, {1, 0}, {0, 0}, {1, 1}, {2, 2}};
    SortPointsByAngle(points.begin(), points.end(), centre);
    // Only the ends are checked: (1, 0) ties with the centre and (1, 1) with (2, 2), so the middle
    // has no fixed order.
    EXPECT_EQ(points.front(), PMPoint(-1, -0.000001));
    EXPECT_EQ(points.back(), PMPoint(-1, 0));

    // The second and third vertices balance about the x axis, so the direction from the first is
    // 0; for south they balance about the y axis, giving π/2.
    const PointList east{{0, 0}, {2, 1}, {2, -1}};
    const PointList south{{0, 0}, {-1, 2}, {1, 2}, {-50, -50}};
    EXPECT_DOUBLE_EQ(PolygonAngle(east), 0);
    EXPECT_TRUE(PolygonAngleLess()(east, south)) << "a fourth vertex changes nothing";
    EXPECT_FALSE(PolygonAngleLess()(south, east));
}

TEST(PentagonPieces, SortsByDirection) {
    K2Vector<PointList> pieces{{{0, 0}, {0, 1}, {0, 1}},
                               {{0, 0}, {-1, 0}, {-1, 0}},
                               {{0, 0}, {1, 0}, {1, 0}},
                               {{0, 0}, {0, -1}, {0, -1}}};
    // The directions are π/2, π, 0 and −π/2 as listed, and no two are equal, so the sorted order
    // is fully determined.
    SortPiecesByAngle(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces[0][1], PMPoint(0, -1));
    EXPECT_EQ(pieces[1][1], PMPoint(1, 0));
    EXPECT_EQ(pieces[2][1], PMPoint(0, 1));
    EXPECT_EQ(pieces[3][1], PMPoint(-1, 0));
    PointList points{{5, 6}, {4, 5}, {6, 5}, {5, 4}};
    SortPointsByAngle(points.begin(), points.end(), PMPoint(5, 5));
    EXPECT_EQ(points, (PointList{{5, 4}, {6, 5}, {5, 6}, {4, 5}}));
}

} // namespace
