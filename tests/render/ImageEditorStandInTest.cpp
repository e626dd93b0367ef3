// The image editor's stand-in: the convert and remove scripts the image tools
// send through BridgeTalk, carried out on the idle pump; anything else refused.

#include "RenderTestSupport.h"

#include "frame/script/ScriptBridge.h"
#include "geometry/PythonCheck.h"
#include "host/object/InterfacePtr.h"
#include "host/render/DisplayListPort.h"
#include "host/render/ImageEditorStandIn.h"
#include "host/session/ISession.h"
#include "host/session/IdleTasks.h"
#include "host/session/ScriptEngine.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qhost;
namespace fs = std::filesystem;

// The script texts the image tools send (one line each, as they build them).
std::string CharCodes(const std::string& utf8) {
    // Spelling the text as numbers keeps quotes, spaces and non-ASCII characters out of the
    // script, so a path needs no escaping: "a b" becomes String.fromCharCode(97,32,98). Empty text
    // gives an empty argument list.
    std::string out = "String.fromCharCode(";
    const WideString text = WideString::FromUTF8(utf8);
    bool first = true;
    // Takes one code unit at a time and puts the comma before every unit but the first. A
    // character beyond the BMP comes through twice: U+20000 adds 55360,56320.
    const auto unit = [&](uint32 u) {
        if (!first) out += ',';
        out += std::to_string(u);
        first = false;
    };
    // The text's UTF-16 code units, surrogate pairs high first.
    for (int32 i = 0; i < text.Length(); ++i)
        unit(text.UnitAt(i));
    return out + ")";
}

// The mode and options texts are pasted in as they stand, so each must bring its own semicolons
// and line ends. With the default resolution and scale a 200 × 100 picture comes out as 100 × 50
// pixels at 300 dpi.
std::string ConvertScript(const std::string& source, const std::string& output,
                          const std::string& mode, const std::string& options,
                          const std::string& resolution = "300", const std::string& scale = "0.5") {
    // The first resize changes the resolution without resampling, so the pixel count stays; the
    // second resamples by the scale and leaves the resolution alone.
    return "var file = new File(" + CharCodes(source) + ");\n" + "var doc = app.open(file);\n" +
           "doc.resizeImage(undefined, undefined, " + resolution + ", ResampleMethod.NONE);\n" +
           " doc.resizeImage(doc.width *" + scale + ", doc.height *" + scale +
           ", undefined, ResampleMethod.BICUBIC);\n" + mode + "var saveFile = new File(" +
           CharCodes(output) + ");\n" + options +
           "\n  doc.saveAs(saveFile, saveOptions, true, Extension.LOWERCASE);\n "
           "doc.close(SaveOptions.DONOTSAVECHANGES);\ntrue;\n";
}

// Each options text has to define saveOptions, the name that the saveAs call in ConvertScript
// passes on.
const char* const kJpeg = " \nvar saveOptions= new JPEGSaveOptions();\nsaveOptions.quality = 12;\n";
const char* const kTiff = " \nvar saveOptions= new TiffSaveOptions();\nsaveOptions.alphaChannels = "
                          "true; \nsaveOptions.layers = false; \nsaveOptions.imageCompression = "
                          "TIFFEncoding.NONE; \n\n";
const char* const kGif = " \nvar saveOptions= new GIFSaveOptions();\n";
const char* const kPng = " \nsaveOptions = new PNGSaveOptions();\n";

// Gives each test a switched-on editor and a source picture in a scratch folder. A test sends
// scripts, runs the idle tasks, and only then looks at the files and at Refusals.
class ImageEditorStandInTest : public qtest::HostFixture {
protected:
    // A fatal failure in here keeps the test body from running, so tests can rely on the source
    // picture being there.
    void SetUp() override {
        HostFixture::SetUp();
        ASSERT_EQ(SetImageEditorAvailable(true), kSuccess);
        // A 200 × 100 pixel picture: white with a red square.
        DisplayListPort port;
        port.setgray(1);
        port.rectpath(0, 0, 200, 100);
        port.fill();
        port.setrgbcolor(1, 0, 0);
        port.rectpath(50, 25, 50, 50);
        port.fill();
        RenderOptions options;
        options.width = 200;
        options.height = 100;
        // The name has Chinese characters and a space, so the input path of each conversion tests
        // the character codes too.
        source = folder.File("图片 source.png");
        ASSERT_EQ(RenderDisplayList(port.TakeDisplayList(), options, source), kSuccess);
    }
    // Success means only that the script was sent: refused scripts return it as well, and their
    // refusal shows up later in the records.
    ErrorCode Send(const std::string& script) {
        return SendScriptToPhotoshop(PMString(script, PMString::kDontTranslateDuringCall));
    }
    // Picks the records whose label starts with "photoshop refused"; rfind from position 0 matches
    // at the start or not at all.
    std::vector<ScriptRecord> Refusals() const {
        std::vector<ScriptRecord> out;
        for (const ScriptRecord& r : RecordedScripts())
            if (r.label.rfind("photoshop refused", 0) == 0) out.push_back(r);
        return out;
    }
    rtest::ScratchFolder folder;
    std::string source;
};

