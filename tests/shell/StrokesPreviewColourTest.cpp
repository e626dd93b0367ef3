// A colour picked in a swatch drop-down through the shell reaches the dialog
// as a user's pick does: with the stroke-order preview on, the newest stroke
// of each stage is drawn in the swatch chosen last (magenta), not in the
// colour the foreground option started with (black).

#include "render/RenderTestSupport.h"
#include "strokes/InstalledStrokeFonts.h"
#include "support/ShellScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(StrokesPreviewColourTest, TheStagesAreDrawnInTheSwatchPickedLast) {
    REQUIRE_STROKE_FONTS();
    const qtest::ScratchDir folder;
    std::string log;
    // The line stands at 90..150 pt; the frames of stages go below it.
    const int status =
        qtest::RunShellScript(folder,
                              "new d\n"
                              "frame line 72 90 420 60 \"永中\"\n"
                              "font line \"WenQuanYi Micro Hei\" Regular 36\n"
                              "select text line 0 2\n"
                              "action \"Quorvane Tools\"\n"
                              "tool \"Strokes Tools\"\n"
                              "widget value kStrokesSizeWidgetID 36\n"
                              "widget value kStrokesDxWidgetID -36\n"
                              "widget value kStrokesDyWidgetID 44\n"
                              "widget click kStrokesPreviewWidgetID\n"
                              "widget click kStrokesFtOnWidgetID\n"
                              "widget swatch kStrokesFtColorWidgetID \"C=0 M=100 Y=0 K=0\"\n"
                              "render preview.png 1 288\n"
                              "dialog close\n"
                              "expect tagged P+0x4A 2\n",
                              log);
    ASSERT_EQ(status, 0) << log;
    const rtest::PngImage page(folder.file("preview.png"));
    ASSERT_TRUE(page.Ok());
    // Below the line (150 pt, 600 pixels at 288 pixels an inch), where the stages stand.
    int magenta = 0;
    for (int y = 610; y < std::min(page.Height(), 1400); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            const rtest::Pixel p = page.At(x, y);
            magenta += p.r > 180 && p.g < 120 && p.b > 120;
        }
    EXPECT_GT(magenta, 100) << "the newest strokes in the chosen swatch";
}

} // namespace
