// Documents drawn through the model's drawers: fills and strokes of paths,
// groups, placed pictures clipped by their frames, placed files that are not
// pictures, text in the composer's fonts, pages and snapshots.

#include "RenderTestSupport.h"

#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/object/InterfacePtr.h"
#include "host/render/DocumentPages.h"
#include "host/render/ModelDrawers.h"
#include "host/render/PictureFiles.h"
#include "host/render/SnapshotUtils.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/threads/ThreadCommands.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace qhost;

// A picture file of one colour, written by the renderer itself.
void WritePicture(const std::string& path, int w, int h, PortColor color) {
    DisplayList list;
    list.ops = {op::SetColor{color}, op::RectPath{0, 0, PMReal(w), PMReal(h)},
                op::Fill{FillRule::kNonZero}};
    RenderOptions options;
    options.width = w;
    options.height = h;
    ASSERT_EQ(RenderDisplayList(list, options, path), kSuccess);
}

class DocumentRenderTest : public qtest::TextFixture {
protected:
    void Apply(const UIDRef& item, GraphicAttribute a) {
        qtest::InSequence([&] {
            GfxApplyAttrCmd cmd;
            cmd.SetAttribute(a);
            cmd.SetItemList(UIDList(item));
            EXPECT_EQ(CmdUtils::ProcessCommand(&cmd), kSuccess);
            return 0;
        });
    }
    void Fill(const UIDRef& item, UID swatch) {
        Apply(item, {GraphicAttribute::kFillSwatch, swatch, 0});
    }
    void Stroke(const UIDRef& item, UID swatch, PMReal weight) {
        Apply(item, {GraphicAttribute::kStrokeSwatch, swatch, 0});
        Apply(item, {GraphicAttribute::kStrokeWeight, kInvalidUID, weight});
    }
    // The placed content of a graphic frame, linked to `path`.
    UIDRef Link(const UIDRef& frame, const std::string& path) {
        InterfacePtr<IHierarchy> h(frame, IID_IHIERARCHY);
        const UIDRef content(db, h->GetChildUID(0));
        qtest::InSequence([&] {
            SetItemAttributeCmd cmd;
            cmd.SetPlacedContent(path, 10, 10);
            cmd.SetItemList(UIDList(content));
            EXPECT_EQ(CmdUtils::ProcessCommand(&cmd), kSuccess);
            return 0;
        });
        return content;
    }
    UID Red() { return b->RgbSwatch("Red", 1, 0, 0); }
    UID Black() {
        InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
        return swatches->GetBlackSwatchUID();
    }
    DisplayList Recorded(int32 page = 0) {
        RenderPage out;
        EXPECT_EQ(RecordPage(DocumentPages(doc), page, ModelDrawers(), out), kSuccess);
        return out.list;
    }
    rtest::ScratchFolder folder;
};

TEST_F(DocumentRenderTest, PathsGroupsAndPicturesLandWhereTheirItemsAre) {
    const UIDRef filled = b->Rect(PMRect(100, 100, 200, 150));
    Fill(filled, Red());
    const UIDRef outlined = b->Rect(PMRect(300, 100, 400, 200));
    Stroke(outlined, Black(), 4);
    const UIDRef g1 = b->Rect(PMRect(100, 300, 140, 340));
    const UIDRef g2 = b->Rect(PMRect(160, 300, 200, 340));
    Fill(g1, Black());
    Fill(g2, Black());
    b->Group({g1, g2});
    // A picture larger than its frame shows only inside the frame.
    const std::string blue = folder.File("blue.png");
    WritePicture(blue, 40, 40, PortColor::RGB(0, 0, 1));
    Link(b->GraphicFrame(PMRect(300, 300, 350, 350), PMRect(300, 300, 400, 400)), blue);
    // A placed file that is not a picture: a labelled grey box.
    const std::string notes = folder.File("notes.txt");
    std::FILE* f = std::fopen(notes.c_str(), "w");
    std::fputs("not a picture", f);
    std::fclose(f);
    Link(b->GraphicFrame(PMRect(100, 500, 250, 560), PMRect(100, 500, 250, 560)), notes);

    const std::string png = folder.File("page.png");
    ASSERT_EQ(RenderDocument(doc, {}, png), kSuccess);
    rtest::PngImage image(png);
    ASSERT_TRUE(image.Ok());
    EXPECT_EQ(image.Width(), 612);
    EXPECT_EQ(image.Height(), 792);

    const rtest::Pixel red = image.At(150, 125);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 50);
    EXPECT_EQ(image.InkIn(310, 110, 390, 190), 0) << "a stroked shape without fill is hollow";
    EXPECT_GT(image.InkIn(298, 100, 303, 200), 100) << "its stroke";
    EXPECT_EQ(image.InkIn(110, 310, 130, 330), 400) << "group child 1";
    EXPECT_EQ(image.InkIn(170, 310, 190, 330), 400) << "group child 2";
    EXPECT_EQ(image.InkIn(145, 310, 155, 330), 0) << "between the children";
    const rtest::Pixel picture = image.At(325, 325);
    EXPECT_LT(picture.r, 50);
    EXPECT_GT(picture.b, 200);
    EXPECT_EQ(image.InkIn(355, 310, 395, 395), 0) << "the picture is clipped to its frame";
    EXPECT_GT(image.InkIn(100, 500, 250, 560), 300) << "the box of a placed file";
    EXPECT_EQ(image.InkIn(0, 600, 612, 792), 0);
}

