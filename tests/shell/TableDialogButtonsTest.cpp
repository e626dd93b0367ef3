// Every button of the table toolbox as a user presses it: the shell opens the
// dialog from the tool panel, picks the panel, sets the options and clicks.
// Each operation either leaves its named undo step with its effect on the
// table, its progress bar run to its end, or is refused with its message and
// leaves the saved document byte for byte as it was.

#include "render/RenderTestSupport.h"
#include "support/ShellScript.h"
#include "support/TableScripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Turns a table of cases into session scripts, runs each one in the built program and judges the
// result from the exit status, the log and the saved documents. A case supplies script fragments
// that the parameterized test puts together in a fixed order: setup, opening the toolbox, choosing
// the panel, options, the click, then the checks. Effects are mostly checked by expect steps
// inside the script, where a mismatch makes the run fail; refusals are checked here by comparing
// two saved files and reading the alert from the log. Two separate tests draw the panels and
// import a workbook named relative to its script. A new button check usually needs no more than a
// new case.
const fs::path kToolboxShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";

// A table of five rows (a header row and four body rows) whose third column
// is empty and whose second and third rows repeat each other.
constexpr const char* kToolboxFiveRows = "frame F 54 54 400 600 \"表前\"\n"
                                         "table F 5 3 0 1 0\n"
                                         "cell F 0 0 名称\ncell F 0 1 数量\n"
                                         "cell F 1 0 甲\ncell F 1 1 1\n"
                                         "cell F 2 0 甲\ncell F 2 1 1\n"
                                         "cell F 3 0 乙\ncell F 3 1 22\n"
                                         "cell F 4 0 丙\ncell F 4 1 3\n";
constexpr const char* kFiveRowsGrid = "名称|数量|/甲|1|/甲|1|/乙|22|/丙|3|";

// A table of twelve rows running from frame A on into frames B and C, and an
// object style for the labels.
constexpr const char* kRunningTable = qtest::kRunningTableScript;

// The text fields are pasted into the script as they stand, so each line in them needs its own \n.
// The effect decides the kind of case: null means a refusal is expected, while an empty string
// means success with nothing to check beyond the undo step. The refusal text is read only when the
// effect is null, and must not be null then.
struct ButtonCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // Runs before the toolbox is opened for the click under test, but may itself open and cancel
    // it, as RefreshLabels does to place its first label. In "table F 5 3 0 1 0" the numbers are
    // rows, columns, position in the story, header rows and footer rows.
    const char* setup; // after "new Doc"
    // Runs from 0 to 12, the same rows that the picture test below goes through.
    int panel;         // row of the panel list, from 0
    // Runs with the panel already chosen, so it can set that panel's widgets. It may also change
    // the selection: "select cells F 1 2 4 1" starts at row 1, column 2, both counted from 0, and
    // takes 4 rows and 1 column. Use an empty string, not null, when there is nothing to set.
    const char* options;
    const char* button;
    // Checks after an operation that went through; empty for a refusal.
    const char* effect;
    // The alert of a refusal (empty: a refusal without a word).
    const char* refusal;
};

// The test framework finds this function by the type of its argument and uses it when it prints a
// parameter; without it a case would be shown as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

