// Files from outside met through the shell as a user meets them: scripts,
// documents, the session file and the lists the dialogs load are read only
// when they are regular files of a sensible size, and saves and pictures
// never replace a pipe or a device. Every refusal names the file and why,
// ends without hanging, and leaves the files and the document as they were.
//
// Pipes, links and large files are made in the test's own scratch folder
// only; a link may point at /dev/zero, which is only ever read.

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsPipe(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

class UntrustedFilesShellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(kShell)) << kShell << " is not built"; }
    // A hang (reading a pipe nobody writes) ends after the timeout with
    // status 124 instead of holding the test for ever.
    Outcome Shell(const std::string& args, const std::string& env = "") {
        const std::string out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
        const std::string command = "cd '" + dir.path().string() + "' && " + env + " timeout 60 '" +
                                    kShell.string() + "' " + args + " >'" + out + "' 2>'" + err +
                                    "' </dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
    }
    Outcome Script(const std::string& text, const std::string& name = "s.qvs") {
        std::ofstream(dir / name, std::ios::binary) << text;
        return Shell("run " + name);
    }
    void Pipe(const std::string& name) { ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0600), 0); }
    // A file whose size is `bytes` without taking the room on disk.
    void Sparse(const std::string& name, off_t bytes) {
        std::ofstream(dir / name).close();
        ASSERT_EQ(::truncate(dir.file(name).c_str(), bytes), 0);
    }
    void Link(const std::string& name, const fs::path& to) { fs::create_symlink(to, dir / name); }
    // A saved document to compare with after a refusal.
    std::string SavedDocument() {
        const Outcome made = Script("new Doc\nframe A 10 10 100 50 Hi\nsave doc.qvd\n", "make.qvs");
        EXPECT_EQ(made.status, 0) << made.err;
        return ReadAll(dir / "doc.qvd");
    }
    qtest::ScratchDir dir;
};

// Each special file as a script, a document to open and a document to draw.
TEST_F(UntrustedFilesShellTest, SpecialAndHugeFilesAreRefusedByNameAndWhy) {
    Pipe("pipe");
    fs::create_directory(dir / "folder");
    Link("zero", "/dev/zero");
    Link("pipe-link", "pipe");
    Sparse("huge", off_t(3) << 30);
    struct Case {
        const char* file;
        const char* why;
    } cases[] = {
        {"pipe", "is a pipe"},      {"folder", "is a folder"}, {"zero", "is a device"},
        {"pipe-link", "is a pipe"}, {"huge", "is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome run = Shell(std::string("run ") + c.file);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        const Outcome open = Script(std::string("open ") + c.file + "\n");
        EXPECT_EQ(open.status, 1) << open.err;
        EXPECT_NE(open.err.find(c.why), std::string::npos) << open.err;
        const Outcome render = Shell(std::string("render ") + c.file + " -o out.png");
        EXPECT_EQ(render.status, 1) << render.err;
        EXPECT_NE(render.err.find(c.why), std::string::npos) << render.err;
        EXPECT_FALSE(fs::exists(dir / "out.png"));
    }
    EXPECT_TRUE(IsPipe(dir / "pipe"));
    // The device itself, named directly: read (by stat) only.
    const Outcome device = Shell("run /dev/zero");
    EXPECT_EQ(device.status, 1);
    EXPECT_NE(device.err.find("/dev/zero is a device"), std::string::npos) << device.err;
}

TEST_F(UntrustedFilesShellTest, ASessionFileThatIsAPipeIsSetAsideWithoutHanging) {
    Pipe("session");
    std::ofstream(dir / "s.qvs") << "new Doc\n";
    const Outcome r = Shell("run s.qvs", "QUORVANE_SESSION=session");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("session is a pipe"), std::string::npos) << r.err;
    EXPECT_TRUE(IsPipe(dir / "session"));
}

