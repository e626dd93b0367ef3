// The clear-overrides dialog as a user drives it: tick a kind, click the
// styles in its list, press OK; and the table and cell kinds, which clear the
// local values of tables and cells.

#include "frame/FrameIDs.h"
#include "frame/ui/WidgetUtils.h"
#include "frame/ui/nodes/NewstylistNodeID.h"
#include "host/model/SwatchInterfaces.h"
#include "host/render/DocumentPages.h"
#include "host/session/Application.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableOverrides.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "render/RenderTestSupport.h"
#include "styles/clearoverrides/ClearOverrideLists.h"
#include "styles/clearoverrides/IStyleListData.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace qhost::ui;

// Drives the clear-overrides dialog through its widgets on a small styled story, then checks which
// local values are left. A test opens the dialog, ticks a kind's box and rows with Tick(), presses
// OK, and reads the text strand or the table attributes. The table tests build on the same
// fixture; some of them call RunClearOverrides() directly with kinds and style lists, without the
// dialog. Undo steps and saved copies show that a run is one step and that a failed one leaves no
// trace.
WidgetID Box(OverrideKind kind) {
    return ClearOverrideKinds()[static_cast<size_t>(kind)].checkBox;
}
// The kinds table is indexed by the enum's value, so its entries must stay in the order of
// OverrideKind.
WidgetID List(OverrideKind kind) {
    return ClearOverrideKinds()[static_cast<size_t>(kind)].list;
}

class ClearOverridesDialogTest : public qtest::TextFixture {
protected:
    // The first paragraph is six characters and its return, so body covers 0 to 7 and quote 7 to
    // 13. The local point size of 20 lies over both, which lets a test clear one style and see the
    // other keep its value.
    void SetUp() override {
        TextFixture::SetUp();
        group = b->StyleGroup(StyleKind::kParagraph, "正文组");
        body = b->Style(StyleKind::kParagraph, "正文", kInvalidUID, group);
        quote = t->ParaStyle("引文", 10);
        story = t->Story("第一段文字。\r第二段文字。");
        t->Frame(story, PMRect(72, 72, 400, 300));
        t->ApplyParaStyle(story, 0, 7, body);
        t->ApplyParaStyle(story, 7, 13, quote);
        t->PointSize(story, 0, 13, 20);
    }
    // A test that fails or never presses OK leaves the dialog open, so it is closed and released
    // before the base fixture takes its own state down.
    void TearDown() override {
        if (dialog && dialog->IsOpen()) dialog->Close();
        dialog.reset();
        TextFixture::TearDown();
    }
    // Must run before Tick(), ListView() and the checks on panel, which use the dialog and panel
    // set here.
    void Open() {
        dialog = InterfacePtr<IDialog>(CreateSelectableDialog(kClearOverRideDialogBoss));
        ASSERT_TRUE(dialog);
        dialog->Open(nullptr, kTrue);
        panel = InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
        ASSERT_TRUE(panel);
    }
    IControlView* ListView(OverrideKind kind) { return FindWidget(dialog, List(kind)); }
    std::vector<std::string> Names(OverrideKind kind) {
        std::vector<std::string> names;
        InterfacePtr<IStyleListData> data(ListView(kind), IID_ISTYLELISTDATA);
        for (const PMString& n : data->GetNames())
            names.push_back(n.GetPlatformString());
        return names;
    }
    // The flags run parallel to Names(): entry i tells whether row i is ticked.
    std::vector<bool16> Flags(OverrideKind kind) {
        InterfacePtr<IStyleListData> data(ListView(kind), IID_ISTYLELISTDATA);
        return {data->GetFlags().begin(), data->GetFlags().end()};
    }
    // Gives −1 for a name the list does not show. The name must be the displayed one, with the
    // group in brackets for a grouped style.
    int32 RowOf(OverrideKind kind, const std::string& name) {
        const auto names = Names(kind);
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<int32>(it - names.begin());
    }
    // Both clicks are toggles, so a second call for the same kind would switch its box off again.
    // The box comes first because the list is disabled until it is on.
    void Tick(OverrideKind kind, const std::vector<std::string>& styles) {
        ASSERT_TRUE(Click(dialog, Box(kind)));
        for (const auto& s : styles)
            ASSERT_TRUE(ClickRow(ListView(kind), RowOf(kind, s))) << s;
    }
    // A null local value means that the size comes from the style alone. The test is for the
    // presence of an override, whatever its number.
    bool LocalSizeAt(int32 index) const {
        InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        return chars->GetLocalValue(index, kTextAttrPointSizeBoss) != nullptr;
    }
    InterfacePtr<IUIServices> UI() const { return InterfacePtr<IUIServices>(QueryUIServices()); }
    std::vector<std::string> Alerts() const { return qtest::InformationAlerts(); }

