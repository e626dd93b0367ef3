// Value series and the text transform panel driven as a user drives it.

#include "frame/ui/WidgetUtils.h"
#include "host/model/SwatchInterfaces.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/TextIDs.h"
#include "host/ui/Alerts.h"

#include "host/ui/UIDriver.h"
#include "items/series/ValueSeries.h"
#include "items/textchange/TextTransform.h"
#include "support/TextFixture.h"
#include <cmath>
#include <set>

namespace {

using namespace qhost::ui;
using Values = std::vector<double>;

// Tests number series and the panel that spreads them over selected text. The free tests fill
// vectors through GradedComponentSeries, with a random stream built from a fixed seed, so results
// can be repeated. The panel tests select characters of one story, switch groups on, click Apply,
// and then read the result back from the character attribute strand, the swatch list, the undo
// history or the saved document. The panel has to be shown before its widgets are looked up, and a
// baseline must be taken after the group set-up and before Apply, or it would not isolate what
// Apply did.
Values Series(double from, double to, int16 kind, int32 n, uint32 seed = 7) {
    SeriesRandom random(seed);
    K2Vector<double> v;
    GradedComponentSeries(from, to, v, kind, n, random);
    return Values(v.begin(), v.end());
}

TEST(ValueSeriesTest, EvenSeriesFollowTheFieldsAndRandomStaysBetweenTheEnds) {
    // Kind 0 runs from the first field to the second and kind 1 runs the other way. Both ends are
    // included, so three values from 10 to 20 are 5 apart.
    EXPECT_EQ(Series(10, 20, 0, 3), (Values{10, 15, 20}));
    EXPECT_EQ(Series(10, 20, 1, 3), (Values{20, 15, 10}));
    EXPECT_EQ(Series(20, 10, 0, 3), (Values{20, 15, 10}));
    EXPECT_EQ(Series(8, 12, 1, 5), (Values{12, 11, 10, 9, 8}));
    // A single value has no ends to follow, so it is the midpoint, (10 + 20) / 2 = 15, in either
    // direction.
    EXPECT_EQ(Series(10, 20, 0, 1), (Values{15}));
    EXPECT_EQ(Series(10, 20, 1, 1), (Values{15}));
    EXPECT_EQ(Series(10, 20, 0, 0), Values{});
    // The ends differ by only 1e-9 and the vectors are compared exactly, so a trace of that
    // difference in a value would fail here, for the random kind too.
    for (int16 kind : {0, 1, 2})
        EXPECT_EQ(Series(5, 5.000000001, kind, 4), (Values{5, 5, 5, 5})) << kind;
    // The fields are given in descending order, yet the random values must still lie between 10
    // and 20. The last check holds them to two decimals: rounding v * 100 and dividing again must
    // give v back.
    for (double v : Series(20, 10, 2, 200)) {
        EXPECT_GE(v, 10);
        EXPECT_LE(v, 20);
        EXPECT_DOUBLE_EQ(v, std::round(v * 100) / 100);
    }
    EXPECT_EQ(Series(10, 20, 2, 1).size(), 1u);
}

TEST(ValueSeriesTest, OneRunDrawsFromOneStream) {
    // Two series of one run continue the stream; a second run with the same
    // seed gives the same values again.
    SeriesRandom run(42);
    // The generator has to advance inside the caller's object. If the series worked on a copy of
    // it, b would repeat a and the inequality would fail.
    K2Vector<double> a, b;
    GradedComponentSeries(0, 100, a, 2, 5, run);
    GradedComponentSeries(0, 100, b, 2, 5, run);
    EXPECT_NE(a, b);
    SeriesRandom again(42);
    K2Vector<double> c;
    GradedComponentSeries(0, 100, c, 2, 5, again);
    EXPECT_EQ(a, c);
}

class TextTransformPanelTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        // Six characters, so valid indexes are 0 to 5 and a selection of the whole text is 0 to 6.
        story = t->Story("渐变标题文字");
        t->Frame(story, PMRect(50, 50, 450, 200));
        red = b->RgbSwatch("Red", 255, 0, 0);
        blue = b->CmykSwatch("Blue", 100, 60, 0, 0);
        ShowPanel(kQuorvanePluginID, kTextTransformPanelResource, kTextTransformPanelWidgetID);
        panel = PanelManager()->GetPanelFromWidgetID(kTextTransformPanelWidgetID);
        ASSERT_TRUE(panel);
    }
    // The range is half open: Select(1, 6) covers characters 1 to 5 and leaves character 0 out.
    void Select(int32 start, int32 end) {
        InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
        ASSERT_TRUE(text->Select(story.GetUID(), {start, end}));
    }
    InterfacePtr<IPanelControlData> Panel() const {
        return InterfacePtr<IPanelControlData>(panel, IID_IPANELCONTROLDATA);
    }
    // The click toggles the check box, so the group must be off on entry; calling this for a group
    // that is already on would switch it off.
    void TurnOn(int32 group, double from, double to, int32 kind = 0) {
        ASSERT_TRUE(Click(panel, GroupWidgets(group).checkBox));
        SetWidgetValue(Panel(), GroupWidgets(group).start, from, kFalse);
        SetWidgetValue(Panel(), GroupWidgets(group).end, to, kFalse);
        ASSERT_TRUE(Click(panel, GroupWidgets(group).Radio(kind)));
    }
    const AttrValue* ValueAt(int32 index, ClassID attr) {
        InterfacePtr<IAttributeStrand> strand(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
        return strand ? strand->GetLocalValue(index, attr) : nullptr;
    }
    // A character without a local value reads as -1, which lets a test tell an untouched character
    // from one that Apply has changed.
    PMReal Real(int32 index, ClassID attr) {
        const PMReal* v = AttrAs<PMReal>(ValueAt(index, attr));
        return v ? *v : -1;
    }
    UID Colour(int32 index) {
        const UID* v = AttrAs<UID>(ValueAt(index, kTextAttrFillColorBoss));
        return v ? *v : kInvalidUID;
    }
    int32 SwatchCount() {
        InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
        return swatches->GetNumSwatches();
    }
    UIDRef story;
    IControlView* panel = nullptr;
    UID red, blue;
};

