// The barcode dialog as a user drives it: its defaults, the options the type
// enables, the folder chooser, OK writing the files, and the preview drawn
// to a picture that zbarimg reads.

#include "BarcodeTools.h"
#include "frame/FrameIDs.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/barcode/EanSymbols.h"
#include "host/compose/IFontMgr.h"
#include "host/render/DisplayListPort.h"
#include "host/render/Renderer.h"
#include "host/session/ISession.h"
#include "host/ui/Alerts.h"
#include "host/ui/DVControlView.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "render/RenderTestSupport.h"
#include "support/ModelFixture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Opens the dialog anew for each test and drives it through its widgets. The helpers act on the
// member dialog, so a test that opens a second one has to call the qhost::ui functions itself.
class BarcodeDialogTest : public qtest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        dialog = InterfacePtr<IDialog>(qhost::ui::CreateSelectableDialog(kVoraDDialogBoss));
        ASSERT_TRUE(dialog);
        dialog->Open(nullptr, kTrue);
        panel = InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
        ASSERT_TRUE(panel);
        // Drops what opening the dialog recorded, so that a test sees just the alerts it causes
        // itself.
        UI()->ClearRecord();
    }
    void TearDown() override {
        // The pointers into the dialog are released before the base fixture is torn down.
        panel.reset();
        dialog.reset();
        ModelFixture::TearDown();
    }
    InterfacePtr<IUIServices> UI() const {
        return InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
    }
    // A failed ASSERT leaves just this helper: the test is marked as failed but goes on with its
    // next line. The same holds for Press.
    void Type(WidgetID id, const std::string& text) {
        ASSERT_TRUE(qhost::ui::TypeText(dialog, id, text)) << id.Get();
    }
    void Press(WidgetID id) { ASSERT_TRUE(qhost::ui::Click(dialog, id)) << id.Get(); }
    // The answer is queued before the click, because the click is what asks for the folder. An
    // empty optional stands for a cancelled chooser.
    void ChooseFolder(const std::optional<std::string>& path) {
        UI()->PushChooserAnswer(path);
        Press(kVoraDChooseFolderButtonWidgetID);
    }
    DVControlView* Preview() const {
        return dynamic_cast<DVControlView*>(panel->FindWidget(kVoraDPreviewWidgetID, 9999));
    }
    // The dialog's drawn views as a picture of `scale` pixels per point (2: a
    // typesetter's high-resolution screen).
    std::string DrawDialog(const qtest::ScratchDir& dir, const std::string& name, int scale) {
        DisplayListPort port;
        EXPECT_GE(qhost::ui::DrawWidgetTree(dialog->GetDialogPanel(), port), 1);
        qhost::RenderOptions options;
        options.width = 640;
        options.height = 420;
        // 72 * scale dots per inch makes one point `scale` pixels wide, so callers find a widget
        // in the picture by multiplying its frame by the same scale.
        options.resolution = 72.0 * scale;
        const std::string png = dir.file(name);
        EXPECT_EQ(qhost::RenderDisplayList(port.GetDisplayList(), options, png), kSuccess);
        // QUORVANE_KEEP_PICTURES names a folder that keeps a copy to look at.
        if (const char* keep = std::getenv("QUORVANE_KEEP_PICTURES"))
            fs::copy_file(png, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return png;
    }
    InterfacePtr<IDialog> dialog;
    InterfacePtr<IPanelControlData> panel;
};