    UID group, body, quote;
    UIDRef story;
    InterfacePtr<IDialog> dialog;
    InterfacePtr<IPanelControlData> panel;
};

TEST_F(ClearOverridesDialogTest, ListsShowTheDocumentsStylesWithEveryKindOff) {
    t->CharStyle("强调");
    Open();
    EXPECT_EQ(Names(OverrideKind::kParagraph),
              (std::vector<std::string>{"[Basic Paragraph]", "正文(正文组)", "引文"}))
        << "the no-style entry is left out, a grouped style shows its group";
    EXPECT_EQ(Names(OverrideKind::kCharacter), (std::vector<std::string>{"[None]", "强调"}));
    EXPECT_EQ(Names(OverrideKind::kTable), (std::vector<std::string>{"[Basic Table]"}));
    EXPECT_EQ(Names(OverrideKind::kObject),
              (std::vector<std::string>{"[None]", "[Basic Graphics Frame]", "[Basic Text Frame]"}));
    for (const auto& kind : ClearOverrideKinds()) {
        // Before the first click each kind is off and its list disabled; the clicks on the cell
        // box below show that the list follows the box both ways.
        EXPECT_FALSE(IsWidgetSelected(panel, kind.checkBox));
        EXPECT_FALSE(IsWidgetEnabled(panel, kind.list));
    }
    ASSERT_TRUE(Click(dialog, Box(OverrideKind::kCell)));
    EXPECT_TRUE(IsWidgetEnabled(panel, List(OverrideKind::kCell)));
    ASSERT_TRUE(Click(dialog, Box(OverrideKind::kCell)));
    EXPECT_FALSE(IsWidgetEnabled(panel, List(OverrideKind::kCell)));
}

TEST_F(ClearOverridesDialogTest, ClickingARowTogglesItsFlagAndItsCheckBox) {
    Open();
    const int32 row = RowOf(OverrideKind::kParagraph, "引文");
    Tick(OverrideKind::kParagraph, {"引文"});
    // 引文 is the third row, after [Basic Paragraph] and the grouped 正文.
    EXPECT_EQ(Flags(OverrideKind::kParagraph), (std::vector<bool16>{kFalse, kFalse, kTrue}));
    IControlView* rowView = TreeRow(ListView(OverrideKind::kParagraph), row);
    InterfacePtr<IPanelControlData> rowPanel(rowView, IID_IPANELCONTROLDATA);
    ASSERT_TRUE(rowPanel);
    EXPECT_EQ(GetWidgetText(rowPanel, kStyleRowNameWidgetID).GetPlatformString(), "引文");
    EXPECT_TRUE(IsWidgetSelected(rowPanel, kStyleRowCheckBoxWidgetID));
    // A row's check box is enabled only while it is ticked, so it can untick the row, but ticking
    // again goes through a click on the row.
    EXPECT_TRUE(IsWidgetEnabled(rowPanel, kStyleRowCheckBoxWidgetID));

    // The row's own check box unticks it through the list.
    ASSERT_TRUE(Click(rowView, kStyleRowCheckBoxWidgetID));
    EXPECT_EQ(Flags(OverrideKind::kParagraph), (std::vector<bool16>{kFalse, kFalse, kFalse}));
    // The row is fetched again after the click, so that the check reads its present state.
    InterfacePtr<IPanelControlData> again(TreeRow(ListView(OverrideKind::kParagraph), row),
                                          IID_IPANELCONTROLDATA);
    EXPECT_FALSE(IsWidgetSelected(again, kStyleRowCheckBoxWidgetID));
    EXPECT_FALSE(IsWidgetEnabled(again, kStyleRowCheckBoxWidgetID));
    // A second click on the same row ticks it again.
    ASSERT_TRUE(ClickRow(ListView(OverrideKind::kParagraph), row));
    // The row starts unticked here, so three clicks take it on, off and on.
    ASSERT_TRUE(ClickRow(ListView(OverrideKind::kParagraph), row));
    ASSERT_TRUE(ClickRow(ListView(OverrideKind::kParagraph), row));
    EXPECT_EQ(Flags(OverrideKind::kParagraph), (std::vector<bool16>{kFalse, kFalse, kTrue}));
}

