// The table toolbox as a user works it: the state each opening starts from,
// the rules that keep its options consistent while the user clicks, and the
// layout refresh that some operations ask for inside their undo step.

#include "frame/FrameIDs.h"
#include "frame/document/FrontDocumentUtils.h"
#include "host/command/ISubject.h"
#include "host/model/LayoutRefresh.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/UIDriver.h"
#include "support/ModelFixture.h"
#include "tables/ui/TableDialogIDs.h"
#include "tables/ui/TableDialogOptions.h"
#include "tables/workbook/WorkbookIDs.h"

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace qhost::ui;

// What a user sees of one widget.
struct TableWidgetLook {
    // Stays false for a widget that has no tri-state interface, so a label or text box reads as
    // not selected.
    bool selected, enabled;
    std::string text;
    // Both are -1 when the widget has no such list. A style list without entries gives 0, so an
    // emptied list and a widget of another kind look different.
    int32 entry, styles;
    // Compares field by field, which is what lets two whole looks be compared as maps and single
    // entries with EXPECT_EQ.
    bool operator==(const TableWidgetLook&) const = default;
};
using TableDialogLook = std::map<uint32, TableWidgetLook>;

// GoogleTest finds this by its name and argument type, so a failed comparison prints the differing
// fields in words.
void PrintTo(const TableWidgetLook& l, std::ostream* out) {
    *out << "{selected " << l.selected << ", enabled " << l.enabled << ", text \"" << l.text
         << "\", entry " << l.entry << ", styles " << l.styles << "}";
}

// Walks the tree depth first and records a widget before its children. The look is keyed by widget
// ID, so if two widgets shared an ID the one visited later would replace the earlier one.
void LookAt(IControlView* view, TableDialogLook& look) {
    if (!view) return;
    if (view->GetWidgetID().IsValid()) {
        // A widget usually has just some of these interfaces. The pointers are tested below, and a
        // missing one gives the neutral value: false, an empty text or -1.
        InterfacePtr<ITriStateControlData> box(view, IID_ITRISTATECONTROLDATA);
        InterfacePtr<ITextControlData> text(view, IID_ITEXTCONTROLDATA);
        InterfacePtr<IDropDownListController> list(view, IID_IDROPDOWNLISTCONTROLLER);
        InterfacePtr<IStyleDropDown> styles(view, IID_ISTYLEDROPDOWN);
        look[view->GetWidgetID().Get()] = {box && box->IsSelected(), bool(view->IsEnabled()),
                                           text ? text->GetString().GetPlatformString() : "",
                                           list ? list->GetSelected() : -1,
                                           styles ? styles->CountStyles() : -1};
    }
    // Lies outside the ID test on purpose of the walk: a container without a valid ID is left out
    // of the look, but the widgets inside it are still reached. A view that is no container ends
    // the recursion with a null pointer.
    InterfacePtr<IPanelControlData> children(view, IID_IPANELCONTROLDATA);
    for (int32 i = 0; children && i < children->Length(); ++i)
        LookAt(children->GetWidget(i), look);
}

