// The widget-access functions on every kind of widget, and their neutral
// answers for a widget the panel does not hold.

#include "frame/ui/WidgetUtils.h"
#include "host/base/StringTable.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Resources.h"
#include "host/ui/UIDriver.h"
#include "support/HostFixture.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace {

using namespace qhost::ui;

// SetUp's JSON names the same widgets in decimal, so a change here needs one there: 0x7F1001 is
// 8327169 and 0x7F1013 is 8327187. The gap at 0x7F1012 is taken by the inner panel around kEdit.
// kMissing must stay out of the JSON, since tests use it as the widget the panel does not hold.
constexpr WidgetID kText = 0x7F1001, kEdit = 0x7F1002, kNumber = 0x7F1003, kBox = 0x7F1004,
                   kRadioA = 0x7F1005, kRadioB = 0x7F1006, kRadioC = 0x7F1007, kDrop = 0x7F1008,
                   kStyles = 0x7F1009, kSwatches = 0x7F100A, kFonts = 0x7F100B, kCounter = 0x7F100C,
                   kScroll = 0x7F100D, kButton = 0x7F100E, kDrawn = 0x7F100F, kProxy = 0x7F1010,
                   kTree = 0x7F1011, kTri = 0x7F1013, kMissing = 0x7F1FFF;

// Records the messages it hears.
class Recorder : public CObserver {
public:
    // Keeps every message in order of arrival without filtering. The subject is reduced to its
    // widget id at once, so no pointer to it is held after the call.
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void*) override {
        heard.push_back({change, protocol, ::WidgetIDOf(subject)});
    }
    struct Heard {
        ClassID change;
        PMIID protocol;
        WidgetID widget;
    };
    // Grows until a test clears it, so a count covers everything heard since the last clear.
    std::vector<Heard> heard;
};
constexpr ClassID kRecorderBoss = 0x7F2001;
// The class and its implementation share one number without clashing because they are ids of
// different types.
constexpr ImplementationID kRecorderImpl = 0x7F2001;

