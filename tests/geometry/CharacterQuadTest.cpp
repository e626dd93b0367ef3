// The quad of a composed character: the glyph box of the font in use, placed
// by the line and run and carried to the pasteboard by the frame's matrix,
// and the empty quad wherever a piece is missing.

#include "geometry/DrawingHelpers.h"
#include "geometry/GeometryServices.h"
#include "host/command/CmdUtils.h"
#include "host/compose/FontManager.h"
#include "host/model/ModelCommands.h"
#include "host/model/TransformUtils.h"
#include "host/render/DocumentPages.h"
#include "host/render/Renderer.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using qtest::W;

// Made-up metrics at 20 pt: Latin 12 wide, ideographs 20, ascent 15, descent 5.
constexpr PMReal kSize = 20;
const PMRect kFrame(100, 50, 300, 150);

class CharacterQuadTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        FixedFontMetrics metrics;
        metrics.ascent = 0.75;
        metrics.descent = 0.25;
        metrics.narrowAdvance = 0.6;
        FontManager::Instance().RegisterFont(W("Quad Test"), W("Regular"), metrics);
    }
    UIDRef Story(const std::string& text, int32 orientation = 0) {
        const UIDRef story = t->Story(text, orientation);
        const int32 length = t->Model(story)->GetPrimaryStoryThreadSpan();
        t->ApplyAttributes(
            story, 0, length,
            {{kTextAttrFontFamilyBoss, W("Quad Test")}, {kTextAttrPointSizeBoss, kSize}});
        return story;
    }
    PMPolygon4 Quad(const UIDRef& story, int32 index) {
        return GetCharacterQuad(t->Model(story).get(), index);
    }
};

void ExpectQuad(const PMPolygon4& quad, const PMPolygon4& expected) {
    for (int32 i = 0; i < PMPolygon4::Length(); ++i) {
        EXPECT_NEAR(quad[i].X(), expected[i].X(), 1e-9) << "point " << i;
        EXPECT_NEAR(quad[i].Y(), expected[i].Y(), 1e-9) << "point " << i;
    }
}

TEST_F(CharacterQuadTest, AGlyphOfAKnownFontSitsWhereTheLineSetsIt) {
    const UIDRef story = Story("AB C");
    t->Frame(story, kFrame);
    // 'B' follows one 12-pt advance; the baseline lies 15 below the frame's top.
    const PMPolygon4 b = Quad(story, 1);
    ExpectQuad(b, PMPolygon4(PMRect(112, 50, 124, 70)));
    const PMRect r = b.GetContainingRect();
    EXPECT_EQ(r, PMRect(112, 50, 124, 70));
    EXPECT_EQ(r.GetCenter(), PMPoint(118, 60));
    // After the space the next glyph starts three advances along.
    ExpectQuad(Quad(story, 3), PMPolygon4(PMRect(136, 50, 148, 70)));
}

TEST_F(CharacterQuadTest, TrackingMovesTheGlyphsAlongTheLine) {
    const UIDRef story = Story("AB");
    t->ApplyAttributes(story, 0, 2, {{kTextAttrTrackingBoss, PMReal(100)}}); // 2 pt at 20 pt
    t->Frame(story, kFrame);
    ExpectQuad(Quad(story, 1), PMPolygon4(PMRect(114, 50, 126, 70)));
}

// An installed font answers with its glyphs' own ink: an x stands on the
// baseline and reaches less high than an l.
TEST_F(CharacterQuadTest, AnInstalledFontGivesTheInkOfItsGlyphs) {
    ASSERT_TRUE(FontManager::Instance().QueryFont(W("DejaVu Sans"), W("Book")))
        << "DejaVu Sans is not installed (fonts-dejavu-core, scripts/setup)";
    const UIDRef story = t->Story("xl");
    t->ApplyAttributes(story, 0, 2,
                       {{kTextAttrFontFamilyBoss, W("DejaVu Sans")},
                        {kTextAttrFontStyleBoss, W("Book")},
                        {kTextAttrPointSizeBoss, kSize}});
    t->Frame(story, kFrame);
    const PMRect x = Quad(story, 0).GetContainingRect(), l = Quad(story, 1).GetContainingRect();
    EXPECT_NEAR(x.Bottom(), l.Bottom(), 0.01);
    EXPECT_GT(x.Top(), l.Top() + 3);
    EXPECT_GT(l.Left(), x.Right());
    EXPECT_LT(l.Width(), x.Width());
}

TEST_F(CharacterQuadTest, AVerticalLineStandsItsGlyphsUprightOnTheCentreLine) {
    const UIDRef story = Story("中文", 1);
    t->Frame(story, kFrame);
    // The first line is 24 thick at the right edge: centre line x = 288; the
    // second ideograph starts 20 down, its origin 15 lower, 10 left of centre.
    ExpectQuad(Quad(story, 1), PMPolygon4(PMRect(278, 70, 298, 90)));
}