TEST_F(BarcodeDialogTest, OpeningSetsTheDefaultsAndTheEan13Options) {
    EXPECT_EQ(GetDropdownIndex(panel, kVoraDTypeWidgetID), 5);
    EXPECT_EQ(GetWidgetValue(panel, kVoraDWidthWidgetID), 30);
    EXPECT_EQ(GetWidgetValue(panel, kVoraDHeightWidgetID), 30);
    EXPECT_EQ(GetWidgetValue(panel, kVoraDAddOnGapWidgetID), 10);
    EXPECT_EQ(GetWidgetValue(panel, kVoraDInkRatioWidgetID), 50);
    EXPECT_TRUE(IsWidgetSelected(panel, kVoraDChoice32WidgetID));
    EXPECT_FALSE(IsWidgetSelected(panel, kVoraDChoice31WidgetID));
    for (WidgetID on : {kVoraDGuardBarsWidgetID, kVoraDOption38WidgetID, kVoraDOption40WidgetID,
                        kVoraDOption42WidgetID})
        EXPECT_TRUE(IsWidgetEnabled(panel, on)) << on.Get();
    for (WidgetID off : {kVoraDOption28WidgetID, kVoraDOption35WidgetID, kVoraDOption41WidgetID})
        EXPECT_FALSE(IsWidgetEnabled(panel, off)) << off.Get();
    // Type 2 enables its own set; 7 only +42.
    ASSERT_TRUE(qhost::ui::ChooseEntry(dialog, kVoraDTypeWidgetID, 2));
    EXPECT_TRUE(IsWidgetEnabled(panel, kVoraDOption37WidgetID));
    // The guard bar option was enabled for the default type, so this shows that a change of type
    // also switches options off.
    EXPECT_FALSE(IsWidgetEnabled(panel, kVoraDGuardBarsWidgetID));
    ASSERT_TRUE(qhost::ui::ChooseEntry(dialog, kVoraDTypeWidgetID, 7));
    EXPECT_FALSE(IsWidgetEnabled(panel, kVoraDOption28WidgetID));
    EXPECT_TRUE(IsWidgetEnabled(panel, kVoraDOption42WidgetID));
    // The option columns line up on +41.
    IControlView* guide = panel->FindWidget(kVoraDOption41WidgetID, 9999);
    for (WidgetID id : {kVoraDOption35WidgetID, kVoraDOption37WidgetID, kVoraDOption39WidgetID})
        EXPECT_EQ(panel->FindWidget(id, 9999)->GetFrame().left, guide->GetFrame().left);
}

// The family list holds the installed families, the family box starts at the
// default font and the style list holds that family's faces; choosing a
// family fills the style list with its faces.
TEST_F(BarcodeDialogTest, TheFontListsAreFilledAndFollowTheChosenFamily) {
    // Reads a list widget into strings. A widget without a string list gives an empty vector,
    // which the callers' checks for emptiness then report.
    const auto entries = [&](WidgetID id) {
        std::vector<std::string> out;
        InterfacePtr<IStringListControlData> list(panel->FindWidget(id, 9999),
                                                  IID_ISTRINGLISTCONTROLDATA);
        for (int32 i = 0; list && i < list->Length(); ++i)
            out.push_back(list->GetString(i).GetPlatformString());
        return out;
    };
    const std::vector<std::string> families = entries(kVoraDFontFamilyWidgetID);
    const auto dejaVu = std::find(families.begin(), families.end(), "DejaVu Sans ");
    ASSERT_NE(dejaVu, families.end()) << "the installed families, each with its space";
    InterfacePtr<IFontMgr> fonts(GetExecutionContextSession(), IID_IFONTMGR);
    EXPECT_EQ(GetWidgetText(panel, kVoraDFontFamilyWidgetID), fonts->GetDefaultFontName());
    ASSERT_FALSE(entries(kVoraDFontStyleWidgetID).empty());
    EXPECT_EQ(GetWidgetText(panel, kVoraDFontStyleWidgetID).GetPlatformString(),
              entries(kVoraDFontStyleWidgetID).front());

    // The distance from the start of the list is the row to choose, so the test does not depend on
    // which other families are installed.
    ASSERT_TRUE(qhost::ui::ChooseEntry(dialog, kVoraDFontFamilyWidgetID,
                                       static_cast<int32>(dejaVu - families.begin())));
    const std::vector<std::string> faces = entries(kVoraDFontStyleWidgetID);
    ASSERT_FALSE(faces.empty());
    EXPECT_NE(std::find(faces.begin(), faces.end(), "Bold"), faces.end());
    EXPECT_NE(std::find(faces.begin(), faces.end(), "Book"), faces.end());
    // Choosing a family must also move the style box to the first of the new faces, not leave the
    // old family's style standing.
    EXPECT_EQ(GetWidgetText(panel, kVoraDFontStyleWidgetID).GetPlatformString(), faces.front());
}