// Shared ground for the dialog tests. Open must run first, because the helpers below work on the
// dialog and switcher it stores. Tests then act through UserClick or ShowPanelOf plus a driver
// call, and read the result through Selected, Enabled, Text or Look.
class TableDialogTest : public qtest::ModelFixture {
protected:
    // The two styles exist before a dialog is opened, so the lists can already offer them at the
    // first opening. The opening test counts on one cell style and one table style from here.
    void SetUp() override {
        ModelFixture::SetUp();
        b->Style(StyleKind::kCell, "底纹");
        b->Style(StyleKind::kTable, "网格");
    }
    // The dialog is closed and released before the base fixture takes down what lies beneath it. A
    // test may leave it open, or may not have opened one.
    void TearDown() override {
        if (dialog && dialog->IsOpen()) dialog->Close();
        dialog.reset();
        ModelFixture::TearDown();
    }
    // Makes a new dialog object on each call, closing the previous one if it is still open. This
    // is the difference from Reopen: nothing a user did in an earlier dialog's widgets can carry
    // over.
    void Open() {
        if (dialog && dialog->IsOpen()) dialog->Close();
        dialog = InterfacePtr<IDialog>(CreateSelectableDialog(kTableDialogBoss));
        ASSERT_TRUE(dialog);
        dialog->Open(nullptr, kTrue);
        // The switcher belongs to this dialog's panel, so it is fetched again for each new dialog;
        // the one from an earlier dialog would lead to the wrong panels.
        switcher = InterfacePtr<ISelectableDialogSwitcher>(dialog->GetDialogPanel(),
                                                           IID_ISELECTABLEDIALOGSWITCHER);
        ASSERT_TRUE(switcher);
    }
    // Closes the dialog and opens the same dialog again, widgets as they were left.
    void Reopen() {
        // Needs a dialog that Open has made and that is still open. The object and the switcher
        // stay the same, so changed widgets show whether the opening itself resets them.
        dialog->Close();
        dialog->Open(nullptr, kTrue);
        // ChangeEveryOption leaves the list on row 12, the thirteenth panel. Going back to row 0
        // makes the look comparable with one taken right after Open.
        ASSERT_TRUE(ClickRow(Widget(kSelectionListWidgetID), 0));
    }
    // Searches from the dialog as a whole, so a widget can be read while another panel is showing.
    // Callers allow for a null result.
    IControlView* Widget(WidgetID id) { return FindWidget(dialog, id); }
    // Shows the panel that holds the widget, as the user picks it in the list.
    void ShowPanelOf(WidgetID id) {
        // Asks the panels in turn which one holds the widget. The panel index doubles as the row
        // in the selection list, so the two must stay in the same order.
        for (int32 i = 0; i < switcher->GetNumDialogPanels(); ++i)
            if (FindWidget(switcher->GetDialogPanel(switcher->GetPanelWidgetID(i)), id)) {
                // When the right panel is already showing, the list is left alone and no extra
                // selection change is sent.
                if (switcher->GetCurrentPanelIndex() != i) {
                    ASSERT_TRUE(ClickRow(Widget(kSelectionListWidgetID), i));
                }
                return;
            }
        // Reached when the loop found no holder. It records the failure and returns from this
        // helper, not from the calling test; FAIL also requires that the function return void.
        FAIL() << "no panel holds " << std::hex << id.Get();
    }
    // Brings up the right panel before clicking, so a test can click widgets on different panels
    // one after another without naming the panels.
    bool UserClick(WidgetID id) {
        ShowPanelOf(id);
        return Click(dialog, id);
    }
    // A missing widget, or one without a tri-state interface, reads as not selected. That is why
    // the tables below list labels and lists with false in the selected column.
    bool Selected(WidgetID id) {
        InterfacePtr<ITriStateControlData> box(Widget(id), IID_ITRISTATECONTROLDATA);
        return box && box->IsSelected();
    }
    // A widget that cannot be found counts as disabled, so an expectation of false does not by
    // itself prove that the widget exists.
    bool Enabled(WidgetID id) { return Widget(id) && Widget(id)->IsEnabled(); }
    // The marker keeps a missing text apart from an empty one: a test expecting an empty string
    // fails if the widget is gone.
    std::string Text(WidgetID id) {
        InterfacePtr<ITextControlData> text(Widget(id), IID_ITEXTCONTROLDATA);
        return text ? text->GetString().GetPlatformString() : "<none>";
    }
    // Starts at the dialog's outer panel and does not ask whether a widget is visible, so panels
    // that are not showing are part of the look too.
    TableDialogLook Look() {
        TableDialogLook look;
        LookAt(dialog->GetDialogPanel(), look);
        return look;
    }
    // Changes every option a user can change on panels 1 to 13: the last
    // member of each group, every check box, a text in every text box and the
    // second entry of every drop-down.
    void ChangeEveryOption() {
        // Rows 0 to 12 are the thirteen panels. Each is picked in the list first, so its widgets
        // are changed while their panel is showing.
        for (int32 i = 0; i < 13; ++i) {
            ASSERT_TRUE(ClickRow(Widget(kSelectionListWidgetID), i));
            // The views are gathered before the first click, so the loop below does not walk the
            // tree while clicks are changing it.
            std::vector<IControlView*> views;
            Collect(switcher->GetDialogPanel(switcher->GetPanelWidgetID(i)), views);
            for (IControlView* view : views) {
                const WidgetID id = view->GetWidgetID();
                const std::string kind = view->GetKind();
                // Radio buttons are clicked in tree order, so a group ends on its last member. The
                // results are not checked here: whether a widget is enabled can depend on earlier
                // clicks, as with the typed width box, which waits for its radio button.
                if (kind == "radio-button" || kind == "check-box")
                    Click(dialog, id);
                else if (kind == "edit-text" || kind == "numeric")
                    TypeText(dialog, id, "7");
                else if (kind == "drop-down" || kind == "style-drop-down")
                    ChooseEntry(dialog, id, 1);
            }
        }
    }
    // Appends in tree order, a parent before its children. As in LookAt, a view without a valid ID
    // is skipped but its children are still visited.
    static void Collect(IControlView* view, std::vector<IControlView*>& views) {
        if (!view) return;
        if (view->GetWidgetID().IsValid()) views.push_back(view);
        InterfacePtr<IPanelControlData> children(view, IID_IPANELCONTROLDATA);
        for (int32 i = 0; children && i < children->Length(); ++i)
            Collect(children->GetWidget(i), views);
    }

