// Pictures of every subdivision tiling over a page item, drawn as path items
// and rendered into the build folder (test-pictures/) for a person to look
// at; each picture is checked for what it shows: the item's box filled with
// tiles, no white showing through.

#include "geometry/DrawingHelpers.h"
#include "geometry/PenroseTilings.h"
#include "host/command/CmdUtils.h"
#include "host/model/ModelCommands.h"
#include "host/render/DocumentPages.h"
#include "host/render/Renderer.h"
#include "render/RenderTestSupport.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using qtest::InSequence;

const PMRect kContainer(96, 216, 516, 576);

class PenrosePicturesTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        container = b->Rect(kContainer);
        Style(UIDList(container), kInvalidUID, Black(), 2);
        b->Select({container});
    }

    UID Black() {
        if (!black.IsValid()) black = b->CmykSwatch("Ink", 0, 0, 0, 1);
        return black;
    }

    void Style(const UIDList& items, UID fill, UID stroke, PMReal weight) {
        InSequence([&] {
            std::vector<GraphicAttribute> attrs{
                {GraphicAttribute::kStrokeSwatch, stroke, 0},
                {GraphicAttribute::kStrokeWeight, kInvalidUID, weight}};
            if (fill.IsValid()) attrs.push_back({GraphicAttribute::kFillSwatch, fill, 0});
            for (const auto& attr : attrs) {
                GfxApplyAttrCmd cmd;
                cmd.SetAttribute(attr);
                cmd.SetItemList(items);
                EXPECT_EQ(CmdUtils::ProcessCommand(&cmd), kSuccess);
            }
            return 0;
        });
    }

    // One path item per tile, filled with the class's colour.
    size_t Draw(const TileList& tiles, UID fill) {
        UIDList items(db);
        InSequence([&] {
            for (const auto& tile : tiles) {
                const UIDRef item = CreatePathItemFromPoints(tile, 0);
                if (item.GetDataBase()) items.Append(item.GetUID());
            }
            return 0;
        });
        if (!items.IsEmpty()) Style(items, fill, Black(), 0.5);
        return static_cast<size_t>(items.Length());
    }

    // The container's edge in front of the tiles, so the picture shows which
    // tiles the box test kept: every tile that meets the box, whole.
    void Render(const std::string& name) {
        const UIDRef edge = b->Rect(kContainer);
        Style(UIDList(edge), kInvalidUID, b->CmykSwatch("Box edge", 0, 1, 1, 0), 1.5);
        const fs::path out = fs::path(QUORVANE_BINARY_DIR) / "test-pictures";
        fs::create_directories(out);
        qhost::RenderOptions options;
        options.resolution = 96;
        const std::string path = (out / (name + ".png")).string();
        ASSERT_EQ(qhost::RenderDocument(doc, options, path, 0), kSuccess);
        // Inside the box's edge every pixel is a tile's fill or outline.
        const rtest::PngImage image(path);
        ASSERT_TRUE(image.Ok());
        const double k = options.resolution / 72.0;
        const int x0 = int(kContainer.Left() * k) + 3, x1 = int(kContainer.Right() * k) - 3;
        const int y0 = int(kContainer.Top() * k) + 3, y1 = int(kContainer.Bottom() * k) - 3;
        ASSERT_LE(x1, image.Width());
        ASSERT_LE(y1, image.Height());
        EXPECT_EQ(image.InkIn(x0, y0, x1, y1), (x1 - x0) * (y1 - y0)) << path;
        // Outside it, the tiles that meet the box show as a rim, not a page.
        EXPECT_LT(image.InkIn(0, 0, image.Width(), y0 - 120), image.Width() * (y0 - 120) / 2);
    }

    UIDRef container;
    UID black;
};

TEST_F(PenrosePicturesTest, KitesAndDarts) {
    TileList kites, darts;
    BuildPenroseP2FromTriangles(24, &kites, &darts);
    EXPECT_EQ(Draw(kites, b->CmykSwatch("Kite", 0.05, 0.25, 0.6, 0)), kites.size());
    EXPECT_EQ(Draw(darts, b->CmykSwatch("Dart", 0.7, 0.3, 0, 0)), darts.size());
    Render("penrose-kites-darts");
}

TEST_F(PenrosePicturesTest, Rhombuses) {
    TileList thin, thick;
    BuildPenroseP3FromTrianglesEven(24, &thin, &thick);
    EXPECT_EQ(Draw(thin, b->CmykSwatch("Thin", 0.6, 0, 0.3, 0)), thin.size());
    EXPECT_EQ(Draw(thick, b->CmykSwatch("Thick", 0, 0.15, 0.35, 0)), thick.size());
    Render("penrose-rhombuses");
}

TEST_F(PenrosePicturesTest, PentagonTilingByClass) {
    TileList stars, fans, legs, bases, boats, rhombuses;
    BuildPenroseP1ByTileClass(0, 16, stars, fans, legs, bases, boats, rhombuses);
    const UID pentagon = b->CmykSwatch("Pentagon", 0, 0.1, 0.5, 0);
    Draw(fans, pentagon);
    Draw(legs, b->CmykSwatch("Leg pentagon", 0, 0.25, 0.6, 0));
    Draw(bases, b->CmykSwatch("Base pentagon", 0, 0.4, 0.7, 0));
    Draw(stars, b->CmykSwatch("Star", 0.75, 0.35, 0, 0));
    Draw(boats, b->CmykSwatch("Boat", 0.4, 0, 0.5, 0));
    Draw(rhombuses, b->CmykSwatch("Rhombus", 0, 0.6, 0.1, 0));
    EXPECT_FALSE(stars.empty() || boats.empty() || rhombuses.empty());
    Render("penrose-pentagons");
}

TEST_F(PenrosePicturesTest, TrianglePieces) {
    TileList thin[4], thick[5];
    BuildPenroseTrianglePieces(24, &thin[0], &thin[1], &thin[2], &thin[3], &thick[0], &thick[1],
                               &thick[2], &thick[3], &thick[4]);
    const UID half = b->CmykSwatch("Half pentagon", 0, 0.15, 0.55, 0);
    const UID sector = b->CmykSwatch("Sector", 0.35, 0.1, 0, 0);
    Draw(thin[0], half);
    Draw(thick[1], half);
    Draw(thick[3], half);
    for (const TileList* sectors : {&thin[1], &thin[2], &thin[3], &thick[0], &thick[2], &thick[4]})
        Draw(*sectors, sector);
    Render("penrose-pieces");
}

} // namespace