// Opening the dialog looks for the OCR-B font in the application's own font
// folder: only a folder without it is reported.
TEST_F(BarcodeDialogTest, OpeningReportsAnApplicationFontFolderWithoutTheOcrFont) {
    qtest::ScratchDir appFolder;
    // The folder is put back at the end of the test. The checks in between are EXPECTs, which do
    // not leave the test on failure, so that last line is still reached.
    const std::string kept = app->AppFolder();
    app->SetAppFolder(appFolder.path().string());
    // The font is looked for on opening, so each state of the folder needs a new dialog. The
    // record is cleared first and read before Close, which limits the result to the alerts of this
    // opening.
    const auto alertsOnOpening = [&] {
        UI()->ClearRecord();
        InterfacePtr<IDialog> again(qhost::ui::CreateSelectableDialog(kVoraDDialogBoss));
        again->Open(nullptr, kTrue);
        const std::vector<std::string> alerts = qtest::InformationAlerts();
        again->Close();
        return alerts;
    };
    EXPECT_TRUE(alertsOnOpening().empty()) << "no font folder: nothing to say";
    fs::create_directory(appFolder / "Fonts");
    EXPECT_EQ(alertsOnOpening(), std::vector<std::string>{"no"});
    // The content is no real font: a file of this name is enough to silence the alert.
    std::ofstream(appFolder / "Fonts" / "CodeOCR-B.ttf") << "font";
    EXPECT_TRUE(alertsOnOpening().empty());
    app->SetAppFolder(kept);
}

TEST_F(BarcodeDialogTest, RadioGroupsStayExclusiveAndDoNotRedrawThePreview) {
    // The count is taken once and compared after two radio clicks and a typed note, so a redraw
    // caused by any of them would show. The width at the end proves that the count does move when
    // the symbol changes.
    const int invalidated = Preview()->GetInvalidationCount();
    Press(kVoraDChoice31WidgetID);
    EXPECT_TRUE(IsWidgetSelected(panel, kVoraDChoice31WidgetID));
    EXPECT_FALSE(IsWidgetSelected(panel, kVoraDChoice32WidgetID));
    Press(kVoraDChoice1103WidgetID);
    EXPECT_TRUE(IsWidgetSelected(panel, kVoraDChoice1103WidgetID));
    EXPECT_FALSE(IsWidgetSelected(panel, kVoraDChoice1102WidgetID));
    // The click in the second group must leave the choice in the first group alone.
    EXPECT_TRUE(IsWidgetSelected(panel, kVoraDChoice31WidgetID));
    Type(kVoraDNoteWidgetID, "note");
    EXPECT_EQ(Preview()->GetInvalidationCount(), invalidated);
    Type(kVoraDWidthWidgetID, "40");
    EXPECT_GT(Preview()->GetInvalidationCount(), invalidated);
}

TEST_F(BarcodeDialogTest, OkWritesOneFilePerCodeIntoTheChosenFolder) {
    qtest::ScratchDir dir;
    ChooseFolder(dir.path().string());
    EXPECT_EQ(GetWidgetText(panel, kVoraDFolderWidgetID).GetPlatformString(), dir.path().string());
    ChooseFolder(std::nullopt); // cancelled: the folder stays
    EXPECT_EQ(GetWidgetText(panel, kVoraDFolderWidgetID).GetPlatformString(), dir.path().string());
    // The second entry is 13 digits of EAN-13 followed directly by a five-digit add-on:
    // 9780201379624 and 52495, which the file name joins with an underscore. The line end after it
    // must not count as a further, empty code.
    Type(kVoraDCodeListWidgetID, "4006381333931\r\n978020137962452495\r\n");
    // Taken before OK, so that the comparison at the end covers the writing of the files.
    const std::string before = Saved();
    Press(kOKButtonWidgetID);
    EXPECT_TRUE(fs::exists(dir / "EAN13_4006381333931.eps"));
    EXPECT_TRUE(fs::exists(dir / "EAN13_9780201379624_52495.eps"));
    EXPECT_TRUE(qtest::InformationAlerts().empty());
    EXPECT_EQ(Saved(), before) << "the barcodes touch no document";
}