// save, render and snapshot onto a pipe, a link to it and a folder: each is
// refused by name and the pipe stays a pipe; the document saved before is
// untouched.
TEST_F(UntrustedFilesShellTest, WritesOntoAPipeOrFolderAreRefusedAndLeaveItAsItWas) {
    const std::string saved = SavedDocument();
    for (const char* name : {"out.qvd", "out.png", "out.pdf", "snap.png"})
        Pipe(name);
    Link("link.svg", "out.png");
    fs::create_directory(dir / "folder.jpg");
    struct Case {
        const char* step;
        const char* target;
        const char* why;
    } cases[] = {
        {"save out.qvd", "out.qvd", "is a pipe"},
        {"render out.png 1", "out.png", "is a pipe"},
        {"render out.pdf", "out.pdf", "is a pipe"},
        {"render link.svg 1", "link.svg", "is a pipe"},
        {"render folder.jpg 1", "folder.jpg", "is a folder"},
        {"snapshot A snap.png", "snap.png", "is a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const Outcome r = Script(std::string("open doc.qvd\n") + c.step + "\n");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.target), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    }
    const Outcome drawn = Shell("render doc.qvd -o out.png");
    EXPECT_EQ(drawn.status, 1);
    EXPECT_NE(drawn.err.find("out.png is a pipe"), std::string::npos) << drawn.err;
    for (const char* name : {"out.qvd", "out.png", "out.pdf", "snap.png"})
        EXPECT_TRUE(IsPipe(dir / name)) << name;
    EXPECT_TRUE(fs::is_symlink(dir / "link.svg"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.jpg"));
    EXPECT_EQ(ReadAll(dir / "doc.qvd"), saved);
    // Nothing was left beside the targets.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(UntrustedFilesShellTest, AScriptMayStartWithAByteOrderMark) {
    const Outcome r = Script("\xEF\xBB\xBFnew Doc\nframe A 10 10 100 50 Hi\nexpect item A\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // A mark later in the script is a character like any other, and the
    // message shows no invisible one.
    const Outcome late = Script("new Doc\n\xEF\xBB\xBFnew Doc\n");
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("unknown command"), std::string::npos) << late.err;
}

// A point size is bounded the same wherever a command sets one.
TEST_F(UntrustedFilesShellTest, PointSizesAreBoundedAlikeForFontsAndStyles) {
    const std::string saved = SavedDocument();
    for (const char* step :
         {"font A \"DejaVu Serif\" Regular 5000", "font A \"DejaVu Serif\" Regular 1296.5",
          "font A \"DejaVu Serif\" 0", "style new para Big 5000"}) {
        SCOPED_TRACE(step);
        const Outcome r = Script(std::string("open doc.qvd\n") + step + "\nsave doc.qvd\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("at most 1296"), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadAll(dir / "doc.qvd"), saved);
    const Outcome largest = Script("open doc.qvd\nfont A \"DejaVu Serif\" Regular 1296\n");
    EXPECT_EQ(largest.status, 0) << largest.err;
}

// A move that would put the item past the largest number is refused as one
// step, and what is saved afterwards opens and draws.
TEST_F(UntrustedFilesShellTest, AMoveToAnInfinitePlaceIsRefused) {
    const std::string saved = SavedDocument();
    const Outcome r = Script("open doc.qvd\nmove A 1e308 0\nmove A 1e308 0\nsave doc.qvd\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("move"), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(dir / "doc.qvd"), saved);
    const Outcome after = Script("open doc.qvd\nmove A 1e308 0\nmove A 1e308 0\n", "again.qvs");
    EXPECT_EQ(after.status, 1) << "refused the same way each time";
}

// The same place written into the file by hand (x = infinity): the document
// is refused when opened or drawn, naming the object.
TEST_F(UntrustedFilesShellTest, ADocumentWithAnInfinitePlaceIsRefused) {
    std::string text = SavedDocument();
    // Frame A's matrix ends d = 1, tx = 10, ty = 10 (little-endian doubles).
    const std::string was = "000000000000f03f00000000000024400000000000002440";
    const auto at = text.find(was);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, was.size(), "000000000000f03f000000000000f07f0000000000002440");
    std::ofstream(dir / "bad.qvd", std::ios::binary) << text;
    const Outcome open = Script("open bad.qvd\n");
    EXPECT_EQ(open.status, 1);
    EXPECT_NE(open.err.find("not a finite number"), std::string::npos) << open.err;
    const Outcome render = Shell("render bad.qvd -o bad.png");
    EXPECT_EQ(render.status, 1);
    EXPECT_NE(render.err.find("not a finite number"), std::string::npos) << render.err;
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
}

TEST_F(UntrustedFilesShellTest, ASnapshotTooLargeToDrawSaysSo) {
    const Outcome r = Script("new Doc\nframe Huge 0 0 1e30 100 Hi\nsnapshot Huge huge.png\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("too large"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("32767"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "huge.png"));
}

// The batch find/change dialog loading its list from a special file: an alert
// names it, nothing hangs, the document is saved unchanged.
TEST_F(UntrustedFilesShellTest, ListFilesThatAreNotRegularFilesAreRefusedInAnAlert) {
    const std::string saved = SavedDocument();
    Pipe("pipe.txt");
    fs::create_directory(dir / "folder.txt");
    Link("zero.txt", "/dev/zero");
    Sparse("huge.txt", off_t(200) << 20);
    for (const char* list : {"pipe.txt", "folder.txt", "zero.txt", "huge.txt"}) {
        SCOPED_TRACE(list);
        const std::string name = list;
        // Find/change list, ruby overrides, media list.
        const std::string steps[] = {
            "dialog show 5800\nanswer chooser " + name + "\nwidget click P+187\ndialog close\n",
            "panel 6220 P+297\nanswer chooser " + name + "\nwidget click P+187\n",
            "dialog show 5600\nanswer chooser " + name +
                "\nwidget click P+111\nwidget click kOKButtonWidgetID\n",
        };
        for (const std::string& step : steps) {
            const Outcome r = Script("open doc.qvd\n" + step + "save doc.qvd\n");
            EXPECT_NE(r.status, 124) << "hung on " << step;
            const auto alert = r.out.find("alert: \"");
            ASSERT_NE(alert, std::string::npos) << step << r.out << r.err;
            const std::string shown = r.out.substr(alert, r.out.find('\n', alert) - alert);
            EXPECT_NE(shown.find(name + " is "), std::string::npos) << step << shown;
            EXPECT_EQ(ReadAll(dir / "doc.qvd"), saved) << step;
        }
    }
    EXPECT_TRUE(IsPipe(dir / "pipe.txt"));
}

// A media list names its files inside: a row naming a folder, a pipe or the
// list's own folder stops the run with an alert naming the file beside the
// list; nothing is placed.
TEST_F(UntrustedFilesShellTest, AMediaListNamingSpecialFilesStopsWithAnAlert) {
    const std::string saved = SavedDocument();
    Pipe("pipe.txt");
    for (const char* named : {".", "pipe.txt"}) {
        SCOPED_TRACE(named);
        std::ofstream(dir / "list.txt") << "A\t" << named << "\n";
        const Outcome r = Script("open doc.qvd\ndialog show 5600\nanswer chooser list.txt\n"
                                 "widget click P+111\nwidget click kOKButtonWidgetID\n"
                                 "save doc.qvd\n");
        EXPECT_NE(r.status, 124) << "hung";
        EXPECT_NE(r.status, 134) << "aborted";
        EXPECT_NE(r.out.find("alert: \"" + (dir / named).string() + " is a"), std::string::npos)
            << r.out << r.err;
        EXPECT_EQ(ReadAll(dir / "doc.qvd"), saved);
    }
}

// An invalid pattern of 10 MB in a find/change list: its alert quotes a
// readable prefix of it, not the whole.
TEST_F(UntrustedFilesShellTest, AnAlertQuotesOnlyAPrefixOfAHugePattern) {
    const std::string saved = SavedDocument();
    std::ofstream(dir / "list.txt") << "(" << std::string(10 << 20, 'a') << "\tb\n";
    const Outcome r =
        Script("open doc.qvd\ndialog show 5800\nwidget click P+192\nanswer chooser list.txt\n"
               "widget click P+187\ndialog close\nsave doc.qvd\n");
    const auto at = r.out.find("alert: \"\"(aaaa");
    ASSERT_NE(at, std::string::npos) << r.out.substr(0, 2000) << r.err.substr(0, 2000);
    const std::string alert = r.out.substr(at, r.out.find('\n', at) - at);
    EXPECT_LT(alert.size(), 1000u) << alert.substr(0, 2000);
    EXPECT_NE(alert.find("\xE2\x80\xA6"), std::string::npos) << alert.substr(0, 2000);
    EXPECT_NE(alert.find("\": "), std::string::npos) << "the reason follows the prefix";
    EXPECT_EQ(ReadAll(dir / "doc.qvd"), saved);
}

// Footnotes to marked text over a story without footnotes shows no bar whose
// range ends below its start.
TEST_F(UntrustedFilesShellTest, AFootnoteConversionWithNothingToDoShowsNoBackwardBar) {
    const Outcome r = Script("new notes\nframe Text 72 72 300 200 \"学而时习之\"\n"
                             "select text Text 0 0\ndialog open P+31\n"
                             "widget row kSelectionListWidgetID 1\nwidget click P+316\n"
                             "widget type P+336 【\nwidget type P+337 】\nwidget click P+339\n"
                             "widget click P+901\ndialog cancel\n"
                             "expect text Text \"学而时习之\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("0..-1"), std::string::npos) << r.err;
}

} // namespace