TEST_F(CharacterQuadTest, ARotatedFrameGivesARotatedQuad) {
    const UIDRef story = Story("AB");
    const UIDRef frame = t->Frame(story, kFrame);
    const PMPoint centre = kFrame.GetCenter();
    ASSERT_EQ(TransformUtils::TransformItems(UIDList(frame), CoordinateSpace::kPasteboard, centre,
                                             PMMatrix().Rotate(-30), TransformKind::kRelative, 2),
              kSuccess);
    // 30 degrees counter-clockwise on the page about the frame's centre.
    const PMReal c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    auto turn = [&](PMPoint p) {
        const PMReal dx = p.X() - centre.X(), dy = p.Y() - centre.Y();
        return PMPoint(centre.X() + dx * c + dy * s, centre.Y() - dx * s + dy * c);
    };
    const PMPolygon4 flat(PMRect(112, 50, 124, 70));
    const PMPolygon4 quad = Quad(story, 1);
    ExpectQuad(quad, PMPolygon4(turn(flat[0]), turn(flat[1]), turn(flat[2]), turn(flat[3])));
    // Its top edge climbs to the right: the quad is no rectangle of the page.
    EXPECT_LT(quad[1].Y(), quad[0].Y() - 1);
    EXPECT_GT(quad.GetContainingRect().Width(), 12 + 1);
}

TEST_F(CharacterQuadTest, MissingPiecesGiveTheEmptyQuad) {
    const UIDRef shown = Story("AB CD");
    t->Frame(shown, kFrame);
    const UIDRef overset = Story(std::string(60, 'x'));
    t->Frame(overset, PMRect(0, 300, 100, 330)); // one line of 8 characters
    const UIDRef unplaced = Story("no frame");
    const int32 length = t->Model(shown)->GetText().Length();

    struct Case {
        const char* name;
        UIDRef story;
        int32 index;
    } const cases[] = {
        {"a space", shown, 2},          {"the paragraph end", shown, length - 1},
        {"before the text", shown, -1}, {"past the text", shown, length + 5},
        {"overset text", overset, 40},  {"a story in no frame", unplaced, 1},
    };
    for (const Case& k : cases) {
        const PMPolygon4 quad = Quad(k.story, k.index);
        EXPECT_EQ(quad, PMPolygon4()) << k.name;
        EXPECT_EQ(quad.GetContainingRect(), PMRect(0, 0, 0, 0)) << k.name;
    }
    EXPECT_EQ(GetCharacterQuad(nullptr, 0), PMPolygon4());
    // The same stories do give quads where their glyphs are shown.
    EXPECT_NE(Quad(shown, 3), PMPolygon4());
    EXPECT_NE(Quad(overset, 2), PMPolygon4());
}

// A picture to look at: every glyph of a turned frame, set in installed
// fonts, outlined by its quad.
TEST_F(CharacterQuadTest, QuadsOutlineTheGlyphsOfATurnedFrame) {
    ASSERT_TRUE(FontManager::Instance().QueryFont(W("WenQuanYi Micro Hei"), W("Regular")))
        << "WenQuanYi Micro Hei is not installed (fonts-wqy-microhei, scripts/setup)";
    const UIDRef story = t->Story("汉字的轮廓 Quad glyphs\r第二行：「测试」 fixed!");
    const int32 length = t->Model(story)->GetPrimaryStoryThreadSpan();
    t->ApplyAttributes(story, 0, length,
                       {{kTextAttrFontFamilyBoss, W("WenQuanYi Micro Hei")},
                        {kTextAttrFontStyleBoss, W("Regular")},
                        {kTextAttrPointSizeBoss, PMReal(24)}});
    const PMRect bounds(120, 200, 460, 300);
    const UIDRef frame = t->Frame(story, bounds);
    ASSERT_EQ(TransformUtils::TransformItems(UIDList(frame), CoordinateSpace::kPasteboard,
                                             bounds.GetCenter(), PMMatrix().Rotate(-15),
                                             TransformKind::kRelative, 2),
              kSuccess);
    UIDList outlines(db);
    qtest::InSequence([&] {
        for (int32 i = 0; i < length; ++i) {
            const PMPolygon4 quad = Quad(story, i);
            if (quad == PMPolygon4()) continue;
            const UIDRef item =
                CreatePathItemFromPoints(K2Vector<PMPoint>{quad[0], quad[1], quad[2], quad[3]}, 0);
            if (item.GetDataBase()) outlines.Append(item.GetUID());
        }
        return 0;
    });
    EXPECT_EQ(outlines.Length(), 29); // every character but the three spaces and the breaks
    qtest::InSequence([&] {
        GfxApplyAttrCmd cmd;
        cmd.SetAttribute({GraphicAttribute::kStrokeSwatch, b->CmykSwatch("Quad", 0, 1, 1, 0), 0});
        cmd.SetItemList(outlines);
        EXPECT_EQ(CmdUtils::ProcessCommand(&cmd), kSuccess);
        GfxApplyAttrCmd weight;
        weight.SetAttribute({GraphicAttribute::kStrokeWeight, kInvalidUID, 0.5});
        weight.SetItemList(outlines);
        return CmdUtils::ProcessCommand(&weight);
    });
    const auto out = std::filesystem::path(QUORVANE_BINARY_DIR) / "test-pictures";
    std::filesystem::create_directories(out);
    qhost::RenderOptions options;
    options.resolution = 144;
    ASSERT_EQ(qhost::RenderDocument(doc, options, (out / "character-quads.png").string(), 0),
              kSuccess);
}

} // namespace
