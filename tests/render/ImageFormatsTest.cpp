// Raster output in every format and colour family, read back by Pillow (an
// independent reader), and TIFF and GIF pictures read for drawing.

#include "RenderTestSupport.h"

#include "geometry/PythonCheck.h"
#include "host/render/DisplayListPort.h"
#include "host/render/PictureFiles.h"
#include "host/render/Renderer.h"
#include "host/render/SnapshotUtilsEx.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using namespace qhost;
namespace fs = std::filesystem;

// A 200 x 100 point page, white, with a pure red square at (50, 25), 50 points a side.
DisplayList RedSquare(bool paper) {
    // Without paper the ground stays unpainted, which the alpha cases need to find transparent
    // pixels. The square runs from 25 to 75 of a height of 100, so it lies in the same place
    // whichever way y is counted.
    DisplayListPort port;
    if (paper) {
        port.setgray(1);
        port.rectpath(0, 0, 200, 100);
        port.fill();
    }
    port.setrgbcolor(1, 0, 0);
    port.rectpath(50, 25, 50, 50);
    port.fill();
    return port.TakeDisplayList();
}

// Mode, size, dpi and two pixels (the square's centre, a corner) as Pillow reads them.
nlohmann::json ReadWithPillow(const std::vector<std::string>& files) {
    // A non-fatal failure, because FAIL cannot be used in a function that returns a value. The
    // script then fails too and the caller gets an empty array.
    if (!geometrytest::HasPythonModules("PIL"))
        ADD_FAILURE() << "Pillow (python3-pil) is missing: run scripts/setup";
    // The sample points are fractions of the size, so they hold at any resolution: the square's
    // centre is at 3/8 of the width and half the height, which is x = 75 of 200 or 150 of 400. The
    // dpi values are turned into floats because Pillow may give TIFF ones as rationals, which json
    // cannot write.
    const std::string script = R"(
import json, sys
from PIL import Image
out = []
for path in json.load(open(sys.argv[1])):
    im = Image.open(path)
    w, h = im.size
    dpi = im.info.get("dpi")
    px = lambda x, y: im.getpixel((x, y))
    out.append({"mode": im.mode, "size": [w, h], "dpi": [float(d) for d in dpi] if dpi else None,
                "square": px(w * 3 // 8, h // 2), "corner": px(1, 1), "format": im.format})
print(json.dumps(out))
)";
    // The paths travel in a JSON file rather than on the command line, so they need no quoting for
    // the shell.
    rtest::ScratchFolder scratch;
    std::ofstream(scratch.File("read.py")) << script;
    std::ofstream(scratch.File("files.json")) << nlohmann::json(files).dump();
    int status = 0;
    const std::string out = geometrytest::RunCommand(
        geometrytest::Python() + " " + scratch.File("read.py") + " " + scratch.File("files.json"),
        status);
    EXPECT_EQ(status, 0) << out;
    // Output is parsed only after a clean exit. On failure the array is empty, so callers must
    // check its size before they index it.
    return status == 0 ? nlohmann::json::parse(out) : nlohmann::json::array();
}

// One output and what Pillow should say of it. The render options carry no format, so the ending
// of the name is what selects it.
struct FormatCase {
    const char* name;
    ColorFamily family;
    bool alpha;
    const char* mode;
    const char* format;
    // Null means that the colours are not compared.
    nlohmann::json square; // the red square as Pillow reads it in that mode
    nlohmann::json corner; // the paper (or nothing) outside it
};

TEST(ImageFormatsTest, EveryFormatAndFamilyReadsBackWithItsModeSizeResolutionAndColours) {
    // Red as grey is 0.299 × 255 = 76; as CMYK it is full magenta and yellow. In the Lab row L* is
    // stretched to a byte, 54.3 of 100 giving 138 of 255. The GIF row has no colours because
    // Pillow returns a palette index for its pixels.
    const std::vector<FormatCase> cases = {
        {"grey.jpg", ColorFamily::kGray, false, "L", "JPEG", 76, 255},
        {"rgb.jpg", ColorFamily::kRGB, false, "RGB", "JPEG", {254, 0, 0}, {255, 255, 255}},
        {"cmyk.jpg", ColorFamily::kCMYK, false, "CMYK", "JPEG", {0, 255, 255, 0}, {0, 0, 0, 0}},
        {"grey.tif", ColorFamily::kGray, false, "L", "TIFF", 76, 255},
        {"grey-alpha.tif", ColorFamily::kGray, true, "LA", "TIFF", {76, 255}, {0, 0}},
        {"rgb.tif", ColorFamily::kRGB, false, "RGB", "TIFF", {255, 0, 0}, {255, 255, 255}},
        {"rgba.tif", ColorFamily::kRGB, true, "RGBA", "TIFF", {255, 0, 0, 255}, {0, 0, 0, 0}},
        {"cmyk.tif", ColorFamily::kCMYK, false, "CMYK", "TIFF", {0, 255, 255, 0}, {0, 0, 0, 0}},
        // Lab (D50) of sRGB red: L* 54.3, a* 81, b* 69.8; Pillow shows a* and b* offset by 128.
        {"lab.tif", ColorFamily::kLab, false, "LAB", "TIFF", {138, 209, 198}, {255, 128, 128}},
        {"rgb.gif", ColorFamily::kRGB, false, "P", "GIF", nullptr, nullptr},
        {"rgba.png", ColorFamily::kRGB, true, "RGBA", "PNG", {255, 0, 0, 255}, {0, 0, 0, 0}},
        {"rgb.png", ColorFamily::kRGB, false, "RGB", "PNG", {255, 0, 0}, {255, 255, 255}},
    };
    rtest::ScratchFolder folder;
    std::vector<std::string> files;
    for (const FormatCase& c : cases) {
        RenderOptions options;
        options.width = 200;
        options.height = 100;
        options.resolution = 144;
        options.colorFamily = c.family;
        // An alpha case needs both this and a drawing without paper; with either ground painted
        // the corner would not read as transparent.
        if (c.alpha) options.background.reset();
        files.push_back(folder.File(c.name));
        ASSERT_EQ(RenderDisplayList(RedSquare(!c.alpha), options, files.back()), kSuccess)
            << c.name;
    }
    const nlohmann::json read = ReadWithPillow(files);
    // Must hold before the loop: the const [] of the JSON array does not check its bounds.
    ASSERT_EQ(read.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FormatCase& c = cases[i];
        const nlohmann::json& r = read[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r["format"], c.format);
        EXPECT_EQ(r["mode"], c.mode);
        // 200 × 100 points at 144 dpi are 200 × 144 / 72 = 400 by 200 pixels.
        EXPECT_EQ(r["size"], nlohmann::json({400, 200}));
        // Leaves out the GIF row, as the format stores no resolution.
        if (c.family != ColorFamily::kRGB || std::string(c.format) != "GIF") {
            ASSERT_TRUE(r["dpi"].is_array());
            // The margin is for PNG, which stores whole pixels per metre: 144 dpi is 5669.29, kept
            // as 5669, and reads back as 143.993.
            EXPECT_NEAR(r["dpi"][0].get<double>(), 144, 0.01);
            EXPECT_NEAR(r["dpi"][1].get<double>(), 144, 0.01);
        }
        if (c.square.is_null()) continue;
        // JPEG is lossy: its colours are compared within a few levels.
        const int tolerance = std::string(c.format) == "JPEG" ? 3 : 1;
        // Pillow gives a plain number for a one-channel mode and an array for the others, so both
        // shapes are handled. For a grey JPEG with 76 wanted, 79 still passes and 80 does not.
        const auto near = [&](const nlohmann::json& got, const nlohmann::json& want) {
            if (want.is_number()) return std::abs(got.get<int>() - want.get<int>()) <= tolerance;
            for (std::size_t k = 0; k < want.size(); ++k)
                if (std::abs(got[k].get<int>() - want[k].get<int>()) > tolerance) return false;
            return true;
        };
        EXPECT_TRUE(near(r["square"], c.square)) << r["square"] << " for " << c.square;
        EXPECT_TRUE(near(r["corner"], c.corner)) << r["corner"] << " for " << c.corner;
    }
}

TEST(ImageFormatsTest, AFormatRefusesAFamilyItCannotHoldAndWritesNothing) {
    rtest::ScratchFolder folder;
    // GIF takes neither CMYK nor grey, PNG and JPEG take no Lab, and PNG takes no CMYK.
    const std::pair<const char*, ColorFamily> refused[] = {
        {"lab.jpg", ColorFamily::kLab},   {"cmyk.gif", ColorFamily::kCMYK},
        {"grey.gif", ColorFamily::kGray}, {"cmyk.png", ColorFamily::kCMYK},
        {"lab.png", ColorFamily::kLab},
    };
    for (const auto& [name, family] : refused) {
        RenderOptions options;
        options.colorFamily = family;
        EXPECT_EQ(RenderDisplayList(RedSquare(true), options, folder.File(name)),
                  kInvalidParameterError)
            << name;
    }
    // The refusal has to come before the output is created, so not even an empty file may be left.
    EXPECT_EQ(folder.EntryCount(), 0u);
}

// The encoders take their rows from the drawing as they go: a file that can
// seek gets TIFF strips as they are made, a pipe the whole file at the end;
// both read back alike. A drawing with no transparent pixel is an RGB PNG
// even where alpha is kept, as cairo's own writer makes it.
TEST(ImageFormatsTest, RowsReachSeekableFilesAndPipesAlike) {
    rtest::ScratchFolder folder;
    // The surface starts out transparent, and the white paint makes every pixel opaque. That is
    // what lets opaque.png come out as RGB although alpha is asked for.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    // Covers x 16 to 32 and y 8 to 24, so its centre (24, 16) is where ReadWithPillow samples a 64
    // × 32 picture: 64 × 3 / 8 and 32 / 2.
    cairo_rectangle(cr, 16, 8, 16, 16);
    cairo_fill(cr);
    cairo_destroy(cr);
    const auto write = [&](const char* name, OutputFormat format, bool alpha, bool pipe) {
        const std::string path = folder.File(name);
        // The shell's cat stands at the other end of the pipe, so the writer gets a stream that
        // cannot seek while the bytes still land in a file that can be read back.
        FILE* out =
            pipe ? popen(("cat > '" + path + "'").c_str(), "w") : std::fopen(path.c_str(), "wb");
        // A fatal failure here leaves only the lambda; the remaining writes still run.
        ASSERT_NE(out, nullptr) << name;
        EXPECT_EQ(WriteSurface(surface, format, ColorFamily::kRGB, alpha, 144, 90, out), kSuccess)
            << name;
        // A stream from popen must be closed with pclose, which also waits for cat to end, so the
        // file is complete before it is read.
        EXPECT_EQ(pipe ? pclose(out) : std::fclose(out), 0) << name;
    };
    write("file.tif", OutputFormat::kTIFF, false, false);
    write("pipe.tif", OutputFormat::kTIFF, false, true);
    write("opaque.png", OutputFormat::kPNG, true, false);
    write("pipe.jpg", OutputFormat::kJPEG, false, true);
    cairo_surface_destroy(surface);
    const nlohmann::json read =
        ReadWithPillow({folder.File("file.tif"), folder.File("pipe.tif"), folder.File("opaque.png"),
                        folder.File("pipe.jpg")});
    ASSERT_EQ(read.size(), 4u);
    for (const nlohmann::json& r : read) {
        EXPECT_EQ(r["mode"], "RGB") << r;
        EXPECT_EQ(r["size"], nlohmann::json({64, 32})) << r;
        EXPECT_EQ(r["corner"], nlohmann::json({255, 255, 255})) << r;
    }
    // The JPEG's square is not compared exactly, since lossy coding may shift its red by a level
    // or so.
    EXPECT_EQ(read[0]["square"], nlohmann::json({255, 0, 0}));
    // Compares all that Pillow reports, which is format, mode, size, dpi and both pixels, but not
    // the bytes of the files.
    EXPECT_EQ(read[1], read[0]) << "the pipe's TIFF is the file's";
    EXPECT_EQ(read[2]["square"], nlohmann::json({255, 0, 0}));
}

// Writes each picture with the renderer and takes it back through the three reading steps: the
// kind, the size alone, then the pixels.
TEST(ImageFormatsTest, TiffAndGifPicturesAreReadForDrawing) {
    rtest::ScratchFolder folder;
    for (const char* name : {"square.tif", "square.gif", "cmyk.tif", "lab.tif"}) {
        SCOPED_TRACE(name);
        RenderOptions options;
        options.width = 200;
        options.height = 100;
        const std::string n = name;
        options.colorFamily = n == "cmyk.tif"  ? ColorFamily::kCMYK
                              : n == "lab.tif" ? ColorFamily::kLab
                                               : ColorFamily::kRGB;
        ASSERT_EQ(RenderDisplayList(RedSquare(true), options, folder.File(name)), kSuccess);
        EXPECT_EQ(SniffPicture(folder.File(name)),
                  n.ends_with(".gif") ? PictureKind::kGIF : PictureKind::kTIFF);
        const auto size = ReadPictureSize(folder.File(name));
        ASSERT_TRUE(size);
        // The resolution is left at its default, where a point is one pixel, so (75, 50) below is
        // the centre of the square.
        EXPECT_EQ(size->width, 200);
        EXPECT_EQ(size->height, 100);
        PictureSurface surface = DecodePicture(folder.File(name));
        ASSERT_TRUE(surface);
        // Cairo asks for a flush before the pixel memory is read directly.
        cairo_surface_flush(surface.get());
        // Rows are found by the stride, which may be wider than the pixels need. The four bytes
        // are copied into an integer, giving 0xAARRGGBB whatever the machine's byte order.
        const auto at = [&](int x, int y) {
            const unsigned char* row = cairo_image_surface_get_data(surface.get()) +
                                       y * cairo_image_surface_get_stride(surface.get());
            uint32_t p;
            std::memcpy(&p, row + 4 * x, 4);
            return p;
        };
        // Compares the four bytes one by one, alpha included, so that a small difference in one
        // channel cannot carry into the next: 0xFFFE0101 passes for 0xFFFF0000.
        const auto close = [](uint32_t got, uint32_t want) {
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 3)
                    return false;
            return true;
        };
        // The CMYK and Lab files must come back as the same red, so the decoder has to convert
        // them to RGB; the margin takes up the rounding on the way.
        EXPECT_TRUE(close(at(75, 50), 0xFFFF0000u)) << std::hex << at(75, 50);
        EXPECT_TRUE(close(at(5, 5), 0xFFFFFFFFu)) << std::hex << at(5, 5);
    }
}

TEST(ImageFormatsTest, DamagedOrHugeTiffAndGifFilesReadAsNothing) {
    rtest::ScratchFolder folder;
    RenderOptions options;
    options.width = 20;
    options.height = 10;
    ASSERT_EQ(RenderDisplayList(RedSquare(true), options, folder.File("ok.tif")), kSuccess);
    ASSERT_EQ(RenderDisplayList(RedSquare(true), options, folder.File("ok.gif")), kSuccess);
    const std::string tif = rtest::ReadFile(folder.File("ok.tif"));
    const std::string gif = rtest::ReadFile(folder.File("ok.gif"));
    // Bytes 6 to 9 of a GIF hold the screen's width and height. At four bytes a pixel this size
    // would need about 16 GiB, so it must be turned down before memory is set aside for it.
    std::string hugeGif = gif;
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = '\xFF'; // a 65535 x 65535 screen
    // The eight bytes of header.tif are a whole TIFF header whose directory is not there, and
    // signature.gif ends before the screen size. The cut files break off halfway.
    const std::pair<const char*, std::string> files[] = {
        {"cut.tif", tif.substr(0, tif.size() / 2)},
        {"header.tif", tif.substr(0, 8)},
        {"cut.gif", gif.substr(0, gif.size() / 2)},
        {"huge.gif", hugeGif},
        {"signature.gif", "GIF89a"},
    };
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder.File(name), std::ios::binary) << bytes;
        // A damaged file must give no surface at all, rather than the part that could be read.
        EXPECT_FALSE(DecodePicture(folder.File(name))) << name;
    }
}