TEST_F(DocumentRenderTest, TextIsDrawnGlyphByGlyphInTheComposersFont) {
    const UIDRef story = t->Story("Hello");
    const UIDRef frame = t->Frame(story, PMRect(72, 72, 300, 200));
    t->ApplyAttributes(story, 0, 6, {{kTextAttrFontFamilyBoss, qtest::W("DejaVu Sans")}});
    t->PointSize(story, 0, 6, 20);

    const DisplayList list = Recorded();
    const op::SelectFont* font = nullptr;
    const op::ShowGlyphs* glyphs = nullptr;
    for (const DrawOp& o : list.ops) {
        if (auto* f = std::get_if<op::SelectFont>(&o)) font = f;
        if (auto* g = std::get_if<op::ShowGlyphs>(&o)) glyphs = g;
    }
    ASSERT_TRUE(font && glyphs) << Describe(list);
    EXPECT_EQ(font->matrix, PortMatrix::Scale(20, 20));
    ASSERT_EQ(glyphs->glyphs.size(), 5u);
    // The composer's positions: each advance is the font's own at 20 points.
    InterfacePtr<IComposedLineStrand> lines(static_cast<IComposedLineStrand*>(
        t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    const PMRect e = lines->GetCharacterBounds(1);
    EXPECT_NEAR(glyphs->advances[0], e.Left(), 1e-6);
    if (!FindInstalledFont("DejaVu Sans", "").path.empty()) {
        EXPECT_NE(glyphs->glyphs[0], 0u) << "real glyph IDs from the font's character map";
        EXPECT_NE(glyphs->glyphs[0], glyphs->glyphs[1]);
    }

    const std::string png = folder.File("text.png");
    ASSERT_EQ(RenderDocument(doc, {}, png), kSuccess);
    rtest::PngImage image(png);
    EXPECT_GT(image.InkIn(72, 72, 140, 100), 50) << "glyphs at the frame's first line";
    EXPECT_EQ(image.InkIn(72, 110, 300, 200), 0);
    (void)frame;
}

// A table's cells show their text inside their cells, under the grid's rows
// as the composer grew them.
TEST_F(DocumentRenderTest, TableCellsShowTheirText) {
    const UIDRef story = t->Story("");
    const UIDRef table = t->Table(story, 0, 1, 2, 0, 0, 20, 60);
    t->CellText(table, 0, 0, "Hi");
    t->CellText(table, 0, 1, std::string(24, 'w')); // three lines: the row grows
    t->Frame(story, PMRect(72, 72, 300, 300));

    const DisplayList list = Recorded();
    std::vector<const op::ShowGlyphs*> shown;
    for (const DrawOp& o : list.ops)
        if (auto* g = std::get_if<op::ShowGlyphs>(&o)) shown.push_back(g);
    ASSERT_EQ(shown.size(), 4u) << Describe(list);
    EXPECT_EQ(shown[0]->glyphs.size(), 2u);
    // Each cell's first line sits 2 pt inside its cell (the cell's corner is
    // the table's, which the drawer translates to).
    EXPECT_NEAR(shown[0]->x, 2, 1e-9);
    EXPECT_NEAR(shown[1]->x, 62, 1e-9);
    EXPECT_GT(shown[3]->y, shown[2]->y);

    const std::string png = folder.File("cells.png");
    ASSERT_EQ(RenderDocument(doc, {}, png), kSuccess);
    rtest::PngImage image(png);
    EXPECT_GT(image.InkIn(74, 74, 130, 90), 20) << "the first cell's text";
    EXPECT_GT(image.InkIn(134, 104, 190, 120), 20) << "the second cell's third line";
    // The grid's bottom rule lies under the grown row (3 × 14.4 + 4 = 47.2 high).
    EXPECT_GT(image.InkIn(72, 118, 190, 121), 20);
}

// The screen view draws what the typesetter sees over the page: frame edges
// (an unpainted rectangle too), ports, the thread between linked frames (so
// linked and unlinked frames look different) and the red overset marker.
TEST_F(DocumentRenderTest, ScreenViewShowsFrameEdgesThreadsAndOverset) {
    const UIDRef a = t->Frame(t->Story("one"), PMRect(72, 72, 200, 92));
    const UIDRef c = t->Frame(t->Story("two"), PMRect(300, 300, 428, 320));
    b->Rect(PMRect(72, 500, 172, 600)); // neither filled nor stroked
    t->Frame(t->Story(std::string(100, 'x')), PMRect(400, 600, 460, 615));
    // At 144 pixels per inch: two pixels a point, so one-point marks fill whole pixels.
    struct Picture {
        rtest::PngImage image;
        int Ink(int x0, int y0, int x1, int y1) const {
            return image.InkIn(2 * x0, 2 * y0, 2 * x1, 2 * y1);
        }
        int Red(int x0, int y0, int x1, int y1) const {
            int n = 0;
            for (int y = 2 * y0; y < 2 * y1; ++y)
                for (int x = 2 * x0; x < 2 * x1; ++x) {
                    const auto p = image.At(x, y);
                    n += p.r > 180 && p.g < 100 && p.b < 100;
                }
            return n;
        }
    };
    auto draw = [&](const char* name, PageView view) {
        const std::string png = folder.File(name);
        RenderOptions options;
        options.resolution = 144;
        EXPECT_EQ(RenderDocument(doc, options, png, 0, view), kSuccess);
        return Picture{rtest::PngImage(png)};
    };
    const Picture printed = draw("printed.png", PageView::kPrinted);
    EXPECT_EQ(printed.Ink(70, 498, 174, 602), 0);
    EXPECT_EQ(printed.Red(450, 595, 470, 615), 0);

    const Picture unlinked = draw("unlinked.png", PageView::kScreen);
    EXPECT_GT(unlinked.Ink(71, 520, 74, 580), 0) << "the rectangle's left edge";
    EXPECT_GT(unlinked.Ink(120, 90, 160, 94), 0) << "the first frame's bottom edge";
    EXPECT_EQ(unlinked.Ink(244, 190, 256, 202), 0) << "no thread yet";
    EXPECT_GT(unlinked.Red(455, 600, 465, 610), 5) << "the overset frame's out port";
    EXPECT_EQ(unlinked.Red(195, 77, 205, 87), 0) << "text that fits shows no marker";

    ASSERT_EQ(
        qtest::InSequence([&] { return text::LinkFrames(t->FrameObject(a), t->FrameObject(c)); }),
        kSuccess);
    const Picture linked = draw("linked.png", PageView::kScreen);
    // From the first frame's out port (200, 82) to the second's in port (300, 310).
    EXPECT_GT(linked.Ink(244, 190, 256, 202), 0) << "the thread";
}

TEST_F(DocumentRenderTest, EveryPageIntoOnePdfAndOnePageIntoEachOtherFormat) {
    b->AddSpread();
    // Spreads stack downwards with a 72-point gap: the second page starts at y = 864.
    const UIDRef onSecond = b->Rect(PMRect(100, 964, 200, 1064), 1);
    Fill(onSecond, Black());
    DocumentPages pages(doc);
    ASSERT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.PageItems(0).Length(), 0);
    EXPECT_EQ(pages.PageItems(1).Length(), 1);

    const std::string pdf = folder.File("doc.pdf");
    ASSERT_EQ(RenderDocument(doc, {}, pdf), kSuccess);
    const std::string bytes = rtest::ReadFile(pdf);
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);

    for (const char* name : {"p.svg", "p.eps", "p.jpg", "p.png"})
        EXPECT_EQ(RenderDocument(doc, {}, folder.File(name), 1), kSuccess) << name;
    EXPECT_EQ(RenderDocument(doc, {}, folder.File("all.png")), kInvalidParameterError)
        << "two pages do not fit one PNG";
    EXPECT_EQ(RenderDocument(doc, {}, folder.File("none.png"), 2), kInvalidParameterError);
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.png")));
    rtest::PngImage second(folder.File("p.png"));
    EXPECT_EQ(second.InkIn(110, 110, 190, 190), 80 * 80);
}

