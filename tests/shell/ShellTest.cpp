// The shell end to end: the built `quorvane` program runs session scripts and
// draws documents; the tests look at its exit status, what it printed, the
// documents it saved and the pictures it wrote.

#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Starts the built program as a child process in a scratch folder and judges it from outside by
// exit status, captured output and the files left behind. Shell() builds one command line, runs it
// and reads both output streams into an Outcome; Script() first writes the session text to a file
// there and hands its name to Shell(). Because the command changes into the scratch folder,
// relative names in scripts land where File() looks for them. Tests that need a document make or
// copy it first and stop with an ASSERT if that fails. A failed script step shows as status 1, a
// render command without its output name as 2.
const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
// The tests copy what they need out of this folder before running it, so relative outputs such as
// out/welcome.qvd are written to the scratch folder and not to the source tree.
const fs::path kExamples = fs::path(QUORVANE_SOURCE_DIR) / "examples";

// The status stays -1 when the command shell did not exit normally, a value that matches none of
// the statuses the tests expect.
struct Outcome {
    int status = -1;
    std::string out, err;
};

class ShellTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a missing program gives this
    // one message instead of a series of failed commands.
    void SetUp() override { ASSERT_TRUE(fs::exists(kShell)) << kShell << " is not built"; }
    // Runs the shell with the arguments (quoted for the shell) in the scratch
    // folder, with the environment settings (NAME=VALUE ...) given.
    Outcome Shell(const std::string& args, const std::string& env = "") {
        // The names are the same for every run, so a later run overwrites these files; an Outcome
        // holds their contents, and an earlier one stays valid.
        const std::string out = folder.File("stdout.txt"), err = folder.File("stderr.txt");
        // The result has the form: cd 'folder' && NAME=VALUE 'program' args >'out' 2>'err'. The
        // settings stand before the program name, so they hold for that one process and do not
        // leak into the test or later runs. Paths are put in single quotes here, while args and
        // env go in as they are.
        const std::string command = "cd '" + folder.Path().string() + "' && " + env + " '" +
                                    kShell.string() + "' " + args + " >'" + out + "' 2>'" + err +
                                    "'";
        // The return value is a wait status, not an exit code: on Linux a program ending with 1
        // gives 256 here, and WEXITSTATUS turns that back into 1. A program killed by a signal
        // usually reaches us as the command shell's own exit code, 128 plus the signal, such as
        // 134 for an abort.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, rtest::ReadFile(out), rtest::ReadFile(err)};
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before the program reads it. The file name matters to callers that look for it in
    // messages, as in "s.qvs:3: ".
    Outcome Script(const std::string& text, const std::string& name = "s.qvs") {
        std::ofstream(folder.Path() / name) << text;
        return Shell("run " + name);
    }
    std::string File(const std::string& name) const { return folder.File(name); }
    // The test framework makes a new fixture object for each test, so tests share no files;
    // several runs within one test do share the folder.
    rtest::ScratchFolder folder;
};

