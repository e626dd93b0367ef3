// Exporting graphics that have no link: each is written to a file in the
// chosen folder and placed back from it, linked, at its size and centre; a
// graphic that cannot be written stays as it was.

#include "frame/document/ItemGeometry.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StoredGraphics.h"
#include "host/session/Application.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "styles/hiddenlinks/ExportHiddenLinks.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using namespace qhost::ui;

// Embeds a picture and a PDF without links, drives the export dialog with prepared answers, and
// compares the files on disk, the links in the document and the alerts shown. Most checks rest on
// the order in which the fixture embeds the graphics, since the numbers in the file names follow
// it. Progress cancels and file size limits must be in place before the dialog's OK button is
// clicked, because the whole export runs inside that click. This first function is the callback
// through which cairo hands over the bytes of a PNG, piece by piece.
cairo_status_t AppendBytes(void* out, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A small red picture, as a paste would bring it.
std::string RedPng() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    cairo_paint(cr);
    // The drawing context is released before the surface is written; the surface has its own
    // reference and lives until the PNG has been made.
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(s, AppendBytes, &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

// Only 51 bytes long, which makes it smaller than the picture. The test with a file size limit
// depends on that difference.
const std::string kPdfBytes =
    "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";

// Gives an empty string for a file that cannot be opened, so a missing export shows up as a failed
// comparison. Binary mode keeps each byte as it was written.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HiddenLinksExportTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        folder = scratch.path();
        // The picture is embedded first and the document second, which is why the tests expect
        // number 1 for the PNG and number 2 for the PDF.
        picture = Embed(PMRect(100, 100, 180, 160), "png", RedPng());
        document = Embed(PMRect(300, 100, 400, 250), "pdf", kPdfBytes);
        // A graphic placed from a file keeps its link and is left alone.
        linkedFile = folder / "linked.png";
        std::ofstream(linkedFile, std::ios::binary) << RedPng();
        linked = b->GraphicFrame(PMRect(100, 400, 140, 430), PMRect(100, 400, 140, 430));
        qtest::InSequence([&] {
            // This graphic gets both a link and stored bytes, so it is the link alone that sets it
            // apart from the two embedded ones.
            InterfacePtr<IPlacedContent>(Content(linked), IID_IPLACEDCONTENT)
                ->Set(linkedFile.string(), 40, 30);
            InterfacePtr<IStoredGraphic>(Content(linked), IID_ISTOREDGRAPHIC)->Set("png", RedPng());
            return kSuccess;
        });
    }
    void TearDown() override {
        // An export that was refused can leave its dialog open, so it is closed while the
        // fixture's application is still there.
        if (IDialog* d = FrontDialog()) d->Close();
        ModelFixture::TearDown();
    }
    // Returns the frame that the command made, not the graphic inside it; use Content() to reach
    // the graphic. The command is declared outside the sequence so that its item list can still be
    // read afterwards.
    UIDRef Embed(const PMRect& bounds, const char* format, const std::string& bytes) {
        EmbedGraphicCmd cmd(b->SpreadLayer(), bounds, format, bytes);
        EXPECT_EQ(qtest::InSequence([&] { return CmdUtils::ProcessCommand(&cmd); }), kSuccess);
        return cmd.GetItemList().GetRef(0);
    }
    // An empty reference stands for a frame without a hierarchy or without a child, so callers can
    // query it and get a null interface.
    UIDRef Content(const UIDRef& frame) const {
        InterfacePtr<IHierarchy> h(frame, IID_IHIERARCHY);
        return h && h->GetChildCount() > 0 ? UIDRef(db, h->GetChildUID(0)) : UIDRef();
    }
    // An empty string means either that the graphic has no link or that there is no placed content
    // at all. A test that needs to tell these apart must also look at the stored graphic.
    std::string Link(const UIDRef& frame) const {
        InterfacePtr<IPlacedContent> placed(Content(frame), IID_IPLACEDCONTENT);
        return placed ? placed->GetLinkPath() : "";
    }
    // Runs the dialog as a user does: a base name, OK, then the folder.
    void Export(const std::string& base, std::optional<std::string> chosen) {
        OpenPluginDialog(9500, 1);
        IDialog* dialog = FrontDialog();
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->GetRsrcID(), 9500u);
        ASSERT_TRUE(TypeText(dialog, kHiddenLinksBaseNameWidgetID, base));
        // The answer has to be waiting before OK is clicked, because the folder is asked for
        // during the click. An answer of nullopt plays a user who cancels the chooser.
        UI()->PushChooserAnswer(chosen);
        ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
        // A name refused before the folder is asked for leaves the answer unused.
        UI()->TakeChooserAnswer();
    }
    InterfacePtr<IUIServices> UI() const { return InterfacePtr<IUIServices>(QueryUIServices()); }
    std::vector<std::string> Alerts() const { return qtest::InformationAlerts(); }
    qtest::ScratchDir scratch;
    fs::path folder, linkedFile;
    UIDRef picture, document, linked;
};