    // The dialog last made by Open. TearDown closes it if the test has not.
    InterfacePtr<IDialog> dialog;
    // Taken from the panel of that same dialog and valid for as long as it is; Reopen does not
    // need to fetch it again.
    InterfacePtr<ISelectableDialogSwitcher> switcher;
};

// The dialog's own object is opened again, so whatever the user left in its
// widgets is still there unless the opening resets it.
TEST_F(TableDialogTest, EveryOpeningStartsFromTheSameState) {
    Open();
    // Taken before anything is changed, as the measure for the second opening.
    const TableDialogLook first = Look();
    ChangeEveryOption();
    // Guards the comparison below. If the changes had no effect, the second look would equal the
    // first even without a reset.
    ASSERT_NE(Look(), first);
    Reopen();
    const TableDialogLook second = Look();
    // These keep what the resources give a new dialog: the opening leaves
    // them, or (the position values) sets only their range.
    const std::vector<WidgetID> keptFromResources = {kTableLabelTextWidgetID,
                                                     kEmptyCellTextWidgetID,
                                                     kTypedWidthWidgetID,
                                                     kLargestGapWidgetID,
                                                     kMaxRowHeightWidgetID,
                                                     kSideBySideBlocksWidgetID,
                                                     kFillVerticallyCheckBoxWidgetID,
                                                     kFillHorizontallyCheckBoxWidgetID,
                                                     kFillReverseCheckBoxWidgetID,
                                                     kRepeatsReverseCheckBoxWidgetID,
                                                     kSideBySideSeparatorsCheckBoxWidgetID,
                                                     kRowPositionFirstCountWidgetID,
                                                     kRowPositionLastCountWidgetID,
                                                     kRowPositionNthIndexWidgetID,
                                                     kRowPositionRepeatingStartWidgetID,
                                                     kRowPositionRepeatingGapWidgetID,
                                                     kRowPositionRepeatingCountWidgetID,
                                                     kRowPositionRepeatingEndMarginWidgetID,
                                                     kColumnPositionFirstCountWidgetID,
                                                     kColumnPositionLastCountWidgetID,
                                                     kColumnPositionNthIndexWidgetID,
                                                     kColumnPositionRepeatingStartWidgetID,
                                                     kColumnPositionRepeatingGapWidgetID,
                                                     kColumnPositionRepeatingCountWidgetID,
                                                     kColumnPositionRepeatingEndMarginWidgetID};
    // Matches by the bare ID number, since the look's keys are numbers and the list holds WidgetID
    // values.
    const auto kept = [&](uint32 id) {
        for (WidgetID k : keptFromResources)
            if (k.Get() == id) return true;
        return false;
    };
    // Equal sizes together with the lookup in the loop catch both sides: a compared widget that
    // vanished, and one that appeared only at the second opening.
    ASSERT_EQ(second.size(), first.size());
    int compared = 0;
    for (const auto& [id, look] : first) {
        // Kept widgets are left out entirely, their enabled state included. The next test checks
        // that state for some of them, such as the typed width box.
        if (kept(id)) continue;
        ++compared;
        // Must come before at(), which throws when the key is missing and would end the test
        // without naming the widget.
        ASSERT_TRUE(second.count(id)) << std::hex << id;
        // Prints the offset from the plug-in's prefix in hex: an ID of prefix plus 26 shows as
        // P+0x1a.
        EXPECT_EQ(second.at(id), look) << "widget P+0x" << std::hex << (id - kQuorvanePrefix);
    }
    // Keeps the loop from passing on too little, for instance if the tree walk stopped early or
    // the kept list grew to cover most widgets.
    EXPECT_GT(compared, 150);
}