// An expected table is written with "|" between cells and "/" between rows, then the header and
// footer counts. A row ending in "|" therefore has an empty last cell: "甲|1|" is three columns,
// and "甲|1" is what remains once the empty third is deleted. Clearing repeats turns the second
// "甲|1|" into "||", as both of its values stand in the row above. Splitting above row 3 keeps rows
// 0 to 2 in the first table and moves 乙 and 丙 into a second one without a header. Counts and
// indexes typed into widgets start at 1, unlike those in select.
const ButtonCase kCases[] = {
    {"AddLabels", kRunningTable, 0,
     "widget entry kTableLabelObjectStyleWidgetID 3\n"
     "widget click kTableLabelNumberedCheckBoxWidgetID\n",
     "kAddTableLabelsButtonWidgetID", "expect tagged P+0x23 2\n", nullptr},
    {"AddLabelsInADefaultStyle", kRunningTable, 0, "", "kAddTableLabelsButtonWidgetID", nullptr,
     "Default styles are not allowed. Create a new object style and set the location object "
     "option."},
    {"RemoveLabels", kRunningTable, 0,
     "widget entry kTableLabelObjectStyleWidgetID 3\n"
     "widget click kAddTableLabelsButtonWidgetID\n"
     "expect tagged P+0x23 2\n",
     "kRemoveTableLabelsButtonWidgetID", "expect tagged P+0x23 0\nexpect steps 10\n", nullptr},
    {"RemoveLabelsWhereThereAreNone", kRunningTable, 0, "", "kRemoveTableLabelsButtonWidgetID",
     nullptr, "No continued-table labels were found in the chosen scope."},
    // After more text pushes the table into the third frame, the refresh
    // labels the new part as well.
    {"RefreshLabels",
     "frame A 54 54 300 120 \"表一\"\n"
     "frame B 54 300 300 130\n"
     "frame C 54 500 300 200\n"
     "select items A B C\n"
     "action \"Link TextFrames\"\n"
     "table A 9 2 1 1 0\n"
     "objectstyle 续表框 None\n"
     "action \"Quorvane Tools\"\ntool \"Table\"\n"
     "widget entry kTableLabelObjectStyleWidgetID 3\n"
     "widget click kAddTableLabelsButtonWidgetID\n"
     "expect tagged P+0x23 1\n"
     "dialog cancel\n"
     "select text A 0 0\n"
     "type \"第一段\\n第二段\\n第三段\\n\"\n",
     0, "", "kRefreshTableLabelsButtonWidgetID", "expect tagged P+0x23 2\n", nullptr},
    {"SplitAboveTheSelectedRow", kToolboxFiveRows, 1, "select cells F 3 0\n",
     "kSplitTableButtonWidgetID",
     "expect table F 0 \"名称|数量|/甲|1|/甲|1| header 1 footer 0\"\n"
     "expect table F 1 \"乙|22|/丙|3| header 0 footer 0\"\n",
     nullptr},
    {"SplitLeftOfTheSelectedColumn", kToolboxFiveRows, 1,
     "select cells F 1 1\nwidget click kSplitLeftOfColumnRadioWidgetID\n",
     "kSplitTableButtonWidgetID",
     "expect table F 0 \"名称/甲/甲/乙/丙 header 1 footer 0\"\n"
     "expect table F 1 \"数量|/1|/1|/22|/3| header 1 footer 0\"\n",
     nullptr},
    {"DeleteEmptyRowsAndColumns", kToolboxFiveRows, 1, "", "kDeleteEmptyLinesButtonWidgetID",
     "expect table F 0 \"名称|数量/甲|1/甲|1/乙|22/丙|3 header 1 footer 0\"\n", nullptr},
    {"TablesOnParagraphsOfTheirOwn",
     "frame F 54 54 400 600 \"表前表后\"\ntable F 2 2 2\ncell F 0 0 甲\n", 1, "",
     "kTablesOnOwnParagraphsButtonWidgetID", "expect text F \"表前\\n\x16\\n表后\"\n", nullptr},
    // Setting the same widths twice: the second time there is nothing to change.
    {"ColumnWidths", kToolboxFiveRows, 2,
     "widget click kWidthTypedRadioWidgetID\nwidget value kTypedWidthWidgetID 300\n"
     "widget click kSetColumnWidthsButtonWidgetID\nexpect step Table\n"
     "save before.qvd\n",
     "kSetColumnWidthsButtonWidgetID", nullptr,
     "The columns already have these widths: nothing was changed."},
    {"ColumnWidthsWithoutATableInScope", kToolboxFiveRows, 2,
     "widget click kColumnWidthsSelectionScopeWidgetID\nselect none\n",
     "kSetColumnWidthsButtonWidgetID", nullptr, "No table was found in the chosen scope."},
    {"MaxRowHeight", kToolboxFiveRows, 2,
     "widget click kMaxRowHeightCheckBoxWidgetID\nwidget value kMaxRowHeightWidgetID 40\n"
     "widget click kSetMaxRowHeightButtonWidgetID\nexpect step \"Max Row Height\"\n"
     "save before.qvd\n",
     "kSetMaxRowHeightButtonWidgetID", nullptr, "Every row already has this maximum height."},
    {"RowHeightsReset", kToolboxFiveRows, 3,
     "widget click kSetRowHeightsButtonWidgetID\nexpect step Table\nsave before.qvd\n",
     "kSetRowHeightsButtonWidgetID", nullptr,
     "Every row already has the smallest height of 3 points."},
    {"StyleMatchingCells", kToolboxFiveRows, 4, "widget type kCellPatternPatternWidgetID 甲\n",
     "kStyleMatchingCellsButtonWidgetID", "", nullptr},
    {"StyleMatchingCellsWithoutAMatch", kToolboxFiveRows, 4,
     "widget type kCellPatternPatternWidgetID 戊\n", "kStyleMatchingCellsButtonWidgetID", nullptr,
     "No cell matches the pattern."},
    {"DeleteMatchingRows", kToolboxFiveRows, 5, "widget type kRowPatternPatternWidgetID 甲\n",
     "kDeleteMatchingRowsButtonWidgetID",
     "expect table F 0 \"名称|数量|/乙|22|/丙|3| header 1 footer 0\"\n", nullptr},
    {"FormatMatchingRowsAsFooter", kToolboxFiveRows, 5,
     "widget type kRowPatternPatternWidgetID 丙\nwidget click kRowPatternFooterRadioWidgetID\n",
     "kFormatMatchingRowsButtonWidgetID",
     "expect table F 0 \"名称|数量|/甲|1|/甲|1|/乙|22|/丙|3| header 1 footer 1\"\n", nullptr},
    {"DeleteMatchingColumnsByPreset", kToolboxFiveRows, 6,
     "widget entry kColumnPatternPatternPresetWidgetID 2\n", "kDeleteMatchingColumnsButtonWidgetID",
     "expect table F 0 \"名称|/甲|/甲|/乙|/丙| header 1 footer 0\"\n", nullptr},
    {"StyleMatchingColumns", kToolboxFiveRows, 6, "widget type kColumnPatternPatternWidgetID 乙\n",
     "kStyleMatchingColumnsButtonWidgetID", "", nullptr},
    {"StyleTablesWithAMatchingCell", kToolboxFiveRows, 7,
     "widget type kTablePatternPatternWidgetID 丙\n", "kStyleMatchingTablesButtonWidgetID", "",
     nullptr},
    {"DeleteTheLastRow", kToolboxFiveRows, 8,
     "widget click kRowPositionLastRadioWidgetID\nwidget value kRowPositionLastCountWidgetID 1\n",
     "kDeleteRowsByPositionButtonWidgetID",
     "expect table F 0 \"名称|数量|/甲|1|/甲|1|/乙|22| header 1 footer 0\"\n", nullptr},
    {"DeleteRowsWithACountOfZero", kToolboxFiveRows, 8,
     "widget value kRowPositionFirstCountWidgetID 0\n", "kDeleteRowsByPositionButtonWidgetID",
     nullptr, "Enter a number of 1 or more for the lines to take, and 0 or more for the others."},
    {"FirstTwoRowsAsHeader", kToolboxFiveRows, 8, "widget value kRowPositionFirstCountWidgetID 2\n",
     "kFormatRowsByPositionButtonWidgetID",
     "expect table F 0 \"名称|数量|/甲|1|/甲|1|/乙|22|/丙|3| header 2 footer 0\"\n", nullptr},
    {"DeleteTheLastColumn", kToolboxFiveRows, 9,
     "widget click kColumnPositionLastRadioWidgetID\n"
     "widget value kColumnPositionLastCountWidgetID 1\n",
     "kDeleteColumnsByPositionButtonWidgetID",
     "expect table F 0 \"名称|数量/甲|1/甲|1/乙|22/丙|3 header 1 footer 0\"\n", nullptr},
    {"StyleTheSecondColumn", kToolboxFiveRows, 9,
     "widget click kColumnPositionNthRadioWidgetID\n"
     "widget value kColumnPositionNthIndexWidgetID 2\n",
     "kStyleColumnsByPositionButtonWidgetID", "", nullptr},
    {"ApplyTableStyle", kToolboxFiveRows, 10, "", "kApplyTableStyleButtonWidgetID", "", nullptr},
    {"ImportWorkbook", "frame F 54 54 400 600 \"进销\"\nselect items F\n", 10,
     "answer chooser " QUORVANE_SOURCE_DIR "/examples/workbook-import.xlsx\n"
     "widget click kChooseExcelFilesButtonWidgetID\n"
     "widget click kListExcelSheetsButtonWidgetID\n"
     "expect steps 1\n",
     "kImportExcelSheetsButtonWidgetID", "expect steps 2\n", nullptr},
    {"UnmergeWithoutMergedCells", kToolboxFiveRows, 11, "", "kUnmergeAllCellsButtonWidgetID",
     nullptr, "No merged cells were found."},
    {"FillEmptyCellsDown",
     "frame F 54 54 400 600\ntable F 3 2\ncell F 0 0 甲\ncell F 0 1 1\ncell F 1 1 2\n"
     "cell F 2 0 乙\n",
     11, "select cells F 0 0 3 2\nwidget click kFillVerticallyCheckBoxWidgetID\n",
     "kFillFromNeighboursButtonWidgetID", "expect table F 0 \"甲|1/甲|2/乙|2 header 0 footer 0\"\n",
     nullptr},
    {"FillWithoutACellSelection", kToolboxFiveRows, 11,
     "widget click kFillVerticallyCheckBoxWidgetID\n", "kFillFromNeighboursButtonWidgetID", nullptr,
     "Select cells of a table first."},
    {"DeleteRepeatedRows", kToolboxFiveRows, 11, "select cells F 1 0\n",
     "kDeleteRepeatedLinesButtonWidgetID",
     "expect table F 0 \"名称|数量|/甲|1|/乙|22|/丙|3| header 1 footer 0\"\n", nullptr},
    {"ClearRepeatedValuesDownColumns", kToolboxFiveRows, 12, "select cells F 1 0 4 2\n",
     "kClearRepeatedCellsButtonWidgetID",
     "expect table F 0 \"名称|数量|/甲|1|/||/乙|22|/丙|3| header 1 footer 0\"\n", nullptr},
    {"WriteTextIntoEmptyCells", kToolboxFiveRows, 12,
     "select cells F 1 2 4 1\nwidget type kEmptyCellTextWidgetID 无\n",
     "kFillEmptyCellsButtonWidgetID",
     "expect table F 0 \"名称|数量|/甲|1|无/甲|1|无/乙|22|无/丙|3|无 header 1 footer 0\"\n",
     nullptr},
    {"Transpose",
     "frame F 54 54 400 600\ntable F 2 3\ncell F 0 0 甲\ncell F 0 1 乙\n"
     "cell F 0 2 丙\ncell F 1 0 1\ncell F 1 2 3\n",
     12, "select cells F 0 0\n", "kTransposeTableButtonWidgetID",
     "expect table F 0 \"甲|1/乙|/丙|3 header 0 footer 0\"\n", nullptr},
    {"ToggleColumnOrder", kToolboxFiveRows, 12, "select cells F 0 0\n",
     "kToggleTableSettingButtonWidgetID", "", nullptr},
    {"RowsSideBySideInTwoGroups",
     "frame F 54 54 400 600\ntable F 4 2\ncell F 0 0 一\ncell F 1 0 二\ncell F 2 0 三\n"
     "cell F 3 0 四\n",
     12, "select cells F 0 0 4 2\n", "kArrangeRowsSideBySideButtonWidgetID",
     "expect table F 0 \"一||三|/二||四| header 0 footer 0\"\n", nullptr},
};

