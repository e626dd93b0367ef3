// The transposition and the column-order switch as a user reaches them from
// a session script: the menu actions "TransTable" and "TransTable Setting"
// on the selected cells, each undone to the saved document's bytes, and
// neither doing anything with the caret outside every table.

#include "support/ShellScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// A table of 2 rows and 3 columns between two paragraphs, a header row on top.
constexpr const char* kScoreTable = "new Doc\n"
                                    "frame A 72 72 400 200 \"表前\\n\\n表后\"\n"
                                    "table A 2 3 3 1 0\n"
                                    "cell A 0 0 姓名\n"
                                    "cell A 0 1 语文\n"
                                    "cell A 0 2 数学\n"
                                    "cell A 1 0 张三\n"
                                    "cell A 1 1 90\n"
                                    "cell A 1 2 85\n";

class CurrentTableScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(qtest::ShellPath())) << qtest::ShellPath() << " is not built";
    }
    int Run(const std::string& script, std::string& log) {
        return qtest::RunShellScript(folder, script, log);
    }
    std::string Read(const std::string& name) { return qtest::ReadScratchFile(folder, name); }
    qtest::ScratchDir folder;
};

TEST_F(CurrentTableScriptTest, TransposeAndSwitchFromTheMenuUndoToTheSavedBytes) {
    std::string log;
    ASSERT_EQ(Run(std::string(kScoreTable) +
                      "save before.qvd\n"
                      "select text A 0 0\n"
                      "action TransTable\n"
                      "action \"TransTable Setting\"\n"
                      "expect step \"Cell Text\"\n"
                      "select cells A 1 2\n"
                      "action TransTable\n"
                      "expect step TransTable\n"
                      // No header rows are made; the header row's cells stand
                      // in the first column.
                      "expect table A 0 \"姓名|张三/语文|90/数学|85 header 0 footer 0\"\n"
                      "save transposed.qvd\n"
                      "undo\n"
                      "save undone.qvd\n"
                      "select cells A 0 0\n"
                      "action \"TransTable Setting\"\n"
                      "expect step TransTable\n"
                      "save switched.qvd\n"
                      "undo\n"
                      "save unswitched.qvd\n",
                  log),
              0)
        << log;
    const std::string before = Read("before.qvd");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(Read("transposed.qvd"), before);
    EXPECT_EQ(Read("undone.qvd"), before);
    EXPECT_NE(Read("switched.qvd"), before);
    EXPECT_EQ(Read("unswitched.qvd"), before);
    EXPECT_NE(log.find("action \"TransTable\": no undo step"), std::string::npos) << log;
}

} // namespace