// What the user finds on opening: a table of widget, selected, enabled.
TEST_F(TableDialogTest, OpensOnTheFirstChoiceOfEveryGroup) {
    Open();
    // Changing and reopening first means the table below describes what the opening sets, not
    // merely what a newly made dialog gets from its resources.
    ChangeEveryOption();
    Reopen();
    // A choice and its availability are separate. The Arabic radio button is selected yet
    // disabled, because the numbered box it depends on is off. The label of the first n rows is
    // enabled because that position is the chosen one, while the labels of the other positions are
    // disabled.
    const std::vector<std::tuple<WidgetID, bool, bool>> expected = {
        {kTableLabelsDocumentScopeWidgetID, true, true},
        {kTableLabelsStoryScopeWidgetID, false, true},
        {kTableLabelNumberedCheckBoxWidgetID, false, true},
        {kTableLabelArabicRadioWidgetID, true, false},
        {kTableLabelChineseRadioWidgetID, false, false},
        {kSplitAboveRowRadioWidgetID, true, true},
        {kEmptyLinesDocumentScopeWidgetID, true, true},
        {kOwnParagraphSelectionScopeWidgetID, false, true},
        {kWidthOfTextFrameRadioWidgetID, true, true},
        {kEqualWidthsRadioWidgetID, true, true},
        {kTypedWidthWidgetID, false, false},
        {kTypedWidthLabelWidgetID, false, false},
        {kMaxRowHeightCheckBoxWidgetID, false, true},
        {kMaxRowHeightLabelWidgetID, false, false},
        {kMaxRowHeightWidgetID, false, false},
        {kSetMaxRowHeightButtonWidgetID, false, false},
        {kShrinkRowsRadioWidgetID, true, true},
        {kFillRowGapsRadioWidgetID, false, true},
        {kLargestGapLabelWidgetID, false, false},
        {kCellPatternParaFilterCheckBoxWidgetID, false, true},
        {kCellPatternParaFilterStyleWidgetID, false, false},
        {kRowPatternCellFilterStyleWidgetID, false, false},
        {kRowPatternCellStyleWidgetID, false, false},
        {kRowPatternHeaderRadioWidgetID, true, true},
        {kColumnPatternTableFilterStyleWidgetID, false, false},
        {kTablePatternCharFilterStyleWidgetID, false, false},
        {kRowPositionDocumentScopeWidgetID, true, true},
        {kRowPositionFirstRadioWidgetID, true, true},
        {kRowPositionFirstLabelWidgetID, false, true},
        {kRowPositionLastLabelWidgetID, false, false},
        {kRowPositionNthLabelWidgetID, false, false},
        {kRowPositionRepeatingLabelWidgetID, false, false},
        {kRowPositionHeaderRadioWidgetID, true, true},
        {kRowPositionBodyRadioWidgetID, false, true},
        {kRowPositionFooterRadioWidgetID, false, true},
        {kRowPositionApplyStyleCheckBoxWidgetID, false, true},
        {kRowPositionCellStyleWidgetID, false, false},
        {kColumnPositionFirstRadioWidgetID, true, true},
        {kColumnPositionFirstLabelWidgetID, false, true},
        {kColumnPositionRepeatingLabelWidgetID, false, false},
        {kTableStyleDocumentScopeWidgetID, true, true},
        {kUnmergeDocumentScopeWidgetID, true, true},
        {kRepeatedRowsRadioWidgetID, true, true},
        {kRepeatsDownColumnsRadioWidgetID, true, true},
        {kSideBySideByGroupsRadioWidgetID, true, true},
        {kSideBySideByRowsRadioWidgetID, false, true},
    };
    // Uses EXPECT for both columns, so one run reports all the rows that differ.
    for (const auto& [id, selected, enabled] : expected) {
        EXPECT_EQ(Selected(id), selected) << "P+0x" << std::hex << (id.Get() - kQuorvanePrefix);
        EXPECT_EQ(Enabled(id), enabled) << "P+0x" << std::hex << (id.Get() - kQuorvanePrefix);
    }
    // The opening puts this pattern, which matches one or more characters, into the four boxes
    // whatever they held before the dialog was closed.
    for (WidgetID pattern : {kCellPatternPatternWidgetID, kRowPatternPatternWidgetID,
                             kColumnPatternPatternWidgetID, kTablePatternPatternWidgetID})
        EXPECT_EQ(Text(pattern), ".+");
    EXPECT_EQ(Text(kExcelFileListWidgetID), "");
    // The style lists come from the front document, its own styles included.
    InterfacePtr<IStyleDropDown> cells(Widget(kCellPatternCellStyleWidgetID), IID_ISTYLEDROPDOWN);
    // The cell list and the table list sit on different panels; both are read without showing
    // either panel.
    InterfacePtr<IStyleDropDown> tables(Widget(kTableStyleToApplyWidgetID), IID_ISTYLEDROPDOWN);
    ASSERT_TRUE(cells && tables);
    // SetUp adds one style of each kind, so a count of two means that at least one further entry
    // stands beside it. The test sets a lower bound and does not depend on how many there are in
    // total.
    EXPECT_GE(cells->CountStyles(), 2);
    EXPECT_GE(tables->CountStyles(), 2);
}