class TableDialogButtonsTest : public ::testing::TestWithParam<ButtonCase> {
protected:
    // Being fatal, this skips the body of every case when the program is missing, so the cause is
    // named directly.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kToolboxShell)) << kToolboxShell << " is not built";
    }
    // Writes the script, runs it in the scratch folder and returns the exit code, or -1 if the
    // command shell did not exit normally. Both output streams go into one file, so the caller can
    // look for alerts, progress bars and error messages in a single log.
    int Run(const std::string& script, std::string& log) {
        std::ofstream(folder.Path() / "s.qvs") << script;
        const std::string out = folder.File("out.txt");
        const std::string command = "cd '" + folder.Path().string() + "' && '" +
                                    kToolboxShell.string() + "' run s.qvs >'" + out + "' 2>&1";
        // The value is a wait status that must be decoded: on Linux an exit code of 1 arrives as
        // 256.
        const int raw = std::system(command.c_str());
        log = rtest::ReadFile(out);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // Each case gets its own fixture object and with it its own folder, so a before.qvd of one
    // case cannot be compared with the after.qvd of another.
    rtest::ScratchFolder folder;
};

TEST_P(TableDialogButtonsTest, RunsOrIsRefusedLeavingTheDocumentAsItWas) {
    const ButtonCase& c = GetParam();
    // Null and empty differ here: StyleMatchingCells has an empty effect and must still leave an
    // undo step.
    const bool refused = c.effect == nullptr;
    std::string script = std::string("new Doc\n") + c.setup;
    script += "action \"Quorvane Tools\"\ntool \"Table\"\n";
    // The panel has to be chosen before the options, since those act on its widgets.
    script += "widget row kSelectionListWidgetID " + std::to_string(c.panel) + "\n";
    script += c.options;
    // Some cases save before.qvd themselves. ColumnWidths, for example, sets the widths once,
    // checks that step and saves; the click added below is then the second press, and the
    // comparison covers that press alone. For other refusals the save goes here, after the options
    // and right before the click, so that changes made by the options do not count as changes made
    // by the button.
    if (refused && std::string(c.options).find("save before.qvd") == std::string::npos)
        script += "save before.qvd\n";
    script += std::string("widget click ") + c.button + "\n";
    if (refused) {
        // Saved straight after the click and before the dialog is cancelled, so nothing but the
        // click lies between the two files.
        script += "save after.qvd\n";
    } else {
        // The button for the maximum row height names its undo step after itself, while the other
        // buttons share the name "Table". This check comes before the effect so that a click that
        // did nothing is reported as a missing step.
        script += std::string(c.button) == "kSetMaxRowHeightButtonWidgetID"
                      ? "expect step \"Max Row Height\"\n"
                      : "expect step Table\n";
        script += c.effect;
    }
    script += "dialog cancel\n";
    std::string log;
    // Fatal, because the files compared below may be missing or out of date if the script stopped
    // early. The script is printed with the log, since it exists nowhere else in one piece.
    ASSERT_EQ(Run(script, log), 0) << script << log;
    // A success has its effect checked by the script already, so what is left is the log: each bar
    // listed as left short becomes a failure of its own. The return is needed because such a case
    // saves no files to compare.
    if (!refused) {
        // An operation that went through took its bar to the end.
        for (const std::string& bar : qtest::BarsLeftShort(log))
            ADD_FAILURE() << "a progress bar stopped short of its end: " << bar;
        return;
    }
    // Compares whole files, so even a change that no expect step would notice, such as one in a
    // style or a setting, counts as a change.
    EXPECT_EQ(rtest::ReadFile(folder.File("after.qvd")), rtest::ReadFile(folder.File("before.qvd")))
        << log;
    // Two empty results would also compare equal, so the comparison above means something only
    // together with this check.
    EXPECT_FALSE(rtest::ReadFile(folder.File("before.qvd")).empty());
    // The closing quote is part of the search text, so the alert must end where the expected
    // message ends: for "No merged cells were found." a longer message would not match. An empty
    // refusal turns the check round, and then no alert at all may appear in the log.
    const std::string alert = std::string("alert: \"") + c.refusal + "\"";
    if (*c.refusal)
        EXPECT_NE(log.find(alert), std::string::npos) << log;
    else
        EXPECT_EQ(log.find("alert:"), std::string::npos) << log;
}

