// The tool list driven as a user drives it: every tool button of the hub's
// tool list clicked through the UI driver, each reaching its worker as one
// named undo step, its dialog, its panel or its selectable dialog at its
// panel; tools whose subsystem is not built leave the document as it was.

#include "ToolPanelFixture.h"
#include "chinese/ChineseIDs.h"
#include "frame/FrameIDs.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/GeometryIDs.h"
#include "graphics/GraphicsIDs.h"
#include "host/base/StringTable.h"
#include "host/compose/FontManager.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/story/ITextModel.h"
#include "items/ItemsIDs.h"
#include "styles/StylesIDs.h"
#include "support/ScratchDir.h"
#include "tables/ui/TableDialogIDs.h"
#include "toolpanel/StrokeFonts.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace qhost::ui;

// The value picks the checks made after a click and what Tidy puts back. Only kStep rows are
// undone, so a tool that changes the document has to be listed as kStep.
enum class Reach { kStep, kUnchanged, kAlert, kDialog, kPanel, kSelectable, kChooser };
// What the user selected before the click: two unthreaded frames, the first
// or second frame of a thread of three, a thread whose last frame is
// empty, or text.
enum class Sel { kTwoFrames, kThreadHead, kThreadSecond, kEmptyThread, kText };

// Which fields count depends on reach: what serves kStep, kAlert and kChooser, dialog serves
// kDialog, and panel serves kPanel and kSelectable. The rows are filled in by position, so the
// order of the fields must not change.
struct ToolRow {
    const char* tool;
    Reach reach;
    std::string what;  // the undo step or alert text
    RsrcID dialog = 0; // the dialog it opens
    WidgetID panel{};  // the panel it shows, or the selectable dialog's panel it starts at
    Sel selection = Sel::kTwoFrames;
};

// Set in the process that runs a test on a machine view without installed
// fonts.
constexpr const char* kWithoutInstalledFonts = "QUORVANE_TEST_WITHOUT_INSTALLED_FONTS";

// The status stays -1 when the process did not end normally, so it can't be mistaken for an exit
// with 0.
struct ChildRun {
    int status = -1;
    std::string output;
};