// One user action after another, then what the widgets show.
struct TableRuleStep {
    // Decides which of the other members count: a click uses the ID alone, an entry step also uses
    // entry, and a typing step also uses text.
    enum Kind { kClick, kEntry, kType } kind;
    WidgetID id;
    // The defaults let a click be written with two members. A typing step must still give an
    // entry, as 0, to reach the text that follows it.
    int32 entry = 0;
    const char* text = "";
};
// Has no defaults on purpose of clarity: a check states both values, so a rule that disables a
// widget but leaves it selected is noticed.
struct TableRuleCheck {
    WidgetID id;
    bool selected, enabled;
};
struct TableRuleCase {
    const char* name;
    // Run in the order written. Several rules depend on what was clicked before, so the order is
    // part of the case.
    std::vector<TableRuleStep> steps;
    std::vector<TableRuleCheck> checks;
    // Compared after the last step, for the cases about patterns; the others leave it empty.
    std::vector<std::pair<WidgetID, const char*>> texts;
};

// The row kinds follow the chosen position at the moment of a click. Choosing the last n rows
// disables the header kind and clears it; choosing the n-th afterwards enables it again but does
// not restore the choice. The first n rows are already chosen at opening with the footer kind
// enabled, and clicking that position again is what takes the footer away.
TEST_F(TableDialogTest, OptionsStayConsistentWhileTheUserClicks) {
    using S = TableRuleStep;
    // In the first case two groups are clicked in turn, so the second click would expose a rule
    // that reaches beyond its own group. In the preset case the entries 2, 1, 3 and 0 lead to four
    // different expected patterns, which shows that each drop-down writes into the box of its own
    // group, over typed text as well.
    const std::vector<TableRuleCase> cases = {
        {"a scope member deselects only its own group",
         {{S::kClick, kEmptyLinesStoryScopeWidgetID}, {S::kClick, kTableLabelsStoryScopeWidgetID}},
         {{kTableLabelsStoryScopeWidgetID, true, true},
          {kTableLabelsDocumentScopeWidgetID, false, true},
          {kTableLabelsSelectionScopeWidgetID, false, true},
          {kEmptyLinesStoryScopeWidgetID, true, true},
          {kOwnParagraphDocumentScopeWidgetID, true, true}},
         {}},
        {"clicking the chosen member keeps it chosen",
         {{S::kClick, kUnmergeDocumentScopeWidgetID}},
         {{kUnmergeDocumentScopeWidgetID, true, true}, {kUnmergeStoryScopeWidgetID, false, true}},
         {}},
        {"a preset replaces the typed pattern; an unknown entry writes nothing",
         {{S::kType, kCellPatternPatternWidgetID, 0, "甲"},
          {S::kEntry, kCellPatternPatternPresetWidgetID, 2},
          {S::kEntry, kRowPatternPatternPresetWidgetID, 1},
          {S::kEntry, kColumnPatternPatternPresetWidgetID, 3},
          {S::kType, kTablePatternPatternWidgetID, 0, "乙"},
          {S::kEntry, kTablePatternPatternPresetWidgetID, 0}},
         {},
         {{kCellPatternPatternWidgetID, "\\d+"},
          {kRowPatternPatternWidgetID, "~K+"},
          {kColumnPatternPatternWidgetID, "[\\l\\u]+"},
          {kTablePatternPatternWidgetID, ".+"}}},
        {"the maximum row height box enables its widgets, and off disables them",
         {{S::kClick, kMaxRowHeightCheckBoxWidgetID}},
         {{kMaxRowHeightLabelWidgetID, false, true},
          {kMaxRowHeightWidgetID, false, true},
          {kSetMaxRowHeightButtonWidgetID, false, true}},
         {}},
        {"switching the maximum row height off again",
         {{S::kClick, kMaxRowHeightCheckBoxWidgetID}, {S::kClick, kMaxRowHeightCheckBoxWidgetID}},
         {{kMaxRowHeightLabelWidgetID, false, false},
          {kMaxRowHeightWidgetID, false, false},
          {kSetMaxRowHeightButtonWidgetID, false, false}},
         {}},
        {"the last n rows take the header kind away; the n-th gives it back unchosen",
         {{S::kClick, kRowPositionLastRadioWidgetID}},
         {{kRowPositionHeaderRadioWidgetID, false, false},
          {kRowPositionFooterRadioWidgetID, false, true},
          {kRowPositionLastLabelWidgetID, false, true},
          {kRowPositionFirstLabelWidgetID, false, false}},
         {}},
        {"after the last n, the n-th",
         {{S::kClick, kRowPositionLastRadioWidgetID}, {S::kClick, kRowPositionNthRadioWidgetID}},
         {{kRowPositionHeaderRadioWidgetID, false, true},
          {kRowPositionFooterRadioWidgetID, false, true},
          {kRowPositionNthLabelWidgetID, false, true},
          {kRowPositionLastLabelWidgetID, false, false}},
         {}},
        {"the first n rows take the footer kind away",
         {{S::kClick, kRowPositionFooterRadioWidgetID},
          {S::kClick, kRowPositionFirstRadioWidgetID}},
         {{kRowPositionFooterRadioWidgetID, false, false},
          {kRowPositionHeaderRadioWidgetID, false, true}},
         {}},
        {"repeating columns enable their values' label alone",
         {{S::kClick, kColumnPositionRepeatingRadioWidgetID}},
         {{kColumnPositionRepeatingLabelWidgetID, false, true},
          {kColumnPositionFirstLabelWidgetID, false, false},
          {kColumnPositionFirstRadioWidgetID, false, true}},
         {}},
        {"a typed width enables the width box; the frame's width disables it",
         {{S::kClick, kWidthTypedRadioWidgetID}},
         {{kTypedWidthWidgetID, false, true}, {kTypedWidthLabelWidgetID, false, true}},
         {}},
        {"the frame column's width",
         {{S::kClick, kWidthTypedRadioWidgetID}, {S::kClick, kWidthOfFrameColumnRadioWidgetID}},
         {{kTypedWidthWidgetID, false, false}, {kWidthTypedRadioWidgetID, false, true}},
         {}},
        {"filling gaps enables the gap's label",
         {{S::kClick, kFillRowGapsRadioWidgetID}},
         {{kLargestGapLabelWidgetID, false, true}, {kShrinkRowsRadioWidgetID, false, true}},
         {}},
        {"a filter box enables its own list only",
         {{S::kClick, kCellPatternCharFilterCheckBoxWidgetID},
          {S::kClick, kTableLabelNumberedCheckBoxWidgetID}},
         {{kCellPatternCharFilterStyleWidgetID, false, true},
          {kCellPatternParaFilterStyleWidgetID, false, false},
          {kRowPatternCharFilterStyleWidgetID, false, false},
          {kTableLabelArabicRadioWidgetID, true, true},
          {kTableLabelChineseRadioWidgetID, false, true}},
         {}},
    };
    for (const TableRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so no case depends on the clicks of the one before it.
        Open();
        for (const TableRuleStep& step : c.steps) {
            // Repeated for each step because the steps of a case may lie on different panels, as
            // when a filter box is followed by the numbered label box.
            ShowPanelOf(step.id);
            // The driver's result is expected to be true: a step that could not be carried out is
            // reported here, ahead of the state checks it would spoil.
            if (step.kind == S::kClick)
                EXPECT_TRUE(Click(dialog, step.id));
            else if (step.kind == S::kEntry)
                EXPECT_TRUE(ChooseEntry(dialog, step.id, step.entry));
            else
                EXPECT_TRUE(TypeText(dialog, step.id, step.text));
        }
        // Looks at the state after the last step, not between steps. What happens after the first
        // of two clicks needs a case of its own, as with switching the row height on and then off.
        for (const TableRuleCheck& check : c.checks) {
            EXPECT_EQ(Selected(check.id), check.selected)
                << "P+0x" << std::hex << (check.id.Get() - kQuorvanePrefix);
            EXPECT_EQ(Enabled(check.id), check.enabled)
                << "P+0x" << std::hex << (check.id.Get() - kQuorvanePrefix);
        }
        // Patterns are compared as plain text, so the doubled backslash in the source stands for
        // one in the box.
        for (const auto& [id, text] : c.texts)
            EXPECT_EQ(Text(id), text);
    }
}

