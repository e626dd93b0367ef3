// The examples are session scripts with `expect` lines: every examples/*.qvs
// runs through the built shell on a copy of the examples folder, so that an
// example that stops doing what it says, draws a character its font cannot
// show, or leaves a progress bar short of its end, fails here. Each runs as
// the README runs it, from the folder above `examples/`
// (`build/apps/quorvane run examples/welcome.qvs`), so a file an example
// names is found wherever the shell runs. Scripts are found when the test
// runs; a new example needs no change to this file.

#include "render/RenderTestSupport.h"
#include "support/ScratchDir.h"
#include "support/ShellScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
const fs::path kExamples = fs::path(QUORVANE_SOURCE_DIR) / "examples";
// What the shell prints on standard error when a drawn page shows a
// missing-glyph box.
constexpr const char* kMissingGlyphReport = "have no glyph in their font";

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::vector<std::string> ExampleScripts() {
    std::vector<std::string> scripts;
    for (const auto& entry : fs::directory_iterator(kExamples))
        if (entry.is_regular_file() && entry.path().extension() == ".qvs")
            scripts.push_back(entry.path().filename().string());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

class ExamplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kShell)) << kShell << " is not built";
        root = scratch.path();
    }

    // A checkout's root of its own: a fresh copy of the examples folder in
    // `examples/`, without results of earlier runs.
    fs::path CopyOfExamples(const std::string& name) {
        const fs::path checkout = root / name;
        const fs::path copy = checkout / "examples";
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(kExamples))
            if (entry.path().filename() != "out")
                fs::copy(entry.path(), copy / entry.path().filename(), fs::copy_options::recursive);
        return checkout;
    }
    // Runs the script (a path from `folder`) with `folder` as the working folder.
    static Outcome Run(const fs::path& folder, const std::string& script) {
        const std::string out = (folder / "stdout.txt").string();
        const std::string err = (folder / "stderr.txt").string();
        const std::string command = "cd '" + folder.string() + "' && '" + kShell.string() +
                                    "' run '" + script + "' >'" + out + "' 2>'" + err + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, rtest::ReadFile(out), rtest::ReadFile(err)};
    }
    static std::vector<fs::path> Pictures(const fs::path& folder) {
        std::vector<fs::path> pictures;
        if (!fs::exists(folder / "out")) return pictures;
        for (const auto& entry : fs::recursive_directory_iterator(folder / "out"))
            if (entry.path().extension() == ".png") pictures.push_back(entry.path());
        return pictures;
    }
    qtest::ScratchDir scratch;
    fs::path root;
};

TEST_F(ExamplesTest, EverySessionScriptRunsWithItsChecksHoldingAndNoMissingGlyphs) {
    const std::vector<std::string> scripts = ExampleScripts();
    // The README's main job is among them.
    ASSERT_NE(std::find(scripts.begin(), scripts.end(), "welcome.qvs"), scripts.end());
    ASSERT_NE(std::find(scripts.begin(), scripts.end(), "build-welcome.qvs"), scripts.end());
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        const fs::path checkout = CopyOfExamples(fs::path(script).stem().string());
        const Outcome run = Run(checkout, "examples/" + script);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find(kMissingGlyphReport), std::string::npos) << run.err;
        for (const std::string& bar : qtest::BarsLeftShort(run.err))
            ADD_FAILURE() << "a progress bar stopped short of its end: " << bar;
        // What an example writes goes beside it, not into the folder it runs from.
        for (const auto& entry : fs::directory_iterator(checkout))
            EXPECT_TRUE(entry.path().filename() == "examples" || entry.path().extension() == ".txt")
                << entry.path() << " was written outside examples/";
        for (const fs::path& picture : Pictures(checkout / "examples"))
            EXPECT_GT(fs::file_size(picture), 0u) << picture;
    }
}

TEST_F(ExamplesTest, ABarLeftShortOfItsEndIsCaught) {
    EXPECT_EQ(qtest::BarsLeftShort("progress: \"Level1\" 0..32, reached 31\n"),
              std::vector<std::string>{"progress: \"Level1\" 0..32, reached 31"});
    EXPECT_TRUE(qtest::BarsLeftShort("progress: \"Ruby\" 0..40, reached 40\n"
                                     "progress: \"\" 1..2, reached 2\n"
                                     "progress: \"place\" 0..3, reached 1, cancelled\n"
                                     "alert: \"progress\"\n")
                    .empty());
}

// The two ways an example fails: a check that does not hold, and a page that
// draws characters as missing-glyph boxes.
TEST_F(ExamplesTest, AFailedCheckOrAMissingGlyphIsCaught) {
    struct Case {
        const char* script;
        int status;
        bool missingGlyphs;
    } cases[] = {
        {"new D\nframe A 10 10 200 40 \"汉字\"\nexpect text A \"漢字\"\n", 1, false},
        {"new D\nframe A 10 10 200 40 \"汉字\"\nfont A \"DejaVu Sans\" 12\nrender out/a.png\n", 0,
         true},
        {"new D\nframe A 10 10 200 40 \"汉字 hàn\"\nfont A \"WenQuanYi Micro Hei\" Regular "
         "12\nrender out/a.png\nexpect text A \"汉字 hàn\"\n",
         0, false},
        // The font maps zhuyin's second tone mark to a glyph without ink.
        {"new D\nframe A 10 10 200 40 \"ㄏㄢˊ\"\nfont A \"WenQuanYi Micro Hei\" Regular "
         "12\nrender out/a.png\n",
         0, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path folder = root / ("case" + std::to_string(n++));
        fs::create_directories(folder);
        std::ofstream(folder / "s.qvs") << c.script;
        const Outcome run = Run(folder, "s.qvs");
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err.find(kMissingGlyphReport) != std::string::npos, c.missingGlyphs)
            << run.err;
    }
}

} // namespace