// Runs the current test again in a new process of this program, whose
// fontconfig set (FONTCONFIG_FILE) lists only an empty font folder.
ChildRun RunThisTestWithoutInstalledFonts() {
    // The font configuration, its cache and the captured output all lie in this folder, so it has
    // to live until the output has been read.
    qtest::ScratchDir folder;
    std::filesystem::create_directories(folder / "no-fonts");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // new process reads it. A cache folder of its own keeps the run apart from the cache of the
    // installed fonts.
    std::ofstream(folder / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << folder.file("no-fonts")
        << "</dir>\n  <cachedir>" << folder.file("cache") << "</cachedir>\n</fontconfig>\n";
    // The filter is made from the running test's own suite and name, so the new process runs just
    // that test. The variable set in front of the command tells it not to start yet another
    // process.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string command =
        std::string(kWithoutInstalledFonts) + "=1 FONTCONFIG_FILE='" + folder.file("fonts.conf") +
        "' '" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --gtest_filter='" +
        test->test_suite_name() + "." + test->name() + "' >'" + folder.file("out.txt") + "' 2>&1";
    const int raw = std::system(command.c_str());
    std::ostringstream output;
    output << std::ifstream(folder / "out.txt").rdbuf();
    // The error output was joined to the standard output, so the caller can show the inner run's
    // failures in its own message.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output.str()};
}

class ToolTreeTest : public qtest::ToolPanelFixture {
protected:
    // DefineStandInView leaves a resource alone when a view can already be made from it, so an
    // entry below does no harm once its real view exists. The frames made afterwards cover each
    // kind of selection in Sel.
    void SetUp() override {
        ToolPanelFixture::SetUp();
        // Views of subsystems not built yet, so that opening them can be seen.
        for (RsrcID r : {5200u, 5300u, 5400u, 5600u, 5700u, 5800u, 5900u, 6700u, 9500u})
            DefineStandInView(r, "kDialogPanelBoss", 0);
        for (auto [r, w] :
             std::vector<std::pair<RsrcID, WidgetID>>{{5500, kItemNamesPanelWidgetID},
                                                      {6220, kRubyPanelWidgetID},
                                                      {9400, kCreatFramesPanelWidgetID},
                                                      {9900, kBmpConvPanelWidgetID},
                                                      {20100, kTextTransformPanelWidgetID},
                                                      {31760, kMultitonePanelWidgetID},
                                                      {31960, kInputRubyPanelWidgetID}})
            DefineStandInView(r, "kPanelWidgetBoss", w);
        // The spaces around the words give Clear Space something to remove.
        first = t->Frame(t->Story("  first  "), PMRect(72, 72, 300, 90));
        second = t->Frame(t->Story("  second  "), PMRect(72, 120, 300, 138));
        thread = t->Frames(t->Story("aaaaaaaaa bbbbbbbbb ccc"), 3, 60, 18);
        // Three letters fit into the first frame, so the second stays empty for Remove Empty
        // Frames.
        withEmpty = t->Frames(t->Story("abc"), 2, 60, 18);
        b->Select({first, second});
    }
    void Select(Sel selection) {
        switch (selection) {
        case Sel::kTwoFrames:
            b->Select({first, second});
            break;
        case Sel::kThreadHead:
            b->Select({thread[0]});
            break;
        case Sel::kThreadSecond:
            b->Select({thread[1]});
            break;
        case Sel::kEmptyThread:
            // Only the head is selected, although the empty frame is the other one, so the tool
            // has to follow the thread to find it.
            b->Select({withEmpty[0]});
            break;
        case Sel::kText: {
            int32 start = 0, end = 0;
            // The selection is made in the story, which is reached through its frame. The range
            // from 0 to 9 covers "  first  ", 2 + 5 + 2 characters, and leaves out the closing
            // return.
            const UIDRef story = GetFrameStory(first, &start, &end);
            InterfacePtr<ITextSelection> text(doc, IID_ITEXTSELECTION);
            text->Select(story.GetUID(), {0, 9});
            break;
        }
        }
    }
    // Answers the text of the whole story and not just the part in this frame: the start and end
    // that come back are not used. After two frames are linked, the first one therefore answers
    // both texts.
    std::string TextOf(const UIDRef& frame) {
        int32 start = 0, end = 0;
        return t->Text(GetFrameStory(frame, &start, &end));
    }
    // Puts back what a row left: its undo step, its dialog, its panel.
    void Tidy(const ToolRow& row) {
        // Each row takes its saved state and step count afresh, so the change has to be undone
        // here or later rows would work on altered frames.
        if (row.reach == Reach::kStep) {
            EXPECT_EQ(app->Processor().Undo(db), kSuccess);
        }
        // Closes dialogs from the front until the hub dialog is reached or none is left. The hub
        // has to stay open because the tool list being clicked belongs to it.
        while (IDialog* d = FrontDialog()) {
            if (d == hubDialog) break;
            d->Close();
        }
        if (row.reach == Reach::kPanel) PanelManager()->HidePanelByWidgetID(row.panel);
        b->Select({first, second});
    }
    UIDRef first, second;
    std::vector<UIDRef> thread, withEmpty;
};

// Asks the switcher for the index of the current panel and turns it into a widget ID. A dialog
// without a switcher gives 0, so the comparison fails instead of the test crashing.
WidgetID CurrentPanelOf(IDialog* dialog) {
    InterfacePtr<ISelectableDialogSwitcher> switcher(dialog->GetDialogPanel(),
                                                     IID_ISELECTABLEDIALOGSWITCHER);
    if (!switcher) return WidgetID(0);
    return switcher->GetPanelWidgetID(switcher->GetCurrentPanelIndex());
}

TEST_F(ToolTreeTest, EveryToolOfTheListReachesItsAction) {
    // The flag has to be set before the clicks, because the button of CreatFrames is disabled
    // without it and the click would answer false.
    SetInnerUse(true);
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);
    ASSERT_EQ(TreeRowCount(list), 18); // 36 tools, two a row

    // The text in a row is what the tool leaves behind and can differ from its name: "fit
    // overflow" leaves the step "fit". Rows that name no selection start with the two unthreaded
    // frames.
    const std::vector<ToolRow> rows = {
        {"Clear Space", Reach::kStep, "Clear Space"},
        {"Link TextFrames", Reach::kStep, "Link TextFrames"},
        {"Split TextFrames", Reach::kStep, "Split TextFrames", 0, {}, Sel::kThreadHead},
        {"Break TextFrames", Reach::kStep, "Break TextFrames", 0, {}, Sel::kThreadSecond},
        {"Single Page", Reach::kStep, "Single Page"},
        {"Cut & Paste", Reach::kAlert, "Select an object and try"},
        {"Remove Empty Frames", Reach::kStep, "Remove empty", 0, {}, Sel::kEmptyThread},
        {"Creat TextFrames From", Reach::kUnchanged, ""},
        {"Export Fonts", Reach::kChooser, "Choose a Folder"},
        {"fit overflow", Reach::kStep, "fit"},
        {"remove all emptytframe", Reach::kDialog, "", 5300},
        {"move item", Reach::kDialog, "", 5200},
        {"clear override", Reach::kSelectable, "", 0, kClearParagraphOverridesPanelWidgetID},
        {"data merge", Reach::kPanel, "", 0, kItemNamesPanelWidgetID},
        {"add resource", Reach::kDialog, "", 5600},
        {"copytext", Reach::kStep, "copy", 0, {}, Sel::kText},
        {"adjustitem", Reach::kDialog, "", 5700},
        {"findtext", Reach::kDialog, "", 5800},
        {"oncefindtext", Reach::kDialog, "", 5900},
        {"Chineseindex", Reach::kSelectable, "", 0, kChineseIndexLevel1PanelWidgetID},
        {"Chinese ruby", Reach::kPanel, "", 0, kRubyPanelWidgetID},
        {"FootNotes", Reach::kSelectable, "", 0, kMarkedToFootnotesPanelWidgetID},
        {"Table", Reach::kSelectable, "", 0, kTablePanel1PanelWidgetID},
        {"Exportpdf", Reach::kUnchanged, ""},
        // scripts/setup installs the stroke-order fonts; without them the
        // tool names the first one missing.
        FirstMissingStrokeFont().empty()
            ? ToolRow{"Strokes Tools", Reach::kDialog, "", 6700}
            : ToolRow{"Strokes Tools", Reach::kAlert, "Required missing font file: song_strokes_1"},
        {"Backgly Tools", Reach::kDialog, "", 6800},
        {"Pie", Reach::kPanel, "", 0, kPiePanelWidgetID},
        // Two frames without a key object: the dialog refuses and closes.
        {"CharPattern", Reach::kAlert, "Make the text frame the key object of the selection."},
        {"Graph", Reach::kSelectable, "", 0, kVoronoiPanelWidgetID},
        {"CreatFrames", Reach::kPanel, "", 0, kCreatFramesPanelWidgetID},
        {"Export hiden links", Reach::kDialog, "", 9500},
        {"Bmp Conv", Reach::kPanel, "", 0, kBmpConvPanelWidgetID},
        {"Text Transform", Reach::kPanel, "", 0, kTextTransformPanelWidgetID},
        {"BindObeject", Reach::kSelectable, "", 0, kBindObjectPanel1PanelWidgetID},
        {"Multitone", Reach::kPanel, "", 0, kMultitonePanelWidgetID},
        {"InputRuby", Reach::kPanel, "", 0, kInputRubyPanelWidgetID},
    };
    // A tool added to the feature table without a row here stops the test at this count.
    ASSERT_EQ(rows.size(), FeatureMenuTable::Entries().size());

    for (const ToolRow& row : rows) {
        SCOPED_TRACE(row.tool);
        const std::string before = Saved();
        const size_t steps = UndoCount();
        InterfacePtr<IUIServices> ui(QueryUIServices());
        // The alert check compares the whole list, so alerts of earlier rows must be gone before
        // the click.
        ui->ClearRecord();
        Select(row.selection);
        ASSERT_TRUE(ClickTool(list, ToolID(row.tool)));
        switch (row.reach) {
        case Reach::kStep:
            // Exactly one more step: work split over two steps would leave the user half a change
            // after one undo.
            EXPECT_EQ(UndoCount(), steps + 1);
            EXPECT_EQ(LastUndoName(), row.what);
            break;
        case Reach::kUnchanged:
            // Both are checked, since a step that changes nothing would show up only in the count.
            EXPECT_EQ(UndoCount(), steps);
            EXPECT_EQ(Saved(), before);
            break;
        case Reach::kAlert:
            // Comparing with a list of one also fails when a second alert follows the first.
            EXPECT_EQ(AlertsShown(), std::vector<std::string>{row.what});
            EXPECT_EQ(Saved(), before);
            break;
        case Reach::kChooser:
            // The count is asserted first because the next lines read entry 0, which an empty
            // record doesn't have.
            ASSERT_EQ(ui->Record().size(), 1u);
            EXPECT_EQ(ui->Record()[0].kind, IUIServices::kFolder);
            EXPECT_EQ(ui->Record()[0].message, row.what);
            EXPECT_EQ(Saved(), before);
            break;
        case Reach::kDialog:
            // If nothing opened, the hub is still in front. Stopping here reports that directly
            // instead of as a wrong resource number.
            ASSERT_NE(FrontDialog(), hubDialog);
            EXPECT_EQ(FrontDialog()->GetRsrcID(), row.dialog);
            EXPECT_EQ(Saved(), before);
            break;
        case Reach::kPanel:
            EXPECT_TRUE(PanelManager()->IsPanelWithWidgetIDShown(row.panel));
            EXPECT_EQ(Saved(), before);
            break;
        case Reach::kSelectable:
            ASSERT_NE(FrontDialog(), hubDialog);
            EXPECT_EQ(CurrentPanelOf(FrontDialog()), row.panel);
            break;
        }
        Tidy(row);
    }
}

