// The import's three operations as the table toolbox's buttons run them:
// choosing files, listing them, importing their sheets into the selected
// frame's story, and the messages when there is nothing to import.

#include "WorkbookFixture.h"
#include "frame/CommandSequenceRunner.h"
#include "tables/workbook/WorkbookImport.h"

namespace {

using wbtest::Fixture;

class ExcelImportTest : public wbtest::WorkbookFixture {
protected:
    IUIServices* UI() {
        ui = InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
        return ui.get();
    }
    void Choose(std::vector<std::string> files) {
        std::vector<std::string> paths;
        for (const auto& f : files)
            paths.push_back(Fixture(f).string());
        UI()->PushChooserAnswers(paths);
    }
    // The import as the dialog runs it: one step "Table", rolled back when it fails.
    ErrorCode Import() {
        ErrorCode result = kFailure;
        RunInAbortableSequence(
            [&] {
                result = ImportExcelSheets(state);
                return result;
            },
            PMString("Table", PMString::kDontTranslateDuringCall));
        return result;
    }
    std::string Path(const char* f) { return Fixture(f).string(); }
    ExcelImportState state;
    InterfacePtr<IUIServices> ui;
};

TEST_F(ExcelImportTest, ListingShowsEachChosenFileInStoredOrder) {
    // The chooser returns a, b, c; they are kept and shown last first.
    Choose({"text.xlsx", "no-rows.xlsx", "three-sheets.xlsx"});
    ChooseExcelFiles(nullptr, state);
    ASSERT_EQ(state.chosenFiles.size(), 3u);
    EXPECT_EQ(state.chosenFiles[0].ToUTF8(), Path("three-sheets.xlsx"));
    ListExcelSheets(nullptr, state);
    ASSERT_EQ(state.listedFiles.size(), 1u);
    EXPECT_EQ(state.listedFiles[0].ToUTF8(), Path("three-sheets.xlsx"));
    ASSERT_EQ(state.listedSheets[0].size(), 2u);
    EXPECT_TRUE(state.sheetsListed);
}

TEST_F(ExcelImportTest, ListedSheetsGoToTheSelectedStorySeparatedByReturns) {
    Choose({"openpyxl.xlsx", "three-sheets.xlsx"});
    ChooseExcelFiles(nullptr, state);
    ListExcelSheets(nullptr, state);
    b->Select({frame});
    const std::string before = Saved();
    ASSERT_EQ(Import(), kSuccess);
    // three-sheets (picked last) comes first: 一, 三, then 甲表 and 乙表;
    // the first table follows the story's text directly.
    const auto tables = TablesOf(story);
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(Grid(tables[0]), "甲|1/乙|2.5");
    EXPECT_EQ(Grid(tables[2]), "甲|1");
    EXPECT_EQ(Grid(tables[3]), "乙|2");
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    const std::string text = model->CopyText(0, model->GetPrimaryStoryThreadSpan()).ToUTF8();
    // 前文, then each table's anchor, a return between two tables, the final end.
    EXPECT_EQ(text.substr(0, 6), "前文");
    int32 returns = 0;
    for (char c : text.substr(6))
        returns += c == '\r';
    EXPECT_EQ(returns, 4) << text; // three separators and the story's own end
    // No frame of the import is left beside the selected one.
    InterfacePtr<IHierarchy> layer(b->SpreadLayer(), IID_IHIERARCHY);
    EXPECT_EQ(layer->GetChildCount(), 1);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

TEST_F(ExcelImportTest, WithoutListingTheChooserAsksAgain) {
    Choose({"openpyxl.xlsx"});
    ChooseExcelFiles(nullptr, state);
    b->Select({frame});
    Choose({"three-sheets.xlsx", "prefixed.xlsx"});
    ASSERT_EQ(Import(), kSuccess);
    const auto tables = TablesOf(story);
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(Grid(tables[0]), "前缀");
    EXPECT_EQ(Grid(tables[1]), "甲|1/乙|2.5");
}

TEST_F(ExcelImportTest, NothingToImportIsSaidAndChangesNothing) {
    b->Select({frame});
    const std::string before = Saved();
    // A listing that found nothing usable.
    Choose({"text.xlsx", "no-rows.xlsx"});
    ChooseExcelFiles(nullptr, state);
    ListExcelSheets(nullptr, state);
    EXPECT_EQ(Import(), 1);
    EXPECT_EQ(Saved(), before);
    // Without a listing: the workbook chosen cannot be read, the user goes on.
    state = ExcelImportState();
    Choose({"text.xlsx"});
    UI()->PushWarningAnswer({1, false});
    EXPECT_EQ(Import(), 1);
    EXPECT_EQ(Saved(), before);
    // The chooser cancelled, "Break" at the warning.
    EXPECT_EQ(Import(), 1);
    Choose({"text.xlsx", "three-sheets.xlsx"});
    UI()->PushWarningAnswer({2, false});
    EXPECT_EQ(Import(), 1);
    EXPECT_EQ(Saved(), before);
    const auto alerts = qtest::InformationAlerts();
    ASSERT_GE(alerts.size(), 2u);
    EXPECT_NE(alerts[0].find("No workbook to import"), std::string::npos);
    EXPECT_NE(alerts[1].find("No workbook to import"), std::string::npos);
}

// A sheet that cannot be read is named in a message, in the listing and in
// an import without one; the workbook's other sheets are imported.
TEST_F(ExcelImportTest, ASheetLeftOutIsNamed) {
    Choose({"entity-sheet.xlsx"});
    ChooseExcelFiles(nullptr, state);
    ListExcelSheets(nullptr, state);
    ASSERT_EQ(state.listedSheets.size(), 1u);
    EXPECT_EQ(state.listedSheets[0].size(), 1u);
    const auto listed = qtest::InformationAlerts();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back(), Path("entity-sheet.xlsx") + ": [实体] cannot be read and is left out");
    state = ExcelImportState();
    b->Select({frame});
    Choose({"entity-sheet.xlsx"});
    ASSERT_EQ(Import(), kSuccess);
    EXPECT_EQ(qtest::InformationAlerts().size(), listed.size() + 1);
    EXPECT_NE(qtest::InformationAlerts().back().find("[实体]"), std::string::npos);
    const auto tables = TablesOf(story);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(Grid(tables[0]), "甲|1/乙|2.5");
}

TEST_F(ExcelImportTest, OnlyOneTextFrameIsATarget) {
    const UIDRef other = b->Rect(PMRect(10, 10, 50, 50));
    for (const std::vector<UIDRef>& selection :
         {std::vector<UIDRef>{}, std::vector<UIDRef>{frame, other}, std::vector<UIDRef>{other}}) {
        b->Select(selection);
        const std::string before = Saved();
        EXPECT_EQ(Import(), 1);
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(qtest::InformationAlerts().back(), "Select a text Frame and try again");
    }
}

TEST_F(ExcelImportTest, ARefusedSheetIsNamedAndRolledBack) {
    b->Select({frame});
    const std::string before = Saved();
    state.listedFiles.push_back(WideString::FromUTF8(Path("three-sheets.xlsx")));
    state.listedSheets.push_back({WideString::FromUTF8("一"), WideString::FromUTF8("gone")});
    state.sheetsListed = kTrue;
    EXPECT_EQ(Import(), 1);
    EXPECT_EQ(Saved(), before);
    const std::string alert = qtest::InformationAlerts().back();
    EXPECT_NE(alert.find("[gone]"), std::string::npos) << alert;
    EXPECT_NE(alert.find("no sheet of that name"), std::string::npos) << alert;
}

} // namespace

namespace {

TEST_F(ExcelImportTest, MergedCellsSurviveTheMoveIntoTheStory) {
    const auto example =
        std::filesystem::path(QUORVANE_SOURCE_DIR) / "examples/workbook-import.xlsx";
    UI()->PushChooserAnswers({example.string()});
    ChooseExcelFiles(nullptr, state);
    ListExcelSheets(nullptr, state);
    b->Select({frame});
    ASSERT_EQ(Import(), kSuccess);
    const auto tables = TablesOf(story);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Grid(tables[0]).substr(0, 36), "二〇二六年三月进货单|^|^|^");
    EXPECT_EQ(Grid(tables[1]),
              "品名|库存|备注/宣纸（四尺）|1200|受潮三刀/狼毫笔|85|/松烟墨|40|新到");
}

} // namespace