TEST_F(TextTransformPanelTest, GradesSizeAcrossTheSelectionInOneStep) {
    Select(1, 6);
    TurnOn(0, 8, 12, 1);
    // Taken after the panel is set up, so the difference below counts what Apply adds and nothing
    // else.
    const size_t steps = b->UndoCount();
    ASSERT_TRUE(Click(panel, kTextTransformApplyWidgetID));
    EXPECT_EQ(b->UndoCount(), steps + 1);
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name.GetPlatformString(), "Text TransForm");
    const Values expected{12, 11, 10, 9, 8};
    for (int32 i = 0; i < 5; ++i)
        EXPECT_EQ(Real(1 + i, kTextAttrPointSizeBoss), expected[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Real(0, kTextAttrPointSizeBoss), -1); // outside the selection
    // rfind with position 0 is a starts-with test, so whatever the story holds after the six
    // characters does not matter.
    EXPECT_EQ(t->Text(story).rfind("渐变标题文字", 0), 0u);
}

TEST_F(TextTransformPanelTest, ColoursMakeOneSwatchPerCharacterAndUndoRemovesThem) {
    Select(0, 4);
    // The ends of this group are swatches and not numbers, so it is switched on by hand instead of
    // through TurnOn.
    ASSERT_TRUE(Click(panel, GroupWidgets(kColorGroup).checkBox));
    SelectWidgetSwatch(Panel(), GroupWidgets(kColorGroup).start, &red, kFalse);
    SelectWidgetSwatch(Panel(), GroupWidgets(kColorGroup).end, &blue, kFalse);
    ASSERT_EQ(GetWidgetSwatch(Panel(), GroupWidgets(kColorGroup).end), blue);
    TurnOn(kTintGroup, 100, 40);
    const int32 swatches = SwatchCount();
    const std::string before = Saved();
    ASSERT_TRUE(Click(panel, kTextTransformApplyWidgetID));
    EXPECT_EQ(SwatchCount(), swatches + 4);
    // A set drops duplicates, so four entries mean that no two of the four characters share a
    // swatch.
    std::set<uint32> colours;
    for (int32 i = 0; i < 4; ++i)
        colours.insert(Colour(i).Get());
    EXPECT_EQ(colours.size(), 4u);
    // Four values from 100 to 40 are 20 apart: 100, 80, 60, 40. The last character gets the end
    // value.
    EXPECT_EQ(Real(3, 6978), 40);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    // Comparing inside EXPECT_TRUE keeps gtest from printing two whole saved documents when they
    // differ.
    EXPECT_TRUE(Saved() == before);
}

TEST_F(TextTransformPanelTest, ASwatchMadeWhileThePanelIsOpenCanBeChosen) {
    // SetUp has already shown the panel, so this swatch is newer than the swatches present at that
    // moment.
    const UID green = b->RgbSwatch("Green", 0, 200, 0);
    SelectWidgetSwatch(Panel(), GroupWidgets(kColorGroup).start, &green, kFalse);
    EXPECT_EQ(GetWidgetSwatch(Panel(), GroupWidgets(kColorGroup).start), green);
}

