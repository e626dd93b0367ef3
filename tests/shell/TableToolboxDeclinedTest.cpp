// The table toolbox's operations that find nothing to do, or whose guards
// decline, pressed as a user presses them: each says why in an alert and
// leaves the undo history as it was (no empty "Table" step).

#include "support/ShellScript.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

namespace {

// A header row and four body rows.
constexpr const char* kDeclinedFiveRows = "frame F 54 54 400 600 \"表前\"\n"
                                          "table F 5 2 0 1 0\n"
                                          "cell F 0 0 名称\ncell F 1 0 甲\ncell F 2 0 乙\n"
                                          "cell F 3 0 丙\ncell F 4 0 丁\n";
// The same with the last row a footer row.
constexpr const char* kDeclinedWithFooter = "frame F 54 54 400 600 \"表前\"\n"
                                            "table F 5 2 0 1 1\n"
                                            "cell F 0 0 名称\ncell F 1 0 甲\ncell F 2 0 乙\n"
                                            "cell F 3 0 丙\ncell F 4 0 合计\n";

constexpr const char* kDeclinedNothingFormatted =
    "Nothing was changed: the rows already are of that kind, or a table keeps one body row.";

struct DeclinedCase {
    const char* name;
    const char* setup;
    int panel; // row of the toolbox's panel list
    const char* options;
    const char* button;
    const char* message; // the alert's text, or its start
};

void PrintTo(const DeclinedCase& c, std::ostream* out) {
    *out << c.name;
}

const DeclinedCase kDeclinedCases[] = {
    {"HeaderRowsAsHeader", kDeclinedFiveRows, 5,
     "widget type kRowPatternPatternWidgetID 名称\nwidget click kRowPatternHeaderRadioWidgetID\n",
     "kFormatMatchingRowsButtonWidgetID", kDeclinedNothingFormatted},
    {"BodyRowsAsBody", kDeclinedFiveRows, 5,
     "widget type kRowPatternPatternWidgetID 乙\nwidget click kRowPatternBodyRadioWidgetID\n",
     "kFormatMatchingRowsButtonWidgetID", kDeclinedNothingFormatted},
    {"FooterRowsAsFooter", kDeclinedWithFooter, 5,
     "widget type kRowPatternPatternWidgetID 合计\nwidget click kRowPatternFooterRadioWidgetID\n",
     "kFormatMatchingRowsButtonWidgetID", kDeclinedNothingFormatted},
    // Every row up to the last as header rows would leave no body row.
    {"HeaderThatWouldTakeTheLastBodyRow", kDeclinedFiveRows, 5,
     "widget type kRowPatternPatternWidgetID 丁\nwidget click kRowPatternHeaderRadioWidgetID\n",
     "kFormatMatchingRowsButtonWidgetID", kDeclinedNothingFormatted},
    {"FirstRowAsHeaderWhereItIs", kDeclinedFiveRows, 8,
     "widget value kRowPositionFirstCountWidgetID 1\n", "kFormatRowsByPositionButtonWidgetID",
     kDeclinedNothingFormatted},
    {"RowsSideBySideInOneBlock", kDeclinedFiveRows, 12,
     "select cells F 1 0 4 2\nwidget value kSideBySideBlocksWidgetID 1\n",
     "kArrangeRowsSideBySideButtonWidgetID", "Enter 2 or more blocks to put side by side."},
    {"RowsSideBySideWithOneRowSelected", kDeclinedFiveRows, 12,
     "select cells F 1 0 1 2\nwidget value kSideBySideBlocksWidgetID 2\n",
     "kArrangeRowsSideBySideButtonWidgetID",
     "Select two rows or more of a table to put side by side."},
    {"MalformedPattern", kDeclinedFiveRows, 5, "widget type kRowPatternPatternWidgetID \"([\"\n",
     "kDeleteMatchingRowsButtonWidgetID", "The pattern cannot be searched for: "},
    {"EmptyPattern", kDeclinedFiveRows, 5, "widget type kRowPatternPatternWidgetID \"\"\n",
     "kFormatMatchingRowsButtonWidgetID", "Enter a pattern to search for."},
};

class TableToolboxDeclinedTest : public ::testing::TestWithParam<DeclinedCase> {};

TEST_P(TableToolboxDeclinedTest, SaysWhyAndLeavesNoStep) {
    const DeclinedCase& c = GetParam();
    const std::string open = std::string("new Doc\n") + c.setup +
                             "action \"Quorvane Tools\"\ntool \"Table\"\n"
                             "widget row kSelectionListWidgetID " +
                             std::to_string(c.panel) + "\n" + c.options;
    // The steps before the press, as the shell counts them.
    const qtest::ScratchDir probe;
    std::string log;
    ASSERT_EQ(qtest::RunShellScript(probe, open + "expect steps 99999\n", log), 1) << log;
    std::smatch count;
    ASSERT_TRUE(std::regex_search(log, count, std::regex("the document has (\\d+) undo steps")))
        << log;

    const qtest::ScratchDir folder;
    const std::string script = open + "widget click " + c.button + "\nexpect steps " +
                               count[1].str() + "\ndialog cancel\nexpect steps " + count[1].str() +
                               "\n";
    ASSERT_EQ(qtest::RunShellScript(folder, script, log), 0) << script << log;
    EXPECT_NE(log.find(std::string("alert: \"") + c.message), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Declined, TableToolboxDeclinedTest, ::testing::ValuesIn(kDeclinedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
