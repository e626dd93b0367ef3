// The image panel driven as a user drives it: the tool panel's "Bmp Conv"
// button shows it, modes and formats are clicked, a folder is chosen and the
// images of the selection or of the document are converted. The files are
// read back by Pillow (an independent reader); the document is checked after
// the step "Trans Bitmap" and after its roll-back.

#include "frame/FrameIDs.h"
#include "frame/document/ItemGeometry.h"
#include "frame/placing/PlaceFile.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/PythonCheck.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/images/ImageCollection.h"
#include "graphics/images/ImageConversion.h"
#include "graphics/images/ImagePanelStates.h"
#include "graphics/images/ImageScripts.h"
#include "host/model/PageItemInterfaces.h"
#include "host/render/DocumentPages.h"
#include "host/render/ImageEditorStandIn.h"
#include "host/render/JpegWriter.h"
#include "host/render/PictureFiles.h"
#include "host/render/RasterImage.h"
#include "host/session/ISession.h"
#include "host/session/IdleTasks.h"
#include "host/session/PanelHandOver.h"
#include "host/session/ScriptEngine.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"
#include "toolpanel/ToolDispatch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <jpeglib.h> // after <cstdio>, which it needs

namespace {

namespace fs = std::filesystem;

// A JPEG of w x h pixels at 72 dpi (one point a pixel when placed): left
// half red, right half blue.
void WriteSourceJpeg(const fs::path& file, int32 w, int32 h) {
    // The assertions below return from this helper alone: when one fails, the test is marked as
    // failed but the caller runs on with a missing or partial file.
    qhost::RasterImage image;
    image.width = w;
    image.height = h;
    image.family = qhost::ColorFamily::kRGB;
    // The cast comes before the multiplication so that the size is worked out in size_t and not in
    // int32. The new bytes start at zero, which is why the loop can leave the green sample p[1]
    // unwritten.
    image.pixels.resize(static_cast<size_t>(w) * h * 3);
    for (int32 y = 0; y < h; ++y)
        for (int32 x = 0; x < w; ++x) {
            // Rows follow one another without padding, three bytes a pixel: in a picture 40 wide,
            // pixel (3, 2) starts at byte (2 * 40 + 3) * 3 = 249.
            uint8* p = image.pixels.data() + (static_cast<size_t>(y) * w + x) * 3;
            p[0] = x < w / 2 ? 255 : 0;
            p[2] = x < w / 2 ? 0 : 255;
        }
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(out);
    ASSERT_EQ(qhost::WriteJpeg(image, out, 95), kSuccess);
    std::fclose(out);
}

// Mode, pixel size and resolution of each file as Pillow reads them.
nlohmann::json ReadWithPillow(const std::vector<fs::path>& files, const qtest::ScratchDir& dir) {
    // ADD_FAILURE records the failure and goes on. FAIL and the ASSERT macros return without a
    // value, so they do not compile in a function that returns JSON.
    if (!geometrytest::HasPythonModules("PIL"))
        ADD_FAILURE() << "Pillow (python3-pil) is missing: run scripts/setup";
    // The stream is a temporary and is closed at the end of this statement, so the script is
    // complete on disk before Python is started.
    std::ofstream(dir / "read.py") << R"(
import json, sys
from PIL import Image
out = []
for path in json.load(open(sys.argv[1])):
    im = Image.open(path)
    dpi = im.info.get("dpi")
    out.append({"mode": im.mode, "size": list(im.size), "format": im.format,
                "dpi": [round(float(d)) for d in dpi] if dpi else None})
print(json.dumps(out))
)";
    // The paths travel in a JSON file and not on the command line, so spaces or quotes in them
    // need no shell quoting. The answer keeps the order of `files`, and callers rely on that to
    // pair results with their cases.
    nlohmann::json names = nlohmann::json::array();
    for (const auto& f : files)
        names.push_back(f.string());
    std::ofstream(dir / "files.json") << names.dump();
    int status = 0;
    const std::string out = geometrytest::RunCommand(
        geometrytest::Python() + " " + dir.file("read.py") + " " + dir.file("files.json"), status);
    EXPECT_EQ(status, 0) << out;
    // A failed run gives an empty array instead of a parse error. Callers therefore compare the
    // size with the number of files before they index into the result.
    return status == 0 ? nlohmann::json::parse(out) : nlohmann::json::array();
}

// Pillow reads no CMYK or Lab TIFF with an alpha channel: vips reads those.
// "WxH bands interpretation dpi".
std::string ReadWithVips(const fs::path& file) {
    int status = 0;
    // The quotes keep a path with spaces as one argument. Error output is merged into `out` so
    // that the failure message below can show why vips refused the file.
    const std::string out =
        geometrytest::RunCommand("vipsheader -a '" + file.string() + "' 2>&1", status);
    EXPECT_EQ(status, 0) << "vips (libvips-tools) is missing or refused the file: " << out;
    // Looks a field up by its line. The leading line break keeps a name from matching in the
    // middle of a line, and the 3 skips that break, the colon and the space: for "\nbands: 5" the
    // value starts at + 5 + 3. A field that is not there gives an empty string; one on the last
    // line without a closing break is still read, because substr stops at the end of the text.
    auto field = [&](const std::string& name) {
        const auto at = out.find("\n" + name + ": ");
        if (at == std::string::npos) return std::string();
        const auto from = at + name.size() + 3;
        return out.substr(from, out.find('\n', from) - from);
    };
    // vips gives the resolution in pixels per millimetre, so 144 dpi arrives as about 5.669, and
    // 5.669 * 25.4 rounds back to 144. A missing xres counts as 0.
    const long dpi = std::lround(std::atof(field("xres").c_str()) * 25.4);
    return field("width") + "x" + field("height") + " " + field("bands") + " " +
           field("interpretation") + " " + std::to_string(dpi);
}

// The colours of a test picture of w x h pixels: red across, green down.
std::array<uint8, 3> SourcePixel(int32 x, int32 y, int32 w, int32 h) {
    // Dividing by w - 1 and h - 1 makes the last column and row reach exactly 255, so both sizes
    // must be at least 2. The division drops the remainder: at x = 20 of 40, 5100 / 39 gives 130.
    // The Python script in WriteAdobeCmykJpeg repeats this formula and must change with it.
    return {static_cast<uint8>(x * 255 / (w - 1)), static_cast<uint8>(y * 255 / (h - 1)), 96};
}