TEST_F(ToolTreeTest, AltClickOpensTheHelpVideoInTheInterfaceLanguage) {
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);
    // The keys stay held for all the clicks that follow. The fixture's TearDown lets them go, so
    // they don't reach the next test.
    HoldKeys(true, false, false);
    const std::string before = Saved();
    ASSERT_TRUE(ClickTool(list, ToolID("Clear Space")));
    ASSERT_TRUE(ClickTool(list, ToolID("findtext")));
    ASSERT_TRUE(ClickTool(list, ToolID("oncefindtext")));
    // The pages are compared in click order. "findtext" and "oncefindtext" share one video, so its
    // page is expected twice.
    EXPECT_EQ(qhost::RequestedWebPages(),
              (std::vector<std::string>{"https://video.quorvane.example/en/tool-2",
                                        "https://video.quorvane.example/en/tool-185",
                                        "https://video.quorvane.example/en/tool-185"}));
    EXPECT_EQ(Saved(), before) << "a video click changes nothing";
    EXPECT_EQ(FrontDialog(), hubDialog);

    qhost::ClearScriptRecord();
    // The list was opened in English and stays open, so the language has to be looked up at the
    // click and not when the list is built.
    qhost::StringTable::Instance().SetLocale("zhCN");
    ASSERT_TRUE(ClickTool(list, ToolID("Table")));
    // The string table is a single instance for the whole process, so the language is put back for
    // whatever runs afterwards.
    qhost::StringTable::Instance().SetLocale("enUS");
    EXPECT_EQ(qhost::RequestedWebPages(),
              std::vector<std::string>{"https://video.quorvane.example/zh/tool-366"});
    EXPECT_EQ(FrontDialog(), hubDialog) << "the video instead of the dialog";
}