// A style made while the dialog is open reaches the lists when the user asks.
TEST_F(TableDialogTest, StyleTriggersRefillTheirLists) {
    Open();
    InterfacePtr<IStyleDropDown> cells(Widget(kColumnPositionCellStyleWidgetID),
                                       IID_ISTYLEDROPDOWN);
    InterfacePtr<IStyleDropDown> tables(Widget(kTableStyleToApplyWidgetID), IID_ISTYLEDROPDOWN);
    ASSERT_TRUE(cells && tables);
    // Taken before the new styles are made; the expectations below are relative to these counts.
    const int32 cellCount = cells->CountStyles(), tableCount = tables->CountStyles();
    // Both styles are made while the dialog is open, and the lists have been filled already.
    qtest::InSequence([&] {
        b->Style(StyleKind::kCell, "强调");
        b->Style(StyleKind::kTable, "三线表");
        return kSuccess;
    });
    // The new cell style exists by now, but the open list still shows the old count: it does not
    // follow the document by itself.
    EXPECT_EQ(cells->CountStyles(), cellCount);
    ASSERT_TRUE(UserClick(kTableCellStylesTriggerWidgetID));
    // Exactly one more shows that the list was emptied before it was filled. With 2 entries at
    // first, a refill gives 3, while adding to the old entries would give 5.
    EXPECT_EQ(cells->CountStyles(), cellCount + 1);
    EXPECT_EQ(tables->CountStyles(), tableCount); // only the cell lists
    // The second trigger does for the table lists what the first did for the cell lists.
    ASSERT_TRUE(UserClick(kTableTableStylesTriggerWidgetID));
    EXPECT_EQ(tables->CountStyles(), tableCount + 1);
}