// The picture as a CMYK JPEG with plain (not inverted) inks and no Adobe
// marker, as some prepress tools write it.
void WritePlainCmykJpeg(const fs::path& file, int32 w, int32 h) {
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(out);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress, which already reports
    // through it. The standard manager ends the process on a fatal error, so no return codes are
    // checked below.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults depend on in_color_space, so that is set first. For CMYK they switch the Adobe
    // marker on, which is why the marker is cleared after this call and not before it.
    jpeg_set_defaults(&info);
    info.write_Adobe_marker = FALSE;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * 4);
    for (int32 y = 0; y < h; ++y) {
        for (int32 x = 0; x < w; ++x) {
            const auto rgb = SourcePixel(x, y, w, h);
            // Each ink is the complement of its colour: a full red of 255 needs 0 cyan, and the
            // constant blue of 96 becomes 159 yellow. Black stays 0, so the whole picture is
            // carried by the three coloured inks.
            for (int i = 0; i < 3; ++i)
                row[static_cast<size_t>(x) * 4 + i] = static_cast<JSAMPLE>(255 - rgb[i]);
            row[static_cast<size_t>(x) * 4 + 3] = 0;
        }
        // libjpeg takes an array of row pointers; here it holds one row. The samples are consumed
        // during the call, so the same buffer serves for the next line.
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing writes out what is still buffered, so it must come before the file is closed.
    // libjpeg does not close a stdio destination itself.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

// The picture as Photoshop writes CMYK JPEGs (inverted inks, Adobe marker), by Pillow.
void WriteAdobeCmykJpeg(const fs::path& file, int32 w, int32 h, const qtest::ScratchDir& dir) {
    if (!geometrytest::HasPythonModules("PIL"))
        ADD_FAILURE() << "Pillow (python3-pil) is missing: run scripts/setup";
    // The same colours as SourcePixel, in the same row by row order that putdata expects; `//`
    // drops the remainder just as the C++ division does for these non-negative numbers. The
    // arguments are the file, the width and the height.
    std::ofstream(dir / "cmyk.py") << "import sys\nfrom PIL import Image\n"
                                      "w, h = int(sys.argv[2]), int(sys.argv[3])\n"
                                      "im = Image.new('RGB', (w, h))\n"
                                      "im.putdata([(x * 255 // (w - 1), y * 255 // (h - 1), 96)\n"
                                      "            for y in range(h) for x in range(w)])\n"
                                      "im.convert('CMYK').save(sys.argv[1], quality=95)\n";
    int status = 0;
    // The target path is quoted because the test's file name contains a space.
    const std::string out = geometrytest::RunCommand(
        geometrytest::Python() + " " + dir.file("cmyk.py") + " '" + file.string() + "' " +
            std::to_string(w) + " " + std::to_string(h),
        status);
    EXPECT_EQ(status, 0) << out;
}

// The mean difference, over every pixel and channel, between the picture in
// `surface` (from its point (x0, y0) on) and the test picture; 255 when the
// surface is missing or too small.
double MeanDifference(cairo_surface_t* surface, int32 x0, int32 y0, int32 w, int32 h) {
    // 255 is the largest difference there can be, so a missing or too small surface fails any
    // sensible threshold without an extra check in the caller. The test covers the right and
    // bottom edges; x0 and y0 are expected to be non-negative.
    if (!surface || cairo_image_surface_get_width(surface) < x0 + w ||
        cairo_image_surface_get_height(surface) < y0 + h)
        return 255;
    // cairo may still hold drawing back; the flush makes the bytes read below current.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so lines are stepped by the stride and not by 4 * width.
    const int stride = cairo_image_surface_get_stride(surface);
    double sum = 0;
    for (int32 y = 0; y < h; ++y)
        for (int32 x = 0; x < w; ++x) {
            uint32 pixel;
            // cairo stores a pixel as one 32-bit number in the machine's byte order. Copying it
            // whole and shifting gives red, green and blue on either byte order, where picking
            // single bytes would not.
            std::memcpy(&pixel, data + (y0 + y) * stride + 4 * (x0 + x), 4);
            const auto want = SourcePixel(x, y, w, h);
            const int got[3] = {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
            for (int i = 0; i < 3; ++i)
                sum += std::abs(got[i] - int(want[i]));
        }
    // The mean over 3 * w * h samples: for 40 x 20 pixels that is 2400, so the limit of 6 used by
    // the tests allows a total difference just below 14400.
    return sum / (3.0 * w * h);
}

// Base of the panel tests. SetUp opens the panel through the tool dispatch and keeps its view, for
// clicks, and its control data, for reading and setting widgets. A test then places photos, sets
// the panel up and presses a convert button. Source pictures lie in `scratch`, and `output` is an
// empty folder inside it, so the listings of `output` show nothing but what a test or a conversion
// put there.
class ImagePanelTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        output = scratch / "out";
        fs::create_directory(output);
        WriteSourceJpeg(scratch / "photo.jpg", 40, 20);
        // The editor is announced before the panel is opened, so the panel comes up with the
        // editor's presence already settled.
        if (EditorAvailable()) {
            ASSERT_EQ(qhost::SetImageEditorAvailable(true), kSuccess);
        }
        DispatchToolClick(kBmpConvToolID, false, false);
        IPanelMgr* panels = qhost::ui::PanelManager();
        ASSERT_TRUE(panels && panels->IsPanelWithWidgetIDShown(kBmpConvPanelWidgetID));
        view = panels->GetPanelFromWidgetID(kBmpConvPanelWidgetID);
        panel = InterfacePtr<IPanelControlData>(view, IID_IPANELCONTROLDATA);
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        // Gives the reference to the panel up before the base class takes its fixture down; left
        // to the destructor, it would be released only afterwards.
        panel.reset();
        ModelFixture::TearDown();
    }
    // Asked from SetUp and not from a constructor, so the override of a derived fixture is the one
    // that answers.
    virtual bool EditorAvailable() const { return false; }
    // Clicks as a user; false when the widget is missing or disabled.
    bool Press(WidgetID id) { return qhost::ui::Click(view, id); }
    void Set(WidgetID id, PMReal v) { SetWidgetValue(panel, id, v, kTrue); }
    bool Selected(WidgetID id) { return IsWidgetSelected(panel, id); }
    bool Enabled(WidgetID id) { return IsWidgetEnabled(panel, id); }
    void ChooseFolder(const fs::path& folder) {
        // The answer has to be queued before the click, because the click runs the chooser and
        // takes the answer within it. A failed assertion here leaves this helper, not the test.
        InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
        ui->PushChooserAnswer(folder.string());
        ASSERT_TRUE(Press(kImageChooseFolderWidgetID));
    }
    // A frame at (x, y) holding the photo placed at one point a pixel; the content.
    UIDRef PlacedPhoto(PMReal x, PMReal y, const fs::path& file = {}) {
        // The frame is exactly 40 x 20 points, the size of the standard photo at 72 dpi, and the
        // photo is placed without fitting, so picture and frame coincide. An empty `file` means
        // that standard photo. The result is the content, not the frame; ParentOf leads from it to
        // the frame.
        const UIDRef frame = b->Rect(PMRect(x, y, x + 40, y + 20));
        UIDRef content;
        qtest::InSequence([&] {
            return PlaceFileIntoFrameFitted(
                frame, IDFile(file.empty() ? scratch / "photo.jpg" : file), &content, kPlaceNoFit);
        });
        return content;
    }
    UID ParentOf(const UIDRef& item) {
        InterfacePtr<IHierarchy> h(item, IID_IHIERARCHY);
        return h ? h->GetParentUID() : kInvalidUID;
    }
    UIDRef ContentOf(UID frame) {
        // Looks the content up afresh through its frame. A conversion puts another file in the
        // image's place, so tests keep the frame's UID and ask here again instead of holding on to
        // the old content. An empty frame gives an empty UIDRef.
        InterfacePtr<IHierarchy> h(db, frame, IID_IHIERARCHY);
        return h && h->GetChildCount() > 0 ? UIDRef(db, h->GetChildUID(0)) : UIDRef();
    }
    std::string LinkOf(const UIDRef& content) {
        InterfacePtr<IPlacedContent> placed(content, IID_IPLACEDCONTENT);
        return placed ? placed->GetLinkPath() : std::string();
    }
    std::string LastStep() const {
        // The last entry of the list is the latest step; a document without steps gives an empty
        // name.
        const auto steps = app->Processor().UndoSteps(db);
        return steps.empty() ? std::string() : steps.back().name.GetPlatformString();
    }
    std::vector<std::string> FilesInOutput(const fs::path& folder = {}) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.empty() ? output : folder))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared. The sort is by character code, which puts a space before an underscore:
        // "Bitmap 2.jpg" comes before "Bitmap_1.jpg".
        std::sort(names.begin(), names.end());
        return names;
    }

    qtest::ScratchDir scratch;
    fs::path output;
    // A plain pointer that holds no reference; `panel` below does hold one and is released in
    // TearDown.
    IControlView* view = nullptr;
    InterfacePtr<IPanelControlData> panel;
};

