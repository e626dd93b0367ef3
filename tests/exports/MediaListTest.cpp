// The list dialog: rows of a list file pair item names with lists of media
// files to place, or of texts to style; a run that fails or is cancelled
// leaves the document as it was.

#include "styles/medialist/MediaList.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StoredGraphics.h"
#include "host/session/Application.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/ScratchDir.h"
#include "support/TextFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace qhost::ui;

// Builds a list file, a media file and small pictures in a scratch folder, loads the list through
// the dialog and checks what ends up in the frames. A row leads from an item name to a second
// file, whose lines are paths to place or texts to style. Answers for the chooser, the question
// about counts and the progress bar are pushed before the click that uses them. The saved document
// from before a run is the measure for runs that must change nothing.
void WritePng(const fs::path& file, double red) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 20);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, red, 0.2, 0.2);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
}

class MediaListTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        folder = scratch.path();
        // Three frames share one name, while the media file lists two pictures. This mismatch is
        // what brings up the question about going on with the smaller count.
        for (int32 i = 0; i < 3; ++i) {
            frames.push_back(b->Rect(PMRect(72 + 120 * i, 72, 172 + 120 * i, 172)));
            b->Name(frames.back(), "照片");
        }
        WritePng(folder / "一.png", 0.9);
        WritePng(folder / "二.png", 0.1);
        Write("media.txt",
              (folder / "一.png").string() + "\n" + (folder / "二.png").string() + "\n");
        // The second line has no tab and is there to be skipped by the loader.
        Write("list.txt", "照片\t" + (folder / "media.txt").string() + "\nno tab here\n");
    }
    void TearDown() override {
        if (IDialog* d = FrontDialog()) d->Close();
        TextFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // Opens a fresh dialog and loads a list into it, but does not place anything. It returns null
    // when no dialog came up, so callers check the result before using it.
    IDialog* OpenAndLoad(const std::string& list = "list.txt") {
        OpenPluginDialog(5600, 1);
        IDialog* dialog = FrontDialog();
        EXPECT_TRUE(dialog && dialog->GetRsrcID() == 5600u);
        if (!dialog) return nullptr;
        UI()->PushChooserAnswer((folder / list).string());
        EXPECT_TRUE(Click(dialog, kListLoadWidgetID));
        return dialog;
    }
    // Gives the file name of the only child's link. Any other number of children is reported as
    // text, such as "children:0" or "children:2", so an old picture left beside a new one cannot
    // pass for a match; "?" means a child without placed content.
    std::string Link(const UIDRef& frame) const {
        InterfacePtr<IHierarchy> h(frame, IID_IHIERARCHY);
        if (!h || h->GetChildCount() != 1)
            return h ? "children:" + std::to_string(h->GetChildCount()) : "";
        InterfacePtr<IPlacedContent> placed(db, h->GetChildUID(0), IID_IPLACEDCONTENT);
        return placed ? fs::path(placed->GetLinkPath()).filename().string() : "?";
    }
    InterfacePtr<IUIServices> UI() const { return InterfacePtr<IUIServices>(QueryUIServices()); }
    // Collects the messages of one kind in the order they were shown, so questions and plain
    // alerts can be checked apart.
    std::vector<std::string> Shown(IUIServices::Kind kind) const {
        std::vector<std::string> texts;
        for (const auto& shown : UI()->Record())
            if (shown.kind == kind) texts.push_back(shown.message);
        return texts;
    }
    qtest::ScratchDir scratch;
    fs::path folder;
    std::vector<UIDRef> frames;
};