class WidgetAccessTest : public qtest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The nesting and frames matter to the tests: kEdit lies two panels deep with left edges
        // 10, 5 and 30, the three radio buttons share one cluster, and kTri starts mixed. The
        // starting values (12.5, index 1, point 4, counter 3) are expected by name in the tests
        // below.
        const auto views = nlohmann::json::parse(R"({"views": [{"resource": 777001,
          "class": "kPanelWidgetBoss", "widget": 8388609, "children": [
          {"class": "kStaticTextWidgetBoss", "widget": 8327169, "text": "Label"},
          {"class": "kPanelWidgetBoss", "frame": [10, 20, 300, 200], "children": [
            {"class": "kPanelWidgetBoss", "widget": 8327186, "frame": [5, 5, 200, 100], "children": [
              {"class": "kEditBoxWidgetBoss", "widget": 8327170, "frame": [30, 0, 90, 20]}]}]},
          {"class": "kNumericEditBoxWidgetBoss", "widget": 8327171, "value": 12.5, "frame": [0, 0, 50, 20]},
          {"class": "kCheckBoxWidgetBoss", "widget": 8327172},
          {"class": "kTriStateCheckBoxWidgetBoss", "widget": 8327187, "selected": "mixed"},
          {"class": "kClusterPanelWidgetBoss", "children": [
            {"class": "kRadioButtonWidgetBoss", "widget": 8327173, "selected": true},
            {"class": "kRadioButtonWidgetBoss", "widget": 8327174},
            {"class": "kRadioButtonWidgetBoss", "widget": 8327175}]},
          {"class": "kDropDownListWidgetBoss", "widget": 8327176, "items": ["a", "b", "c"], "index": 1},
          {"class": "kStyleDropDownWidgetBoss", "widget": 8327177},
          {"class": "kSwatchDropDownWidgetBoss", "widget": 8327178},
          {"class": "kFontDropDownWidgetBoss", "widget": 8327179, "items": ["Song", "Kai"]},
          {"class": "kCounterWidgetBoss", "widget": 8327180, "min": 0, "max": 10, "value": 3},
          {"class": "kScrollBarWidgetBoss", "widget": 8327181, "min": 0, "max": 100},
          {"class": "kButtonWidgetBoss", "widget": 8327182, "text": "Go"},
          {"class": "kDrawnButtonWidgetBoss", "widget": 8327183},
          {"class": "kReferencePointWidgetBoss", "widget": 8327184, "point": 4},
          {"class": "kTreeViewWidgetBoss", "widget": 8327185}]}]})");
        std::string why;
        // The handler is given the array under "views", not the whole object that was parsed.
        ASSERT_TRUE(qhost::ResourceSectionHandlers()["views"](views["views"], why)) << why;
        view = InterfacePtr<IControlView>(CreateViewFromResource(777001, 0x2E4D00));
        ASSERT_TRUE(view);
        panel = InterfacePtr<IPanelControlData>(view, IID_IPANELCONTROLDATA);
        // The recorder is made as a host object in three steps that build on each other: the
        // implementation is registered, a class is defined that names it under IID_IOBSERVER, and
        // an object of that class is created.
        EXPECT_EQ(app->Model().implementations.Register(
                      0x7F0000, qhost::MakeRecord<Recorder>(kRecorderImpl, false)),
                  kSuccess);
        EXPECT_EQ(app->Model().classes.Define(
                      {kRecorderBoss, {}, "kRecorderBoss", {{IID_IOBSERVER, kRecorderImpl}}}),
                  kSuccess);
        // The cast holds because kRecorderBoss maps IID_IOBSERVER to Recorder's implementation;
        // mapping another class there would make it wrong.
        recorder = InterfacePtr<Recorder>(
            static_cast<Recorder*>(CreateObject(app->Model(), kRecorderBoss, IID_IOBSERVER)));
    }
    // The fixture's own interfaces are released before the base class tears down, so none of them
    // is still held while that runs. This also runs after a failed SetUp, when some of the
    // pointers may still be empty.
    void TearDown() override {
        recorder.reset();
        panel.reset();
        view.reset();
        HostFixture::TearDown();
    }
    InterfacePtr<IControlView> view;
    InterfacePtr<IPanelControlData> panel;
    InterfacePtr<Recorder> recorder;
};

// kText is a direct child of the panel and kEdit is two panels further down, yet both are reached
// through the same outer panel.
TEST_F(WidgetAccessTest, TextsAreFoundAtAnyDepth) {
    EXPECT_EQ(GetWidgetText(panel, kText), PMString("Label"));
    SetWidgetText(panel, kEdit, PMString("Root"));
    EXPECT_EQ(GetWidgetText(panel, kEdit), PMString("Root"));
    // The key is now in the table, so the two setters can be told apart: the plain one must leave
    // "Hello key" alone, the translating one must turn it into "Hello".
    qhost::StringTable::Instance().Add("enUS", "Hello key", "Hello");
    SetWidgetText(panel, kEdit, PMString("Hello key"));
    EXPECT_EQ(GetWidgetText(panel, kEdit), PMString("Hello key")); // shown as given
    SetWidgetTextTranslated(panel, kEdit, PMString("Hello key"));
    EXPECT_EQ(GetWidgetText(panel, kEdit), PMString("Hello"));
}

TEST_F(WidgetAccessTest, NumbersAndRanges) {
    EXPECT_DOUBLE_EQ(GetWidgetValue(panel, kNumber), 12.5);
    SetWidgetRange(panel, kNumber, 3, 8640);
    InterfacePtr<INumericRange> range(FindWidget(view, kNumber), IID_INUMERICRANGE);
    EXPECT_EQ(range->GetMinimum(), 3);
    EXPECT_EQ(range->GetMaximum(), 8640);
    // SetWidgetRange is given only the two bounds; the precision is expected to read 1 afterwards.
    EXPECT_EQ(range->GetPrecision(), 1);
    // A number box announces its changes under the text protocol, so that is the one to listen on.
    AttachWidgetObserver(panel, recorder, kNumber, IID_ITEXTCONTROLDATA);
    // The last argument decides whether observers are told: with kFalse nothing is heard, with
    // kTrue below exactly one message arrives.
    SetWidgetValue(panel, kNumber, 7.25, kFalse);
    EXPECT_TRUE(recorder->heard.empty());
    SetWidgetValue(panel, kNumber, 7.5, kTrue);
    ASSERT_EQ(recorder->heard.size(), 1u);
    EXPECT_EQ(recorder->heard[0].change, kTextChangeStateMessage);
    EXPECT_DOUBLE_EQ(GetWidgetValue(panel, kNumber), 7.5);
    // Typed text is read back as a number; 42 lies inside the range 3 to 8640 set above.
    ASSERT_TRUE(TypeText(view, kNumber, "42"));
    EXPECT_DOUBLE_EQ(GetWidgetValue(panel, kNumber), 42.0);
    DetachWidgetObserver(panel, recorder, kNumber, IID_ITEXTCONTROLDATA);
}