// In this fixture EditorAvailable is false, so the check box must be off and must also refuse a
// click.
TEST_F(ImagePanelTest, OpensWithCmykJpegAndWithoutPhotoshopWhenTheEditorIsAbsent) {
    EXPECT_TRUE(Selected(kImageCmykWidgetID));
    EXPECT_TRUE(Selected(kImageJpgWidgetID));
    for (WidgetID id : {kImageRgbWidgetID, kImageGrayWidgetID, kImageLabWidgetID, kImageTifWidgetID,
                        kImageGifWidgetID, kImagePngWidgetID})
        EXPECT_FALSE(Selected(id)) << id.Get();
    EXPECT_FALSE(Enabled(kImagePhotoshopWidgetID));
    EXPECT_FALSE(Selected(kImagePhotoshopWidgetID));
    EXPECT_FALSE(Press(kImagePhotoshopWidgetID)) << "a disabled check box takes no click";
}

// CMYK JPEGs, with plain inks and with Photoshop's inverted ones, are drawn
// where they are placed, and the panel as it opens (CMYK, jpg) converts them:
// both the page and the converted file show the source's colours.
TEST_F(ImagePanelTest, CmykJpegsAreDrawnAndConvertedAsTheirColours) {
    constexpr int32 w = 40, h = 20;
    const fs::path plain = scratch / "plain cmyk.jpg", adobe = scratch / "adobe cmyk.jpg";
    WritePlainCmykJpeg(plain, w, h);
    WriteAdobeCmykJpeg(adobe, w, h, scratch);
    // Raised before each use, so the two photos stand at y = 200 and y = 300 and do not overlap.
    PMReal top = 100;
    for (const fs::path& source : {plain, adobe}) {
        SCOPED_TRACE(source.filename().string());
        // Decoding is checked before anything is placed, so a wrong reading of the inks shows up
        // apart from faults in placing or drawing. Inks taken the wrong way round would turn the
        // zero black into full black; the mean would then be near 117, the average of the
        // picture's own samples, while JPEG losses stay below 6.
        qhost::PictureSurface decoded = qhost::DecodePicture(source.string());
        EXPECT_LT(MeanDifference(decoded.get(), 0, 0, w, h), 6);

        const UIDRef photo = PlacedPhoto(100, top += 100, source);
        const UID frame = ParentOf(photo);
        const std::string png = scratch.file("page.png");
        ASSERT_EQ(qhost::RenderDocument(doc, {}, png, 0), kSuccess);
        cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
        // The bounds, in points, are used directly as pixel offsets into the page image. This
        // holds as long as the page is rendered at one pixel a point from its top left corner.
        const PMRect box = GetItemBounds(photo, 0);
        EXPECT_LT(MeanDifference(page, static_cast<int32>(box.Left()),
                                 static_cast<int32>(box.Top()), w, h),
                  6);
        cairo_surface_destroy(page);

        ASSERT_TRUE(Selected(kImageCmykWidgetID) && Selected(kImageJpgWidgetID));
        // With 72 dpi in both fields the result keeps the source's 40 x 20 pixels, which the
        // comparison below needs. At 144 dpi it would be 80 x 40, and the first 40 x 20 pixels
        // would show just a quarter of the picture.
        Set(kImageResolutionAWidgetID, 72);
        Set(kImageResolutionBWidgetID, 72);
        // A folder for each source, so that files of the first round cannot affect the names of
        // the second.
        const fs::path folder = scratch / ("out " + source.stem().string());
        fs::create_directory(folder);
        ChooseFolder(folder);
        ASSERT_TRUE(Press(kImageConvertDocumentWidgetID));
        EXPECT_TRUE(qtest::InformationAlerts().empty());
        const std::string converted = LinkOf(ContentOf(frame));
        EXPECT_EQ(fs::path(converted).parent_path(), folder);
        qhost::PictureSurface result = qhost::DecodePicture(converted);
        EXPECT_LT(MeanDifference(result.get(), 0, 0, w, h), 6);
        // This takes back the conversion but not the placing. The first photo is therefore still
        // in the document in the second round and is converted again with the other one; reading
        // the link through `frame` picks the right result.
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    }
}

