// The table tools as a user reaches them from a session script: a split
// refused at a header or footer row, and a document-wide run cancelled in
// the middle, each leave the saved document byte for byte as it was.

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";

// Three frames, each with a table: one of 5 rows with a header and a footer
// row, one with empty rows, one with text only in its header row.
constexpr const char* kTables = "new Doc\n"
                                "frame A 72 72 400 200 \"甲\\n\\n乙\"\n"
                                "table A 5 2 2 1 1\n"
                                "cell A 0 0 头\n"
                                "cell A 2 1 身\n"
                                "cell A 4 0 尾\n"
                                "frame B 72 300 400 150 \"丙\"\n"
                                "table B 3 2 1\n"
                                "cell B 0 0 有\n"
                                "frame C 72 480 400 150 \"丁\"\n"
                                "table C 3 2 1 1 0\n"
                                "cell C 0 1 表头\n";

class TableToolsScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(kShell)) << kShell << " is not built"; }
    int Run(const std::string& script, std::string& log) {
        std::ofstream(folder / "s.qvs") << script;
        const std::string out = folder.file("out.txt");
        const std::string command = "cd '" + folder.path().string() + "' && '" + kShell.string() +
                                    "' run s.qvs >'" + out + "' 2>&1";
        const int raw = std::system(command.c_str());
        log = Read("out.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    qtest::ScratchDir folder;
};

TEST_F(TableToolsScriptTest, ARefusedSplitLeavesTheSavedDocumentAsItWas) {
    std::string log;
    ASSERT_EQ(Run(std::string(kTables) + "save before.qvd\n"
                                         "select cells A 1 0\n"
                                         "action chaifenhang\n"
                                         "save header.qvd\n"
                                         "select cells A 4 1\n"
                                         "action chaifenhang\n"
                                         "save footer.qvd\n"
                                         "expect step \"Cell Text\"\n",
                  log),
              0)
        << log;
    const std::string before = Read("before.qvd");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Read("header.qvd"), before);
    EXPECT_EQ(Read("footer.qvd"), before);
    size_t shown = 0;
    for (size_t at = log.find("不允许拆分表头、表尾"); at != std::string::npos;
         at = log.find("不允许拆分表头、表尾", at + 1))
        ++shown;
    EXPECT_EQ(shown, 2u) << log;
}

TEST_F(TableToolsScriptTest, CancelInTheMiddleOfTheDocumentRestoresEveryTable) {
    std::string log;
    ASSERT_EQ(Run(std::string(kTables) +
                      "save before.qvd\n"
                      "cancel progress 2\n"
                      "action deletenull\n"
                      "save cancelled.qvd\n"
                      "action deletenull\n"
                      "expect step deletenull\n"
                      // The header's text keeps one body row; the empty column goes.
                      "expect table C 0 \"表头/ header 1 footer 0\"\n"
                      "expect table B 0 \"有 header 0 footer 0\"\n"
                      "expect table A 0 \"头|/|身/尾| header 1 footer 1\"\n",
                  log),
              0)
        << log;
    EXPECT_EQ(Read("cancelled.qvd"), Read("before.qvd"));
    EXPECT_NE(log.find("cancelled"), std::string::npos) << log;
}

} // namespace
