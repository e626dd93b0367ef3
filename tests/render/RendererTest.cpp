// Output formats, page and pixel sizes, what ends up painted, and files left
// (or not left) behind.

#include "RenderTestSupport.h"

#include "host/render/DisplayListPort.h"
#include "host/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <tuple>

namespace {

using namespace qhost;

// A 200 x 100 point page with a black square at (50, 25), 50 points a side.
DisplayList SquareOnPage() {
    // The list carries no page size; that comes from PageOptions() or from the RenderPage that
    // holds the list.
    DisplayListPort port;
    port.setgray(0);
    port.rectpath(50, 25, 50, 50);
    port.fill();
    return port.TakeDisplayList();
}

// At the default 72 dpi a point is one pixel, which gives 200 x 100; 144 dpi gives 400 x 200.
RenderOptions PageOptions(PMReal resolution = 72) {
    RenderOptions options;
    options.width = 200;
    options.height = 100;
    options.resolution = resolution;
    return options;
}

// The JPEG frame header's size: the first SOFn segment after the SOI marker.
std::pair<int, int> JpegSize(const std::string& data) {
    // Skips the two bytes of the SOI marker.
    std::size_t i = 2;
    // The furthest byte read below is i + 8, so this bound keeps every access inside the data.
    while (i + 9 < data.size()) {
        // Each segment must start with 0xFF. Anything else means the walk lost its place, and -1,
        // -1 matches no expected size.
        if (static_cast<unsigned char>(data[i]) != 0xFF) return {-1, -1};
        const auto marker = static_cast<unsigned char>(data[i + 1]);
        // The length is big-endian and counts its own two bytes but not the marker: 0x00 0x10 is
        // 16, so the next segment starts 18 bytes further on.
        const int length = (static_cast<unsigned char>(data[i + 2]) << 8) |
                           static_cast<unsigned char>(data[i + 3]);
        // C0 to CF are frame headers except for C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic coding conditioning), which lie in the same range but hold no size.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(data[k]); };
            // After marker, length and one precision byte comes the height at i + 5, then the
            // width at i + 7. The pair is returned the other way round, width first.
            return {(byte(i + 7) << 8) | byte(i + 8), (byte(i + 5) << 8) | byte(i + 6)};
        }
        i += 2 + static_cast<std::size_t>(length);
    }
    return {-1, -1};
}

class RendererTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with an empty folder and
    // can count its entries.
    rtest::ScratchFolder folder;
};