// The panel's hand-over button gives the panel to the application's panel
// utility and changes nothing in the document.
TEST_F(ImagePanelTest, TheHandOverButtonHandsThePanelToTheApplication) {
    InterfacePtr<IPanelHandOverUtils> handOver(GetExecutionContextSession(), UseDefaultIID);
    ASSERT_TRUE(handOver);
    // Empties the record first, so that the single entry expected below can come from no other
    // click.
    handOver->ClearHandOvers();
    const std::string before = Saved();
    ASSERT_TRUE(Press(kImageHandOverWidgetID));
    ASSERT_EQ(handOver->HandOvers().size(), 1u);
    EXPECT_EQ(handOver->HandOvers()[0].occasion, qhost::PanelHandOver::Occasion::kAskedByUser);
    EXPECT_EQ(Saved(), before);
}

// Each group keeps exactly one choice, and the pair is always one the
// writers can make. Each case starts from a mode and a format with every
// button enabled (as the panel opens: CMYK and jpg), and clicks as a user.
TEST_F(ImagePanelTest, ModeAndFormatStayExclusiveAndCompatible) {
    // One walk through the buttons: the starting pair, the clicks in order, the pair that must
    // then be selected, and buttons that must then be disabled. `disabled` need not be complete:
    // the case "LAB, then RGB and gif" leaves GRAYSCALE out.
    struct Case {
        const char* what;
        WidgetID startMode, startFormat;
        std::vector<WidgetID> clicks;
        WidgetID mode, format;
        std::vector<WidgetID> disabled;
    };
    // When a click does not fit the other group's choice, the other group gives way. In the first
    // case gif cannot go with CMYK, so the mode moves to RGB and the remaining modes are disabled.
    // In the last case gif disables GRAYSCALE, tif enables it again, and the click on GRAYSCALE
    // then disables gif and png; without the tif click that last press would be refused.
    const std::vector<Case> cases = {
        {"the first state, gif: RGB",
         kImageCmykWidgetID,
         kImageJpgWidgetID,
         {kImageGifWidgetID},
         kImageRgbWidgetID,
         kImageGifWidgetID,
         {kImageCmykWidgetID, kImageGrayWidgetID, kImageLabWidgetID}},
        {"GRAYSCALE with png, png: RGB alone",
         kImageGrayWidgetID,
         kImagePngWidgetID,
         {kImagePngWidgetID},
         kImageRgbWidgetID,
         kImagePngWidgetID,
         {kImageCmykWidgetID, kImageGrayWidgetID, kImageLabWidgetID}},
        {"RGB with gif, CMYK: jpg alone",
         kImageRgbWidgetID,
         kImageGifWidgetID,
         {kImageCmykWidgetID},
         kImageCmykWidgetID,
         kImageJpgWidgetID,
         {kImageGifWidgetID, kImagePngWidgetID}},
        {"RGB with png, GRAYSCALE: jpg alone",
         kImageRgbWidgetID,
         kImagePngWidgetID,
         {kImageGrayWidgetID},
         kImageGrayWidgetID,
         kImageJpgWidgetID,
         {kImageGifWidgetID, kImagePngWidgetID}},
        {"LAB: tif alone",
         kImageCmykWidgetID,
         kImageJpgWidgetID,
         {kImageLabWidgetID},
         kImageLabWidgetID,
         kImageTifWidgetID,
         {kImageJpgWidgetID, kImageGifWidgetID, kImagePngWidgetID}},
        {"LAB, then RGB and gif",
         kImageCmykWidgetID,
         kImageJpgWidgetID,
         {kImageLabWidgetID, kImageRgbWidgetID, kImageGifWidgetID},
         kImageRgbWidgetID,
         kImageGifWidgetID,
         {kImageLabWidgetID, kImageCmykWidgetID}},
        {"gif, then tif enables every mode",
         kImageRgbWidgetID,
         kImageJpgWidgetID,
         {kImageGifWidgetID, kImageTifWidgetID, kImageGrayWidgetID},
         kImageGrayWidgetID,
         kImageTifWidgetID,
         {kImageGifWidgetID, kImagePngWidgetID}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left buttons disabled, so both groups are enabled again. The
        // starting pair is set directly and not by clicks, which makes it possible to begin with
        // pairs such as GRAYSCALE and png that clicking does not lead to.
        for (WidgetID id : kImageModeWidgets)
            EnableWidget(panel, id);
        for (WidgetID id : kImageFormatWidgets)
            EnableWidget(panel, id);
        SelectOnlyWidget(panel, c.startMode, kImageModeWidgets, 4);
        SelectOnlyWidget(panel, c.startFormat, kImageFormatWidgets, 4);
        for (WidgetID id : c.clicks)
            ASSERT_TRUE(Press(id)) << id.Get();
        // Comparing the whole group, not just the expected button, also catches a second button
        // left selected.
        for (WidgetID id : kImageModeWidgets)
            EXPECT_EQ(Selected(id), id == c.mode) << id.Get();
        for (WidgetID id : kImageFormatWidgets)
            EXPECT_EQ(Selected(id), id == c.format) << id.Get();
        for (WidgetID id : c.disabled) {
            EXPECT_FALSE(Enabled(id)) << id.Get();
            EXPECT_FALSE(Press(id)) << id.Get();
        }
    }
}

TEST_F(ImagePanelTest, TheFolderButtonShowsTheChosenFolderAndACancelKeepsIt) {
    ChooseFolder(output);
    EXPECT_EQ(GetWidgetText(panel, kImageFolderWidgetID).GetPlatformString(), output.string());
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    // An empty optional stands for the user cancelling the chooser. The press itself still
    // succeeds, since the button was there and enabled.
    ui->PushChooserAnswer(std::nullopt);
    ASSERT_TRUE(Press(kImageChooseFolderWidgetID));
    EXPECT_EQ(GetWidgetText(panel, kImageFolderWidgetID).GetPlatformString(), output.string());
}

// Paths enter the scripts as numbers, so quotes (34) and backslashes (92) cannot end or escape a
// string literal there. A character above U+FFFF takes two units: U+1F600 less 0x10000 is 0xF600,
// whose upper ten bits give 0xD83D = 55357 and whose lower ten bits give 0xDE00 = 56832. In the
// other order the script would build a different, broken string.
TEST_F(ImagePanelTest, CharacterCodesAreUtf16UnitsWithSurrogatesHighFirst) {
    EXPECT_EQ(CharCodeExpression(WideString()), "String.fromCharCode()");
    EXPECT_EQ(CharCodeExpression(WideString::FromUTF8("a \"中\\")),
              "String.fromCharCode(97,32,34,20013,92)");
    EXPECT_EQ(CharCodeExpression(WideString::FromUTF8("\xF0\x9F\x98\x80")), // U+1F600
              "String.fromCharCode(55357,56832)");
}

TEST_F(ImagePanelTest, ConversionScriptsMatchTheirGoldenTexts) {
    // The path holds a character outside the 16-bit range, U+20000, which becomes the pair
    // 55360,56320 in `src`.
    const WideString source = WideString::FromUTF8("/图片/𠀀 a.jpg");
    const WideString out = WideString::FromUTF8("/输出/Bitmap_1.jpg");
    const std::string src =
        "String.fromCharCode(47,22270,29255,47,55360,56320,32,97,46,106,112,103)";
    const std::string dst =
        "String.fromCharCode(47,36755,20986,47,66,105,116,109,97,112,95,49,46,106,112,103)";
    // The format is left at its default, which the expected JPEG options show to be jpg. The two
    // resolutions differ, and the larger, 300, must be the one written.
    ImageSettings grey;
    grey.mode = ImageMode::kGray;
    grey.resolutionA = 72;
    grey.resolutionB = 300;
    grey.scaleX = 1.5;
    grey.scaleY = 0.25;
    // The whole text is compared, odd spaces and blank lines included. The order of the steps
    // matters: the first resizeImage sets the resolution without touching pixels, the second
    // scales by the factors, and the mode changes after that.
    EXPECT_EQ(BuildConversionScript(source, out, grey),
              "var file = new File(" + src + ");\n" +
                  "var doc = app.open(file);\n"
                  "doc.resizeImage(undefined, undefined, 300, ResampleMethod.NONE);\n"
                  " doc.resizeImage(doc.width *1.5, doc.height *0.25, undefined, "
                  "ResampleMethod.BICUBIC);\n"
                  "doc.changeMode(ChangeMode.GRAYSCALE);\n"
                  "var saveFile = new File(" +
                  dst +
                  ");\n"
                  " \nvar saveOptions= new JPEGSaveOptions();\nsaveOptions.quality = 12;\n"
                  "\n  doc.saveAs(saveFile, saveOptions, true, Extension.LOWERCASE);\n "
                  "doc.close(SaveOptions.DONOTSAVECHANGES);\ntrue;\n");

    // Here the larger resolution is in the first field, the reverse of the case above. The scales
    // keep their default and must appear as a bare 1, without decimals.
    ImageSettings lab;
    lab.mode = ImageMode::kLab;
    lab.format = ImageFormat::kTif;
    lab.resolutionA = 300;
    lab.resolutionB = 72;
    const std::string tif = BuildConversionScript(source, out, lab);
    EXPECT_NE(tif.find("doc.resizeImage(undefined, undefined, 300, ResampleMethod.NONE);\n"),
              std::string::npos);
    EXPECT_NE(tif.find(" doc.resizeImage(doc.width *1, doc.height *1, undefined, "
                       "ResampleMethod.BICUBIC);\n doc.changeMode(ChangeMode.LAB);\n"),
              std::string::npos);
    EXPECT_NE(tif.find(" \nvar saveOptions= new TiffSaveOptions();\nsaveOptions.alphaChannels = "
                       "true; \nsaveOptions.layers = false; \nsaveOptions.imageCompression = "
                       "TIFFEncoding.NONE; \n\n\n  doc.saveAs(saveFile, saveOptions,"),
              std::string::npos)
        << tif;

    struct Resolutions {
        PMReal a, b;
        const char* written;
    };
    // Equal values, the larger one on either side, and a fraction, which must be written
    // unrounded.
    for (const Resolutions& r : {Resolutions{150, 150, "150"}, Resolutions{72, 300, "300"},
                                 Resolutions{300, 72, "300"}, Resolutions{150.5, 150.5, "150.5"}}) {
        ImageSettings s;
        s.resolutionA = r.a;
        s.resolutionB = r.b;
        EXPECT_NE(BuildConversionScript(source, out, s)
                      .find(std::string("undefined, undefined, ") + r.written + ", ResampleMethod"),
                  std::string::npos)
            << r.a << " " << r.b;
    }
    // The panel does not offer CMYK with png. The builder does not correct such a pair: it writes
    // the mode and the format as they are given.
    ImageSettings cmykPng;
    cmykPng.format = ImageFormat::kPng;
    EXPECT_NE(
        BuildConversionScript(source, out, cmykPng).find(" doc.changeMode(ChangeMode.CMYK);\n"),
        std::string::npos);
    EXPECT_NE(BuildConversionScript(source, out, cmykPng)
                  .find(" \nsaveOptions = new PNGSaveOptions();\n"),
              std::string::npos);
    EXPECT_EQ(BuildRemovalScript(out), "var file = new File(" + dst + ");\n file.remove();\n");
}

// The editor gets the lines of the script in one BridgeTalk message; nothing
// in a path reaches it but digits and commas.
TEST_F(ImagePanelTest, TheSentMessageCarriesTheScriptLinesAndThePathsAsCodes) {
    const fs::path strange = scratch / "引号\"与'反斜杠\\.jpg";
    WriteSourceJpeg(strange, 8, 8);
    // Clears earlier scripts, so that the one record expected below belongs to this call.
    qhost::ClearScriptRecord();
    fs::path written;
    int32 counter = 1;
    // No editor is present in this fixture, yet the call succeeds and names its target: it sends
    // the message and does not wait for the file. Waiting is the part of ConvertImagesInPhotoshop.
    ASSERT_EQ(ConvertImageInPhotoshop(strange, panel, output, &counter, &written), kSuccess);
    EXPECT_EQ(written, output / "Bitmap_1.jpg");
    const auto records = qhost::RecordedScripts();
    ASSERT_EQ(records.size(), 1u);
    const std::string& sent = records[0].text;
    EXPECT_NE(sent.find("bt.target = \"photoshop\";"), std::string::npos);
    EXPECT_NE(sent.find(CharCodeExpression(WideString::FromUTF8(strange.string()))),
              std::string::npos);
    EXPECT_EQ(sent.find("引号"), std::string::npos);
    // Lines of the script are appended one at a time to a string inside the message, so the text
    // found here is the wrapped form and not the bare line.
    EXPECT_NE(sent.find("script+=\"var doc = app.open(file);\""), std::string::npos) << sent;
}

// Every format with every colour family it can hold: the file replaces the
// image, and Pillow reads the family, scale x resolution and the resolution.
TEST_F(ImagePanelTest, SnapshotsWriteEveryFormatInEveryAllowedFamily) {
    struct Case {
        WidgetID format, family;
        const char* file;
        const char* mode;         // as Pillow reads it, or vips's summary
        const char* pillowFormat; // null: read by vips
    };
    // Apart from the JPEG and GIF files, the results carry an alpha channel: Pillow shows it as
    // the A in RGBA and LA, and vips counts it as a band, so CMYK has 5 bands and Lab has 4.
    // "labs" is vips's name for Lab in 16-bit samples, and P is Pillow's palette mode.
    const std::vector<Case> cases = {
        {kImageJpgWidgetID, kImageCmykWidgetID, "Bitmap_1.jpg", "CMYK", "JPEG"},
        {kImageJpgWidgetID, kImageRgbWidgetID, "Bitmap_1.jpg", "RGB", "JPEG"},
        {kImageJpgWidgetID, kImageGrayWidgetID, "Bitmap_1.jpg", "L", "JPEG"},
        {kImageTifWidgetID, kImageCmykWidgetID, "Bitmap_1.tif", "160x20 5 cmyk 144", nullptr},
        {kImageTifWidgetID, kImageRgbWidgetID, "Bitmap_1.tif", "RGBA", "TIFF"},
        {kImageTifWidgetID, kImageGrayWidgetID, "Bitmap_1.tif", "LA", "TIFF"},
        {kImageTifWidgetID, kImageLabWidgetID, "Bitmap_1.tif", "160x20 4 labs 144", nullptr},
        {kImageGifWidgetID, kImageRgbWidgetID, "Bitmap_1.gif", "P", "GIF"},
        {kImagePngWidgetID, kImageRgbWidgetID, "Bitmap_1.png", "RGBA", "PNG"},
    };
    const UIDRef photo = PlacedPhoto(100, 100);
    const UID frame = ParentOf(photo);
    const PMRect box = GetItemBounds(photo, 0);
    ChooseFolder(output);
    // The larger resolution counts, so the width is 40 * 2 * 144 / 72 = 160 pixels and the height
    // 20 * 0.5 * 144 / 72 = 20.
    Set(kImageResolutionAWidgetID, 144);
    Set(kImageResolutionBWidgetID, 72);
    Set(kImageScaleXWidgetID, 2);
    Set(kImageScaleYWidgetID, 0.5);
    const std::string before = Saved();
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.mode);
        // RGB goes with every format, so clicking it first makes the format buttons available
        // again; after LAB with tif, for instance, gif would refuse the click. The family comes
        // last because the format decides which families are enabled.
        ASSERT_TRUE(Press(kImageRgbWidgetID));
        ASSERT_TRUE(Press(c.format));
        ASSERT_TRUE(Press(c.family));
        // The case's index, found from its address; this works because `c` is a reference into the
        // vector. With an empty folder for each case the first file is named Bitmap_1 every time.
        const fs::path folder = scratch / (std::string("case") + std::to_string(&c - cases.data()));
        fs::create_directory(folder);
        ChooseFolder(folder);
        ASSERT_TRUE(Press(kImageConvertDocumentWidgetID));
        EXPECT_TRUE(qtest::InformationAlerts().empty());
        const fs::path file = folder / c.file;
        ASSERT_TRUE(fs::exists(file));
        // Files for Pillow are collected and read in one run after the loop, so Python starts
        // once. They are still there by then, because undo restores the document and leaves the
        // files alone.
        if (c.pillowFormat)
            files.push_back(file);
        else
            EXPECT_EQ(ReadWithVips(file), c.mode);
        // The new file took the image's place, in the old box.
        const UIDRef now = ContentOf(frame);
        EXPECT_EQ(LinkOf(now), file.string());
        // The new file has 160 x 20 pixels for a box of 40 x 20 points, so it has to be fitted to
        // the old box rather than placed at its own size.
        const PMRect nowBox = GetItemBounds(now, 0);
        EXPECT_NEAR(nowBox.Left(), box.Left(), 0.01);
        EXPECT_NEAR(nowBox.Right(), box.Right(), 0.01);
        EXPECT_NEAR(nowBox.Bottom(), box.Bottom(), 0.01);
        EXPECT_EQ(LastStep(), "Trans Bitmap");
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before) << "undo gives the document back";
    }
    const nlohmann::json read = ReadWithPillow(files, scratch);
    ASSERT_EQ(read.size(), files.size());
    // Moves on just for the cases Pillow read. They were collected in the order of `cases`, so
    // result and case stay in step.
    size_t next = 0;
    for (const Case& c : cases) {
        if (!c.pillowFormat) continue;
        SCOPED_TRACE(c.file + std::string(" ") + c.mode);
        const nlohmann::json& r = read[next++];
        EXPECT_EQ(r["format"], c.pillowFormat);
        EXPECT_EQ(r["mode"], c.mode);
        // 40 x 20 points, scaled 2 and 0.5, at the larger resolution, 144 dpi.
        EXPECT_EQ(r["size"], nlohmann::json({160, 20}));
        // GIF has no field for a resolution in dpi, so there is nothing to compare.
        if (std::string(c.pillowFormat) != "GIF") {
            EXPECT_EQ(r["dpi"], nlohmann::json({144, 144}));
        }
    }
}