TEST_F(ToolTreeTest, AltIsIgnoredBySomeToolsAndDropsTheInternalUseClick) {
    SetInnerUse(true);
    DefineStandInView(9500, "kDialogPanelBoss", 0);
    DefineStandInView(9400, "kPanelWidgetBoss", kCreatFramesPanelWidgetID);
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);
    HoldKeys(true, false, false);
    // This tool ignores Alt and opens its dialog as on a plain click.
    ASSERT_TRUE(ClickTool(list, ToolID("Export hiden links")));
    ASSERT_NE(FrontDialog(), hubDialog);
    EXPECT_EQ(FrontDialog()->GetRsrcID(), 9500u);
    FrontDialog()->Close();
    // The internal-use tool is enabled here, so the click itself succeeds, yet with Alt held it
    // shows neither its panel nor a video.
    ASSERT_TRUE(ClickTool(list, ToolID("CreatFrames")));
    EXPECT_FALSE(PanelManager()->IsPanelWithWidgetIDShown(kCreatFramesPanelWidgetID));
    EXPECT_TRUE(qhost::RequestedWebPages().empty());
}

TEST_F(ToolTreeTest, AltCtrlShiftOnLinkLinksTheTaggedFramesOfTheDocument) {
    const UIDRef tagged1 = t->Frame(t->Story("one"), PMRect(72, 300, 300, 318));
    const UIDRef tagged2 = t->Frame(t->Story("two"), PMRect(72, 400, 300, 418));
    // The two frames share a name but are not selected: the selection is still first and second
    // from SetUp. The result therefore shows which pair the tool took.
    b->Name(tagged1, "ALL_LINK");
    b->Name(tagged2, "ALL_LINK");
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);

    HoldKeys(true, true, true);
    ASSERT_TRUE(ClickTool(list, ToolID("Link TextFrames")));
    EXPECT_EQ(LastUndoName(), "Link TextFrames");
    // Each story brings its own closing return, so the joined text has one after each word.
    EXPECT_EQ(TextOf(tagged1), "one\rtwo\r") << "the named frames, not the selection";
    EXPECT_EQ(TextOf(first), "  first  \r");
    EXPECT_TRUE(qhost::RequestedWebPages().empty());

    // Alt with only Ctrl, or only Shift, opens the video; Ctrl and Shift
    // without Alt link the selection.
    for (auto [ctrl, shift] : {std::pair{true, false}, std::pair{false, true}}) {
        // Cleared in each pass, so the one page counted below belongs to this combination of keys.
        qhost::ClearScriptRecord();
        HoldKeys(true, ctrl, shift);
        const size_t steps = UndoCount();
        ASSERT_TRUE(ClickTool(list, ToolID("Link TextFrames")));
        EXPECT_EQ(UndoCount(), steps);
        EXPECT_EQ(qhost::RequestedWebPages().size(), 1u);
    }
    // Without Alt the other two keys make no difference. The tool links the selected frames, and
    // the first one then answers the text of both.
    HoldKeys(false, true, true);
    ASSERT_TRUE(ClickTool(list, ToolID("Link TextFrames")));
    EXPECT_EQ(TextOf(first), "  first  \r  second  \r");
}