TEST_F(RendererTest, EachFormatIsWrittenWithItsSignatureAndPageSize) {
    struct Case {
        const char* file;
        std::string signature; // the file starts with it
        std::regex size;       // where the format states the page size
    };
    // Vector formats state the size in points, so the 200 x 100 page can be found in their text.
    // The MediaBox pattern accepts the array with or without blanks inside the brackets.
    const Case cases[] = {
        {"page.png", "\x89PNG\r\n\x1a\n", std::regex("")},
        {"page.jpg", "\xFF\xD8\xFF", std::regex("")},
        {"page.svg", "<?xml", std::regex(R"(<svg[^>]*width="200pt" height="100pt")")},
        {"page.pdf", "%PDF-", std::regex(R"(/MediaBox \[ ?0 0 200 100 ?\])")},
        {"page.eps", "%!PS-Adobe-3.0 EPSF-3.0", std::regex(R"(%%BoundingBox: 0 0 200 100)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder.File(c.file);
        ASSERT_EQ(RenderDisplayList(SquareOnPage(), PageOptions(), path), kSuccess);
        const std::string data = rtest::ReadFile(path);
        // A file shorter than the signature yields a shorter string here and fails the comparison
        // instead of reading past the end.
        EXPECT_EQ(data.substr(0, c.signature.size()), c.signature);
        EXPECT_TRUE(std::regex_search(data, c.size));
    }
    EXPECT_NE(rtest::ReadFile(folder.File("page.svg")).find("<svg"), std::string::npos);
    EXPECT_EQ(folder.EntryCount(), 5u) << "no temporary file is left beside the pictures";
}

TEST_F(RendererTest, RasterSizeIsPageSizeTimesResolution) {
    for (PMReal dpi : {72.0, 144.0, 36.0, 300.0}) {
        SCOPED_TRACE(dpi);
        // Sizes round to the nearest pixel. 300 dpi tests both directions: 200 * 300 / 72 = 833.3
        // becomes 833, and 100 * 300 / 72 = 416.7 becomes 417.
        const auto expectedW = static_cast<int>(std::lround(200 * dpi / 72));
        const auto expectedH = static_cast<int>(std::lround(100 * dpi / 72));
        // The name is the same on every pass, so the later passes also replace an existing
        // picture.
        ASSERT_EQ(RenderDisplayList(SquareOnPage(), PageOptions(dpi), folder.File("p.png")),
                  kSuccess);
        rtest::PngImage png(folder.File("p.png"));
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(png.Width(), expectedW);
        EXPECT_EQ(png.Height(), expectedH);

        ASSERT_EQ(RenderDisplayList(SquareOnPage(), PageOptions(dpi), folder.File("p.jpeg")),
                  kSuccess);
        EXPECT_EQ(JpegSize(rtest::ReadFile(folder.File("p.jpeg"))),
                  std::make_pair(expectedW, expectedH));
    }
}

TEST_F(RendererTest, InkWhereTheSquareWasFilledAndNowhereElse) {
    ASSERT_EQ(RenderDisplayList(SquareOnPage(), PageOptions(144), folder.File("p.png")), kSuccess);
    rtest::PngImage png(folder.File("p.png"));
    ASSERT_TRUE(png.Ok());
    // The square covers pixels 100..200 x 50..150 at 144 dpi; stay 2 pixels off its edges.
    EXPECT_EQ(png.InkIn(102, 52, 198, 148), 96 * 96);
    // Four bands above, below, left and right of the square, each ending 2 pixels short of it so
    // that edge smoothing cannot count as ink.
    EXPECT_EQ(png.InkIn(0, 0, 400, 48), 0);
    EXPECT_EQ(png.InkIn(0, 152, 400, 200), 0);
    EXPECT_EQ(png.InkIn(0, 0, 98, 200), 0);
    EXPECT_EQ(png.InkIn(202, 0, 400, 200), 0);
    const rtest::Pixel background = png.At(5, 5);
    EXPECT_EQ(background.a, 255) << "the default background is opaque white";
    EXPECT_EQ(background.r, 255);
}

TEST_F(RendererTest, BackgroundIsPaintedOrLeftTransparent) {
    RenderOptions options = PageOptions();
    options.background = RGBColor{0, 0, 1};
    // With an empty display list, the background is all that can give the pixel its colour.
    ASSERT_EQ(RenderDisplayList({}, options, folder.File("blue.png")), kSuccess);
    // At() returns its pixel by value, so the result outlives the temporary image.
    const rtest::Pixel blue = rtest::PngImage(folder.File("blue.png")).At(10, 10);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);

    // No background colour at all, which is different from white: unpainted pixels keep alpha 0.
    options.background.reset();
    ASSERT_EQ(RenderDisplayList(SquareOnPage(), options, folder.File("clear.png")), kSuccess);
    rtest::PngImage clear(folder.File("clear.png"));
    EXPECT_EQ(clear.At(10, 10).a, 0);
    // The middle of the square, which covers 50 to 100 by 25 to 75.
    EXPECT_EQ(clear.At(75, 50).a, 255);
    // JPEG cannot be transparent: white then.
    EXPECT_EQ(RenderDisplayList(SquareOnPage(), options, folder.File("clear.jpg")), kSuccess);
}

TEST_F(RendererTest, JpegQualityChangesTheEncoding) {
    DisplayListPort port;
    for (int i = 0; i < 40; ++i) { // detail that a low quality throws away
        // The remainders are divided down to the range 0 to 1. For i = 4 the colour is 1/2, 4/4,
        // 4/6.
        port.setrgbcolor(i % 3 / 2.0, i % 5 / 4.0, i % 7 / 6.0);
        // Columns are 5 points apart and the tops scatter over 0 to 89: i = 1, 2, 3 give 37, 74
        // and 21. The last column ends at 199 and no rectangle passes 98, so all of them stay on
        // the page.
        port.rectpath(i * 5, (i * 37) % 90, 4, 9);
        port.fill();
    }
    const DisplayList list = port.TakeDisplayList();
    RenderOptions options = PageOptions();
    options.jpegQuality = 10;
    ASSERT_EQ(RenderDisplayList(list, options, folder.File("low.jpg")), kSuccess);
    options.jpegQuality = 100;
    ASSERT_EQ(RenderDisplayList(list, options, folder.File("high.jpg")), kSuccess);
    // Both files come from the same list and differ only in quality, so the size shows whether the
    // setting reached the encoder.
    EXPECT_LT(rtest::ReadFile(folder.File("low.jpg")).size(),
              rtest::ReadFile(folder.File("high.jpg")).size());
}

TEST_F(RendererTest, PdfTakesSeveralPagesOfTheirOwnSizes) {
    // Each page brings its own size; the options are left at their defaults and must not override
    // it.
    const std::vector<RenderPage> pages = {{200, 100, SquareOnPage()}, {300, 400, SquareOnPage()}};
    RenderOptions options;
    ASSERT_EQ(RenderToFile(pages, options, folder.File("two.pdf")), kSuccess);
    const std::string pdf = rtest::ReadFile(folder.File("two.pdf"));
    EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/MediaBox \[ ?0 0 200 100 ?\])")));
    EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/MediaBox \[ ?0 0 300 400 ?\])")));
    // The word boundary keeps a count such as 20 from matching.
    EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/Count 2\b)")));
}