TEST_F(WidgetAccessTest, CheckBoxesTriStatesAndEnabling) {
    EXPECT_FALSE(IsWidgetSelected(panel, kBox));
    SelectWidget(panel, kBox, kFalse);
    EXPECT_TRUE(IsWidgetSelected(panel, kBox));
    DeselectWidget(panel, kBox, kFalse);
    EXPECT_FALSE(IsWidgetSelected(panel, kBox));
    InterfacePtr<ITriStateControlData> tri(FindWidget(view, kTri), IID_ITRISTATECONTROLDATA);
    EXPECT_TRUE(tri->IsUnknown());
    // A mixed box counts as not selected, so callers who must tell mixed from off have to ask
    // ITriStateControlData.
    EXPECT_FALSE(IsWidgetSelected(panel, kTri));

    EXPECT_TRUE(IsWidgetEnabled(panel, kBox));
    DisableWidget(panel, kBox);
    EXPECT_FALSE(IsWidgetEnabled(panel, kBox));
    EXPECT_FALSE(Click(view, kBox)); // a user cannot tick a disabled box
    EnableWidget(panel, kBox);
    // The box was off before the refused click. Had that click changed it after all, this one
    // would turn it off again and the next check would fail.
    EXPECT_TRUE(Click(view, kBox));
    EXPECT_TRUE(IsWidgetSelected(panel, kBox));
}

TEST_F(WidgetAccessTest, AttachingTwiceAttachesOnceAndButtonsSayOn) {
    AttachWidgetObserver(panel, recorder, kButton, IID_IBOOLEANCONTROLDATA);
    AttachWidgetObserver(panel, recorder, kButton, IID_IBOOLEANCONTROLDATA);
    ASSERT_TRUE(Click(view, kButton));
    // Two attachments and one click give one message, so the second attachment added nothing.
    ASSERT_EQ(recorder->heard.size(), 1u);
    EXPECT_EQ(recorder->heard[0].change, kTrueStateMessage);
    EXPECT_EQ(recorder->heard[0].widget, kButton);
    DetachWidgetObserver(panel, recorder, kButton, IID_IBOOLEANCONTROLDATA);
    DetachWidgetObserver(panel, recorder, kButton,
                         IID_IBOOLEANCONTROLDATA); // not attached: nothing
    // The recorder was never attached to kDrawn and is no longer attached to kButton, so both
    // clicks succeed and the count stays at the 1 from before.
    ASSERT_TRUE(Click(view, kDrawn));
    ASSERT_TRUE(Click(view, kButton));
    EXPECT_EQ(recorder->heard.size(), 1u);
    InterfacePtr<ISubject> subject(FindWidget(view, kDrawn), IID_ISUBJECT);
    AttachToSubject(recorder, subject, IID_IBOOLEANCONTROLDATA);
    AttachToSubject(recorder, subject, IID_IBOOLEANCONTROLDATA);
    EXPECT_EQ(subject->ObserverCount(), 1);
    // One detach is enough after two attaches: attachments are not counted, and the subject goes
    // from 1 observer to 0.
    DetachFromSubject(recorder, subject, IID_IBOOLEANCONTROLDATA);
    EXPECT_EQ(subject->ObserverCount(), 0);
    AttachToSubject(recorder, nullptr, IID_IBOOLEANCONTROLDATA); // nil subject: nothing
}

