// The find/change example through the shell: the list cleans the manuscript,
// the pictures before and after are drawn, and a list with a bad pattern
// leaves the saved document as it was.

#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Run changes to the scratch folder before it starts the shell, so a relative build path here
// would no longer resolve.
const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
const fs::path kExamples = fs::path(QUORVANE_SOURCE_DIR) / "examples";

class FindChangeExampleTest : public ::testing::Test {
protected:
    // The script name is relative to the scratch folder and goes into the command unquoted, so a
    // space in it would split it into two arguments. Each run overwrites out and err, so check
    // them before the next.
    int Run(const std::string& script) {
        const std::string command = "cd '" + folder.Path().string() + "' && '" + kShell.string() +
                                    "' run " + script + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        out = rtest::ReadFile(folder.File("out.txt"));
        err = rtest::ReadFile(folder.File("err.txt"));
        // A command that did not exit normally gives -1, which no exit status can equal.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    rtest::ScratchFolder folder;
    std::string out, err;
};

TEST_F(FindChangeExampleTest, TheListCleansTheManuscriptAndDrawsItBeforeAndAfter) {
    // Copies are run so that the script's relative output paths, such as out/, land in the scratch
    // folder and not among the examples.
    for (const char* name : {"findchange.qvs", "findchange-list.txt"})
        fs::copy_file(kExamples / name, folder.Path() / name);
    ASSERT_EQ(Run("findchange.qvs"), 0) << err;
    EXPECT_NE(err.find("progress: \"word\" 0..16"), std::string::npos) << err;
    for (const char* png : {"out/findchange-before.png", "out/findchange-after.png"}) {
        rtest::PngImage page(folder.File(png));
        ASSERT_TRUE(page.Ok()) << png;
        EXPECT_GT(page.InkIn(144, 144, 1080, 400), 5000) << png; // the frame's lines
        EXPECT_EQ(page.InkIn(0, 800, 1224, 1584), 0) << png;     // nothing below them
    }
    EXPECT_TRUE(fs::file_size(folder.File("out/findchange.qdoc")) > 0);
}

TEST_F(FindChangeExampleTest, ABadPatternIsNamedAndTheSavedDocumentStaysByteIdentical) {
    // The first pattern is well formed and would turn the comma after 文 into ，; the second never
    // closes its parenthesis. Applying the list line by line up to the error would therefore
    // change T and fail the text check.
    std::ofstream(folder.Path() / "bad.txt") << "(?<=~K),\t，\n(unclosed\tx\n";
    std::ofstream(folder.Path() / "bad.qvs") << "new m\n"
                                                "frame T 72 72 300 100 \"中文,English\"\n"
                                                "save before.qdoc\n"
                                                "dialog show 5800\n"
                                                "widget click P+192\n"
                                                "answer chooser bad.txt\n"
                                                "widget click P+187\n"
                                                "dialog close\n"
                                                "expect text T \"中文,English\"\n"
                                                "save after.qdoc\n";
    // Status 0 is expected although the list is refused: the message goes to standard output and
    // the script runs on to its second save.
    ASSERT_EQ(Run("bad.qvs"), 0) << err;
    EXPECT_NE(out.find("(unclosed"), std::string::npos) << out;
    EXPECT_NE(out.find("the GREP pattern is not valid"), std::string::npos) << out;
    EXPECT_EQ(rtest::ReadFile(folder.File("after.qdoc")),
              rtest::ReadFile(folder.File("before.qdoc")));
}

} // namespace
