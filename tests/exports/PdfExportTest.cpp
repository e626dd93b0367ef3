// Exporting the front document to PDF: the file a real reader opens shows the
// pages the renderer draws, with the Chinese font embedded; providers are
// asked in turn until one writes the file, and a failure is said.

#include "host/model/Links.h"
#include "host/object/ImplementationRegistry.h"
#include "host/render/DocumentPages.h"
#include "host/render/ExportProviders.h"
#include "host/session/IStartupShutdownService.h"
#include "host/session/Resources.h"
#include "host/text/story/Attributes.h"
#include "host/ui/Alerts.h"
#include "render/RenderTestSupport.h"
#include "styles/StyleServices.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exports a short Chinese text to PDF through the save chooser and checks the result with the
// poppler tools and against the program's own renderer. Other tests register providers of their
// own, which are asked before the host's and note each call, to show when the search for a
// provider goes on and when it stops. What the user was told is read from the record of the UI
// services. This family name is used both to set the text and to check that the font is installed.
constexpr const char* kChineseFont = "WenQuanYi Micro Hei";

// What a provider of the test was asked.
struct ExportCall {
    std::string path;
    int32 uiFlags;
};
// The providers are created through the registry, so a test has no object to ask. They all write
// to this one list, which SetUp empties before each test.
std::vector<ExportCall>& Calls() {
    static std::vector<ExportCall> calls;
    return calls;
}

// The result is a template argument because the registry is given only a type and no constructor
// values. Success is reported without writing a file, which lets a test tell this provider's
// success from the host's.
template <ErrorCode Result> class RecordingProvider : public IExportProvider {
public:
    bool16 CanExportThisFormat(IDocument*, const UIDList&, const PMString& format) override {
        return format.GetPlatformString() == "Adobe PDF";
    }
    ErrorCode ExportToFile(const IDFile& file, IDocument*, const UIDList&, const PMString&,
                           int32 uiFlags) override {
        Calls().push_back({file.GetPath().string(), uiFlags});
        return Result;
    }
};

// Marks the boss as an export provider; the class that answers the export itself is a second
// interface on the same boss.
class FakeServiceProvider : public IK2ServiceProvider {
public:
    ServiceID GetServiceID() const override { return kExportProviderService; }
};

// Below the host's own IDs, so that the registry asks these providers first.
constexpr ClassID kFirstProviderBoss = 0x0E40;
// This has the same value as the boss above, which does no harm: implementations and classes are
// registered in separate tables.
constexpr ImplementationID kFailingProviderImpl = 0x0E40;
constexpr ImplementationID kSucceedingProviderImpl = 0x0E41;
constexpr ImplementationID kFakeServiceImpl = 0x0E42;

// Returns what the command printed to its standard output and drops the exit code. If the command
// cannot be started the result is empty, so callers look for expected text. Lines longer than the
// buffer arrive in pieces and are joined again.
std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (std::fgets(buf.data(), buf.size(), p))
            out += buf.data();
        ::pclose(p);
    }
    return out;
}

class PdfExportTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        services = InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
        ASSERT_TRUE(services);
        Calls().clear();
        const UIDRef story = t->Story("中文排版的工具，支持拼音注音。\n第二段：标点与数字 2025。");
        t->Frame(story, PMRect(72, 72, 400, 260));
        // One less than the total leaves out the return that ends the story, so the font and size
        // cover the typed text only.
        const int32 end = t->Model(story)->TotalLength() - 1;
        t->ApplyAttributes(story, 0, end, {{kTextAttrFontFamilyBoss, qtest::W(kChineseFont)}});
        t->PointSize(story, 0, end, 18);
    }
    void TearDown() override {
        // The interface is let go before the fixture shuts down; as a member it would otherwise
        // outlive TearDown.
        services.reset();
        TextFixture::TearDown();
    }
    void Export(const std::optional<std::string>& path) {
        // The chooser opens inside the export call, so its answer must be there first. An answer
        // of nullopt means that the user cancelled.
        services->PushChooserAnswer(path);
        ExportDocumentToPdf();
    }
    // Providers of the test, asked before the host's.
    template <class Provider> void AddProvider(ImplementationID impl) {
        auto& model = app->Model();
        // Both implementations are registered before the class is defined, because the class
        // refers to them by their IDs.
        EXPECT_EQ(model.implementations.Register(0x0E00, qhost::MakeRecord<Provider>(impl, false)),
                  kSuccess);
        EXPECT_EQ(model.implementations.Register(
                      0x0E00, qhost::MakeRecord<FakeServiceProvider>(kFakeServiceImpl, false)),
                  kSuccess);
        EXPECT_EQ(model.classes.Define(
                      {kFirstProviderBoss,
                       {},
                       "kFirstProviderBoss",
                       {{IID_IK2SERVICEPROVIDER, kFakeServiceImpl}, {IID_IEXPORTPROVIDER, impl}}}),
                  kSuccess);
        qhost::RegisterNamedID("kFirstProviderBoss", kFirstProviderBoss.Get());
    }
    const IUIServices::Shown* Chooser() const {
        for (const auto& shown : services->Record())
            if (shown.kind == IUIServices::kSaveFile) return &shown;
        return nullptr;
    }
    bool AlertShown(const std::string& part) const {
        for (const auto& shown : services->Record())
            if (shown.kind == IUIServices::kInformation &&
                shown.message.find(part) != std::string::npos)
                return true;
        return false;
    }
    InterfacePtr<IUIServices> services;
    rtest::ScratchFolder folder;
};