// The README's main job on a copy of the examples: the example document is
// built by its script, changed by the session script, saved and drawn.
TEST_F(ShellTest, TheExampleBuildsChangesSavesAndDrawsItsDocument) {
    for (const char* name : {"build-welcome.qvs", "welcome.qvs"})
        fs::copy_file(kExamples / name, folder.Path() / name);
    // This has to come first: welcome.qvs works on the document that the build script saves.
    const Outcome built = Shell("run build-welcome.qvs");
    ASSERT_EQ(built.status, 0) << built.err;
    const Outcome run = Shell("run welcome.qvs");
    ASSERT_EQ(run.status, 0) << run.err;
    // Status 0 alone would not show that the action changed something, so the printed line must
    // also name the undo step it left.
    EXPECT_NE(run.out.find("action \"Clear Space\": undo step \"Clear Space\""), std::string::npos)
        << run.out;

    // The saved document holds the change.
    const Outcome check = Script(
        "open out/welcome.qvd\n"
        "expect text Intro \"Quorvane typesets Chinese documents: ruby and pronunciation, "
        "Chinese indexes and numerals, frames, tables and more.\\nParagraphs here begin and end "
        "with stray spaces, as text pasted from elsewhere often does.\\nRun the menu action "
        "Clear Space and they are gone.\"\n");
    // The comparison happens inside the shell, where a differing text fails the expect step and so
    // the status. The doubled backslash reaches the script as \n within the quotes, which stands
    // for a paragraph end there.
    EXPECT_EQ(check.status, 0) << check.err;

    // Page 1 at 144 pixels per inch: ink where the frames are, none elsewhere.
    rtest::PngImage page(File("out/welcome.png"));
    ASSERT_TRUE(page.Ok());
    // At 144 pixels per inch a point is 2 pixels, so a page of 612 by 792 points must measure 1224
    // by 1584.
    EXPECT_EQ(page.Width(), 1224);
    EXPECT_EQ(page.Height(), 1584);
    // Takes a box in points, as the scripts give frames, and doubles it to pixels: the title's box
    // 76, 58, 300, 100 becomes 152, 116, 600, 200.
    const auto ink = [&](double x0, double y0, double x1, double y1) {
        return page.InkIn(int(x0 * 2), int(y0 * 2), int(x1 * 2), int(y1 * 2));
    };
    EXPECT_GT(ink(76, 58, 300, 100), 2000) << "the title's glyphs";
    EXPECT_GT(ink(72, 118, 540, 150), 2000) << "the first lines of the text";
    EXPECT_GT(ink(72, 226, 540, 260), 1000) << "the note";
    EXPECT_GT(ink(72, 340, 300, 352), 300) << "the poem's pinyin";
    EXPECT_GT(ink(72, 352, 300, 400), 1000) << "the poem";
    EXPECT_GT(ink(340, 326, 540, 420), 500) << "the index";
    EXPECT_GT(ink(72, 512, 230, 580), 500) << "the table and its text";
    // This box is 936 by 80 pixels, 74,880 in all, so the bound is a little over a quarter of that
    // number; the text boxes above have far lower bounds because glyphs leave most of their area
    // white.
    EXPECT_GT(ink(72, 650, 540, 690), 20000) << "the tiling";
    // The empty strips span the full page width and must hold exactly no ink, so content that
    // slips out of its frame into them fails here.
    EXPECT_EQ(ink(0, 740, 612, 792), 0) << "the empty bottom of the page";
    EXPECT_EQ(ink(0, 0, 612, 50), 0) << "the empty top";
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test; an empty file gives npos and fails.
    EXPECT_EQ(rtest::ReadFile(File("out/welcome.pdf")).rfind("%PDF", 0), 0u);
    EXPECT_TRUE(fs::file_size(File("out/title.png")) > 0);
}

// Uses the document stored with the examples instead of building one, so a change in the program
// that can no longer read or process an older saved document shows up here.
TEST_F(ShellTest, TheCommittedExampleDocumentStillOpens) {
    fs::copy_file(kExamples / "welcome.qvd", folder.Path() / "welcome.qvd");
    fs::copy_file(kExamples / "welcome.qvs", folder.Path() / "welcome.qvs");
    const Outcome run = Shell("run welcome.qvs");
    EXPECT_EQ(run.status, 0) << run.err
                             << "\n(rebuild it: quorvane run examples/build-welcome.qvs)";
}

