// A document holding a placed file of 530 MB: placed, saved and opened again
// as a user would, in this process. The placed bytes go into the document's
// binary part, so the file is about as large as the picture, stays under
// the 1 GB a document may have to be opened, and opens again with the same
// bytes. Reports the file's size against the picture's, the time of the
// save and of the open, and this process's peak resident size against the
// picture's size; nothing fails on time.
//
//   build/bench/large_document_bench

#include "frame/placing/PlaceFile.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StoredGraphics.h"
#include "host/render/JpegWriter.h"
#include "host/render/RasterImage.h"
#include "host/session/IDocument.h"
#include "support/DocumentBuilder.h"
#include "support/HostFixture.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <random>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uintmax_t kPictureBytes = 530ull << 20;

// A small JPEG followed by incompressible bytes up to the size: the reader
// of its header stops at the end of the picture.
void WritePicture(const fs::path& file) {
    qhost::RasterImage image;
    image.width = 64;
    image.height = 48;
    image.pixels.assign(static_cast<size_t>(64) * 48 * 3, 128);
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || qhost::WriteJpeg(image, out, 90) != kSuccess) std::abort();
    std::mt19937_64 random(65);
    std::vector<uint64_t> chunk(1 << 17);
    while (static_cast<std::uintmax_t>(std::ftell(out)) < kPictureBytes) {
        for (auto& v : chunk)
            v = random();
        const std::size_t left = kPictureBytes - static_cast<std::uintmax_t>(std::ftell(out));
        std::fwrite(chunk.data(), 1, std::min(left, chunk.size() * sizeof(uint64_t)), out);
    }
    std::fclose(out);
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double PeakMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LargePlacedFile(benchmark::State& state) {
    qtest::ScratchDir scratch;
    WritePicture(scratch / "large.jpg");
    auto app = std::make_unique<qhost::Application>(qtest::PluginOptions());
    IDocument* doc = app->NewDocument("bench");
    qtest::DocumentBuilder b(doc);
    const UIDRef frame = b.Rect(PMRect(0, 0, 64, 48));
    UIDRef image;
    if (qtest::InSequence([&] {
            return PlaceFileIntoFrameFitted(frame, IDFile(scratch / "large.jpg"), &image,
                                            kPlaceNoFit);
        }) != kSuccess) {
        state.SkipWithError("the file could not be placed");
        return;
    }
    const double placedPeak = PeakMiB();
    const std::string path = (scratch / "large.qvd").string();
    double save = 0, open = 0;
    bool same = false;
    for (auto _ : state) {
        std::string error;
        auto start = Clock::now();
        if (app->SaveDocument(doc, path, &error) != kSuccess) {
            state.SkipWithError(("not saved: " + error).c_str());
            return;
        }
        save = Seconds(start);
        start = Clock::now();
        IDocument* opened = app->OpenDocument(path, &error);
        open = Seconds(start);
        if (!opened) {
            state.SkipWithError(("not opened again: " + error).c_str());
            return;
        }
        InterfacePtr<IStoredGraphic> was(image, IID_ISTOREDGRAPHIC);
        InterfacePtr<IStoredGraphic> now(opened->GetDocDataBase(), image.GetUID(),
                                         IID_ISTOREDGRAPHIC);
        same = was && now && was->GetBytes() == now->GetBytes();
    }
    state.counters["picture_MB"] = static_cast<double>(kPictureBytes >> 20);
    state.counters["document_MB"] = static_cast<double>(fs::file_size(path) >> 20);
    state.counters["document_over_picture"] =
        static_cast<double>(fs::file_size(path)) / static_cast<double>(kPictureBytes);
    state.counters["save_s"] = save;
    state.counters["open_s"] = open;
    state.counters["same_bytes"] = same;
    state.counters["peak_after_place_MiB"] = placedPeak;
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["peak_over_picture"] = PeakMiB() / static_cast<double>(kPictureBytes >> 20);
}
BENCHMARK(BM_LargePlacedFile)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