TEST_F(ToolTreeTest, TheInternalUseToolOpensOnlyOnceItsCodeIsEntered) {
    DefineStandInView(9400, "kPanelWidgetBoss", kCreatFramesPanelWidgetID);
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);
    const WidgetID creatFrames(kCreatFramesToolID);
    // The button is looked up once and kept. It has to become enabled while the list stays open,
    // so the list must react to the flag without being opened again.
    IControlView* button = FindWidget(list, creatFrames);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(ClickTool(list, kCreatFramesToolID));
    // Even a click that reaches the disabled button's handler starts nothing.
    for (IEvent::EventType type : {IEvent::kLButtonDn, IEvent::kLButtonUp}) {
        // The events go straight to the button and bypass Click, which has just refused the
        // disabled one.
        IEvent e(type);
        DispatchEvent(button, &e);
    }
    InterfacePtr<IBooleanControlData> press(button, IID_IBOOLEANCONTROLDATA);
    // A third way in: the control's state is set directly, with no mouse event at all.
    press->Press(kTrue);
    EXPECT_FALSE(PanelManager()->IsPanelWithWidgetIDShown(kCreatFramesPanelWidgetID));

    // A wrong code, then the right one, in the internal-use dialog.
    for (const char* code : {"3141593", " 3141592", "3141592"}) {
        OpenPluginDialog(kInnerUseDialogResource, 1);
        IDialog* dialog = FrontDialog();
        ASSERT_EQ(dialog->GetRsrcID(), kInnerUseDialogResource);
        ASSERT_TRUE(TypeText(dialog->GetDialogPanel(), kInnerUseCodeWidgetID, code));
        ASSERT_TRUE(Click(dialog->GetDialogPanel(), kOKButtonWidgetID));
        // The first code differs in its last digit and the second has a space in front. The right
        // one must come last, because the flag stays set after it and later codes would find the
        // button enabled.
        EXPECT_EQ(button->IsEnabled(), std::string(code) == "3141592") << code;
    }
    ASSERT_TRUE(ClickTool(list, kCreatFramesToolID));
    EXPECT_TRUE(PanelManager()->IsPanelWithWidgetIDShown(kCreatFramesPanelWidgetID));
}