TEST_F(BarcodeDialogTest, OkWithoutAFolderOrWithAnotherTypeWritesNothing) {
    Type(kVoraDCodeListWidgetID, "4006381333931");
    Press(kOKButtonWidgetID);
    EXPECT_EQ(qtest::InformationAlerts(),
              std::vector<std::string>{"Choose a folder for the barcode files"});

    // The second half uses a new dialog with a folder and a valid code, so the type is the one
    // thing left that can keep a file from being written.
    qtest::ScratchDir dir;
    InterfacePtr<IDialog> again(qhost::ui::CreateSelectableDialog(kVoraDDialogBoss));
    again->Open(nullptr, kTrue);
    UI()->PushChooserAnswer(dir.path().string());
    ASSERT_TRUE(qhost::ui::Click(again, kVoraDChooseFolderButtonWidgetID));
    ASSERT_TRUE(qhost::ui::TypeText(again, kVoraDCodeListWidgetID, "4006381333931"));
    // Entry 4 in place of the default 5: OK then writes nothing and reports nothing either.
    ASSERT_TRUE(qhost::ui::ChooseEntry(again, kVoraDTypeWidgetID, 4));
    // Without this the alert about the missing folder from the first half would still be in the
    // record.
    UI()->ClearRecord();
    ASSERT_TRUE(qhost::ui::Click(again, kOKButtonWidgetID));
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_TRUE(qtest::InformationAlerts().empty());
}

TEST_F(BarcodeDialogTest, ThePreviewShowsTheFirstCodeAsAScannableSymbol) {
    REQUIRE_TOOL("zbarimg", "zbar-tools");
    qtest::ScratchDir dir;
    const int invalidated = Preview()->GetInvalidationCount();
    Type(kVoraDCodeListWidgetID, "4006381333931\n9780201379624");
    EXPECT_GT(Preview()->GetInvalidationCount(), invalidated);
    // At 75 % ink the first code reads back from the picture. (At the
    // default 50 % every bar loses half a module, which a screen does not
    // give back as ink spread does on paper; zbarimg then reads nothing or,
    // for digits told apart only by bar widths (1/7, 2/8), another code.)
    Type(kVoraDInkRatioWidgetID, "75");
    // The whole output is compared, so a second symbol drawn from the second line of the list
    // would fail here.
    EXPECT_EQ(barcodetest::ZbarRead(DrawDialog(dir, "barcode-preview.png", 2)),
              "EAN-13:4006381333931\n");
    Type(kVoraDCodeListWidgetID, "9780201379624");
    EXPECT_EQ(barcodetest::ZbarRead(DrawDialog(dir, "barcode-preview-978.png", 2)),
              "EAN-13:9780201379624\n");

    // At full ink every code reads back, add-ons included, at both scales.
    Type(kVoraDInkRatioWidgetID, "100");
    for (const char* name : {"barcode-preview-addon.png", "barcode-preview-addon-fine.png"}) {
        // Typed again in each round, because the end of the round before left the two-digit add-on
        // in the list.
        Type(kVoraDCodeListWidgetID, "978020137962452495");
        const int scale = std::string(name).find("fine") != std::string::npos ? 4 : 2;
        const std::string read = barcodetest::ZbarRead(DrawDialog(dir, name, scale));
        // The symbol and its add-on are looked for separately, so the order in which zbarimg
        // prints them does not matter.
        EXPECT_NE(read.find("EAN-13:9780201379624"), std::string::npos) << read;
        EXPECT_NE(read.find("EAN-5:52495"), std::string::npos) << read;
        Type(kVoraDCodeListWidgetID, "978020137962405");
        const std::string two = barcodetest::ZbarRead(DrawDialog(dir, "two.png", scale));
        EXPECT_NE(two.find("EAN-2:05"), std::string::npos) << two;
    }
}