TEST_F(ClearOverridesDialogTest, OkClearsOnlyTheTickedStylesOfTheTickedKinds) {
    Open();
    Tick(OverrideKind::kParagraph, {"正文(正文组)"});
    // A kind whose rows are ticked but whose box is off is left alone.
    ASSERT_TRUE(ClickRow(ListView(OverrideKind::kCharacter), 0));
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    // Index 2 is in the first paragraph, styled 正文, and index 9 in the second, styled 引文.
    EXPECT_FALSE(LocalSizeAt(2));
    EXPECT_TRUE(LocalSizeAt(9)) << "引文 was not ticked";
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name.GetPlatformString(), "clear override");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ClearOverridesDialogTest, AKindThatFailsUndoesTheWholeRunAndSaysWhichKind) {
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    Open();
    Tick(OverrideKind::kParagraph, {"正文(正文组)"});
    Tick(OverrideKind::kObject, {"[None]"});
    // Each progress bar takes the next pushed value, so the paragraph bar needs one that lets it
    // finish. Otherwise it would use up the cancel meant for the object bar.
    UI()->PushProgressCancel(1); // the paragraph bar never reaches 1 (one story)
    UI()->PushProgressCancel(0); // the object bar is cancelled at once
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    // The paragraph kind had already cleared its text when the object kind failed, so an equal
    // saved copy shows that this work was rolled back as well.
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(b->UndoCount(), steps);
    EXPECT_TRUE(LocalSizeAt(2));
    // Asserted before Alerts()[0] is read, which needs at least one entry.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find("object styles"), std::string::npos) << Alerts()[0];
}

// Tables and cells: one table styled 网格 whose cells are styled 底纹, with
// local values over both.
class TableOverridesTest : public ClearOverridesDialogTest {
protected:
    // Styles go on first and local values last, so each cell has both. The table style gives a
    // border weight of 1 under a local 4, and 底纹 a tint of 20 under a local 80.
    void SetUp() override {
        ClearOverridesDialogTest::SetUp();
        grid = b->Style(StyleKind::kTable, "网格");
        b->StyleValue(grid, kTableAttrBorderWeight, 1);
        shade = b->Style(StyleKind::kCell, "底纹");
        b->StyleValue(shade, kCellAttrFillTint, 20);
        plain = b->Style(StyleKind::kCell, "素");
        // Two rows of three columns. Areas are top, left, bottom, right with the last two
        // exclusive: {0, 0, 2, 3} is the whole table and {1, 2, 2, 3} just its last cell.
        table = t->Table(story, 0, 2, 3);
        qtest::InSequence([&] {
            EXPECT_EQ(qhost::text::ApplyTableStyle(table, grid), kSuccess);
            EXPECT_EQ(qhost::text::ApplyCellStyle(table, {0, 0, 2, 3}, shade), kSuccess);
            EXPECT_EQ(qhost::text::ApplyCellStyle(table, {1, 2, 2, 3}, plain), kSuccess);
            return kSuccess;
        });
        SetTableOverrideCmd weight(kTableAttrBorderWeight, 4);
        Process(weight);
        SetCellOverrideCmd tint({0, 0, 2, 3}, kCellAttrFillTint, 80);
        Process(tint);
    }
    // The commands take the table through their item list, so one cannot be processed before that
    // list is set.
    void Process(ICommand& cmd) {
        cmd.SetItemList(UIDList(table));
        qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); });
    }
    InterfacePtr<ITableOverrides> Overrides() const {
        return InterfacePtr<ITableOverrides>(table, IID_ITABLEOVERRIDES);
    }
    // Gives −1 when neither a local value nor a style supplies a tint, which no real tint in these
    // tests equals.
    PMReal Tint(int32 row, int32 col) const {
        return qhost::EffectiveCellAttribute(table, {row, col}, kCellAttrFillTint).value_or(-1);
    }
    UID grid, shade, plain;
    UIDRef table;
};