TEST_F(ImagePanelTest, NamesSkipTakenFilesWithASpaceAndAnImageSelectedTwiceIsConvertedOnce) {
    // Just the name matters; the content is no picture and is not read.
    std::ofstream(output / "Bitmap_1.jpg") << "taken";
    const UIDRef first = PlacedPhoto(100, 100);
    const UIDRef second = PlacedPhoto(200, 100);
    // The frames are noted before grouping and conversion; they outlast both, while the contents
    // are replaced.
    const UID firstFrame = ParentOf(first), secondFrame = ParentOf(second);
    const UIDRef group = b->Group({b->Ref(ParentOf(first)), b->Ref(ParentOf(second))});
    // The group, and the first photo's frame and content again.
    b->Select({group, b->Ref(ParentOf(first)), first});
    ChooseFolder(output);
    ASSERT_TRUE(Press(kImageConvertSelectionWidgetID));
    EXPECT_TRUE(qtest::InformationAlerts().empty());
    // The counter starts at 1. Bitmap_1 is taken, so the first image gets the next number with a
    // space, "Bitmap 2.jpg", and the second image goes on with Bitmap_3. The first photo is
    // reached three times, through the group, its frame and itself; a repeated conversion would
    // leave more than these three files.
    EXPECT_EQ(FilesInOutput(),
              (std::vector<std::string>{"Bitmap 2.jpg", "Bitmap_1.jpg", "Bitmap_3.jpg"}));
    // The group's last child is visited first and takes the first name.
    EXPECT_EQ(LinkOf(ContentOf(secondFrame)), (output / "Bitmap 2.jpg").string());
    EXPECT_EQ(LinkOf(ContentOf(firstFrame)), (output / "Bitmap_3.jpg").string());
}

