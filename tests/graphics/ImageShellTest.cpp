// The image panel reached through the shell, as a session script drives it:
// photos placed from a media list, the panel shown from the tool panel, and
// runs that stop (a cancel, a folder that takes no file) leave the saved
// document byte for byte as it was.

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built shell program as a child process on a script written into a scratch folder, then
// judges it by its exit status, the text it printed and the files it left. The fixture stocks the
// folder, each test adds its own steps to the shared opening script, and RunScript gathers the
// outcome. The opening saves before.qvd ahead of any conversion, so later saves are compared with
// that file. A file that is missing reads as an empty string here, just as an empty one does.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    // Stays -1 unless the command ended normally, so it cannot be mistaken for an exit code of 0
    // to 255.
    int status = -1;
    std::string out;
};

Outcome RunScript(const qtest::ScratchDir& dir, const std::string& script) {
    const fs::path shell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the shell reads it.
    std::ofstream(dir / "s.qvs") << script;
    // The cd lets scripts use bare names such as list.txt and out. The quotes keep spaces in
    // either path together, and stderr joins stdout in out.txt.
    const std::string command =
        "cd '" + dir.path().string() + "' && '" + shell.string() + "' run s.qvs >out.txt 2>&1";
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not the exit code: on Linux an exit with 3 arrives as 768
    // and is unpacked to 3 here.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(dir / "out.txt")};
}

// Two photos placed into "Photo" frames and the panel shown.
const char* kPlaced = "new photos\n"
                      "rect P1 60 80 120 80 \"Paper\"\n"
                      "rect P2 200 80 120 80 \"Paper\"\n"
                      "name P1 Photo\nname P2 Photo\n"
                      "action \"Quorvane Tools\"\n"
                      "tool \"add resource\"\n"
                      "answer chooser list.txt\n"
                      "widget click kListLoadWidgetID\n"
                      "widget click kOKButtonWidgetID\n"
                      "save before.qvd\n"
                      "tool \"Bmp Conv\"\n"
                      "panel 9900 kBmpConvPanelWidgetID\n";

class ImageShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path photo = fs::path(QUORVANE_SOURCE_DIR) / "examples" / "image-conversion.jpg";
        fs::copy_file(photo, dir / "照片 1.jpg");
        std::ofstream(dir / "list.txt") << "Photo\tmedia.txt\n";
        // One line for each of the two frames. Both name the same photo, whose name has a space
        // and non-ASCII letters.
        std::ofstream(dir / "media.txt") << (dir / "照片 1.jpg").string() << "\n"
                                         << (dir / "照片 1.jpg").string() << "\n";
        // Starts empty, so a picture found in it later was written by the run.
        fs::create_directory(dir / "out");
    }
    qtest::ScratchDir dir;
};

TEST_F(ImageShellTest, ACancelAndAFailureLeaveTheSavedDocumentByteIdentical) {
    std::ofstream(dir / "not-a-folder") << "x";
    const Outcome r = RunScript(dir, std::string(kPlaced) +
                                         // Cancelled after the first file.
                                         "answer chooser out\n"
                                         "widget click 1538\n"
                                         "cancel progress 1\n"
                                         "widget click kImageConvertDocumentWidgetID\n"
                                         // A folder that is a file takes no picture.
                                         "answer chooser not-a-folder\n"
                                         "widget click 1538\n"
                                         "widget click kImageConvertDocumentWidgetID\n"
                                         "save after.qvd\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("alert: \"The conversion was cancelled. These files were written and "
                         "stay in the folder: Bitmap_1.jpg\""),
              std::string::npos)
        << r.out;
    // Matches just the start of the message.
    EXPECT_NE(r.out.find("alert: \"The image could not be written into"), std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::exists(dir / "out" / "Bitmap_1.jpg"));
    EXPECT_FALSE(fs::exists(dir / "out" / "Bitmap_2.jpg"));
    const std::string before = ReadAll(dir / "before.qvd");
    // Without this check, two missing saves would both read as empty and compare equal.
    ASSERT_FALSE(before.empty());
    // One save after both stopped runs covers the two of them.
    EXPECT_EQ(ReadAll(dir / "after.qvd"), before);
}

TEST_F(ImageShellTest, ARunReplacesTheImagesAndUndoGivesTheDocumentBack) {
    const Outcome r =
        RunScript(dir, std::string(kPlaced) + "answer chooser out\n"
                                              "widget click 1538\n"
                                              "widget click kImageTifWidgetID\n"
                                              "widget click kImageGrayWidgetID\n"
                                              "widget click kImageConvertDocumentWidgetID\n"
                                              "expect step \"Trans Bitmap\"\n"
                                              "expect file out/Bitmap_1.tif\n"
                                              "expect file out/Bitmap_2.tif\n"
                                              "save converted.qvd\n"
                                              "undo\n"
                                              "save undone.qvd\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // Shows that the run did change the document; otherwise the undo check below would pass with
    // nothing undone.
    EXPECT_NE(ReadAll(dir / "converted.qvd"), ReadAll(dir / "before.qvd"));
    EXPECT_EQ(ReadAll(dir / "undone.qvd"), ReadAll(dir / "before.qvd"));
}

} // namespace