// What the port's graphics state means, seen in pixels (72 dpi, 1 pixel a point).
class PaintingTest : public RendererTest {
protected:
    // The picture is loaded into memory when PngImage is built, so a later Paint() may overwrite
    // the file without changing an image already returned.
    rtest::PngImage Paint(const DisplayList& list) {
        EXPECT_EQ(RenderDisplayList(list, PageOptions(), folder.File("paint.png")), kSuccess);
        return rtest::PngImage(folder.File("paint.png"));
    }
};

TEST_F(PaintingTest, ColoursArePaintedAsConverted) {
    DisplayListPort port;
    // Full magenta and yellow without cyan or black leave only red.
    port.setcmykcolor(0, 1, 1, 0);
    port.rectpath(0, 0, 50, 50);
    port.fill();
    port.setgray(0.5);
    port.rectpath(50, 0, 50, 50);
    port.fill();
    port.setrgbcolor(0, 0, 1);
    // The tint applies to the colour set just before it. Red and green rise from 0 to half, while
    // blue is already at its maximum and stays there.
    port.settint(0.5, kFalse);
    port.rectpath(100, 0, 50, 50);
    port.fill();
    rtest::PngImage png = Paint(port.GetDisplayList());
    const rtest::Pixel red = png.At(25, 25), gray = png.At(75, 25), tinted = png.At(125, 25);
    EXPECT_EQ(std::make_tuple(red.r, red.g, red.b), std::make_tuple(255, 0, 0));
    // 0.5 * 255 is 127.5, which may be rounded either way, hence the tolerance of 1.
    EXPECT_NEAR(gray.r, 128, 1);
    EXPECT_NEAR(tinted.r, 128, 1) << "half a tint of blue is halfway to white";
    EXPECT_EQ(tinted.b, 255);
}

TEST_F(PaintingTest, GrestoreBringsBackThePathAndColourThatGsaveKept) {
    // The PostScript idiom: fill inside gsave/grestore, then stroke the same path.
    DisplayListPort port;
    port.setrgbcolor(0, 0, 1);
    port.setlinewidth(10);
    port.rectpath(50, 25, 100, 50);
    // The path is built before gsave, so it belongs to the saved state. The fill uses up the
    // current path, and without the restored copy the stroke would have nothing to draw.
    port.gsave();
    port.setrgbcolor(1, 0, 0);
    port.setlinewidth(1);
    port.fill();
    port.grestore();
    port.stroke();
    rtest::PngImage png = Paint(port.GetDisplayList());
    // One point lies in the middle of the rectangle, the other on its left edge, under the stroke.
    const rtest::Pixel inside = png.At(100, 50), edge = png.At(50, 50);
    EXPECT_EQ(std::make_tuple(inside.r, inside.b), std::make_tuple(255, 0));
    EXPECT_EQ(std::make_tuple(edge.r, edge.b), std::make_tuple(0, 255));
    // A stroke 10 wide, centred on x 50, covers 45 to 55, so 5 of the pixels 40 to 49 are inked.
    // The width of 1 set inside gsave would reach only pixel 49.
    EXPECT_EQ(png.InkIn(40, 50, 50, 51), 5) << "the stroke is 10 points wide again";
}

