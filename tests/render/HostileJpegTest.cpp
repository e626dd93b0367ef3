// JPEGs made to exhaust the reader: a tiny progressive file claiming the
// largest size a JPEG can have, and one repeating its scans thousands of
// times. Each is decoded in a child process, whose peak memory and time are
// those of the decode alone.

#include "RenderTestSupport.h"

#include "host/render/PictureFiles.h"
#include "support/Sanitizer.h"

#include <gtest/gtest.h>

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <vector>

namespace {

using namespace qhost;

// A grey progressive JPEG of the size, as libjpeg writes it; a flat one has
// scans of a few bytes each.
std::vector<unsigned char> ProgressiveJpeg(int width, int height, bool flat = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(width);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<JSAMPLE>(flat ? 128 : (x * 7 + info.next_scanline * 3) & 255);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Where the file's segments start: each marker's offset, by marker.
struct Segment {
    unsigned char marker;
    std::size_t start, end; // a scan's end is where its coded data ends
};

std::vector<Segment> Segments(const std::vector<unsigned char>& jpeg) {
    std::vector<Segment> out;
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const unsigned char marker = jpeg[at + 1];
        if (marker == 0xD9) break;
        std::size_t end = at + 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
        if (marker == 0xDA) // coded data runs to the next marker that is not a stuffed byte or RST
            while (end + 1 < jpeg.size() && !(jpeg[end] == 0xFF && jpeg[end + 1] != 0 &&
                                              (jpeg[end + 1] < 0xD0 || jpeg[end + 1] > 0xD7)))
                ++end;
        out.push_back({marker, at, end});
        at = end;
    }
    return out;
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A small progressive file whose frame header claims 32767 × 32767 pixels.
std::vector<unsigned char> ClaimingHugeSize() {
    std::vector<unsigned char> jpeg = ProgressiveJpeg(8, 8);
    for (const Segment& s : Segments(jpeg))
        if (s.marker == 0xC2) // SOF2: precision, then height and width
            for (std::size_t i : {s.start + 5, s.start + 7})
                jpeg[i] = 0x7F, jpeg[i + 1] = 0xFF;
    return jpeg;
}

// A progressive file whose last scan is repeated until it has `scans`.
std::vector<unsigned char> RepeatingItsScans(int scans) {
    const std::vector<unsigned char> jpeg = ProgressiveJpeg(1024, 1024, true);
    std::vector<Segment> all = Segments(jpeg);
    int count = 0;
    Segment last{};
    for (const Segment& s : all)
        if (s.marker == 0xDA) ++count, last = s;
    std::vector<unsigned char> out(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(last.end));
    for (; count < scans; ++count)
        out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(last.start),
                   jpeg.begin() + std::ptrdiff_t(last.end));
    out.push_back(0xFF), out.push_back(0xD9);
    return out;
}

struct ChildDecode {
    bool decoded = false;
    bool explained = false; // refused with a reason
    long peakKiB = 0;
    double seconds = 0;
};

// Decodes in a child: the parent reads the child's peak resident size.
ChildDecode DecodeInChild(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::string why;
        const PictureSurface s = DecodePicture(path, {}, &why);
        ::_exit(s ? 0 : why.find(path) == 0 && why.size() > path.size() + 2 ? 1 : 2);
    }
    ChildDecode result;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the decoding child did not end normally: " << status;
        return result;
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.decoded = WEXITSTATUS(status) == 0;
    result.explained = WEXITSTATUS(status) == 1;
    result.peakKiB = usage.ru_maxrss;
    return result;
}

TEST(HostileJpegTest, DecodedWithinBoundsOrRefusedWithAReason) {
    rtest::ScratchFolder folder;
    const std::string claims = folder.File("claims.jpg"), scans = folder.File("scans.jpg");
    WriteBytes(claims, ClaimingHugeSize());
    WriteBytes(scans, RepeatingItsScans(20000));
    ASSERT_LT(std::filesystem::file_size(claims), 1000u);
    ASSERT_LT(std::filesystem::file_size(scans), 400'000u);
    // The reader refuses what it cannot bound; each file alone still has a size.
    EXPECT_TRUE(ReadPictureSize(claims));
    const double seconds = qtest::UnderAddressSanitizer() ? 5 : 1;
    for (const std::string& path : {claims, scans}) {
        const ChildDecode d = DecodeInChild(path);
        EXPECT_TRUE(d.decoded || d.explained) << path;
        EXPECT_LT(d.seconds, seconds) << path;
        if (!qtest::UnderAddressSanitizer()) {
            EXPECT_LT(d.peakKiB, 200 * 1024) << path;
        }
    }
}

// An ordinary progressive picture still decodes, reduced as any JPEG.
TEST(HostileJpegTest, AnOrdinaryProgressivePictureDecodes) {
    rtest::ScratchFolder folder;
    const std::string path = folder.File("photo.jpg");
    WriteBytes(path, ProgressiveJpeg(640, 480));
    const PictureSurface whole = DecodePicture(path);
    ASSERT_TRUE(whole);
    EXPECT_EQ(cairo_image_surface_get_width(whole.get()), 640);
    const PictureSurface small = DecodePicture(path, {80, 60});
    ASSERT_TRUE(small);
    EXPECT_EQ(cairo_image_surface_get_width(small.get()), 80);
}

} // namespace