// Makes one test per case, named for instance
// Buttons/TableDialogButtonsTest.RunsOrIsRefusedLeavingTheDocumentAsItWas/AddLabels, so a single
// button can be run with a filter. Without the naming function the cases would be numbered, and
// the numbers would shift when a case is put in between.
INSTANTIATE_TEST_SUITE_P(Buttons, TableDialogButtonsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Each panel drawn as shown: thirteen pictures, none like another, and
// drawing changes nothing in the document.
TEST(TableDialogPicturesTest, EachPanelIsDrawnAsShown) {
    // This test has no fixture, so it makes the check that SetUp makes for the button cases.
    ASSERT_TRUE(fs::exists(kToolboxShell));
    rtest::ScratchFolder folder;
    // The frame accounts for the one undo step expected. The same count is asked for again after
    // the last picture, so a panel that recorded a step while being chosen or drawn would fail the
    // script.
    std::string script = "new Doc\nframe F 54 54 400 600\naction \"Quorvane Tools\"\n"
                         "tool \"Table\"\nexpect steps 1\n";
    // Adds two lines for each panel, for panel 0 "widget row kSelectionListWidgetID 0" and "dialog
    // render panel0.png". The bound has to agree with the reading loop below and with the number
    // of panels in the list.
    for (int panel = 0; panel < 13; ++panel)
        script += "widget row kSelectionListWidgetID " + std::to_string(panel) +
                  "\ndialog render panel" + std::to_string(panel) + ".png\n";
    script += "expect steps 1\n";
    std::ofstream(folder.Path() / "s.qvs") << script;
    // out.txt needs no path because the redirection takes effect after the change of folder.
    const std::string command = "cd '" + folder.Path().string() + "' && '" +
                                kToolboxShell.string() + "' run s.qvs >out.txt 2>&1";
    const int raw = std::system(command.c_str());
    // WEXITSTATUS has a meaning only for a process that exited normally, hence the order of the
    // two tests.
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << rtest::ReadFile(folder.File("out.txt"));
    std::vector<std::string> pictures;
    for (int panel = 0; panel < 13; ++panel) {
        pictures.push_back(rtest::ReadFile(folder.File("panel" + std::to_string(panel) + ".png")));
        // A PNG file begins with an eight-byte signature whose bytes 1 to 3 spell "PNG". The size
        // check is fatal because substr throws when its start lies beyond the end, as it would for
        // an empty file.
        ASSERT_GT(pictures.back().size(), 8u) << panel;
        EXPECT_EQ(pictures.back().substr(1, 3), "PNG") << panel;
        // Comparing with the earlier pictures alone covers every pair once, 78 for thirteen
        // panels. A panel choice that had no effect would give the same picture twice and be
        // caught here.
        for (int other = 0; other < panel; ++other)
            EXPECT_NE(pictures[other], pictures.back()) << other << " and " << panel;
    }
}

} // namespace

