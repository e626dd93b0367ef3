// "Export Fonts": the front document's font files copied into a folder the
// user chooses, each file once, nothing replaced silently, every file that
// could not be copied or was already there told, and only a folder taken.

#include "ToolPanelFixture.h"
#include "host/compose/FontManager.h"
#include "host/text/story/TextIDs.h"
#include "render/RenderTestSupport.h"
#include "toolpanel/ToolPanelWorkers.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Taken from the system, so the tests need these fonts installed; SetUp stops with a message if
// they are not.
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

// Prepares a document whose text uses two registered font files, and a scratch folder with "fonts"
// as the source and an empty "target" as the destination. A test queues the folder chooser's
// answer with Choose, runs the export, and then looks at the target and at the record of what was
// shown.
class ExportFontsTest : public qtest::ToolPanelFixture {
protected:
    void SetUp() override {
        ToolPanelFixture::SetUp();
        ASSERT_TRUE(fs::exists(kDejaVu / "DejaVuSans.ttf") &&
                    fs::exists(kDejaVu / "DejaVuSans-Bold.ttf"))
            << "the DejaVu fonts are not installed (fonts-dejavu-core, scripts/setup)";
        fs::create_directories(folder.Path() / "fonts");
        fs::create_directories(folder.Path() / "target");
        story = t->Story("regular bold");
        // "regular" takes 0 to 7 and "bold" 8 to 12; the space between them is given neither font.
        UseFont("DejaVuSans.ttf", 0, 7);
        UseFont("DejaVuSans-Bold.ttf", 8, 12);
    }
    // Registers a copy of the font file and sets the text range in it.
    void UseFont(const char* file, int32 start, int32 end) {
        // The copy is what gets registered, so a test can delete the font file without touching
        // the installed one.
        const fs::path copy = folder.Path() / "fonts" / file;
        fs::copy_file(kDejaVu / file, copy);
        WideString family, style;
        // Registration fills in the family and style names, which the text attributes below need
        // to refer to this font.
        ASSERT_EQ(FontManager::Instance().RegisterFontFile(copy.string(), &family, &style),
                  kSuccess);
        t->ApplyAttributes(
            story, start, end,
            AttributeBossList{{kTextAttrFontFamilyBoss, family}, {kTextAttrFontStyleBoss, style}});
    }
    // Clears the record first, so Shown() afterwards tells of the next run alone. An empty
    // optional stands for a cancelled chooser.
    void Choose(std::optional<std::string> path) {
        InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
        ui->ClearRecord();
        ui->PushChooserAnswer(std::move(path));
    }
    std::vector<IUIServices::Shown> Shown() const {
        InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
        return ui->Record();
    }
    std::string Target() const { return (folder.Path() / "target").string(); }
    rtest::ScratchFolder folder;
    UIDRef story;
};

TEST_F(ExportFontsTest, CopiesEachFontFileIntoTheChosenFolder) {
    const std::string before = Saved();
    Choose(Target());
    CopyCollectedFiles();
    EXPECT_TRUE(fs::exists(folder.Path() / "target" / "DejaVuSans.ttf"));
    EXPECT_TRUE(fs::exists(folder.Path() / "target" / "DejaVuSans-Bold.ttf"));
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u); // the chooser and the progress bar, no alert
    EXPECT_EQ(shown[0].message, "Choose a Folder");
    EXPECT_EQ(shown[1].kind, IUIServices::kProgress);
    // Two files give a maximum of 1, not 2.
    EXPECT_EQ(shown[1].maximum, 1);
    EXPECT_EQ(Saved(), before) << "the document does not change";
}

// The braces around the stream end its life at once, so "mine" is written and the file closed
// before the export runs.
TEST_F(ExportFontsTest, AFileAlreadyThereIsKeptAndTold) {
    { std::ofstream(folder.Path() / "target" / "DejaVuSans.ttf") << "mine"; }
    Choose(Target());
    CopyCollectedFiles();
    EXPECT_EQ(rtest::ReadFile((folder.Path() / "target" / "DejaVuSans.ttf").string()), "mine");
    // One file already being there does not stop the other from being copied.
    EXPECT_TRUE(fs::exists(folder.Path() / "target" / "DejaVuSans-Bold.ttf"));
    const auto alerts = AlertsShown();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("already in the folder and were not replaced:\nDejaVuSans.ttf"),
              std::string::npos)
        << alerts[0];
}

TEST_F(ExportFontsTest, AFileThatCannotBeCopiedIsTold) {
    // The font stays registered and in use in the text, but its file is gone when the export tries
    // to copy it.
    fs::remove(folder.Path() / "fonts" / "DejaVuSans-Bold.ttf");
    Choose(Target());
    CopyCollectedFiles();
    EXPECT_TRUE(fs::exists(folder.Path() / "target" / "DejaVuSans.ttf"));
    const auto alerts = AlertsShown();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("could not be copied:"), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("DejaVuSans-Bold.ttf"), std::string::npos);
}

TEST_F(ExportFontsTest, OnlyAFolderIsTakenAndACancelDoesNothing) {
    const std::string file = (folder.Path() / "fonts" / "DejaVuSans.ttf").string();
    Choose(file);
    CopyCollectedFiles();
    EXPECT_EQ(AlertsShown(),
              std::vector<std::string>{"Export Fonts: the chosen target is not a folder."});
    // The two entries are the chooser and the alert.
    EXPECT_EQ(Shown().size(), 2u) << "no progress bar";
    EXPECT_TRUE(fs::is_empty(folder.Path() / "target"));

    Choose(std::nullopt);
    CopyCollectedFiles();
    // Choose cleared the record, so the entries of the first run are no longer counted.
    ASSERT_EQ(Shown().size(), 1u) << "the cancelled chooser only";
    EXPECT_TRUE(Shown()[0].cancelled);
}

TEST_F(ExportFontsTest, ADocumentWithoutFontFilesShowsNoProgressBar) {
    // Covers all twelve characters, replacing both fonts set in SetUp by a family that was not
    // registered here.
    t->ApplyAttributes(story, 0, 12,
                       AttributeBossList{{kTextAttrFontFamilyBoss, qtest::W("No Such Family")},
                                         {kTextAttrFontStyleBoss, qtest::W("Regular")}});
    Choose(Target());
    CopyCollectedFiles();
    // The chooser comes up even when there turns out to be nothing to copy.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].kind, IUIServices::kFolder);
    EXPECT_TRUE(fs::is_empty(folder.Path() / "target"));
}

TEST_F(ExportFontsTest, TheChooserStartsBesideASavedDocument) {
    // Only the path is set; no file of that name is written.
    doc->SetFilePath((folder.Path() / "fonts" / "book.qvd").string());
    EXPECT_EQ(GetFrontDocumentPath().GetPlatformString(),
              (folder.Path() / "fonts" / "book.qvd").string());
    Choose(std::nullopt);
    // A cancelled chooser gives an empty path.
    EXPECT_TRUE(ChooseFolder(GetFrontDocumentPath()).empty());
}

} // namespace