TEST_F(TableOverridesTest, TheTableAndCellKindsReapplyTheChosenStyles) {
    // Confirms that the local values are in force first, so that the later drop to 1 and 20 can
    // only come from the clearing.
    EXPECT_EQ(qhost::EffectiveTableAttribute(table, kTableAttrBorderWeight), 4);
    EXPECT_EQ(Tint(0, 0), 80);
    Open();
    Tick(OverrideKind::kTable, {"网格"});
    Tick(OverrideKind::kCell, {"底纹"});
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    EXPECT_EQ(qhost::EffectiveTableAttribute(table, kTableAttrBorderWeight), 1);
    EXPECT_EQ(Tint(0, 0), 20);
    EXPECT_EQ(Tint(1, 1), 20);
    EXPECT_EQ(Tint(1, 2), 80) << "a cell of a style not chosen keeps its local value";
    EXPECT_EQ(RoundTrip(), Saved()) << "overrides are saved and read back";
}

TEST_F(TableOverridesTest, TheRenderedCellsShowTheirFillsBeforeAndAfterClearing) {
    InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
    // A tint alone paints nothing to count, so the style also gets a fill swatch, stored as the
    // swatch's UID in number form. The cell styled 素 does not get it, which leaves five filled
    // cells.
    b->StyleValue(shade, kCellAttrFillSwatch,
                  static_cast<PMReal>(swatches->FindByName(PMString("Black")).Get()));
    rtest::ScratchFolder folder;
    // Dark pixels: the cells in 80 % black; 20 % black is light.
    auto darkPixels = [&](const std::string& name) {
        EXPECT_EQ(qhost::RenderDocument(doc, {}, folder.File(name), 0), kSuccess);
        rtest::PngImage png(folder.File(name));
        int n = 0;
        for (int y = 0; y < png.Height(); ++y)
            for (int x = 0; x < png.Width(); ++x)
                n += png.At(x, y).r < 128;
        return n;
    };
    const int before = darkPixels("before.png");
    UIDList chosen(db);
    chosen.Append(shade);
    ASSERT_EQ(RunClearOverrides({{{OverrideKind::kCell, chosen}}}), kSuccess);
    const int after = darkPixels("after.png");
    // The bound of 5 × 40 × 14 = 2800 is well below the full 5 × 50 × 20 = 5000, which leaves room
    // for borders and cell edges.
    EXPECT_GT(before, after + 5 * 40 * 14) << "five filled cells of 50 x 20 lose their dark fill";
}

TEST_F(TableOverridesTest, AMergedCellIsClearedOnceAndTheRunIsOneStep) {
    // Joins the first two cells of the top row, so one cell now covers two grid positions. The
    // step count is taken after this, to leave the merge out.
    qtest::InSequence([&] { return qhost::text::MergeCells(table, {0, 0, 1, 2}); });
    const size_t steps = b->UndoCount();
    // An empty choice of styles is a valid run that clears nothing. It still counts as a step,
    // which is why two runs add two.
    ASSERT_EQ(RunClearOverrides({{{OverrideKind::kCell, UIDList(db)}}}), kSuccess);
    UIDList chosen(db);
    chosen.Append(shade);
    ASSERT_EQ(RunClearOverrides({{{OverrideKind::kCell, chosen}}}), kSuccess);
    EXPECT_EQ(Tint(0, 0), 20);
    EXPECT_FALSE(Overrides()->HasCellOverrides({0, 0}));
    EXPECT_EQ(b->UndoCount(), steps + 2);
    // A single undo is enough, because the whole clearing is one step.
    EXPECT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Tint(0, 0), 80) << "undo brings the local values back";
}

TEST_F(TableOverridesTest, CommandsRefuseAnAreaOutsideTheTableOrAStyleOfAnotherKind) {
    const std::string before = Saved();
    ReapplyTableStyleCmd outside;
    // The bottom and right of 3 reach past the table's two rows, though the three columns would
    // fit.
    outside.SetArea({0, 0, 3, 3});
    outside.SetItemList(UIDList(table));
    ApplyCellStyleCmd wrongKind;
    wrongKind.SetArea({0, 0, 1, 1});
    // grid is a table style, which a cell cannot take, although the UID itself is a valid one.
    wrongKind.SetStyle(UIDRef(db, grid));
    wrongKind.SetItemList(UIDList(table));
    for (ICommand* cmd : std::vector<ICommand*>{&outside, &wrongKind})
        EXPECT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(cmd); }),
                  kInvalidParameterError);
    EXPECT_EQ(Saved(), before);
}

} // namespace