TEST_F(ToolTreeTest, AFailingWorkerLeavesTheDocumentAsItWas) {
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);
    // With nothing selected, these three tools have nothing to work on.
    b->Select({});
    const std::string before = Saved();
    // The state and the count are taken once for all three tools, so a trace left by one also
    // fails the rows after it.
    const size_t steps = UndoCount();
    for (const char* tool : {"Split TextFrames", "Break TextFrames", "Creat TextFrames From"}) {
        ASSERT_TRUE(ClickTool(list, ToolID(tool)));
        EXPECT_EQ(UndoCount(), steps) << tool;
        EXPECT_EQ(Saved(), before) << tool;
    }
}

TEST_F(ToolTreeTest, TheStrokesToolNamesTheFirstMissingStrokeFont) {
    // The set-up installs the stroke-order fonts, and the host keeps the
    // fonts it has looked up: the clicks run in a process of their own whose
    // fontconfig set has no fonts at all.
    if (!std::getenv(kWithoutInstalledFonts)) {
        // The outer process only starts the inner one and judges its result. The summary line is
        // checked as well as the status, since a run whose filter matched no test could also exit
        // with 0.
        const ChildRun run = RunThisTestWithoutInstalledFonts();
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
        return;
    }
    // From here on the code runs in the inner process. With no fonts at all, the first name looked
    // for is the first one missing.
    ASSERT_EQ(FirstMissingStrokeFont(), "song_strokes_1");
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);
    // Five of the six families are registered, and the gap is kai_strokes_2, in the middle of the
    // second group. The alert must name that gap, so the check has to go on past the families it
    // finds.
    auto& fonts = FontManager::Instance();
    for (const char* family :
         {"song_strokes_1", "song_strokes_2", "song_strokes_3", "kai_strokes_1", "kai_strokes_3"})
        fonts.RegisterFont(WideString::FromUTF8(family), WideString::FromUTF8("Regular"), {});
    // The PostScript name is not the family the check looks for.
    fonts.RegisterFont(WideString::FromUTF8("kaistrokes2-Regular"), WideString::FromUTF8("Regular"),
                       {});
    ASSERT_TRUE(ClickTool(list, ToolID("Strokes Tools")));
    EXPECT_EQ(AlertsShown(), std::vector<std::string>{"Required missing font file: kai_strokes_2"});
    EXPECT_EQ(FrontDialog(), hubDialog);

    // The hub stays open between the two clicks, so the fonts have to be checked at each click. A
    // result kept from the first one would still refuse.
    fonts.RegisterFont(WideString::FromUTF8("kai_strokes_2"), WideString::FromUTF8("Regular"), {});
    ASSERT_TRUE(ClickTool(list, ToolID("Strokes Tools")));
    ASSERT_NE(FrontDialog(), hubDialog);
    EXPECT_EQ(FrontDialog()->GetRsrcID(), 6700u);
}

TEST_F(ToolTreeTest, CutAndPasteWantsExactlyOneSelectedItem) {
    IControlView* list = OpenHub();
    ASSERT_TRUE(list);
    // One item opens the dialog. Two items, as in the table of all tools, and none, as below, both
    // give the alert.
    b->Select({first});
    ASSERT_TRUE(ClickTool(list, ToolID("Cut & Paste")));
    ASSERT_NE(FrontDialog(), hubDialog);
    EXPECT_EQ(FrontDialog()->GetRsrcID(), 5400u);
    FrontDialog()->Close();
    b->Select({});
    ASSERT_TRUE(ClickTool(list, ToolID("Cut & Paste")));
    EXPECT_EQ(FrontDialog(), hubDialog);
    // The record is not cleared between the clicks, so a list of one also shows that the first
    // click raised no alert.
    EXPECT_EQ(AlertsShown(), std::vector<std::string>{"Select an object and try"});
}

} // namespace
