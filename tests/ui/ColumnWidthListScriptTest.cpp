// The column-width list as a user reaches it from a session script: the tool
// panel's "Table" button opens the table toolbox, its fourteenth panel loads
// one table's widths, a row is edited, "Next table" moves to the other table
// of three columns and "Apply widths" sets them there, first as they are,
// then keeping that table's width; a width below 3 pt is refused with its
// message and leaves the saved document's bytes as they were.

#include "host/text/story/TextIDs.h"
#include "support/ShellScript.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Two tables of three columns, 50 pt each, in frames of their own; the first
// row of the first table's list is written once loaded.
constexpr const char* kTwoTables =
    "new Doc\n"
    "frame A 72 72 400 200 \"表前\\n\\n表后\"\n"
    "table A 2 3 3\n"
    "frame B 72 320 400 200 \"表前\\n\\n表后\"\n"
    "table B 2 3 3\n"
    "select cells A 0 0\n"
    "action \"Quorvane Tools\"\n"
    "tool \"Table\"\n"
    "widget row kSelectionListWidgetID 13\n"
    "widget click kLoadColumnWidthsButtonWidgetID\n"
    "widget value kColumnWidthListWidgetID/0/kColumnWidthBoxWidgetID 120.25\n";

class ColumnWidthListScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(qtest::ShellPath())) << qtest::ShellPath() << " is not built";
    }
    int Run(const std::string& script, std::string& log) {
        return qtest::RunShellScript(folder, script, log);
    }
    std::string Read(const std::string& name) { return qtest::ReadScratchFile(folder, name); }
    // The column widths of each table of a saved document, in the order the
    // tables were made: the table model's bytes hold its story's UID, then
    // the row heights and the column widths, each list a count and doubles.
    std::vector<std::vector<double>> TableWidths(const std::string& name) {
        const auto doc = nlohmann::json::parse(Read(name));
        std::vector<std::vector<double>> tables;
        for (const auto& object : doc["objects"]) {
            if (object["class"].get<uint32_t>() != kTableModelBoss.Get()) continue;
            for (const auto& data : object["data"]) {
                if (data["iid"].get<uint32_t>() != IID_ITABLEMODEL.Get()) continue;
                const std::string hex = data["bytes"].get<std::string>();
                std::vector<unsigned char> bytes;
                for (size_t i = 0; i + 1 < hex.size(); i += 2)
                    bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), 0, 16)));
                size_t at = 4; // the story's UID
                auto count = [&] {
                    int32_t n = 0;
                    std::memcpy(&n, bytes.data() + at, 4);
                    at += 4;
                    return n;
                };
                at += 8 * static_cast<size_t>(count()); // the row heights
                std::vector<double> widths(static_cast<size_t>(count()));
                std::memcpy(widths.data(), bytes.data() + at, 8 * widths.size());
                tables.push_back(widths);
            }
        }
        return tables;
    }
    qtest::ScratchDir folder;
};

void ExpectSavedWidths(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 0.01) << "column " << i;
}

TEST_F(ColumnWidthListScriptTest, WidthsLoadedFromOneTableApplyToTheNext) {
    std::string log;
    ASSERT_EQ(Run(std::string(kTwoTables) + "dialog render list.png\n" +
                      "widget click kNextTableButtonWidgetID\n"
                      "save before.qvd\n"
                      "widget click kApplyColumnWidthsButtonWidgetID\n"
                      "expect step Table\n"
                      "save applied.qvd\n"
                      "undo\n"
                      "save undone.qvd\n"
                      // 120.25 + 50 + 50 over a table of 150 pt: each gives 23.42.
                      "widget click kKeepTableWidthCheckBoxWidgetID\n"
                      "widget click kApplyColumnWidthsButtonWidgetID\n"
                      "expect step Table\n"
                      "dialog close\n"
                      "save kept.qvd\n",
                  log),
              0)
        << log;
    const auto before = TableWidths("before.qvd");
    ASSERT_EQ(before.size(), 2u);
    ExpectSavedWidths(before[1], {50, 50, 50});
    const auto applied = TableWidths("applied.qvd");
    ExpectSavedWidths(applied[0], {50, 50, 50}); // the list was loaded from it, not applied
    ExpectSavedWidths(applied[1], {120.25, 50, 50});
    EXPECT_EQ(Read("undone.qvd"), Read("before.qvd"));
    EXPECT_GT(fs::file_size(folder / "list.png"), 0u);
    ExpectSavedWidths(TableWidths("kept.qvd")[1], {96.83, 26.58, 26.58});
}

TEST_F(ColumnWidthListScriptTest, AWidthBelowThreePointsIsRefusedWithItsMessage) {
    std::string log;
    ASSERT_EQ(Run(std::string(kTwoTables) +
                      "widget value kColumnWidthListWidgetID/2/kColumnWidthBoxWidgetID 2\n"
                      "save before.qvd\n"
                      "widget click kApplyColumnWidthsButtonWidgetID\n"
                      "expect alert \"Column widths must be from 3 to 8640 pt: column 3 would be "
                      "2.00 pt wide.\"\n"
                      "save after.qvd\n",
                  log),
              0)
        << log;
    EXPECT_EQ(Read("after.qvd"), Read("before.qvd"));
}

} // namespace