TEST_F(HiddenLinksExportTest, EachUnlinkedGraphicIsWrittenAndPlacedBackLinked) {
    // The bounds are those of the graphics, not of their frames, and are taken before the export
    // so there is something to compare with.
    const PMRect pictureBounds = GetItemBounds(Content(picture), 0);
    const PMRect documentBounds = GetItemBounds(Content(document), 0);
    Export("pic", folder.string());
    EXPECT_EQ(ReadFile(folder / "pic_1.png"), RedPng());
    EXPECT_EQ(ReadFile(folder / "pic_2.pdf"), kPdfBytes);
    EXPECT_EQ(Link(picture), (folder / "pic_1.png").string());
    EXPECT_EQ(Link(document), (folder / "pic_2.pdf").string());
    for (auto [frame, was] : {std::pair{picture, pictureBounds}, {document, documentBounds}}) {
        // The content is looked up again through the frame, so the check holds even if the export
        // put a new child in place of the old one.
        const PMRect now = GetItemBounds(Content(frame), 0);
        EXPECT_NEAR(now.Width(), was.Width(), 1e-6);
        EXPECT_NEAR(now.Height(), was.Height(), 1e-6);
        EXPECT_NEAR(now.GetCenter().X(), was.GetCenter().X(), 1e-6);
        EXPECT_NEAR(now.GetCenter().Y(), was.GetCenter().Y(), 1e-6);
    }
    EXPECT_EQ(Link(linked), linkedFile.string()) << "a linked graphic is not exported";
    EXPECT_FALSE(fs::exists(folder / "pic_3.png"));
    // A second export would find nothing to do, since the collector skips what now has a link.
    EXPECT_TRUE(CollectUnlinkedGraphics().IsEmpty());
    EXPECT_EQ(app->Processor().UndoSteps(db).back().name.GetPlatformString(), "Export hiden links");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(HiddenLinksExportTest, ATakenNameMovesOnWithASpace) {
    std::ofstream(folder / "pic_2.pdf") << "someone else's";
    Export("pic", folder.string());
    EXPECT_EQ(ReadFile(folder / "pic_1.png"), RedPng());
    // The PDF would have been pic_2.pdf, which is taken; the number moves on to 3 and the
    // separator becomes a space, giving "pic 3.pdf".
    EXPECT_EQ(ReadFile(folder / "pic 3.pdf"), kPdfBytes);
    EXPECT_EQ(ReadFile(folder / "pic_2.pdf"), "someone else's") << "no file is overwritten";
}

TEST_F(HiddenLinksExportTest, BadInputChangesNothing) {
    struct Case {
        std::string base;
        std::optional<std::string> folder;
        std::string alert;
    };
    // Names are refused with an alert: an empty one, one with a path in it and one with a colon. A
    // cancelled chooser and a folder that does not exist end the run without any alert.
    const std::vector<Case> cases = {
        {"", folder.string(), "The name cannot be empty"},
        {"../pic", folder.string(), "The filename contains illegal characters"},
        {"a:b", folder.string(), "The filename contains illegal characters"},
        {"pic", std::nullopt, ""},
        {"pic", (folder / "missing").string(), ""},
    };
    const std::string before = Saved();
    for (const Case& c : cases) {
        // The record is emptied for each case, so that alerts of the case before are not counted
        // again.
        UI()->ClearRecord();
        Export(c.base, c.folder);
        EXPECT_EQ(Saved(), before) << c.base;
        EXPECT_EQ(Alerts(),
                  c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert})
            << c.base;
        if (IDialog* d = FrontDialog()) d->Close();
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "only the linked picture is in the folder";
}

// Files of this process may grow to `bytes` only while it lives, so that a
// larger write fails as on a full disk.
class FileSizeLimit {
public:
    // Lowers only the soft limit. The hard limit stays as it was, which is what lets an ordinary
    // process raise the soft one again in the destructor.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &was_);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error that the export can handle.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = was_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old signal handling returns, so no write can meet the low
    // limit while the signal is deadly again.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &was_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit was_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(HiddenLinksExportTest, AGraphicThatCannotBeWrittenStaysAsItWas) {
    // The picture is larger than the document, and larger than a file may be.
    ASSERT_GT(RedPng().size(), kPdfBytes.size());
    {
        // The limit is exactly the document's 51 bytes, so the PDF just fits and the picture does
        // not. It applies to the whole process, so the block ends before the results are checked.
        FileSizeLimit limit(kPdfBytes.size());
        Export("pic", folder.string());
    }
    EXPECT_EQ(Link(picture), "") << "the picture keeps its own data";
    InterfacePtr<IStoredGraphic> stored(Content(picture), IID_ISTOREDGRAPHIC);
    EXPECT_EQ(stored->GetBytes(), RedPng());
    EXPECT_FALSE(fs::exists(folder / "pic_1.png"));
    // A failed write does not use up its number: the picture left 1 free, so the document becomes
    // pic_1.pdf and not pic_2.pdf.
    EXPECT_EQ(Link(document), (folder / "pic_1.pdf").string());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find("1 graphic could not be written"), std::string::npos);
}