TEST_F(TextTransformPanelTest, PercentagesAndGroupsSwitchedOffAgain) {
    Select(0, 3);
    TurnOn(1, 100, 200);
    ASSERT_TRUE(Click(panel, GroupWidgets(2).checkBox));
    ASSERT_TRUE(Click(panel, GroupWidgets(2).checkBox)); // off again
    EXPECT_FALSE(IsWidgetEnabled(Panel(), GroupWidgets(2).container));
    EXPECT_TRUE(IsWidgetEnabled(Panel(), GroupWidgets(1).container));
    ASSERT_TRUE(Click(panel, kTextTransformApplyWidgetID));
    // The fields hold percentages while the text stores factors: 100, 150 and 200 over three
    // characters become 1, 1.5 and 2.
    EXPECT_EQ(Real(0, 6933), 1);
    EXPECT_EQ(Real(1, 6933), 1.5);
    EXPECT_EQ(Real(2, 6933), 2);
    EXPECT_EQ(Real(0, 6918), -1);
}

TEST_F(TextTransformPanelTest, NothingSelectedOrCancelledLeavesTheText) {
    TurnOn(0, 8, 12);
    // This baseline also serves the cancelled run below, although a selection is made in between;
    // the comparison therefore relies on a selection not being part of the saved document.
    const std::string before = Saved();
    const size_t steps = b->UndoCount();
    ASSERT_TRUE(Click(panel, kTextTransformApplyWidgetID)); // no selection
    EXPECT_TRUE(Saved() == before);
    Select(0, 6);
    InterfacePtr<IUIServices> ui(QueryUIServices());
    ui->PushProgressCancel(3);
    ASSERT_TRUE(Click(panel, kTextTransformApplyWidgetID));
    EXPECT_TRUE(Saved() == before);
    // An upper bound and not an exact count: the two Apply clicks may leave at most two steps
    // between them.
    EXPECT_LE(b->UndoCount(), steps + 2);
}

// Values the host cannot take are refused with a message before the step
// begins: the document stays as it was and no step is added.
TEST_F(TextTransformPanelTest, ValuesOutsideTheHostsRangesAreRefusedBeforeAnyChange) {
    // The alert is compared by its beginning, so a row can give the full sentence, with the
    // rejected number as it is printed (1e9 as 1e+09), or just the part that names the field.
    const struct {
        int32 group;
        double from, to;
        const char* alertStart;
    } rows[] = {
        {0, 0, 12, "Enter a point size (pt) from 0.1 to 1296; 0 is out of range."},
        {0, 12, -4, "Enter a point size (pt) from 0.1 to 1296; -4 is out of range."},
        {0, 8, 1e9, "Enter a point size (pt) from 0.1 to 1296; 1e+09 is out of range."},
        {1, -50, 100, "Enter a horizontal scale (%)"},
        {2, 100, 0, "Enter a vertical scale (%)"},
        {3, -1, 12, "Enter a leading (pt)"},
        {kTintGroup, 20, 150, "Enter a tint (%)"},
    };
    Select(0, 6);
    InterfacePtr<IUIServices> ui(QueryUIServices());
    for (const auto& row : rows) {
        // A refused Apply leaves its group switched on. Without this loop the previous row's bad
        // value would still be active and could raise its alert in place of this row's.
        for (int32 k = 0; k < kTextTransformGroups; ++k) {
            if (IsWidgetEnabled(Panel(), GroupWidgets(k).container)) {
                ASSERT_TRUE(Click(panel, GroupWidgets(k).checkBox)); // off
            }
        }
        TurnOn(row.group, row.from, row.to);
        const std::string before = Saved();
        const size_t steps = b->UndoCount();
        ui->ClearRecord();
        ASSERT_TRUE(Click(panel, kTextTransformApplyWidgetID));
        EXPECT_TRUE(Saved() == before) << row.alertStart;
        EXPECT_EQ(b->UndoCount(), steps) << row.alertStart;
        // Exactly one record means that the alert is the only thing shown, with no progress entry
        // beside it.
        ASSERT_EQ(ui->Record().size(), 1u) << row.alertStart;
        EXPECT_EQ(ui->Record()[0].message.rfind(row.alertStart, 0), 0u) << ui->Record()[0].message;
    }
    // The ends of the ranges themselves are taken.
    ASSERT_TRUE(Click(panel, GroupWidgets(kTintGroup).checkBox)); // off
    TurnOn(0, 0.1, 1296);
    ui->ClearRecord();
    ASSERT_TRUE(Click(panel, kTextTransformApplyWidgetID));
    // A successful run may record progress, so the kind of each record is checked instead of
    // expecting an empty list.
    for (const auto& shown : ui->Record())
        EXPECT_EQ(shown.kind, IUIServices::kProgress) << shown.message;
    EXPECT_EQ(Real(5, kTextAttrPointSizeBoss), 1296);
}

} // namespace