TEST_F(BarcodeDialogTest, ThePreviewStaysWhiteWithoutAValidFirstCodeOrSizes) {
    qtest::ScratchDir dir;
    const WidgetRect frame = Preview()->GetWindowFrame();
    // Counts ink inside the preview's frame alone, as the rest of the dialog is drawn too. The
    // factor 2 matches the scale given to DrawDialog below.
    auto inkInPreview = [&](const std::string& png) {
        return rtest::PngImage(png).InkIn(int(frame.left * 2), int(frame.top * 2),
                                          int(frame.right * 2), int(frame.bottom * 2));
    };
    EXPECT_EQ(inkInPreview(DrawDialog(dir, "empty.png", 2)), 0);
    // The first twelve digits weigh 20 + 3 * 23 = 89, so the check digit has to be 1, not 2.
    Type(kVoraDCodeListWidgetID, "4006381333932"); // wrong check digit
    EXPECT_EQ(inkInPreview(DrawDialog(dir, "wrong.png", 2)), 0);
    Type(kVoraDCodeListWidgetID, "4006381333931");
    // The counterpart to the zeros: it shows that the measured area is where the symbol appears.
    EXPECT_GT(inkInPreview(DrawDialog(dir, "good.png", 2)), 0);
    // The code is still valid here, so the blank preview comes from the height of 0.
    Type(kVoraDHeightWidgetID, "0");
    EXPECT_EQ(inkInPreview(DrawDialog(dir, "flat.png", 2)), 0);
}

TEST_F(BarcodeDialogTest, GuardBarsReachTenUnitsBelowTheOtherBars) {
    qtest::ScratchDir dir;
    Type(kVoraDCodeListWidgetID, "4006381333931");
    ASSERT_TRUE(qhost::ui::SetCheck(dialog, kVoraDGuardBarsWidgetID, true));
    const std::string png = DrawDialog(dir, "guards.png", 4);
    rtest::PngImage image(png);
    // The symbol's geometry in the preview, as the dialog computes it.
    const WidgetRect f = Preview()->GetWindowFrame();
    // The symbol keeps 5 points clear on each side. Its width is the smaller of the two remaining
    // sides; it is centred across the preview but starts at the top margin.
    const double bw = f.Width() - 10;
    double bh = f.Height() - 10;
    const double wp = bw < bh ? bw : bh, left = f.left + 5 + (bw - wp) / 2, top = f.top + 5;
    bh = wp; // a square symbol (W = h = 30)
    double s = 0;
    // 0.5 is the default ink ratio of 50 % and 95 the modules of an EAN-13 symbol: 3 + 42 + 5 + 42
    // + 3. The module pitch used below is w + s, the bar part plus the gap.
    const double w = ComputeBarcodeModuleWidths(wp, 0, 0.5, 95, s);
    const auto runs = BarRuns(EncodeEan13("4006381333931"), true);
    auto inkAt = [&](const BarRun& run, double y) {
        const double p = w + s;
        // The middle of the run's ink: a run covers length * p less one gap at its end. With p = 1
        // and s = 0.5, a run of two modules starting at module 2 is inked from 2 to 3.5, and x is
        // 2.75 from the left edge.
        const double x = left + run.first * p + 0.5 * (run.length * p - s);
        return image.Inked(int(x * 4), int(y * 4));
    };
    // Ordinary bars end 10 above the bottom of the guard bars. The two samples lie 5 to either
    // side of that end: at 15 above the bottom every bar has ink, at 5 just the guard bars.
    for (const BarRun& run : runs) {
        EXPECT_TRUE(inkAt(run, top + bh - 15)) << run.first;
        EXPECT_EQ(inkAt(run, top + bh - 5), run.guard) << run.first;
    }
}

} // namespace