TEST_F(ImagePanelTest, WithoutAFolderTheRunStopsWithItsAlertAndChangesNothing) {
    PlacedPhoto(100, 100);
    const std::string before = Saved();
    // The click succeeds because the button is enabled; the run itself stops at the missing
    // folder.
    ASSERT_TRUE(Press(kImageConvertDocumentWidgetID));
    EXPECT_EQ(qtest::InformationAlerts(), std::vector<std::string>{"Select Out Folder"});
    EXPECT_EQ(Saved(), before);
}

TEST_F(ImagePanelTest, ACancelRollsBackAndNamesTheFilesAlreadyWritten) {
    PlacedPhoto(100, 100);
    PlacedPhoto(200, 100);
    ChooseFolder(output);
    const std::string before = Saved();
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    // Cancels once one image is done: the first photo is written, the second is not begun. The
    // roll-back covers the document alone, so Bitmap_1.jpg stays and the alert has to name it.
    ui->PushProgressCancel(1);
    ASSERT_TRUE(Press(kImageConvertDocumentWidgetID));
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(FilesInOutput(), std::vector<std::string>{"Bitmap_1.jpg"});
    const auto alerts = qtest::InformationAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("cancelled"), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("Bitmap_1.jpg"), std::string::npos) << alerts[0];
}

