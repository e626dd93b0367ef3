// Writes that fail say why: the shell run with a bound on the size of the
// files it may write (RLIMIT_FSIZE, SIGXFSZ ignored, as `ulimit -f` sets it)
// gets EFBIG, and save, render, snapshot and the barcode run each give that
// reason, leave no file behind and, for the barcodes, name every code left.

#include "support/ScratchDir.h"
#include "support/ShellScript.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Runs the script in the folder with files bounded to `limit` bytes; what
// the shell printed goes to `log` (through a pipe, which the bound spares).
int RunWithFileLimit(const qtest::ScratchDir& folder, const std::string& script, rlim_t limit,
                     std::string& log) {
    std::ofstream(folder / "s.qvs") << script;
    int out[2];
    if (::pipe(out) != 0) return -1;
    const std::string shell = qtest::ShellPath().string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit bound{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &bound) != 0 || ::chdir(folder.path().c_str()) != 0)
            ::_exit(126);
        ::execl(shell.c_str(), shell.c_str(), "run", "s.qvs", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    log.clear();
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        log.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

const std::string kTooLarge = std::strerror(EFBIG);

class WriteFailureShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string log;
        ASSERT_EQ(qtest::RunShellScript(folder, R"(new doc
frame title 72 72 300 100 "一段足够长的文字，画出来的图片不会太小。"
save base.qvd
)",
                                        log),
                  0)
            << log;
    }
    // Every file of the folder but those the test made.
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            const std::string name = e.path().filename().string();
            if (name != "base.qvd" && name != "s.qvs" && name != "out.txt") names.push_back(name);
        }
        return names;
    }
    qtest::ScratchDir folder;
};

TEST_F(WriteFailureShellTest, SaveRenderAndSnapshotSayWhyTheyCouldNotWrite) {
    const struct {
        const char* command;
        const char* file;
    } cases[] = {
        {"save copy.qvd", "copy.qvd"},
        {"render page.png 1 144", "page.png"},
        {"render pages.pdf", "pages.pdf"},
        {"snapshot title snap.png 144", "snap.png"},
    };
    for (const auto& c : cases) {
        std::string log;
        const int status =
            RunWithFileLimit(folder, std::string("open base.qvd\n") + c.command + "\n", 1024, log);
        EXPECT_NE(status, 0) << c.command << "\n" << log;
        EXPECT_NE(log.find(kTooLarge), std::string::npos) << c.command << "\n" << log;
        EXPECT_NE(log.find(c.file), std::string::npos) << c.command << "\n" << log;
        EXPECT_EQ(Written(), std::vector<std::string>()) << c.command;
    }
}

TEST_F(WriteFailureShellTest, TheBarcodeRunNamesWhyAndEveryCodeItDidNotWrite) {
    std::string log;
    fs::create_directory(folder / "codes");
    RunWithFileLimit(folder, R"(new barcodes
dialog open kVoraDDialogBoss
answer chooser codes
widget click kVoraDChooseFolderButtonWidgetID
widget type kVoraDCodeListWidgetID "9780201379624\n4006381333931\n5901234123457 12"
dialog close
)",
                     256, log);
    EXPECT_NE(log.find("EAN13_9780201379624.eps could not be written: "), std::string::npos) << log;
    EXPECT_NE(log.find(kTooLarge), std::string::npos) << log;
    EXPECT_NE(log.find("These codes were not written:\n9780201379624\n4006381333931\n"
                       "5901234123457 12"),
              std::string::npos)
        << log;
    EXPECT_TRUE(fs::is_empty(folder / "codes"));
}

} // namespace