// When no graphic could be written nothing changed: no undo step either.
TEST_F(HiddenLinksExportTest, AnExportThatWritesNothingRecordsNoStep) {
    const std::string before = Saved();
    const std::size_t steps = app->Processor().UndoSteps(db).size();
    {
        // One byte is less than either graphic needs, so both writes fail and the alert speaks of
        // two.
        FileSizeLimit limit(1);
        Export("pic", folder.string());
    }
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(app->Processor().UndoSteps(db).size(), steps);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find("2 graphics could not be written"), std::string::npos);
}

TEST_F(HiddenLinksExportTest, ACancelPutsEveryGraphicBack) {
    const std::string before = Saved();
    // The cancel comes when the bar stands at 1, after the first graphic has been written. The
    // document goes back as a whole, but a file on disk is outside its undo.
    UI()->PushProgressCancel(1);
    Export("pic", folder.string());
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(fs::exists(folder / "pic_1.png")) << "what was written stays on disk";
}

// Links planted where the export used to write its pictures first: their
// targets keep their bytes, and each picture is written whole under its name.
TEST_F(HiddenLinksExportTest, PlantedLinksAreNeverWrittenThrough) {
    const fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "keep me";
    for (const char* planted : {"pic_1.png.part", "pic_2.pdf.part", ".pic_1.png.tmp"})
        fs::create_symlink(victim, folder / planted);
    Export("pic", folder.string());
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_EQ(ReadFile(folder / "pic_1.png"), RedPng());
    EXPECT_EQ(ReadFile(folder / "pic_2.pdf"), kPdfBytes);
    // The link must still be a link: the export neither wrote through it, nor replaced it, nor
    // cleaned it away.
    EXPECT_TRUE(fs::is_symlink(folder / "pic_1.png.part"));
}

} // namespace