TEST_F(ImagePanelTest, AFailedExportIsReportedAndRolledBack) {
    PlacedPhoto(100, 100);
    // A folder that is a file takes no picture.
    std::ofstream(scratch / "plain") << "x";
    // The chosen path is an ordinary file, so Bitmap_1.jpg cannot be created beneath it and the
    // export fails for certain.
    ChooseFolder(scratch / "plain");
    const std::string before = Saved();
    ASSERT_TRUE(Press(kImageConvertDocumentWidgetID));
    EXPECT_EQ(Saved(), before);
    const auto alerts = qtest::InformationAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("could not be written"), std::string::npos) << alerts[0];
}

// Until the editor answers, the wait pumps the idle tasks and ends at its
// bound: the run stops and says which file did not come.
TEST_F(ImagePanelTest, AnEditorThatNeverWritesTimesOutWithAnAlert) {
    // The editor is absent here and its check box disabled, so the function is called directly
    // instead of through a click.
    const UIDRef photo = PlacedPhoto(100, 100);
    UIDList images(db);
    images.Append(photo.GetUID());
    OutputWaitBounds bounds;
    // Shortens the idle bound to two seconds; the other bounds keep their defaults.
    bounds.idleMilliseconds = 2000;
    const ImageRunResult run = ConvertImagesInPhotoshop(images, panel, output, bounds);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.failure.find("did not write Bitmap_1.jpg in time"), std::string::npos)
        << run.failure;
    EXPECT_TRUE(run.written.empty());
}

TEST_F(ImagePanelTest, TheDocumentScanWalksThePageItemsAndPassesOverWhatIsNoImage) {
    // A copy of its own, so that deleting it breaks one link and leaves the other photos intact.
    // It is removed after placing, because a missing file could not be placed.
    fs::copy_file(scratch / "photo.jpg", scratch / "gone.jpg");
    const UIDRef a = PlacedPhoto(100, 100);
    const UIDRef onPasteboard = PlacedPhoto(-300, 100);
    const UIDRef c = PlacedPhoto(300, 100);
    const UIDRef gone = PlacedPhoto(400, 100, scratch / "gone.jpg");
    fs::remove(scratch / "gone.jpg");
    // Grouping changes the stacking: the photos were made in the order a, pasteboard, c, and the
    // group lands above the pasteboard photo. Hence the pasteboard photo is found first, then a
    // and c inside the group.
    b->Group({b->Ref(ParentOf(a)), b->Ref(ParentOf(c))});
    b->TextFrameItem(PMRect(0, 0, 50, 50));
    EXPECT_FALSE(IsConvertibleImage(gone)) << "a missing link";
    EXPECT_FALSE(IsConvertibleImage(b->Ref(ParentOf(a)))) << "a frame";
    // Three of the five items count: the photo with the missing link and the text frame are passed
    // over.
    const UIDList found = CollectDocumentImages();
    ASSERT_EQ(found.Length(), 3);
    // Back to front, each group's children in order.
    EXPECT_EQ(found.At(0), onPasteboard.GetUID());
    EXPECT_EQ(found.At(1), a.GetUID());
    EXPECT_EQ(found.At(2), c.GetUID());
}