TEST_F(WidgetAccessTest, RadioGroups) {
    // The array lists the members UpdateRadioGroup may change; its length is passed separately, so
    // the 3 in the calls must follow the array.
    const WidgetID group[] = {kRadioA, kRadioB, kRadioC};
    // Radio buttons of one cluster exclude each other.
    ASSERT_TRUE(Click(view, kRadioB));
    // kRadioA was selected by the resource, so this shows that the click on kRadioB cleared it.
    EXPECT_FALSE(IsWidgetSelected(panel, kRadioA));
    EXPECT_TRUE(IsWidgetSelected(panel, kRadioB));
    // Another message, or a widget not listed, changes nothing.
    UpdateRadioGroup(panel, kRadioC, kFalseStateMessage, group, 3);
    UpdateRadioGroup(panel, kBox, kTrueStateMessage, group, 3);
    EXPECT_TRUE(IsWidgetSelected(panel, kRadioB));
    EXPECT_FALSE(IsWidgetSelected(panel, kRadioC));
    // Plain boxes made to behave as a group: exactly one stays selected.
    const WidgetID boxes[] = {kBox, kTri, kMissing};
    SelectWidget(panel, kBox, kFalse);
    // kTri starts mixed, which reads as not selected, so the call must itself select the widget it
    // is told about as well as clear kBox. The list also holds kMissing, which must not disturb
    // the rest.
    UpdateRadioGroup(panel, kTri, kTrueStateMessage, boxes, 3);
    EXPECT_FALSE(IsWidgetSelected(panel, kBox));
    EXPECT_TRUE(IsWidgetSelected(panel, kTri));
    // SelectOnlyWidget selects the chosen widget even when it is not listed.
    SelectOnlyWidget(panel, kRadioA, boxes, 3);
    EXPECT_FALSE(IsWidgetSelected(panel, kTri));
    EXPECT_TRUE(IsWidgetSelected(panel, kRadioA));
}

TEST_F(WidgetAccessTest, DropDownsOfEveryKind) {
    EXPECT_EQ(GetDropdownIndex(panel, kDrop), 1);
    SelectDropdownIndex(panel, kDrop, 2);
    EXPECT_EQ(GetDropdownIndex(panel, kDrop), 2);
    // The list has entries 0 to 2. An index outside them clears the selection, giving -1, instead
    // of leaving entry 2 chosen.
    SelectDropdownIndex(panel, kDrop, 7); // no such entry
    EXPECT_EQ(GetDropdownIndex(panel, kDrop), -1);
    ASSERT_TRUE(ChooseEntry(view, kFonts, 1));
    EXPECT_EQ(GetDropdownIndex(panel, kFonts), 1);

    InterfacePtr<IStyleDropDown> styles(FindWidget(view, kStyles), IID_ISTYLEDROPDOWN);
    styles->AddStyle(PMString("Body"), UID(11));
    styles->AddStyle(PMString("Head"), UID(12));
    // Adding styles selects none of them, and an empty selection reads as kInvalidUID.
    EXPECT_EQ(GetStyleDropDownSelection(panel, kStyles), kInvalidUID);
    styles->SelectStyle(UID(12));
    EXPECT_EQ(GetStyleDropDownSelection(panel, kStyles), UID(12));
    // The general index function works on a style list too: UID 12 was added second, so it is at
    // index 1.
    EXPECT_EQ(GetDropdownIndex(panel, kStyles), 1);

    InterfacePtr<ISwatchDropDown> swatches(FindWidget(view, kSwatches), IID_ISWATCHDROPDOWN);
    swatches->AddSwatch(PMString("Black"), UID(21));
    swatches->AddSwatch(PMString("Red"), UID(22));
    // The swatch is passed by address so that null can mean no choice; the call with nullptr below
    // leaves red selected.
    const UID red(22);
    SelectWidgetSwatch(panel, kSwatches, &red, kFalse);
    EXPECT_EQ(GetWidgetSwatch(panel, kSwatches), red);
    SelectWidgetSwatch(panel, kSwatches, nullptr, kFalse);
    EXPECT_EQ(GetWidgetSwatch(panel, kSwatches), red);
}