TEST_F(PaintingTest, ClipAndMatrixHoldUntilGrestore) {
    DisplayListPort port;
    port.gsave();
    port.rectpath(0, 0, 100, 100);
    port.clip();
    // In the PostScript model clip keeps the current path, so without newpath the clip rectangle
    // would be filled together with the next one.
    port.newpath();
    // Set after the clip, so it moves what is drawn later and leaves the clip where it was.
    port.concat(PortMatrix::Translate(20, 10));
    port.rectpath(0, 0, 180, 10); // clipped to x < 100, moved down by 10
    port.fill();
    port.grestore();
    port.rectpath(150, 80, 10, 10); // neither clipped nor moved
    port.fill();
    rtest::PngImage png = Paint(port.GetDisplayList());
    EXPECT_EQ(png.InkIn(0, 0, 200, 10), 0);
    // The moved rectangle spans 20 to 200, and the clip at 100 leaves 80 columns of 10 pixels.
    EXPECT_EQ(png.InkIn(20, 10, 100, 20), 80 * 10);
    EXPECT_EQ(png.InkIn(100, 10, 200, 20), 0);
    EXPECT_EQ(png.InkIn(150, 80, 160, 90), 100);
}

TEST_F(PaintingTest, EvenOddLeavesAHole) {
    DisplayListPort port;
    port.rectpath(0, 0, 100, 100);
    port.rectpath(25, 25, 50, 50);
    // A point in the inner square is inside both rectangles, an even count, and stays unpainted.
    // The nonzero rule would fill it, since both rectangles run the same way round.
    port.eofill();
    rtest::PngImage png = Paint(port.GetDisplayList());
    EXPECT_EQ(png.InkIn(30, 30, 70, 70), 0);
    EXPECT_EQ(png.InkIn(5, 5, 20, 20), 15 * 15);
}

TEST_F(PaintingTest, UnbalancedGrestoreIsIgnoredAndUnclosedGsaveIsClosed) {
    DisplayListPort port;
    // Nothing has been saved yet, so this must neither fail nor disturb the drawing that follows.
    port.grestore();
    // Left open on purpose: the list ends with the translation still in force.
    port.gsave();
    port.concat(PortMatrix::Translate(100, 0));
    port.rectpath(0, 0, 10, 10);
    port.fill();
    DisplayList list = port.TakeDisplayList();
    // Played twice on one page: the second play starts from a fresh state.
    DisplayList twice = list;
    twice.Append(list);
    rtest::PngImage png = Paint(twice);
    // Both copies must land on the same 10 x 10 spot, so the count is that of a single square.
    EXPECT_EQ(png.InkIn(100, 0, 110, 10), 100);
    EXPECT_EQ(png.InkIn(0, 0, 100, 100), 0);
    EXPECT_EQ(png.InkIn(200 - 90, 0, 200, 100), 0) << "the translation does not pile up";
}

TEST_F(RendererTest, SingularMatrixIsRefusedAndWritesNothing) {
    DisplayListPort port;
    // A scale of 0 in x flattens everything to a line and has no inverse, so the matrix cannot be
    // used for drawing.
    port.concat(PortMatrix::Scale(0, 1));
    port.rectpath(0, 0, 10, 10);
    port.fill();
    EXPECT_EQ(RenderDisplayList(port.GetDisplayList(), PageOptions(), folder.File("bad.png")),
              kInvalidParameterError);
    EXPECT_EQ(folder.EntryCount(), 0u);
}