// What the operations are given is what the user set on the panel: each
// filter box hands over its own list's style, and only while it is ticked.
TEST_F(TableDialogTest, EachPatternGroupHandsOverTheFiltersTheUserTicked) {
    // The order paragraph, character, table, cell is shared with field() below and with the filter
    // lists and boxes of a group. Changing it in one place would pair a box with the wrong style.
    // The styles are made before Open so that the lists hold them.
    const UID styles[4] = {
        b->Style(StyleKind::kParagraph, "正文"), b->Style(StyleKind::kCharacter, "强调"),
        b->Style(StyleKind::kTable, "三线表"), b->Style(StyleKind::kCell, "表头格")};
    Open();
    // The outer panel of the dialog serves for all the groups, whichever of them is showing when
    // the values are read.
    InterfacePtr<IPanelControlData> panel(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    // Turns the four named filters into an indexed row so that the loop can compare them with
    // styles; the index must be 0 to 3.
    const auto field = [](const PatternFilters& f, int i) {
        const UID fields[4] = {f.paraStyle, f.charStyle, f.tableStyle, f.cellStyle};
        return fields[i];
    };
    for (const PatternGroupWidgets& group : PatternGroups()) {
        // All four lists get a style before any box is ticked. An unticked filter therefore has
        // something to hand over, and an invalid UID later can come only from the box being off.
        for (int i = 0; i < 4; ++i) {
            InterfacePtr<IStyleDropDown> list(Widget(group.filterLists[i]), IID_ISTYLEDROPDOWN);
            ASSERT_TRUE(list);
            list->SelectStyle(styles[i]);
            // Confirms that the list accepted the style. Otherwise a style missing from the list
            // would show up below as a fault of the reader.
            ASSERT_EQ(list->GetSelectedStyle(), styles[i]) << i;
        }
        // TypeText does not go through UserClick, so the panel has to be brought up here.
        ShowPanelOf(group.pattern);
        ASSERT_TRUE(TypeText(dialog, group.pattern, "表\\d"));
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(UserClick(group.filterBoxes[i]));
            // Read while box i alone is ticked.
            const PatternFilters ticked = ReadPatternFilters(panel, group);
            EXPECT_EQ(ticked.pattern.ToUTF8(), "表\\d");
            // With i at 1, field 1 must be the character style and fields 0, 2 and 3 must be
            // invalid, although their lists have a selection.
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(field(ticked, j), j == i ? styles[i] : kInvalidUID) << i << " " << j;
            // Leaves the group without a ticked box, so the next round again has just one.
            ASSERT_TRUE(UserClick(group.filterBoxes[i])); // cleared again
        }
    }
}

TEST_F(TableDialogTest, PositionGroupsHandOverTheChosenPositionAndItsValues) {
    Open();
    InterfacePtr<IPanelControlData> panel(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    // Rows and columns go through the same steps, so both groups must list their options and value
    // boxes in the same order.
    for (const PositionGroupWidgets* group : {&kRowPositionGroup, &kColumnPositionGroup}) {
        // The first three positions take a single number each, from a box of their own; the fourth
        // takes four numbers and is handled after the loop.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(UserClick(group->options[i]));
            // Types 2.9, 3.9 and 4.9 in turn. The differing numbers show that n is read from the
            // box of the chosen option and not from a neighbour.
            ASSERT_TRUE(TypeText(dialog, group->values[i], std::to_string(i + 2) + ".9"));
            const LinePosition position = ReadLinePosition(panel, *group);
            // The cast ties the order of the radio buttons to the order of the enumerators:
            // inserting a position in one of them requires the same in the other.
            EXPECT_EQ(position.kind, static_cast<LinePosition::Kind>(i));
            EXPECT_EQ(position.n, i + 2); // cut toward zero
        }
        ASSERT_TRUE(UserClick(group->options[3]));
        // Four different values, 1 to 4, so two boxes read in exchange would be noticed in the
        // comparison below.
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(TypeText(dialog, group->repeating[k], std::to_string(k + 1)));
        const LinePosition repeating = ReadLinePosition(panel, *group);
        EXPECT_EQ(repeating.kind, LinePosition::kRepeating);
        // The boxes are in the order start, gap, count, end margin.
        EXPECT_EQ(std::vector<int32>(
                      {repeating.start, repeating.gap, repeating.count, repeating.endMargin}),
                  std::vector<int32>({1, 2, 3, 4}));
    }
    // The row kind and the style of rows by position.
    ASSERT_TRUE(UserClick(kRowPositionNthRadioWidgetID));
    // Comes after the n-th position, which leaves the footer kind available. The loop above left
    // the row group on the repeating position.
    ASSERT_TRUE(UserClick(kRowPositionFooterRadioWidgetID));
    // Of the three row kinds just the header's radio button is passed in, yet the result must tell
    // body and footer apart as well.
    const RowFormat footer =
        ReadRowFormat(panel, kRowPositionHeaderRadioWidgetID,
                      kRowPositionApplyStyleCheckBoxWidgetID, kRowPositionCellStyleWidgetID);
    EXPECT_FALSE(footer.header);
    EXPECT_FALSE(footer.body);
    EXPECT_TRUE(footer.footer);
    // The style box has not been ticked in this test, so no style is to be applied.
    EXPECT_FALSE(footer.applyStyle);
}

