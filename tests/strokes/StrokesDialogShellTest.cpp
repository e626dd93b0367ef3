// The stroke-order tool's dialog worked through the shell as a user works it:
// the tool panel's button, the dialog's widgets, OK, Cancel and remove-all.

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

struct ShellRun {
    // Stays -1 for a shell that did not exit by itself, as when a signal ended it. A real exit
    // code lies between 0 and 255, so the two cannot be confused.
    int status = -1;
    std::string out, err;
};

ShellRun RunScript(const fs::path& folder, const std::string& script) {
    // The stream is a temporary, flushed and closed at the end of this statement, so the script is
    // whole on disk before the shell reads it.
    std::ofstream(folder / "s.qvs") << script;
    const fs::path shell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
    const std::string command =
        "cd '" + folder.string() + "' && '" + shell.string() + "' run s.qvs >out.txt 2>err.txt";
    // system() gives back a wait status, not an exit code; the two macros below take the code out
    // of it.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, rtest::ReadFile((folder / "out.txt").string()),
            rtest::ReadFile((folder / "err.txt").string())};
}

constexpr const char* kSource = "new d\n"
                                "frame src 72 72 300 60 \"中X文\"\n"
                                "frame other 72 200 300 60 \"永\"\n"
                                "action \"Quorvane Tools\"\n";

TEST(StrokesDialogShell, OKCancelAndRemoveAllAsTheUserWorksThem) {
    REQUIRE_STROKE_FONTS();
    // `passes` is false for the script that must fail: it asks for 3 tagged frames where OK makes
    // 2, which proves that a failed expect line reaches the exit status.
    struct Case {
        const char* name;
        const char* steps;
        bool passes;
    } cases[] = {
        {"OK: two frames, the text unchanged",
         "select text src 0 3\ntool \"Strokes Tools\"\ndialog close\n"
         "expect step \"Strokes\"\nexpect tagged P+0x4A 2\nexpect text src \"中X文\"\n",
         true},
        {"a wrong count is caught",
         "select text src 0 3\ntool \"Strokes Tools\"\ndialog close\nexpect tagged P+0x4A 3\n",
         false},
        {"preview, then Cancel: nothing stays",
         "select text src 0 3\ntool \"Strokes Tools\"\nwidget click kStrokesPreviewWidgetID\n"
         "expect tagged P+0x4A 2\ndialog cancel\nexpect tagged P+0x4A 0\nexpect steps 2\n",
         true},
        {"remove-all: the frames of both uses go, the source frames stay",
         "select text src 0 3\ntool \"Strokes Tools\"\ndialog close\n"
         "select text other 0 1\ntool \"Strokes Tools\"\ndialog close\n"
         "expect tagged P+0x4A 3\n"
         "tool \"Strokes Tools\"\nwidget click kStrokesRemoveWidgetID\n"
         "expect tagged P+0x4A 0\nexpect item src\nexpect item other\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the script and both output files of one run apart from
        // the next.
        qtest::ScratchDir folder;
        const ShellRun run = RunScript(folder.path(), std::string(kSource) + c.steps);
        // Only zero or not zero is compared, so a script meant to fail may end with whatever other
        // status the shell gives.
        EXPECT_EQ(run.status == 0, c.passes) << run.out << run.err;
    }
}

} // namespace