TEST_F(DocumentRenderTest, ItemsOfHiddenLayersAreNotDrawn) {
    const UIDRef layer = b->AddLayer("Hidden");
    Fill(b->Rect(PMRect(10, 10, 50, 50)), Black());
    qtest::InSequence([&] {
        InterfacePtr<IDocumentLayer> l(layer, IID_IDOCUMENTLAYER);
        l->SetVisible(false);
        return 0;
    });
    EXPECT_EQ(DocumentPages(doc).PageItems(0).Length(), 0);
}

TEST(PictureFilesTest, SizesOfPngAndJpegAndNothingForOtherFiles) {
    rtest::ScratchFolder folder;
    WritePicture(folder.File("a.png"), 30, 20, PortColor::Gray(0));
    WritePicture(folder.File("a.jpg"), 17, 9, PortColor::RGB(0, 1, 0));
    auto png = ReadPictureSize(folder.File("a.png"));
    auto jpg = ReadPictureSize(folder.File("a.jpg"));
    ASSERT_TRUE(png && jpg);
    EXPECT_EQ(png->width, 30);
    EXPECT_EQ(png->height, 20);
    EXPECT_EQ(jpg->width, 17);
    EXPECT_EQ(jpg->height, 9);
    PictureSurface green = DecodePicture(folder.File("a.jpg"));
    ASSERT_TRUE(green);
    const uint32 pixel = *reinterpret_cast<uint32*>(cairo_image_surface_get_data(green.get()));
    EXPECT_GT((pixel >> 8) & 0xFF, 200u);

    // A JPEG cut short and a file that only starts like one read as nothing.
    const std::string whole = rtest::ReadFile(folder.File("a.jpg"));
    for (std::size_t keep : {std::size_t(3), std::size_t(40), whole.size() / 2}) {
        const std::string cut = folder.File("cut.jpg");
        std::FILE* f = std::fopen(cut.c_str(), "wb");
        std::fwrite(whole.data(), 1, keep, f);
        std::fclose(f);
        EXPECT_FALSE(DecodePicture(cut)) << keep;
    }
    EXPECT_FALSE(ReadPictureSize(folder.File("missing.png")));
    EXPECT_EQ(SniffPicture(folder.File("a.jpg")), PictureKind::kJPEG);
}