// Each user action tells the widget's observers, as a person's action does,
// and does nothing to a disabled widget.
TEST_F(WidgetAccessTest, EveryUserActionTellsTheDialogAndADisabledWidgetRefuses) {
    InterfacePtr<IStyleDropDown> styles(FindWidget(view, kStyles), IID_ISTYLEDROPDOWN);
    styles->AddStyle(PMString("Body"), UID(11));
    styles->AddStyle(PMString("Head"), UID(12));
    InterfacePtr<ISwatchDropDown> swatches(FindWidget(view, kSwatches), IID_ISWATCHDROPDOWN);
    swatches->AddSwatch(PMString("Black"), UID(21));
    swatches->AddSwatch(PMString("Magenta"), UID(22));
    // Each row pairs a widget with the protocol its observers listen on and an action that can be
    // repeated. The loop runs the action twice, first on the enabled widget and then on the
    // disabled one.
    const struct {
        const char* what;
        WidgetID widget;
        PMIID protocol;
        std::function<bool()> act;
    } actions[] = {
        {"click a radio", kRadioB, IID_ITRISTATECONTROLDATA, [&] { return Click(view, kRadioB); }},
        {"type a text", kEdit, IID_ITEXTCONTROLDATA, [&] { return TypeText(view, kEdit, "甲"); }},
        {"set a number", kNumber, IID_ITEXTCONTROLDATA, [&] { return SetValue(view, kNumber, 7); }},
        {"choose an entry", kDrop, IID_IDROPDOWNLISTCONTROLLER,
         [&] { return ChooseEntry(view, kDrop, 2); }},
        {"pick a swatch", kSwatches, IID_IDROPDOWNLISTCONTROLLER,
         [&] { return ChooseSwatch(view, kSwatches, UID(22)); }},
        {"pick a style", kStyles, IID_IDROPDOWNLISTCONTROLLER,
         [&] { return ChooseStyle(view, kStyles, UID(12)); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        AttachWidgetObserver(panel, recorder, a.widget, a.protocol);
        // Cleared after attaching and again after disabling, so each count covers only the action
        // that follows.
        recorder->heard.clear();
        ASSERT_TRUE(a.act());
        // Exactly one message is due. Clicking kRadioB also turns kRadioA off, but the recorder
        // listens only to the row's own widget.
        ASSERT_EQ(recorder->heard.size(), 1u);
        EXPECT_EQ(recorder->heard[0].widget, a.widget);
        DisableWidget(panel, a.widget);
        recorder->heard.clear();
        // The refusal must show both ways: the action returns false and no observer hears of it.
        EXPECT_FALSE(a.act());
        EXPECT_TRUE(recorder->heard.empty());
        DetachWidgetObserver(panel, recorder, a.widget, a.protocol);
    }
    // The widgets stay disabled after the loop; these values come from the first, accepted run of
    // each action.
    EXPECT_EQ(GetWidgetSwatch(panel, kSwatches), UID(22));
    EXPECT_EQ(GetStyleDropDownSelection(panel, kStyles), UID(12));
    EXPECT_EQ(GetWidgetValue(panel, kNumber), 7.0);
}

TEST_F(WidgetAccessTest, ReferencePointsCountersAndTrees) {
    EXPECT_EQ(GetWidgetReferencePoint(panel, kProxy), 4);
    SetWidgetReferencePoint(panel, kProxy, 8);
    EXPECT_EQ(GetWidgetReferencePoint(panel, kProxy), 8);
    // Unlike a drop-down given a bad index, the proxy ignores a bad point and keeps the old one,
    // here 8.
    SetWidgetReferencePoint(panel, kProxy, 9); // not a point of the proxy
    EXPECT_EQ(GetWidgetReferencePoint(panel, kProxy), 8);

    InterfacePtr<ICounterControlData> counter(FindWidget(view, kCounter), IID_ICOUNTERCONTROLDATA);
    EXPECT_EQ(counter->GetValue(), 3);
    EXPECT_EQ(counter->GetMaximum(), 10);
    // A scroll bar is read through the same interface as a counter.
    InterfacePtr<ICounterControlData> scroll(FindWidget(view, kScroll), IID_ICOUNTERCONTROLDATA);
    EXPECT_EQ(scroll->GetMaximum(), 100);

    InterfacePtr<ITreeViewMgr> tree(FindWidget(view, kTree), IID_ITREEVIEWMGR);
    // The count is compared with an earlier reading, so the test does not depend on how often the
    // tree was refreshed before.
    const int32 before = tree->GetRefreshCount();
    RefreshTreeView(panel, kTree);
    tree->GetRowCount(); // the rows are drawn again when looked at
    EXPECT_EQ(tree->GetRefreshCount(), before + 1);
}

TEST_F(WidgetAccessTest, AlignWidgetLeftEdgesMovesOnlyHorizontally) {
    // kEdit sits at window x 10 + 5 + 30 = 45; kNumber at 0.
    AlignWidgetLeftEdges(panel, kNumber, kEdit);
    // The frame is moved, not stretched: left goes from 0 to 45 while the width stays 50, so the
    // right edge ends at 95.
    const WidgetRect frame = FindWidget(view, kNumber)->GetFrame();
    EXPECT_DOUBLE_EQ(frame.left, 45);
    EXPECT_DOUBLE_EQ(frame.top, 0);
    EXPECT_DOUBLE_EQ(frame.Width(), 50);
    // Without a widget to align to, the frame stays where the first call put it.
    AlignWidgetLeftEdges(panel, kNumber, kMissing);
    EXPECT_DOUBLE_EQ(FindWidget(view, kNumber)->GetFrame().left, 45);
    // Read just before the call because the changes above may have invalidated the view already;
    // only the one further step counts.
    const int32 drawn = view->GetInvalidationCount();
    UpdateAndInvalidateView(view);
    EXPECT_EQ(view->GetInvalidationCount(), drawn + 1);
}

TEST_F(WidgetAccessTest, AMissingWidgetGivesNeutralAnswers) {
    // Two passes cover two cases: a real panel without the widget, and no panel at all. Both must
    // give the same answers.
    for (IPanelControlData* where : {panel.get(), static_cast<IPanelControlData*>(nullptr)}) {
        // Nothing found is -1 here and for the reference point, because 0 is a valid index in a
        // list.
        EXPECT_EQ(GetDropdownIndex(where, kMissing), -1);
        EXPECT_EQ(GetWidgetReferencePoint(where, kMissing), -1);
        EXPECT_EQ(GetWidgetValue(where, kMissing), 0.0);
        EXPECT_TRUE(GetWidgetText(where, kMissing).empty());
        EXPECT_FALSE(IsWidgetSelected(where, kMissing));
        EXPECT_FALSE(IsWidgetEnabled(where, kMissing));
        EXPECT_EQ(GetStyleDropDownSelection(where, kMissing), kInvalidUID);
        EXPECT_EQ(GetWidgetSwatch(where, kMissing), kInvalidUID);
        // Setters do nothing, quietly.
        SetWidgetText(where, kMissing, PMString("x"));
        // There is no widget to read back from, so the setters are tested only by running through
        // without a crash, even when asked to notify.
        SetWidgetValue(where, kMissing, 1.0, kTrue);
        SetWidgetRange(where, kMissing, 0, 1);
        SelectWidget(where, kMissing, kTrue);
        SelectDropdownIndex(where, kMissing, 0);
        SetWidgetReferencePoint(where, kMissing, 1);
        EnableWidget(where, kMissing);
        RefreshTreeView(where, kMissing);
        AttachWidgetObserver(where, recorder, kMissing, IID_IBOOLEANCONTROLDATA);
    }
    // A widget without the facet answers the same: a button has no value.
    EXPECT_EQ(GetWidgetValue(panel, kButton), 0.0);
    // kButton exists, so these answers come from the interface it lacks and not from a failed
    // search; they match the ones for kMissing.
    EXPECT_EQ(GetDropdownIndex(panel, kButton), -1);
    EXPECT_EQ(GetWidgetReferencePoint(panel, kButton), -1);
    EXPECT_FALSE(IsWidgetSelected(panel, kButton));
}

} // namespace
