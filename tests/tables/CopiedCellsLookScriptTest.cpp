// Cells the table toolbox copies look like the cells they come from: a sheet
// imported from a workbook (whose cells take their Chinese font from their
// paragraphs), folded into blocks side by side, transposed and filled from
// its neighbours, draws every character with a glyph.

#include "support/ShellScript.h"

#include <gtest/gtest.h>

namespace {

TEST(CopiedCellsLookScriptTest, AnImportedSheetFoldedTransposedAndFilledDrawsNoBoxes) {
    const qtest::ScratchDir folder;
    std::string log;
    const std::string script =
        "new Doc\n"
        "stylefont \"[Basic Paragraph]\" \"WenQuanYi Micro Hei\" Regular\n"
        "frame Sheets 54 54 504 684 \"进销\"\n"
        "font Sheets \"WenQuanYi Micro Hei\" Regular 10\n"
        "select items Sheets\n"
        "action \"Quorvane Tools\"\n"
        "tool \"Table\"\n"
        "widget row kSelectionListWidgetID 10\n"
        "answer chooser " QUORVANE_SOURCE_DIR "/examples/workbook-import.xlsx\n"
        "widget click kChooseExcelFilesButtonWidgetID\n"
        "widget click kListExcelSheetsButtonWidgetID\n"
        "widget click kImportExcelSheetsButtonWidgetID\n"
        "expect step Table\n"
        "widget row kSelectionListWidgetID 12\n"
        "select cells Sheets 2 0 4 4\n"
        "widget value kSideBySideBlocksWidgetID 3\n"
        "widget click kArrangeRowsSideBySideButtonWidgetID\n"
        "expect step Table\n"
        "select cells Sheets 0 0\n"
        "widget click kTransposeTableButtonWidgetID\n"
        "expect step Table\n"
        "widget row kSelectionListWidgetID 11\n"
        "select cells Sheets 0 0 4 4\n"
        "widget click kFillVerticallyCheckBoxWidgetID\n"
        "widget click kFillFromNeighboursButtonWidgetID\n"
        "expect step Table\n"
        "dialog cancel\n"
        "render out.png 1\n";
    ASSERT_EQ(qtest::RunShellScript(folder, script, log), 0) << log;
    EXPECT_EQ(log.find("no glyph"), std::string::npos) << log;
}

} // namespace
