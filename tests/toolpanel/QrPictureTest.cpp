// The QR picture dialog: each button shows its picture, drawn by the preview
// with its own rule (one module of margin left and top, modules from the
// shorter side), and each picture decodes to the link the settings hold.

#include "ToolPanelFixture.h"
#include "host/render/DisplayListPort.h"
#include "host/render/Renderer.h"
#include "host/ui/DVControlView.h"
#include "render/RenderTestSupport.h"
#include "toolpanel/QrPictures.h"
#include "toolpanel/ToolPanelIDs.h"
#include "toolpanel/ToolPanelSettings.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace {

using namespace qhost::ui;

// The position in this list is the picture number. The same number picks the entry of kSizes, the
// rows from QrPictureRows and the link setting, so all four must keep one order.
constexpr std::array<WidgetID, 6> kButtons = {kQrWeChatButtonWidgetID, kQrDonateButtonWidgetID,
                                              kQrGroupButtonWidgetID,  kQrVideosButtonWidgetID,
                                              kQrForumButtonWidgetID,  kQrMailButtonWidgetID};
// Side lengths in modules. A QR symbol's side is 17 plus a multiple of 4, for example 41 = 17 + 4
// * 6.
constexpr std::array<size_t, 6> kSizes = {41, 49, 33, 41, 37, 33};

class QrPictureTest : public qtest::ToolPanelFixture {
protected:
    // The text zbarimg reads from the picture, empty when it finds no symbol.
    static std::string Decode(const std::string& png) {
        const std::string command = "zbarimg --quiet --raw '" + png + "' 2>/dev/null";
        std::string text;
        // If the pipe can't be opened the text stays empty, which reads the same as a picture
        // without a symbol and fails the comparison with the link.
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            // One pass reads at most 511 characters, so longer output is put together over several
            // passes.
            while (fgets(buffer, sizeof buffer, pipe))
                text += buffer;
            pclose(pipe);
        }
        // The line end after the decoded text is not part of the link and would make the
        // comparison fail.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }
    // The shell's "command -v" exits with 0 only when it finds the program, and std::system then
    // returns 0.
    static bool HaveZbar() { return std::system("command -v zbarimg >/dev/null 2>&1") == 0; }
    // Answers -2 when the preview or its number is missing, to keep that apart from -1, the number
    // for no picture.
    static int32 PictureShown(IDialog* dialog) {
        InterfacePtr<IIntData> number(FindWidget(dialog->GetDialogPanel(), kQrPreviewWidgetID),
                                      IID_IINTDATA);
        return number ? number->Get() : -2;
    }
};

TEST_F(QrPictureTest, TheTablesHoldSymbolsOfTheGivenSizes) {
    for (int32 k = 0; k < kQrPictureCount; ++k) {
        const auto rows = QrPictureRows(k);
        ASSERT_EQ(rows.size(), kSizes[static_cast<size_t>(k)]) << k;
        // Finder patterns: the top-left 7 by 7 corner is the ring and core.
        const size_t n = rows.size();
        // The leftmost module is the highest of a row's n bits, so a shift by n - 7 leaves the
        // first seven. The top row of the finder ring is all dark, 0x7F. The row below has only
        // its two sides dark, 1000001 or 0x41.
        EXPECT_EQ(rows[0] >> (n - 7), 0x7Fu) << k;
        EXPECT_EQ((rows[1] >> (n - 7)) & 0x7Fu, 0x41u) << k;
        for (uint64 row : rows)
            EXPECT_EQ(row >> n, 0u) << "no bits beyond the row";
    }
    // Picture numbers run from 0 to 5, and the numbers just outside either end give no rows.
    EXPECT_TRUE(QrPictureRows(-1).empty());
    EXPECT_TRUE(QrPictureRows(6).empty());
}

TEST_F(QrPictureTest, EachButtonShowsAPictureThatDecodesToItsLink) {
    OpenPluginDialog(kQrDialogResource, 1);
    IDialog* dialog = FrontDialog();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->GetRsrcID(), kQrDialogResource);
    EXPECT_EQ(PictureShown(dialog), -1) << "no picture at opening";

    ASSERT_TRUE(HaveZbar()) << "zbarimg is missing (Debian zbar-tools, scripts/setup)";
    // The pictures go to a folder in the build tree, one name for each number, so they can still
    // be looked at after a failed run.
    const std::filesystem::path out = std::filesystem::path(QUORVANE_BINARY_DIR) / "test-pictures";
    std::filesystem::create_directories(out);
    for (size_t k = 0; k < kButtons.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(Click(dialog->GetDialogPanel(), kButtons[k]));
        EXPECT_EQ(PictureShown(dialog), static_cast<int32>(k));
        DisplayListPort port;
        ASSERT_EQ(DrawWidgetTree(dialog->GetDialogPanel(), port), 1);
        qhost::RenderOptions options;
        options.width = 250;
        options.height = 250;
        // 144 pixels to the inch make two pixels of each point, which is the factor 2 in the pixel
        // checks below.
        options.resolution = 144;
        const std::string png = (out / ("qr-picture-" + std::to_string(k) + ".png")).string();
        ASSERT_EQ(qhost::RenderDisplayList(port.GetDisplayList(), options, png), kSuccess);
        rtest::PngImage image(png);
        // One module of white margin, then the dark top-left module.
        const PMReal m = 230.0 / (kSizes[k] + 2);
        // The preview starts 10 points in, and its 230 points hold the symbol plus two modules.
        // For 41 modules m is 230 / 43, about 5.35, so the middle of the margin falls on pixel 25
        // and the middle of the first dark module on pixel 36.
        EXPECT_EQ(image.At(int((10 + m / 2) * 2), int((10 + m / 2) * 2)).r, 255);
        EXPECT_EQ(image.At(int((10 + 1.5 * m) * 2), int((10 + 1.5 * m) * 2)).r, 0);
        // The expected link is read from the settings, so a changed link setting needs a changed
        // picture table too.
        EXPECT_EQ(Decode(png),
                  ReadToolPanelSetting("Quorvane.QrLink." + std::to_string(k)).GetPlatformString());
    }
}

TEST_F(QrPictureTest, APictureNumberOutsideTheTablesShowsAWhiteArea) {
    OpenPluginDialog(kQrDialogResource, 1);
    IDialog* dialog = FrontDialog();
    ASSERT_TRUE(dialog);
    InterfacePtr<IIntData> number(FindWidget(dialog->GetDialogPanel(), kQrPreviewWidgetID),
                                  IID_IINTDATA);
    rtest::ScratchFolder folder;
    // -1 is the number at opening, and 6 is the first one past the last picture.
    for (int32 n : {-1, 6}) {
        number->Set(n);
        DisplayListPort port;
        DrawWidgetTree(dialog->GetDialogPanel(), port);
        qhost::RenderOptions options;
        options.width = 250;
        options.height = 250;
        // Both passes write the same file, so it has to be checked before the next pass draws over
        // it.
        ASSERT_EQ(qhost::RenderDisplayList(port.GetDisplayList(), options, folder.File("w.png")),
                  kSuccess);
        EXPECT_EQ(rtest::PngImage(folder.File("w.png")).InkIn(0, 0, 250, 250), 0) << n;
    }
}

} // namespace