// With the image editor there, the panel offers it; the conversion goes
// through its scripts, waits on the idle pump for each output file, and puts
// the files in the images' places. The kinds of file are those the
// snapshots write.
class ImagePanelEditorTest : public ImagePanelTest {
protected:
    // Read by the base SetUp, which then announces the editor before the panel is opened.
    bool EditorAvailable() const override { return true; }
};

TEST_F(ImagePanelEditorTest, ThePhotoshopPathConvertsEveryImageAndPutsItInPlace) {
    EXPECT_TRUE(Enabled(kImagePhotoshopWidgetID));
    ASSERT_TRUE(Press(kImagePhotoshopWidgetID));
    ASSERT_TRUE(Selected(kImagePhotoshopWidgetID));
    struct Case {
        WidgetID format, family;
        const char* file;
        const char* mode; // as Pillow reads it, or vips's summary
        bool vips;
    };
    // 40 x 20 pixels at 72 dpi, set to 144 dpi without resampling, then
    // scaled 2 and 1 bicubically: 80 x 20 pixels.
    const std::vector<Case> cases = {
        {kImageJpgWidgetID, kImageCmykWidgetID, "Bitmap_1.jpg", "CMYK", false},
        {kImageJpgWidgetID, kImageGrayWidgetID, "Bitmap_1.jpg", "L", false},
        {kImageTifWidgetID, kImageRgbWidgetID, "Bitmap_1.tif", "RGB", false},
        {kImageTifWidgetID, kImageLabWidgetID, "Bitmap_1.tif", "80x20 4 lab 144", true},
        {kImageGifWidgetID, kImageRgbWidgetID, "Bitmap_1.gif", "P", false},
        {kImagePngWidgetID, kImageRgbWidgetID, "Bitmap_1.png", "RGB", false},
    };
    const UIDRef photo = PlacedPhoto(100, 100);
    const UID frame = ParentOf(photo);
    // The resolution changes without resampling, so the pixels stay 40 x 20 until the scale is
    // applied. The snapshot path would give 160 x 40 for these same settings, so the expected 80 x
    // 20 also shows which path was taken.
    Set(kImageResolutionAWidgetID, 72);
    Set(kImageResolutionBWidgetID, 144);
    Set(kImageScaleXWidgetID, 2);
    Set(kImageScaleYWidgetID, 1);
    const std::string before = Saved();
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.mode);
        // The same click order as in the snapshot test: RGB to free the formats, then the format,
        // then the family.
        ASSERT_TRUE(Press(kImageRgbWidgetID));
        ASSERT_TRUE(Press(c.format));
        ASSERT_TRUE(Press(c.family));
        const fs::path folder = scratch / ("editor" + std::to_string(&c - cases.data()));
        fs::create_directory(folder);
        ChooseFolder(folder);
        ASSERT_TRUE(Press(kImageConvertDocumentWidgetID));
        // The streamed text is evaluated only when the check fails, that is when there is at least
        // one alert, so front() is not called on an empty list.
        EXPECT_TRUE(qtest::InformationAlerts().empty()) << qtest::InformationAlerts().front();
        EXPECT_EQ(LastStep(), "Trans Bitmap");
        const fs::path file = folder / c.file;
        EXPECT_EQ(LinkOf(ContentOf(frame)), file.string());
        // The second file of the first image was made and removed again.
        qhost::TickIdleTasks(1000);
        // The listing comes after the idle ticks because the extra file is removed by a script
        // that the editor runs later; before them it could still be in the folder.
        EXPECT_EQ(FilesInOutput(folder), std::vector<std::string>{c.file});
        if (c.vips)
            EXPECT_EQ(ReadWithVips(file), c.mode);
        else
            files.push_back(file);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
    }
    const nlohmann::json read = ReadWithPillow(files, scratch);
    ASSERT_EQ(read.size(), files.size());
    size_t next = 0;
    for (const Case& c : cases) {
        if (c.vips) continue;
        SCOPED_TRACE(c.file);
        const nlohmann::json& r = read[next++];
        EXPECT_EQ(r["mode"], c.mode);
        EXPECT_EQ(r["size"], nlohmann::json({80, 20}));
        if (r["format"] != "GIF") {
            EXPECT_EQ(r["dpi"], nlohmann::json({144, 144}));
        }
    }
}

// An editor that cannot open a file writes nothing: the wait ends at its
// bound, the alert says which file did not come and names the file already
// written, and the document is as it was.
TEST_F(ImagePanelEditorTest, AFileTheEditorCannotOpenTimesOutAndRollsBack) {
    // The file is valid while it is placed and is overwritten afterwards. It still exists, so the
    // scan accepts it, unlike a deleted link, and the failure comes from the editor.
    fs::copy_file(scratch / "photo.jpg", scratch / "broken.jpg");
    PlacedPhoto(100, 100);
    PlacedPhoto(200, 100, scratch / "broken.jpg");
    std::ofstream(scratch / "broken.jpg", std::ios::trunc) << "no longer a picture";
    ASSERT_TRUE(Press(kImagePhotoshopWidgetID));
    ChooseFolder(output);
    const std::string before = Saved();
    ASSERT_TRUE(Press(kImageConvertDocumentWidgetID));
    EXPECT_EQ(Saved(), before);
    // The first photo takes number 1 and the broken one number 2, so the alert names Bitmap_2 as
    // missing and Bitmap_1 as written.
    EXPECT_EQ(qtest::InformationAlerts(),
              std::vector<std::string>{"Photoshop did not write Bitmap_2.jpg in time. These files "
                                       "were written and stay in the folder: Bitmap_1.jpg"});
    // Rolling back does not delete Bitmap_1.jpg, and no further file may remain beside it.
    EXPECT_EQ(FilesInOutput(), std::vector<std::string>{"Bitmap_1.jpg"});
}

} // namespace
