// Exporting a placed 12-megapixel JPEG as a user does (the image panel's
// Document button: snapshot, file, and the file in the image's place), in
// each format, against vips converting the same file to the same
// format in the same run. Reports megapixels and the ratio of the two times
// (above 1: the panel is slower); nothing fails on time. vips runs as the
// command a user would type, so its start-up is part of its time.

#include "frame/FrameIDs.h"
#include "frame/placing/PlaceFile.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/images/ImagePanelStates.h"
#include "host/render/JpegWriter.h"
#include "host/render/RasterImage.h"
#include "host/ui/UIDriver.h"
#include "support/DocumentBuilder.h"
#include "support/HostFixture.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"
#include "toolpanel/ToolDispatch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32 kWidth = 4000, kHeight = 3000;

// A photograph's worth of detail: smooth gradients with a fine pattern, so
// that neither encoder gets an easy picture.
void WriteSource(const fs::path& file) {
    qhost::RasterImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.resize(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int32 y = 0; y < kHeight; ++y)
        for (int32 x = 0; x < kWidth; ++x) {
            uint8* p = image.pixels.data() + (static_cast<size_t>(y) * kWidth + x) * 3;
            p[0] = static_cast<uint8>(x * 255 / kWidth);
            p[1] = static_cast<uint8>(y * 255 / kHeight);
            p[2] = static_cast<uint8>(((x / 7) ^ (y / 5)) & 0xFF);
        }
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out || qhost::WriteJpeg(image, out, 90) != kSuccess) std::abort();
    std::fclose(out);
}

struct Session {
    qtest::ScratchDir scratch;
    std::unique_ptr<qhost::Application> app;
    UIDRef image;
    IDataBase* db = nullptr;
    IControlView* view = nullptr;
    InterfacePtr<IPanelControlData> panel;

    Session() {
        WriteSource(scratch / "photo.jpg");
        app = std::make_unique<qhost::Application>(qtest::PluginOptions());
        IDocument* doc = app->NewDocument("bench");
        db = doc->GetDocDataBase();
        qtest::DocumentBuilder b(doc);
        const UIDRef frame = b.Rect(PMRect(0, 0, kWidth, kHeight));
        qtest::InSequence([&] {
            return PlaceFileIntoFrameFitted(frame, IDFile(scratch / "photo.jpg"), &image,
                                            kPlaceNoFit);
        });
        DispatchToolClick(kBmpConvToolID, false, false);
        view = qhost::ui::PanelManager()->GetPanelFromWidgetID(kBmpConvPanelWidgetID);
        panel = InterfacePtr<IPanelControlData>(view, IID_IPANELCONTROLDATA);
        SetWidgetValue(panel, kImageResolutionAWidgetID, 72, kTrue);
        SetWidgetValue(panel, kImageResolutionBWidgetID, 72, kTrue);
        SetWidgetValue(panel, kImageScaleXWidgetID, 1, kTrue);
        SetWidgetValue(panel, kImageScaleYWidgetID, 1, kTrue);
    }
};

Session& Shared() {
    static Session session;
    return session;
}

struct Format {
    WidgetID format, mode;
    const char* extension;
};
const Format kFormats[] = {{kImageJpgWidgetID, kImageRgbWidgetID, "jpg"},
                           {kImageTifWidgetID, kImageRgbWidgetID, "tif"},
                           {kImageGifWidgetID, kImageRgbWidgetID, "gif"},
                           {kImagePngWidgetID, kImageRgbWidgetID, "png"}};

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ExportPlacedJpeg(benchmark::State& state) {
    Session& s = Shared();
    const Format& f = kFormats[state.range(0)];
    qhost::ui::Click(s.view, kImageRgbWidgetID);
    qhost::ui::Click(s.view, f.format);
    qhost::ui::Click(s.view, f.mode);
    double ours = 0, theirs = 0;
    int runs = 0;
    for (auto _ : state) {
        const fs::path folder = s.scratch / ("run" + std::to_string(runs));
        fs::create_directory(folder);
        InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
        ui->PushChooserAnswer(folder.string());
        qhost::ui::Click(s.view, kImageChooseFolderWidgetID);
        // The user's click: snapshot, file, and the new file in the image's place.
        auto start = Clock::now();
        qhost::ui::Click(s.view, kImageConvertDocumentWidgetID);
        ours += Seconds(start);
        if (!fs::exists(folder / (std::string("Bitmap_1.") + f.extension)))
            state.SkipWithError("the export failed");
        if (s.app->Processor().Undo(s.db) != kSuccess) state.SkipWithError("undo failed");

        const std::string command = "vips copy '" + (s.scratch / "photo.jpg").string() + "' '" +
                                    (folder / (std::string("vips.") + f.extension)).string() +
                                    "' >/dev/null 2>&1";
        start = Clock::now();
        const int status = std::system(command.c_str());
        theirs += Seconds(start);
        if (status != 0) state.SkipWithError("vips is missing or failed: install libvips-tools");
        fs::remove_all(folder);
        ++runs;
    }
    state.SetLabel(f.extension);
    state.counters["megapixels"] = kWidth * kHeight / 1e6;
    state.counters["ours_s"] = ours / runs;
    state.counters["vips_s"] = theirs / runs;
    state.counters["ratio_to_vips"] = theirs > 0 ? ours / theirs : 0;
}

BENCHMARK(BM_ExportPlacedJpeg)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