TEST_F(PdfExportTest, ThePdfShowsTheRenderersPagesWithTheChineseFontEmbedded) {
    ASSERT_FALSE(qhost::FindInstalledFont(kChineseFont, "").path.empty())
        << "no Chinese font (fonts-wqy-microhei, scripts/setup)";
    // The tools are looked for first, so a machine without them fails with a clear message and not
    // with an empty comparison.
    ASSERT_EQ(Shell("command -v pdftoppm >/dev/null && command -v pdffonts >/dev/null && echo ok"),
              "ok\n")
        << "poppler-utils (scripts/setup) reads the PDF back";
    const std::string pdf = folder.File("book.pdf");
    Export(pdf);
    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_EQ(Chooser()->message, "PDF Export");

    const std::string fonts = Shell("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("WenQuanYiMicroHei"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find(" yes yes "), std::string::npos) << "embedded as a subset:\n" << fonts;
    EXPECT_NE(Shell("pdftotext '" + pdf + "' -").find("中文排版的工具"), std::string::npos)
        << "text stays text";

    // At 72 dots per inch one pixel is one point. The renderer below gets the same resolution,
    // which is why the two images can be compared pixel for pixel in size.
    Shell("pdftoppm -r 72 -png -f 1 -l 1 '" + pdf + "' '" + folder.File("read") + "'");
    const std::string png = folder.File("drawn.png");
    qhost::RenderOptions options;
    options.resolution = 72;
    ASSERT_EQ(qhost::RenderDocument(doc, options, png, 0), kSuccess);
    // The tool adds the page number to the prefix it was given, so "read" becomes read-1.png.
    const rtest::PngImage read(folder.File("read-1.png")), drawn(png);
    ASSERT_TRUE(read.Ok());
    ASSERT_TRUE(drawn.Ok());
    ASSERT_EQ(read.Width(), drawn.Width());
    ASSERT_EQ(read.Height(), drawn.Height());
    // Ink in the same places, cell by cell; anti-aliasing may differ at edges.
    constexpr int kCell = 12;
    int inkedCells = 0;
    // Only whole cells are compared. A strip narrower than 12 pixels may remain at the right and
    // bottom: a width of 100 gives 8 cells and leaves 4 pixels.
    for (int y = 0; y + kCell <= drawn.Height(); y += kCell)
        for (int x = 0; x + kCell <= drawn.Width(); x += kCell) {
            const int a = read.InkIn(x, y, x + kCell, y + kCell);
            const int b = drawn.InkIn(x, y, x + kCell, y + kCell);
            inkedCells += b > 0;
            // A cell has 12 times 12, or 144 pixels, and the ink may differ by a sixth of that, 24
            // pixels.
            EXPECT_LE(std::abs(a - b), kCell * kCell / 6) << "cell at " << x << "," << y;
        }
    // Two blank pages would agree in every cell, so a minimum of inked cells is asked for as well.
    EXPECT_GT(inkedCells, 20) << "the text was drawn";
}

TEST_F(PdfExportTest, ACancelledChooserWritesNothingAndChangesNothing) {
    const std::string before = Saved();
    Export(std::nullopt);
    EXPECT_EQ(folder.EntryCount(), 0u);
    EXPECT_EQ(Saved(), before);
    // The chooser is the single entry in the record, so a cancel is not followed by an alert.
    EXPECT_TRUE(services->Record().size() == 1 && Chooser() && Chooser()->cancelled);
}

TEST_F(PdfExportTest, AFailingProviderLeavesTheNextItsTurnWithTheSilentFlag) {
    AddProvider<RecordingProvider<kFailure>>(kFailingProviderImpl);
    const std::string pdf = folder.File("book.pdf");
    Export(pdf);
    ASSERT_EQ(Calls().size(), 1u);
    // The provider gets the chosen path unchanged, and one call shows that it is not asked again
    // after failing.
    EXPECT_EQ(Calls()[0].path, pdf);
    EXPECT_EQ(Calls()[0].uiFlags, kExportWithoutDialog);
    EXPECT_EQ(rtest::ReadFile(pdf).rfind("%PDF-", 0), 0u) << "the host's provider wrote it";
    EXPECT_FALSE(AlertShown("could not be exported"));
}

TEST_F(PdfExportTest, TheFirstProviderThatSucceedsIsTheLastAsked) {
    AddProvider<RecordingProvider<kSuccess>>(kSucceedingProviderImpl);
    const std::string pdf = folder.File("book.pdf");
    Export(pdf);
    EXPECT_EQ(Calls().size(), 1u);
    // The test's provider claimed success but writes nothing, so a file here could only come from
    // a provider asked after it.
    EXPECT_FALSE(fs::exists(pdf)) << "the host's provider was not asked";
}

TEST_F(PdfExportTest, AnExportNoProviderCanWriteIsSaidAndLeavesNoFile) {
    const std::string before = Saved();
    // The parent folder does not exist, so the host's own provider fails too and none is left to
    // ask.
    const std::string pdf = folder.File("no-such-folder/book.pdf");
    Export(pdf);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(AlertShown("The document could not be exported to PDF"));
    EXPECT_EQ(Saved(), before);
}

} // namespace
