// The tool panel's "Strokes Tools" as a user reaches it through the shell:
// with the generated fonts installed it goes on to its dialog; on a machine
// view without them it names the first missing font.

#include "InstalledStrokeFonts.h"

#include "render/RenderTestSupport.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the script in the folder; `fontconfig` (when given) replaces the
// machine's fontconfig set-up for that run.
Outcome RunShell(const fs::path& folder, const std::string& script,
                 const std::string& fontconfig = {}) {
    std::ofstream(folder / "s.qvs") << script;
    const fs::path shell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
    const std::string env = fontconfig.empty() ? "" : "FONTCONFIG_FILE='" + fontconfig + "' ";
    const std::string command = "cd '" + folder.string() + "' && " + env + "'" + shell.string() +
                                "' run s.qvs >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, rtest::ReadFile((folder / "out.txt").string()),
            rtest::ReadFile((folder / "err.txt").string())};
}

constexpr const char* kClickStrokesTool = "new d\n"
                                          "action \"Quorvane Tools\"\n"
                                          "tool \"Strokes Tools\"\n";

TEST(StrokesToolShell, WithoutTheFontsTheToolNamesTheFirstMissingOne) {
    qtest::ScratchDir folder;
    fs::create_directories(folder.path() / "no-fonts");
    const fs::path config = folder.path() / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>"
                          << (folder.path() / "no-fonts").string() << "</dir>\n  <cachedir>"
                          << (folder.path() / "cache").string() << "</cachedir>\n</fontconfig>\n";
    const Outcome run =
        RunShell(folder.path(),
                 std::string(kClickStrokesTool) +
                     "expect alert \"Required missing font file: song_strokes_1\"\n",
                 config.string());
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(StrokesToolShell, WithTheFontsTheToolGoesOnToItsDialog) {
    REQUIRE_STROKE_FONTS();
    qtest::ScratchDir folder;
    const Outcome run = RunShell(folder.path(), kClickStrokesTool);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("alert"), std::string::npos) << run.out;
}

} // namespace