// Hears the layout refresh on the document.
class TableRefreshListener : public CObserver {
public:
    // Counts the one message it is interested in and lets other changes on the subject pass, so
    // they cannot raise the count.
    void Update(const ClassID& change, ISubject*, const PMIID&, void*) override {
        if (change == kLayoutRefreshMessage) ++heard;
    }
    // The test sets this back to 0 before each click.
    int heard = 0;
};
// The class and its implementation carry the same number. They are of different types and go into
// separate registries, so the numbers do not collide.
constexpr ClassID kTableRefreshListenerBoss = 0x7F3101;
constexpr ImplementationID kTableRefreshListenerImpl = 0x7F3101;

// Refreshing belongs to some operations, whatever their result: with no table
// in scope they are rolled back and leave no step, and the dialog says nothing.
TEST_F(TableDialogTest, TheLayoutIsRefreshedWhereTheOperationAsksEvenWhenRolledBack) {
    // The implementation is registered before the class below that refers to it by ID.
    ASSERT_EQ(
        app->Model().implementations.Register(
            0x7F0000, qhost::MakeRecord<TableRefreshListener>(kTableRefreshListenerImpl, false)),
        kSuccess);
    // Gives the class a single interface, the observer, answered by the listener above.
    ASSERT_EQ(app->Model().classes.Define({kTableRefreshListenerBoss,
                                           {},
                                           "kTableRefreshListenerBoss",
                                           {{IID_IOBSERVER, kTableRefreshListenerImpl}}}),
              kSuccess);
    // The cast relies on that definition: what the class returns for the observer interface is a
    // TableRefreshListener. The concrete type is needed to read its count.
    InterfacePtr<TableRefreshListener> views(static_cast<TableRefreshListener*>(
        CreateObject(app->Model(), kTableRefreshListenerBoss, IID_IOBSERVER)));
    InterfacePtr<ISubject> subject(doc, IID_ISUBJECT);
    // Attached to the document's subject for the layout refresh protocol alone; the call at the
    // end of the test detaches with the same three arguments.
    subject->AttachObserver(views, IID_ILAYOUTREFRESH, IID_IOBSERVER);
    // Three operations that ask for one refresh and three that ask for none. Having both kinds
    // shows that the refresh depends on the operation and is not sent for every button.
    const struct {
        WidgetID button;
        int refreshes;
    } cases[] = {
        {kSetColumnWidthsButtonWidgetID, 1},       {kStyleMatchingCellsButtonWidgetID, 1},
        {kUnmergeAllCellsButtonWidgetID, 1},       {kAddTableLabelsButtonWidgetID, 0},
        {kTablesOnOwnParagraphsButtonWidgetID, 0}, {kTransposeTableButtonWidgetID, 0},
    };
    Open();
    // Taken after the dialog is open and before the first click, so the comparisons measure the
    // operations and not the opening.
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    for (const auto& c : cases) {
        // Without this the counts would add up from one button to the next.
        views->heard = 0;
        ASSERT_TRUE(UserClick(c.button));
        EXPECT_EQ(views->heard, c.refreshes) << std::hex << c.button.Get();
        // Stays at the same number for the whole loop, so a step left behind by one operation
        // would also show in the cases after it.
        EXPECT_EQ(b->UndoCount(), steps);
        // The undo count alone would not notice a change made outside a step; comparing the saved
        // document does.
        EXPECT_EQ(Saved(), before);
    }
    // Takes the listener off the document while both still exist.
    subject->DetachObserver(views, IID_ILAYOUTREFRESH, IID_IOBSERVER);
}

} // namespace