TEST_F(ShellTest, AFailingStepStopsTheScriptWithItsReasonAndSavesNothing) {
    // Each step is put in verbatim as the third line of a script whose frame A is 100 points wide
    // and holds "Hello". That makes the refusals checkable by hand: 5 columns with a gutter of 30
    // need 4 gutters, 120 points, which is more than the frame's width, and position 99 lies
    // beyond a story of five letters.
    struct Case {
        const char* step;
        const char* reason;
    } cases[] = {
        {"frame B 10 10 -5 20", "X Y W H must be numbers"},
        {"frame A 10 10 50 50", "an item is already named 'A'"},
        {"select text Nobody 0 1", "no text frame is named 'Nobody'"},
        {"select text A 0 99", "outside the story"},
        {"select cells A 0 0", "has no table"},
        {"keys alt meta", "unknown key 'meta'"},
        {"action \"No Such Action\"", "no menu action is named"},
        {"answer alert 4", "1 to 3"},
        {"render picture.bmp", "unknown picture format"},
        {"render page.png 2", "has no page 2"},
        {"expect text A \"something else\"", "reads \"Hello\""},
        {"undo 5", "nothing to undo"},
        {"fly away", "unknown command 'fly'"},
        {"frame C 1 2 3 \"open", "a quote is not closed"},
        {"columns A 0", "the number of columns must be from 1 to 40"},
        {"columns A 2 -3", "the gutter must be from 0 to 1440 points"},
        {"columns A 5 30", "the frame is too small for 5 columns with that gutter"},
        {"columns Nobody 2", "no text frame is named 'Nobody'"},
    };
    for (const Case& c : cases) {
        const Outcome r = Script(std::string("new Doc\nframe A 10 10 100 50 Hello\n") + c.step +
                                 "\nsave never.qvd\n");
        EXPECT_EQ(r.status, 1) << c.step;
        EXPECT_NE(r.err.find("s.qvs:3: "), std::string::npos) << c.step << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.step << ": " << r.err;
        // The save stands after the failing step, so the file would exist only if the script had
        // run on.
        EXPECT_FALSE(fs::exists(File("never.qvd"))) << c.step;
    }
}

// The two frames and the font change make the 3 steps expected, so "new Doc" counts for none.
// Selecting text must empty the item selection, hence the bare "expect selected". The redo before
// saving puts the trimmed text back, and the checks after reopening show that this state was
// written, not the undone one.
TEST_F(ShellTest, FramesSelectionsUndoAndRedoThroughAScript) {
    const Outcome r = Script("new Doc\n"
                             "frame A 72 72 200 100 \"  one  \\n  two  \"\n"
                             "frame B 300 72 200 100 \"  three  \"\n"
                             "font A \"DejaVu Sans\" 14\n"
                             "expect steps 3\n"
                             "table B 2 2\n"
                             "select cells B 0 0 2 2\n"
                             "select items B A\n"
                             "expect selected B A\n"
                             "select text A 0 0\n"
                             "expect selected\n"
                             "action \"Clear Space\"\n"
                             "expect text A \"one\\ntwo\"\n"
                             "undo\n"
                             "expect text A \"  one  \\n  two  \"\n"
                             "redo\n"
                             "keys alt shift\n"
                             "keys none\n"
                             "idle 3\n"
                             "save doc.qvd\n"
                             "close\n"
                             "open doc.qvd\n"
                             "expect text A \"one\\ntwo\"\n"
                             "expect item B\n"
                             "expect no-item C\n");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}

// Typing over a selection and at a caret in a story linked by the menu
// action, each one undo step that gives the saved document back byte for
// byte, as does undoing the link; without a text selection typing fails.
TEST_F(ShellTest, TypingReplacesTheSelectionAndUndoesToTheSameDocument) {
    // The link joins the stories into "前文\n后文\n他文". Replacing positions 1 to 2 gives "前字", the
    // caret then stands after it, and the second typing inserts there, which leaves its own
    // paragraph end followed by the old one. "undo 2" takes back both typings and the next undo
    // the link, with a save after each stage to compare.
    Outcome r = Script("new Doc\n"
                       "frame A 72 72 200 100 \"前文\\n后文\"\n"
                       "frame B 72 300 200 100 \"他文\"\n"
                       "save unlinked.qvd\n"
                       "select items A B\n"
                       "action \"Link TextFrames\"\n"
                       "save before.qvd\n"
                       "select text A 1 2\n"
                       "type 字\n"
                       "expect step Typing\n"
                       "type \"，再\\n\"\n"
                       "expect text A \"前字，再\\n\\n后文\\n他文\"\n"
                       "undo 2\n"
                       "save undone.qvd\n"
                       "undo\n"
                       "save unlinked-again.qvd\n"
                       "select none\n"
                       "type x\n");
    // Status 1 is the wanted result, because the last line types without a selection. Its message
    // also shows that the script got that far, so the saves before it were carried out.
    EXPECT_EQ(r.status, 1) << r.err << r.out;
    EXPECT_NE(r.err.find("type needs a text selection"), std::string::npos) << r.err;
    EXPECT_EQ(rtest::ReadFile(File("undone.qvd")), rtest::ReadFile(File("before.qvd")));
    EXPECT_EQ(rtest::ReadFile(File("unlinked-again.qvd")), rtest::ReadFile(File("unlinked.qvd")));
}