// The exports write to a stream that is already open, so the fixture opens and closes the files
// for them.
class SnapshotUtilsExTest : public qtest::ModelFixture {
protected:
    rtest::ScratchFolder folder;
    // Writes the snapshot with one of its exports into a file; the export's code.
    template <typename Export> ErrorCode Write(const std::string& name, Export exportTo) {
        // The file is created before the export runs, so a refused export leaves an empty one
        // behind. Failure to open has its own code and cannot pass for the refusal the tests
        // expect.
        FILE* file = std::fopen(folder.File(name).c_str(), "wb");
        if (!file) return kFailure;
        const ErrorCode e = exportTo(file);
        // Closed on success and failure alike, and before the return, so a reader finds all the
        // bytes on disk.
        std::fclose(file);
        return e;
    }
};

TEST_F(SnapshotUtilsExTest, TheLargerResolutionAndTheScaleGiveThePixelSize) {
    const UIDRef rect = b->Rect(PMRect(0, 0, 72, 36));
    // 72 × 36 points, scaled 2 × 1, at max(100, 150) dpi.
    SnapshotUtilsEx snapshot(rect, 2, 1, 100, 150, 0, kSSCMYK, kFalse, kFalse);
    EXPECT_EQ(snapshot.GetResolution(), 150);
    // Drawn once; the exports that follow all use this one drawing.
    ASSERT_EQ(snapshot.Draw(512, 0, 7.0, 1, 3, nullptr, nullptr, 0), kSuccess);
    ASSERT_EQ(Write("a.tif", [&](FILE* f) { return snapshot.ExportImageToTIFF(f, 1, kTrue); }),
              kSuccess);
    ASSERT_EQ(Write("a.jpg", [&](FILE* f) { return snapshot.ExportImageToJPEG(f, 0, 3, kTrue); }),
              kSuccess);
    EXPECT_EQ(Write("a.gif", [&](FILE* f) { return snapshot.ExportImageToGIF(f, 1, kFalse); }),
              kInvalidParameterError)
        << "GIF holds no CMYK";
    const nlohmann::json read = ReadWithPillow({folder.File("a.tif"), folder.File("a.jpg")});
    ASSERT_EQ(read.size(), 2u);
    for (const auto& r : read) {
        EXPECT_EQ(r["mode"], "CMYK");
        // 72 points × 2 × 150 / 72 = 300 pixels across and 36 × 1 × 150 / 72 = 75 down.
        EXPECT_EQ(r["size"], nlohmann::json({300, 75}));
        EXPECT_NEAR(r["dpi"][0].get<double>(), 150, 0.01);
    }
}

TEST_F(SnapshotUtilsExTest, AnUnknownColourSpaceOrAMissingItemIsRefused) {
    // The constructor returns no code, so the unknown colour space 7 can only come to light in
    // Draw.
    SnapshotUtilsEx odd(b->Rect(PMRect(0, 0, 10, 10)), 1, 1, 72, 72, 0, 7, kFalse, kFalse);
    EXPECT_EQ(odd.Draw(512, 0, 7.0, 1, 3, nullptr, nullptr, 0), kInvalidParameterError);
    // Draw is not called here: the export itself has to report that the item does not exist.
    SnapshotUtilsEx gone(UIDRef(db, UID(999999)), 1, 1, 72, 72, 0, kSSRGB, kFalse, kFalse);
    EXPECT_EQ(Write("gone.png", [&](FILE* f) { return gone.ExportImageToPNG(f, 0); }),
              kInvalidParameterError);
}

} // namespace
