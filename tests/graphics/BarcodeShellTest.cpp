// The barcode dialog reached through the shell, as a session script drives
// it: the files it writes scan to the codes typed.

#include "BarcodeTools.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs the built shell as a separate process, then renders the files it wrote and scans them.
TEST(BarcodeShell, TheDialogWritesFilesThatScan) {
    REQUIRE_TOOL("gs", "ghostscript");
    REQUIRE_TOOL("zbarimg", "zbar-tools");
    const fs::path shell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
    ASSERT_TRUE(fs::exists(shell));
    qtest::ScratchDir dir;
    // The chooser answer "eps" is relative and the command sets no working directory, so the shell
    // has to resolve it against the script's folder for the files to land here.
    fs::create_directory(dir / "eps");
    // The answer comes before the click that uses it. The list holds twelve digits without a check
    // digit, an empty line, and a code with its add-on after a space; the first must come out as
    // 4006381333931.
    std::ofstream(dir / "barcodes.qvs") << "dialog open kVoraDDialogBoss\n"
                                           "answer chooser eps\n"
                                           "widget click kVoraDChooseFolderButtonWidgetID\n"
                                           "widget type kVoraDCodeListWidgetID "
                                           "\"400638133393\\n\\n9780201379624 05\"\n"
                                           "widget value kVoraDWidthWidgetID 40\n"
                                           "dialog close\n"
                                           "expect file eps/EAN13_4006381333931.eps\n";
    const std::string out = barcodetest::Run(barcodetest::Quote(shell.string()) + " run " +
                                                 barcodetest::Quote(dir.file("barcodes.qvs")),
                                             true);
    ASSERT_TRUE(fs::exists(dir / "eps/EAN13_9780201379624_05.eps")) << out;
    // Standard error is part of the output, so an alert is noticed on either stream.
    EXPECT_EQ(out.find("alert"), std::string::npos) << out;
    for (const auto& [file, expected] :
         {std::pair<std::string, std::string>{"EAN13_4006381333931.eps", "EAN-13:4006381333931"},
          {"EAN13_9780201379624_05.eps", "EAN-2:05"}}) {
        const std::string eps = (dir / "eps" / file).string();
        // The declared right edge sets the page width, so a box that is too narrow would cut off
        // bars and spoil the scan.
        const auto box = barcodetest::DeclaredBox(barcodetest::ReadFile(eps));
        const std::string png = dir.file(file + ".png");
        ASSERT_TRUE(barcodetest::RenderEps(eps, box.right, 30, 12, 1200, png));
        EXPECT_NE(barcodetest::ZbarRead(png).find(expected), std::string::npos) << file;
    }
}

} // namespace