TEST_F(MediaListTest, LoadingShowsTheRowsAndPlacingAsksOnceThenFillsInOrder) {
    IDialog* dialog = OpenAndLoad();
    ASSERT_TRUE(dialog);
    InterfacePtr<IPanelControlData> panel(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    EXPECT_EQ(GetWidgetText(panel, kListRowsWidgetID).GetPlatformString(),
              "照片\t" + (folder / "media.txt").string() + "\r")
        << "a line without a tab is no row";
    UI()->PushAlertAnswer(1); // "Yes": go on with the smaller count
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    // The comparison is with a list of exactly one message, so a question repeated for each item
    // or row would fail it.
    EXPECT_EQ(Shown(IUIServices::kModal),
              std::vector<std::string>{"资源数量与对象数量不一致，是否按最小数量继续？"});
    // Files go to frames in order: with three frames and two files the smaller count is 2, so the
    // third frame stays empty.
    EXPECT_EQ(Link(frames[0]), "一.png");
    EXPECT_EQ(Link(frames[1]), "二.png");
    EXPECT_EQ(Link(frames[2]), "children:0") << "the third item has no file";
    InterfacePtr<IHierarchy> first(frames[0], IID_IHIERARCHY);
    InterfacePtr<IStoredGraphic> stored(db, first->GetChildUID(0), IID_ISTOREDGRAPHIC);
    ASSERT_TRUE(stored);
    // The expected bytes are read from the file itself, in binary, because the picture was drawn
    // by cairo and has no constant to compare with.
    std::ifstream in(folder / "一.png", std::ios::binary);
    EXPECT_EQ(stored->GetBytes(),
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
        << "a placed graphic keeps the bytes of its file beside its link";
    EXPECT_EQ(stored->GetFormat(), "png");
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name.GetPlatformString(), "place media");
}

TEST_F(MediaListTest, ContentIsReplacedOnlyByAPlacedFile) {
    // The first frame already shows a picture.
    IDialog* dialog = OpenAndLoad();
    UI()->PushAlertAnswer(1);
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    ASSERT_EQ(Link(frames[0]), "一.png");
    // One file for three frames now: the smaller count is 1, so only the first frame is touched in
    // this run and the next.
    Write("media.txt", (folder / "二.png").string() + "\n");
    dialog = OpenAndLoad();
    UI()->PushAlertAnswer(1);
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    EXPECT_EQ(Link(frames[0]), "二.png") << "the old content went, the new came";
    // A file that cannot be placed leaves the frame's content as it was.
    Write("media.txt", (folder / "缺.png").string() + "\n");
    dialog = OpenAndLoad();
    UI()->PushAlertAnswer(1);
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    // The path that cannot be placed must fail before the old child is removed for good; otherwise
    // this would read "children:0".
    EXPECT_EQ(Link(frames[0]), "二.png");
}

TEST_F(MediaListTest, NoACancelOrAMissingFileLeavesTheDocumentAsItWas) {
    struct Case {
        const char* what;
        // An empty text means that the media file from SetUp stays in use. The case that rewrites
        // the file comes last, so it cannot affect the others.
        std::string media;
        int16 answer;
        std::optional<int32> cancelAt;
        std::vector<std::string> alerts;
    };
    const std::string missing = (folder / "缺.png").string();
    const std::vector<Case> cases = {
        {"no", "", 2, std::nullopt, {}},
        {"cancel", "", 1, 1, {}},
        {"missing file",
         (folder / "一.png").string() + "\n" + missing + "\n",
         1,
         std::nullopt,
         {"Wrong File: " + missing}},
    };
    const std::string before = Saved();
    for (const Case& c : cases) {
        if (!c.media.empty()) Write("media.txt", c.media);
        // Clears the record before the dialog opens, so that each case is compared with its own
        // alerts only.
        UI()->ClearRecord();
        IDialog* dialog = OpenAndLoad();
        ASSERT_TRUE(dialog);
        UI()->PushAlertAnswer(c.answer);
        if (c.cancelAt) UI()->PushProgressCancel(*c.cancelAt);
        ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
        EXPECT_EQ(Saved(), before) << c.what;
        EXPECT_EQ(Shown(IUIServices::kInformation), c.alerts) << c.what;
        if (IDialog* d = FrontDialog()) d->Close();
    }
}

// The reader's bound, made small, stands for its 1 GB: a place after which
// the document could not be opened again is refused, and says why.
TEST_F(MediaListTest, APlaceThatWouldMakeTheDocumentTooLargeToOpenIsRefused) {
    const std::string large = (folder / "大.bin").string();
    Write("大.bin", std::string(64 * 1024, 'q'));
    Write("media.txt", (folder / "一.png").string() + "\n" + large + "\n");
    const std::string before = Saved();
    const std::size_t steps = app->Processor().UndoSteps(db).size();
    // The bound leaves room for 32 KB more than the document takes now. The small picture fits in
    // that, but the 64 KB file does not, because a placed graphic's bytes are kept in the
    // document.
    app->SetMaxDocumentFileSize(before.size() + 32 * 1024);
    IDialog* dialog = OpenAndLoad();
    ASSERT_TRUE(dialog);
    UI()->PushAlertAnswer(1);
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    const std::vector<std::string> alerts = Shown(IUIServices::kInformation);
    ASSERT_EQ(alerts.size(), 1u);
    // Finding the text at position 0 makes this a test of how the alert begins; the sizes that
    // follow are left open.
    EXPECT_EQ(alerts[0].rfind(large + " was not placed: with it the document would take ", 0), 0u)
        << alerts[0];
    EXPECT_NE(alerts[0].find("to be opened again"), std::string::npos) << alerts[0];
    EXPECT_EQ(Saved(), before);
    // The refused run must leave no undo step, not even one that would restore the same state.
    EXPECT_EQ(app->Processor().UndoSteps(db).size(), steps);
    if (IDialog* d = FrontDialog()) d->Close();

    // Under the reader's own bound the same file is placed.
    app->SetMaxDocumentFileSize(0);
    // The alert about the refused file is still in the record and would spoil the check for an
    // empty list below.
    UI()->ClearRecord();
    dialog = OpenAndLoad();
    UI()->PushAlertAnswer(1);
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    EXPECT_EQ(Shown(IUIServices::kInformation), std::vector<std::string>{});
    EXPECT_EQ(Link(frames[1]), "大.bin");
}

TEST_F(MediaListTest, TheApplyButtonStylesEveryOccurrenceInTheNamedItemsStory) {
    const UID emphasis = t->CharStyle("强调");
    // The searched word stands at 0 to 2 and at 4 to 6, and index 6 is the comma after it. These
    // are the positions checked below.
    const UIDRef story = t->Story("排版前先排版，再校对。");
    const UIDRef frame = t->Frame(story, PMRect(72, 300, 400, 400));
    b->Name(frame, "正文");
    Write("texts.txt", "排版\n");
    Write("list2.txt", "正文\t" + (folder / "texts.txt").string() + "\n");
    IDialog* dialog = OpenAndLoad("list2.txt");
    ASSERT_TRUE(dialog);
    InterfacePtr<IPanelControlData> panel(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    InterfacePtr<IStyleDropDown> styles(panel->FindWidget(kListCharStyleWidgetID, 9999),
                                        IID_ISTYLEDROPDOWN);
    ASSERT_TRUE(styles);
    // The style has to be chosen before the button is clicked, since the click applies whatever
    // the list shows.
    styles->SelectStyle(emphasis, kTrue, kTrue);
    ASSERT_TRUE(Click(dialog, kListApplyStyleWidgetID));
    EXPECT_FALSE(dialog->IsOpen());
    InterfacePtr<IAttributeStrand> chars(static_cast<IAttributeStrand*>(
        t->Model(story)->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    int32 length = 0;
    EXPECT_EQ(chars->GetStyleUID(0, &length), emphasis);
    // The run starting at 0 is exactly the two characters of the word, so the style did not spread
    // to the text between the two finds.
    EXPECT_EQ(length, 2);
    EXPECT_EQ(chars->GetStyleUID(4, &length), emphasis);
    EXPECT_NE(chars->GetStyleUID(6, &length), emphasis);
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name.GetPlatformString(), "findchange");
}

} // namespace