TEST_F(ShellTest, RenderDrawsASavedDocumentInEveryFormat) {
    ASSERT_EQ(Script("new Doc\nframe A 72 72 200 100 Hello\nfont A \"DejaVu Sans\" 24\n"
                     "stroke A Black 2\nsave doc.qvd\n")
                  .status,
              0);
    // The format follows from the extension of the output name; no other option states it.
    for (const char* name : {"a.png", "a.jpg", "a.svg", "a.pdf", "a.eps"}) {
        const Outcome r = Shell(std::string("render doc.qvd -o ") + name);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_GT(fs::file_size(File(name)), 100u) << name;
    }
    const Outcome small = Shell("render doc.qvd -o small.png --resolution 36 --page 1");
    ASSERT_EQ(small.status, 0) << small.err;
    rtest::PngImage png(File("small.png"));
    // At 36 pixels per inch a point is half a pixel: 612 points become 306, and the frame at 72,
    // 72 of 200 by 100 points covers pixels 36 to 136 across and 36 to 86 down.
    EXPECT_EQ(png.Width(), 306);
    EXPECT_GT(png.InkIn(36, 36, 136, 86), 50);

    // The document has a single page. A request that cannot be met ends with 1 and must not leave
    // a picture, while a command line lacking its output name is a usage error and ends with 2.
    EXPECT_EQ(Shell("render doc.qvd -o x.png --page 3").status, 1);
    EXPECT_FALSE(fs::exists(File("x.png")));
    EXPECT_EQ(Shell("render missing.qvd -o x.png").status, 1);
    EXPECT_EQ(Shell("render doc.qvd").status, 2);
    const Outcome help = Shell("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word :
         {"quorvane run SCRIPT", "quorvane render DOC -o FILE", "select items", "action NAME-OR-ID",
          "answer alert", "cancel progress", "idle [N]", "render PATH", "keys alt|shift|ctrl|none"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// Steps and starts that used to end in an abort or in a success that was not
// one: each now stops with its reason and status 1, and leaves nothing behind.
TEST_F(ShellTest, FailuresThatLookedLikeSuccessEndWithTheirReason) {
    // A regular file stands where the paths below need a folder, so making that folder must fail
    // whatever rights the user has.
    std::ofstream(File("plain.txt")) << "a file, not a folder";
    fs::create_directories(folder.Path() / "scripts");
    // These are whole scripts, not single steps. "2x" begins with a valid number and must still be
    // refused for what follows it. Two billion squared does not fit in 32 bits, while 1000 by 1000
    // is a plain million cells and is refused as well.
    struct Case {
        const char* script;
        const char* reason;
    } cases[] = {
        {"new Doc\nsave plain.txt/doc.qvd\n", "cannot make the folder"},
        {"new Doc\nrender plain.txt/page.png\n", "cannot make the folder"},
        {"new Doc\nframe A 10 10 100 50 Hi\nundo -5\n", "whole number from 1"},
        {"new Doc\nframe A 10 10 100 50 Hi\nundo 2x\n", "whole number from 1"},
        {"new Doc\nframe A 10 10 100 50 Hi\ntable A 2000000000 2000000000\n", "at most"},
        {"new Doc\nframe A 10 10 100 50 Hi\ntable A 100001 2\n", "at most"},
        {"new Doc\nframe A 10 10 100 50 Hi\ntable A 1000 1000\n", "at most"},
    };
    for (const Case& c : cases) {
        const Outcome r = Script(c.script);
        EXPECT_EQ(r.status, 1) << c.script << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.script << ": " << r.err;
    }
    const Outcome folderRun = Shell("run scripts");
    EXPECT_EQ(folderRun.status, 1);
    EXPECT_NE(folderRun.err.find("is a folder"), std::string::npos) << folderRun.err;
    const Outcome folderOpen = Shell("render scripts -o x.png");
    EXPECT_EQ(folderOpen.status, 1);
    EXPECT_NE(folderOpen.err.find("is a folder"), std::string::npos) << folderOpen.err;
}

TEST_F(ShellTest, APlugInOrResourceThatDoesNotLoadStopsTheShell) {
    // Without the recursive option this copies the files directly in the folder but not its
    // subfolders. The broken file added next is cut off inside an array, so it cannot parse.
    fs::copy(fs::path(QUORVANE_SOURCE_DIR) / "resources", folder.Path() / "res");
    std::ofstream(folder.Path() / "res" / "zz-broken.json") << "{\"classes\": [";
    std::ofstream(File("s.qvs")) << "new Doc\nsave doc.qvd\n";
    // The script is the same harmless one throughout, so the setting alone decides the outcome.
    // The plug-in cases cover a path that does not exist and an existing file that is not a
    // library; "res" is relative and resolves in the scratch folder, where the command runs.
    struct Case {
        std::string env, reason;
    } cases[] = {
        {"QUORVANE_PLUGIN=/no/such/libquorvane.so", "did not load"},
        {"QUORVANE_PLUGIN=" + File("s.qvs"), "did not load"},
        {"QUORVANE_RESOURCES=res", "zz-broken.json: not valid JSON"},
        {"QUORVANE_RESOURCES=/no/such/folder", "/no/such/folder"},
    };
    for (const Case& c : cases) {
        const Outcome r = Shell("run s.qvs", c.env);
        EXPECT_EQ(r.status, 1) << c.env;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.env << ": " << r.err;
        // The script would save this file, so its absence shows that the shell stopped before
        // running the script to its end.
        EXPECT_FALSE(fs::exists(File("doc.qvd"))) << c.env;
    }
}

TEST_F(ShellTest, AnUnreadableSessionFileIsKeptAndTheUserTold) {
    const std::string damaged = "{\"format\": \"quorvane-session\", \"vers";
    std::ofstream(File("session.json")) << damaged;
    // This run goes without the session setting: it shows that the script itself succeeds and
    // leaves s.qvs in place for the next run.
    const Outcome r = Script("new Doc\n", "s.qvs");
    ASSERT_EQ(r.status, 0);
    const Outcome withSession = Shell("run s.qvs", "QUORVANE_SESSION=session.json");
    // A damaged session is reported but does not fail the run. The new session goes to a file with
    // ".new" added, and the damaged one must keep its exact bytes.
    EXPECT_EQ(withSession.status, 0) << withSession.err;
    EXPECT_NE(withSession.err.find("session file was not read"), std::string::npos)
        << withSession.err;
    EXPECT_NE(withSession.err.find("session.json.new"), std::string::npos) << withSession.err;
    EXPECT_EQ(rtest::ReadFile(File("session.json")), damaged);
    EXPECT_TRUE(fs::exists(File("session.json.new")));
}

TEST_F(ShellTest, HelpListsTheMenuActionsAndWhereTheRestIsDescribed) {
    const Outcome help = Shell("--help");
    EXPECT_EQ(help.status, 0);
    // The leading blanks and the line end make sure the action stands on a line of its own, not
    // merely somewhere in a sentence or as the start of a longer name.
    for (const char* word : {"menu actions", "  Clear Space\n", "docs/session-scripts.md"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

} // namespace