TEST_F(DocumentRenderTest, SnapshotsCutTheItemToItsBoundsWithItsStroke) {
    const UIDRef item = b->Rect(PMRect(100, 100, 172, 136));
    Fill(item, Red());
    Stroke(item, Black(), 2);
    SnapshotUtils snapshot(item, 1, 1, 144);
    ASSERT_TRUE(snapshot.IsValid());
    EXPECT_EQ(snapshot.GetSnapshotBounds(), PMRect(99, 99, 173, 137));
    const std::string png = folder.File("snap.png");
    ASSERT_EQ(snapshot.ExportToFile(png), kSuccess);
    rtest::PngImage image(png);
    EXPECT_EQ(image.Width(), 148);
    EXPECT_EQ(image.Height(), 76);
    EXPECT_GT(image.At(74, 38).r, 200);
    EXPECT_LT(image.At(74, 38).g, 50);

    std::FILE* jpeg = std::tmpfile();
    EXPECT_EQ(snapshot.ExportImageToJPEG(jpeg, kSSJPEGBaseline, kSSJPEGMaximumQuality), kSuccess);
    EXPECT_GT(std::ftell(jpeg), 100);
    EXPECT_EQ(snapshot.ExportImageToJPEG(jpeg, 7, kSSJPEGHighQuality), kInvalidParameterError);
    EXPECT_EQ(snapshot.ExportImageToJPEG(jpeg, kSSJPEGBaseline, 9), kInvalidParameterError);
    std::fclose(jpeg);

    EXPECT_FALSE(SnapshotUtils(UIDRef(db, UID(999999))).IsValid());
}

} // namespace