namespace {

// A chooser answers whole paths, as a real one does: a script run by a
// relative path from another folder names its workbook beside itself, and
// the toolbox lists and imports it.
TEST(TableDialogChooserTest, AWorkbookBesideAScriptRunFromAnotherFolderIsImported) {
    ASSERT_TRUE(fs::exists(kToolboxShell));
    const qtest::ScratchDir folder;
    // The script and its workbook both go into this subfolder, while the script is named as
    // "sub/s.qvs". A bare "book.xlsx" therefore resolves correctly only if it is taken relative to
    // the script.
    fs::create_directories(folder / "sub");
    fs::copy_file(fs::path(QUORVANE_SOURCE_DIR) / "examples" / "workbook-import.xlsx",
                  folder / "sub/book.xlsx");
    std::string log;
    // The chooser's answer is given before the click that opens the chooser, so that it is ready
    // when asked for. The order of the three clicks matters too: the files are chosen, then their
    // sheets listed, then the listed sheets imported.
    const int status = qtest::RunShellScript(
        folder,
        "new Doc\nframe F 54 54 400 600 \"进销\"\nselect items F\n"
        "action \"Quorvane Tools\"\ntool \"Table\"\nwidget row kSelectionListWidgetID 10\n"
        "answer chooser book.xlsx\n"
        "widget click kChooseExcelFilesButtonWidgetID\n"
        "widget click kListExcelSheetsButtonWidgetID\n"
        "widget click kImportExcelSheetsButtonWidgetID\n"
        "expect step Table\ndialog cancel\n",
        log, "sub/s.qvs");
    EXPECT_EQ(status, 0) << log;
    // The script names just "book.xlsx", so finding the whole path in the log shows that the name
    // was completed with the script's folder.
    EXPECT_NE(log.find((folder / "sub/book.xlsx").string()), std::string::npos) << log;
    // A refused operation shows an alert but can still end with status 0, as the refusals among
    // the button cases do, so the log has to be checked as well.
    EXPECT_EQ(log.find("alert:"), std::string::npos) << log;
}

} // namespace
