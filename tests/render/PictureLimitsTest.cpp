// Pictures come from outside: only regular files are read, and a picture's
// pixels are bounded, a JPEG being decoded no larger than it is drawn.

#include "RenderTestSupport.h"

#include "host/render/PictureFiles.h"
#include "host/render/Renderer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>

namespace {

using namespace qhost;

void WriteBlank(const std::string& path, int w, int h) {
    DisplayList list;
    RenderOptions options;
    options.width = w;
    options.height = h;
    ASSERT_EQ(RenderDisplayList(list, options, path), kSuccess);
}

// A pipe named like a picture would block the reader until someone writes;
// a folder is no picture either. Both read as nothing, at once.
TEST(PictureLimitsTest, OnlyRegularFilesAreReadAsPictures) {
    rtest::ScratchFolder folder;
    const std::string pipe = folder.File("pipe.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string dir = folder.File("folder.jpg");
    std::filesystem::create_directories(dir);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : {pipe, dir}) {
        EXPECT_EQ(SniffPicture(path), PictureKind::kNone) << path;
        EXPECT_FALSE(ReadPictureSize(path)) << path;
        EXPECT_FALSE(DecodePicture(path)) << path;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(PictureLimitsTest, HugePicturesAreRefusedOrDecodedAtTheirDrawnSize) {
    rtest::ScratchFolder folder;
    // 7000 × 6000: 42 million pixels, above the bound.
    const std::string png = folder.File("huge.png"), jpg = folder.File("huge.jpg");
    WriteBlank(png, 7000, 6000);
    WriteBlank(jpg, 7000, 6000);

    // Its header still tells its size, without decoding it.
    for (const std::string& path : {png, jpg}) {
        auto size = ReadPictureSize(path);
        ASSERT_TRUE(size) << path;
        EXPECT_EQ(size->width, 7000);
        EXPECT_EQ(size->height, 6000);
    }
    // A PNG cannot be decoded smaller: refused.
    EXPECT_FALSE(DecodePicture(png));
    EXPECT_FALSE(DecodePicture(png, {400, 200}));
    // A JPEG is decoded at the smallest reduction covering where it is drawn,
    // and never above the bound.
    struct Case {
        PictureSize drawn;
        int width, height;
    } cases[] = {
        {{400, 200}, 875, 750},     // 1/8 covers it
        {{1200, 900}, 1750, 1500},  // 1/4
        {{3000, 2000}, 3500, 3000}, // 1/2
        {{7000, 6000}, 3500, 3000}, // the whole would pass the bound
        {{}, 3500, 3000},           // size unknown: the largest within the bound
    };
    for (const Case& c : cases) {
        PictureSurface s = DecodePicture(jpg, c.drawn);
        ASSERT_TRUE(s) << c.drawn.width;
        EXPECT_EQ(cairo_image_surface_get_width(s.get()), c.width) << c.drawn.width;
        EXPECT_EQ(cairo_image_surface_get_height(s.get()), c.height) << c.drawn.width;
    }
}

// A header that claims a size past what an image may have reads as nothing.
TEST(PictureLimitsTest, APngHeaderClaimingAHugeSizeIsRefused) {
    rtest::ScratchFolder folder;
    const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,    0,
                                    13,   'I',  'H', 'D', 'R',  0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF,
                                    0xFF, 0xFF, 8,   2,   0,    0,    0,    0,    0,    0,    0};
    const std::string path = folder.File("claims.png");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(header, 1, sizeof header, f);
    std::fclose(f);
    EXPECT_FALSE(ReadPictureSize(path));
    EXPECT_FALSE(DecodePicture(path));
}

} // namespace