TEST_F(RendererTest, BadRequestsAreRefusedAndWriteNothing) {
    // Takes the options by value and returns the result code, so it also serves the one call that
    // is expected to succeed.
    const auto refused = [&](RenderOptions options, const std::string& name) {
        return RenderDisplayList(SquareOnPage(), options, folder.File(name));
    };
    RenderOptions options = PageOptions();
    EXPECT_EQ(refused(options, "no-extension"), kInvalidParameterError);
    EXPECT_EQ(refused(options, "page.bmp"), kInvalidParameterError);
    options.format = OutputFormat::kPNG;
    EXPECT_EQ(refused(options, "forced-png.data"), kSuccess)
        << "an explicit format needs no extension";
    // The options are rebuilt before each case so that one bad value at a time is tested, and the
    // forced format is dropped here.
    options = PageOptions();
    options.width = 0;
    EXPECT_EQ(refused(options, "a.png"), kInvalidParameterError);
    options = PageOptions();
    // NaN compares false with every number, so a plain test for height <= 0 would let it through.
    options.height = std::numeric_limits<PMReal>::quiet_NaN();
    EXPECT_EQ(refused(options, "a.pdf"), kInvalidParameterError);
    options = PageOptions(0);
    EXPECT_EQ(refused(options, "a.png"), kInvalidParameterError);
    // This would be about 277778 x 138889 pixels.
    options = PageOptions(100000);
    EXPECT_EQ(refused(options, "a.jpg"), kInvalidParameterError) << "too many pixels";
    options = PageOptions();
    options.jpegQuality = 0;
    EXPECT_EQ(refused(options, "a.jpg"), kInvalidParameterError);
    // Two pages are too many for a PNG, and an empty page list is refused even for a PDF, which
    // otherwise takes several.
    const std::vector<RenderPage> two = {{10, 10, {}}, {10, 10, {}}};
    EXPECT_EQ(RenderToFile(two, PageOptions(), folder.File("two.png")), kInvalidParameterError);
    EXPECT_EQ(RenderToFile({}, PageOptions(), folder.File("none.pdf")), kInvalidParameterError);
    EXPECT_EQ(folder.EntryCount(), 1u) << "only the forced PNG was written";
}

TEST_F(RendererTest, UnwritablePlacesLeaveNoFile) {
    // Running as root ignores permission bits, so the folders here cannot exist at all.
    const std::string plainFile = folder.File("plain.txt");
    // Used below as if it were a folder: no file can be created beneath a plain file, whoever runs
    // the test.
    std::ofstream(plainFile) << "x";
    std::filesystem::create_directory(folder.File("taken.png"));
    // Every format is tried, since each must report the failure by itself.
    for (const char* format : {"png", "jpg", "svg", "pdf", "eps"}) {
        SCOPED_TRACE(format);
        const std::string ext = std::string(".") + format;
        EXPECT_EQ(
            RenderDisplayList(SquareOnPage(), PageOptions(), folder.File("missing/page" + ext)),
            kFailure);
        EXPECT_EQ(RenderDisplayList(SquareOnPage(), PageOptions(), plainFile + "/page" + ext),
                  kFailure);
    }
    // A folder in the target's place: drawn completely, then the rename fails.
    EXPECT_EQ(RenderDisplayList(SquareOnPage(), PageOptions(), folder.File("taken.png")), kFailure);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("taken.png")));
    // The two entries are plain.txt and taken.png, both made by the test.
    EXPECT_EQ(folder.EntryCount(), 2u) << "no page and no temporary file was left";
}

TEST_F(RendererTest, FailedRenderKeepsTheOldFile) {
    const std::string path = folder.File("keep.png");
    ASSERT_EQ(RenderDisplayList(SquareOnPage(), PageOptions(), path), kSuccess);
    // The whole content is compared afterwards, so even a partly overwritten file would be
    // noticed.
    const std::string before = rtest::ReadFile(path);
    DisplayListPort port;
    // A matrix that cannot be inverted makes the second render fail although its options and path
    // are good.
    port.concat(PortMatrix::Scale(0, 0));
    EXPECT_NE(RenderDisplayList(port.GetDisplayList(), PageOptions(), path), kSuccess);
    EXPECT_EQ(rtest::ReadFile(path), before);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(RenderFormats, FromPathByExtensionInAnyCase) {
    EXPECT_EQ(FormatFromPath("a/b.PNG"), OutputFormat::kPNG);
    EXPECT_EQ(FormatFromPath("b.jpeg"), OutputFormat::kJPEG);
    EXPECT_EQ(FormatFromPath("b.Jpg"), OutputFormat::kJPEG);
    EXPECT_EQ(FormatFromPath("b.svg"), OutputFormat::kSVG);
    EXPECT_EQ(FormatFromPath("b.pdf"), OutputFormat::kPDF);
    EXPECT_EQ(FormatFromPath("b.eps"), OutputFormat::kEPS);
    // kFromPath as a result means that no format was recognised.
    EXPECT_EQ(FormatFromPath("b.ps"), OutputFormat::kFromPath);
    // Without a dot this is a file name, not an extension.
    EXPECT_EQ(FormatFromPath("png"), OutputFormat::kFromPath);
}

} // namespace