TEST_F(ImageEditorStandInTest, TheEditorIsATargetOnlyWhileSwitchedOn) {
    InterfacePtr<IBridgeTalkUtils> bridge(GetExecutionContextSession(), UseDefaultIID);
    ASSERT_TRUE(bridge);
    const PMString photoshop("photoshop", PMString::kDontTranslateDuringCall);
    EXPECT_TRUE(bridge->IsTargetAvailable(photoshop));
    ASSERT_EQ(SetImageEditorAvailable(false), kSuccess);
    EXPECT_FALSE(bridge->IsTargetAvailable(photoshop));
    // A script sent while it is off is recorded and never carried out.
    const std::string out = folder.File("off.jpg");
    ASSERT_EQ(Send(ConvertScript(source, out, "doc.changeMode(ChangeMode.RGB);\n", kJpeg)),
              kSuccess);
    // The idle tasks must run before the check, or the missing file would only show that nothing
    // had had its turn yet.
    TickIdleTasks(1000);
    EXPECT_FALSE(fs::exists(out));
}

// All six scripts are sent before the idle tasks run, so this also shows that one call works
// through several waiting scripts.
TEST_F(ImageEditorStandInTest, ConvertsOnTheIdlePumpIntoEachFormatAndMode) {
    struct Case {
        const char* name;
        const char* modeLine;
        const char* options;
        const char* pillowMode;
    };
    // Paths with spaces, Chinese and a character beyond the BMP travel as character codes.
    const Case cases[] = {
        {"输出 𠀀.jpg", " doc.changeMode(ChangeMode.CMYK);\n", kJpeg, "CMYK"},
        {"grey.jpg", "doc.changeMode(ChangeMode.GRAYSCALE);\n", kJpeg, "L"},
        {"lab.tif", " doc.changeMode(ChangeMode.LAB);\n", kTiff, "LAB"},
        {"rgb.tif", "doc.changeMode(ChangeMode.RGB);\n", kTiff, "RGB"},
        {"rgb.gif", "doc.changeMode(ChangeMode.RGB);\n", kGif, "P"},
        {"rgb.png", "doc.changeMode(ChangeMode.RGB);\n", kPng, "RGB"},
    };
    // Kept in the order of the cases, so the same index finds a case and its output below.
    std::vector<std::string> outputs;
    for (const Case& c : cases) {
        outputs.push_back(folder.File(c.name));
        ASSERT_EQ(Send(ConvertScript(source, outputs.back(), c.modeLine, c.options)), kSuccess);
        EXPECT_FALSE(fs::exists(outputs.back())) << "the editor runs the script later";
    }
    TickIdleTasks(1000);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Refusals().empty()) << Refusals().front().label;
    // Checked after the refusals, so those are still reported on a machine without Pillow.
    if (!geometrytest::HasPythonModules("PIL"))
        FAIL() << "Pillow (python3-pil) is missing: run scripts/setup";
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(fs::exists(outputs[i]));
        int status = 0;
        // The path stands in single quotes for the shell, so a name in the table may hold spaces
        // but no single quote. The resolution is rounded because PNG stores whole pixels per
        // metre: 300 dpi is kept as 11811, which reads back as 299.9994.
        const std::string read = geometrytest::RunCommand(
            geometrytest::Python() +
                " -c 'import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                "d = im.info.get(\"dpi\"); print(im.mode, im.size[0], im.size[1], "
                "round(float(d[0])) if d else 0)' '" +
                outputs[i] + "'",
            status);
        const bool gif = std::string(cases[i].pillowMode) == "P";
        // Half of 200 × 100 gives 100 50, so the CMYK case must print "CMYK 100 50 300". GIF has
        // no field for a resolution, hence its 0.
        EXPECT_EQ(read, std::string(cases[i].pillowMode) + " 100 50 " + (gif ? "0" : "300") + "\n");
    }
}

TEST_F(ImageEditorStandInTest, RemovesAFileAndRefusesAnythingElse) {
    const std::string doomed = folder.File("Bitmap_2.jpg");
    // The stream is a temporary, so the file is written and closed before the script is sent.
    std::ofstream(doomed) << "x";
    ASSERT_EQ(Send("var file = new File(" + CharCodes(doomed) + ");\n file.remove();\n"), kSuccess);
    TickIdleTasks(1000);
    EXPECT_FALSE(fs::exists(doomed));

    // The convert scripts below share this output, so one check for its absence covers them all.
    const std::string out = folder.File("x.jpg");
    const std::string good = ConvertScript(source, out, "doc.changeMode(ChangeMode.RGB);\n", kJpeg);
    // Each entry breaks one thing: an unknown or extra statement, a negative resolution, a mode
    // that is not taken or that the format cannot hold, an absent source, or text that is not
    // valid UTF-16 (55296 is 0xD800, a high surrogate with no low one after it).
    const std::string refused[] = {
        "app.quit();\n",
        good + "app.quit();\n", // one statement too many
        "var file = new File(" + CharCodes(source) + ");\n file.remove(); app.quit();\n",
        ConvertScript(source, out, "doc.changeMode(ChangeMode.RGB);\n", kJpeg, "-1"),
        ConvertScript(source, out, "doc.changeMode(ChangeMode.BITMAP);\n", kJpeg),
        ConvertScript(source, out, "doc.changeMode(ChangeMode.LAB);\n", kGif), // GIF holds no Lab
        ConvertScript(folder.File("absent.png"), out, "doc.changeMode(ChangeMode.RGB);\n", kJpeg),
        "var file = new File(String.fromCharCode(55296));\n file.remove();\n", // a lone surrogate
    };
    for (const std::string& script : refused)
        ASSERT_EQ(Send(script), kSuccess);
    TickIdleTasks(1000);
    EXPECT_FALSE(fs::exists(out));
    // One refusal for each script, and none for the plain remove script sent earlier.
    EXPECT_EQ(Refusals().size(), std::size(refused));
    // This also shows that the script with file.remove() followed by app.quit() was refused whole,
    // since the source it names is still there.
    EXPECT_EQ(folder.EntryCount(), 1u) << "only the source: no temporary is left behind";
}

} // namespace
