// The word-cloud panel reached through the shell as a user reaches it: its
// menu action, its two buttons, the alert, a move, undo and the saved files.

#include "BarcodeTools.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Writes a script into a scratch folder, has the built shell run it from a command line, and
// judges the run by the files it leaves and the text it prints. The script saves the document
// before the store, just after it, and after undoing, so the three files can be compared byte for
// byte. The order of its lines matters: "undo 2" takes back the move and then the store, which
// holds only while these are the last two undoable steps.
TEST(WordCloudShell, StoreShowMoveAndUndoFromThePanel) {
    const fs::path shell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
    ASSERT_TRUE(fs::exists(shell));
    qtest::ScratchDir dir;
    std::ofstream(dir / "cloud.qvs")
        << "new cloud\n"
           "rect Box 100 100 200 100 \"C=100 M=0 Y=0 K=0\"\n"
           "rect Card 350 100 120 80 \"C=0 M=100 Y=0 K=0\"\n"
           "save before.qvd\n"
           "select items Box Card\n"
           "action \"Word Cloud\"\n"
           "panel 8400 kWordCloudPanelWidgetID\n"
           "widget click kWordCloudStoreWidgetID\n"
           "expect step \"WordCloud\"\n"
           "save stored.qvd\n"
           "select items Card\n"
           "widget click kWordCloudShowWidgetID\n"
           "expect alert \"WordList: WordList1\\rWordList: WordList2\\rWordList: WordList3\\r"
           "fontnameList: 方正大雅宋_GBK\\rfontnameList: fontnameList2\\rfontnameList: "
           "fontnameList3\\rStylenameList: Regular\\rStylenameList: StylenameList2\\r"
           "StylenameList: StylenameList3\\rTintList: 1\\rTintList: 2\\rTintList: 3\\r"
           "SizeList: 14\\rSizeList: 15\\rSizeList: 16\\rColorlist: 5\\rColorlist: 6\\r"
           "Colorlist: 7\\rRotaList: 0\\rRotaList: 5\\rRotaList: 6\\rptlist: (0,0)\\r"
           "WordCloudOpen: 1\"\n"
           "move Box 50 200\n"
           "render moved.png 1 72\n"
           "undo 2\n"
           "save undone.qvd\n";
    const std::string out = barcodetest::Run(barcodetest::Quote(shell.string()) + " run " +
                                                 barcodetest::Quote(dir.file("cloud.qvs")),
                                             true);
    // This is the script's last output, so its presence shows that the run reached the end; the
    // shell's own text is printed if it did not.
    ASSERT_TRUE(fs::exists(dir / "undone.qvd")) << out;
    EXPECT_NE(out.find("action \"Word Cloud\""), std::string::npos) << out;
    const std::string before = barcodetest::ReadFile(dir / "before.qvd");
    // Without this check the undo comparison below would also pass if the button had stored
    // nothing.
    EXPECT_NE(barcodetest::ReadFile(dir / "stored.qvd"), before);
    EXPECT_EQ(barcodetest::ReadFile(dir / "undone.qvd"), before);
    EXPECT_TRUE(fs::exists(dir / "moved.png"));
    std::error_code ignored;
    fs::copy_file(dir / "moved.png", fs::path(QUORVANE_BINARY_DIR) / "word-cloud-shell.png",
                  fs::copy_options::overwrite_existing, ignored);
}

} // namespace
