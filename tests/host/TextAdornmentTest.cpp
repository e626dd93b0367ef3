// Text adornments from plug-in attributes: reports called per composed run,
// runs breaking where a plug-in attribute changes, data objects owned by
// their runs, adornments drawn before or after the glyphs, undo, and the
// glyphs' scale and skew as character attributes.

#include "TestAdornment.h"

#include "host/compose/GenericData.h"
#include "host/compose/IDrawingStyle.h"
#include "host/compose/RunAdornment.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/render/DisplayList.h"
#include "host/render/DocumentPages.h"
#include "host/render/ModelDrawers.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/IComposedLineStrand.h"
#include "render/RenderTestSupport.h"
#include "support/ScratchDir.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using namespace qhost;
using qtest::kTestBehindAdornmentBoss;
using qtest::kTestBehindAttrBoss;
using qtest::kTestColorAttrBoss;
using qtest::kTestInFrontAdornmentBoss;
using qtest::kTestInFrontAttrBoss;

// Reads in binary so that comparisons see the exact bytes. A file that can't be opened gives an
// empty string, and two of those would compare equal, so the tests assert that the render
// succeeded before they call this.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class TextAdornmentTest : public qtest::TextFixture {
protected:
    // The strand comes back untyped, so the static_cast holds only while the interface ID asked
    // for is the one that belongs to IComposedLineStrand.
    InterfacePtr<IComposedLineStrand> Wax(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
    // Every composed run of the story, in text order.
    std::vector<const ComposedRun*> Runs(const UIDRef& story) {
        // The pointers lead into the runs of the strand's own lines, so take a fresh list after an
        // edit that may compose the text again.
        auto wax = Wax(story);
        std::vector<const ComposedRun*> runs;
        for (int32 i = 0; i < wax->GetLineCount(); ++i)
            for (const ComposedRun& run : wax->GetLine(i)->runs)
                runs.push_back(&run);
        return runs;
    }
    // The end is exclusive. Passing false stores an explicit off value, which differs from no
    // value: it overrides a switch that a paragraph style turns on.
    void Switch(const UIDRef& story, int32 start, int32 end, ClassID which, bool on) {
        t->ApplyAttributes(story, start, end, {{which, AttrValue(on)}});
    }
    // Sets only the colour. Without the switch attribute on the same characters no adornment
    // appears.
    void Color(const UIDRef& story, int32 start, int32 end, UID swatch) {
        t->ApplyAttributes(story, start, end, {{kTestColorAttrBoss, AttrValue(swatch)}});
    }
    // A failed recording is reported but does not stop the test, so the caller then works on
    // whatever list was filled in.
    DisplayList Recorded(PageView view = PageView::kPrinted) {
        RenderPage out;
        EXPECT_EQ(RecordPage(DocumentPages(doc, view), 0, ModelDrawers(), out), kSuccess);
        return out.list;
    }
    // The swatch a run's data object names (kInvalidUID when none).
    static UID DataSwatch(const RunAdornment& a) {
        InterfacePtr<IUIDData> uid(a.data.get(), IID_IUIDDATA);
        return uid ? uid->Get() : kInvalidUID;
    }
    qtest::ScratchDir folder;
};

TEST_F(TextAdornmentTest, EachRunGetsItsOwnDataObjectAndRunsBreakWhereAPlugInValueChanges) {
    const UIDRef story = t->Story("甲乙丙丁戊己庚辛");
    t->Frame(story, PMRect(0, 0, 48, 200)); // four ideographs a line
    const UID red = b->RgbSwatch("Red", 1, 0, 0);
    const UID blue = b->RgbSwatch("Blue", 0, 0, 1);
    Switch(story, 0, 8, kTestBehindAttrBoss, true);
    Color(story, 0, 2, red);
    // The blue stretch crosses the line end at 4, so it must come out as two runs although its
    // attributes are the same throughout.
    Color(story, 2, 8, blue);

    const auto runs = Runs(story);
    std::vector<std::pair<int32, int32>> spans;
    std::set<const ITextAdornmentData*> data;
    for (const ComposedRun* run : runs) {
        spans.emplace_back(run->start, run->span);
        // Index 8 is the paragraph end that follows the eight ideographs. The edits above stop
        // short of it, so it forms a run with no adornment.
        if (run->start >= 8) {
            EXPECT_TRUE(AdornmentsOf(*run).empty()) << "the paragraph end carries no attribute";
            continue;
        }
        ASSERT_EQ(AdornmentsOf(*run).size(), 1u) << run->start;
        const RunAdornment& a = AdornmentsOf(*run)[0];
        EXPECT_EQ(a.key, kTestBehindAttrBoss);
        EXPECT_EQ(a.adornment, kTestBehindAdornmentBoss);
        ASSERT_TRUE(a.data);
        // A set of addresses counts distinct objects: two runs sharing one data object would leave
        // fewer than three entries.
        data.insert(a.data.get());
        // The colour's class is numbered below the switch's: its report ran
        // again once the switch had put the data object there.
        EXPECT_EQ(DataSwatch(a), run->start < 2 ? red : blue) << run->start;
    }
    // The break at 2 comes from the colour change, the one at 4 from the line end and the one at 8
    // from the end of the attributes.
    EXPECT_EQ(spans, (std::vector<std::pair<int32, int32>>{{0, 2}, {2, 2}, {4, 4}, {8, 1}}));
    EXPECT_EQ(data.size(), 3u) << "runs [2, 4) and [4, 8) have equal attributes, two data objects";
    // One live object for each adorned run, so any that an earlier composition made, before the
    // colours were set, must be gone.
    EXPECT_EQ(qtest::LiveTestAdornmentData(), 3);
}

TEST_F(TextAdornmentTest, ASwitchThatIsOffOrMissingPutsNothingOnTheRun) {
    const UIDRef story = t->Story("甲乙丙丁");
    t->Frame(story, PMRect(0, 0, 200, 200));
    // Characters 0 and 1 hold an explicit off and 2 and 3 hold no switch at all. The colour then
    // covers all four, so its report runs in both cases without a switch that is on.
    Switch(story, 0, 2, kTestBehindAttrBoss, false);
    Color(story, 0, 4, b->RgbSwatch("Red", 1, 0, 0));
    for (const ComposedRun* run : Runs(story))
        EXPECT_TRUE(AdornmentsOf(*run).empty()) << run->start;
    EXPECT_EQ(qtest::LiveTestAdornmentData(), 0) << "the data object of a switch that is off";
}

TEST_F(TextAdornmentTest, AStylesPlugInAttributesActLikeTheTextsOwnUnderItsLocalValues) {
    const UIDRef story = t->Story("甲乙丙丁");
    t->Frame(story, PMRect(0, 0, 200, 200));
    const UID style = t->ParaStyle("Marked");
    qtest::InSequence([&] {
        InterfacePtr<IStyleAttributes> attrs(db, style, IID_ISTYLEATTRIBUTES);
        // The style is edited directly through its interface, hence the command sequence around
        // it. Here the switch is stored as the number 1 rather than as a boolean.
        attrs->Set(kTestBehindAttrBoss.Get(), 1);
        return 0;
    });
    // The range takes in the paragraph end at index 4. The local off value below covers only 2 and
    // 3, which splits the styled text at 2.
    t->ApplyParaStyle(story, 0, 5, style);
    Switch(story, 2, 4, kTestBehindAttrBoss, false);
    const auto runs = Runs(story);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0]->span, 2);
    EXPECT_EQ(AdornmentsOf(*runs[0]).size(), 1u) << "the style's switch";
    EXPECT_TRUE(AdornmentsOf(*runs[1]).empty()) << "the text's own value comes first";
}

TEST_F(TextAdornmentTest, DataObjectsSurviveLineReuseAndAreRebuiltWhenTheRunIsComposedAgain) {
    std::string text;
    for (int32 p = 0; p < 30; ++p)
        text += "甲乙丙丁\r";
    const UIDRef story = t->Story(text);
    t->Frame(story, PMRect(0, 0, 200, 700));
    // Thirty paragraphs of four ideographs and a return make 150 characters, so the switch covers
    // all of the text given.
    Switch(story, 0, 150, kTestInFrontAttrBoss, true);
    auto wax = Wax(story);
    // Paragraphs are five characters long, so the thirtieth starts at 29 × 5 = 145.
    const int32 last = wax->FindLine(145); // the last paragraph's
    ASSERT_EQ(AdornmentsOf(wax->GetLine(last)->runs[0]).size(), 1u);
    // Kept only to compare addresses. It must not be dereferenced later, because the object may be
    // gone by the last checks.
    const ITextAdornmentData* before = AdornmentsOf(wax->GetLine(last)->runs[0])[0].data.get();
    const int32 live = qtest::LiveTestAdornmentData();

    t->Insert(story, 1, "x");
    // The inserted letter moves the last paragraph from 145 to 146 but adds no line, so the line's
    // index stays the same.
    ASSERT_EQ(wax->FindLine(146), last);
    EXPECT_LT(wax->GetLastComposedUnits(), 20) << "later lines were taken over";
    ASSERT_EQ(AdornmentsOf(wax->GetLine(last)->runs[0]).size(), 1u);
    // The same address shows that the reused line kept its data object even though its text
    // position moved.
    EXPECT_EQ(AdornmentsOf(wax->GetLine(last)->runs[0])[0].data.get(), before);
    EXPECT_EQ(qtest::LiveTestAdornmentData(), live);

    // Changing an attribute on the line itself forces its run to be composed again, which the
    // insertion far above did not.
    Color(story, wax->GetLine(last)->start, wax->GetLine(last)->End(),
          b->RgbSwatch("Red", 1, 0, 0));
    ASSERT_EQ(AdornmentsOf(wax->GetLine(last)->runs[0]).size(), 1u);
    EXPECT_NE(AdornmentsOf(wax->GetLine(last)->runs[0])[0].data.get(), before);
    EXPECT_EQ(qtest::LiveTestAdornmentData(), live) << "the old data object went with its run";
}

// Where the boxes of the two adornments stand among a run's drawing operations.
struct Order {
    // An index of -1 means that the operation was not found.
    int32 behind = -1, glyphs = -1, inFront = -1;
};
// Records the first match of each kind. The boxes are known by height alone, 20 for the one behind
// and 10 for the one in front, so a test using this must not draw other rectangles of those
// heights earlier in the list.
Order FindOrder(const DisplayList& list) {
    Order o;
    for (int32 i = 0; i < static_cast<int32>(list.ops.size()); ++i) {
        const DrawOp& op = list.ops[static_cast<size_t>(i)];
        if (auto* r = std::get_if<op::RectPath>(&op)) {
            if (std::abs(r->height - 20) < 1e-9 && o.behind < 0) o.behind = i;
            if (std::abs(r->height - 10) < 1e-9 && o.inFront < 0) o.inFront = i;
        }
        if (std::holds_alternative<op::ShowGlyphs>(op) && o.glyphs < 0) o.glyphs = i;
    }
    return o;
}

TEST_F(TextAdornmentTest, NegativePrioritiesDrawBeforeTheGlyphsAndPositiveOnesAfter) {
    const UIDRef story = t->Story("汉字排版");
    t->Frame(story, PMRect(72, 72, 300, 200));
    t->ApplyAttributes(story, 0, 4,
                       {{kTextAttrFontFamilyBoss, qtest::W("WenQuanYi Micro Hei")},
                        {kTextAttrPointSizeBoss, PMReal(20)}});
    const UID yellow = b->RgbSwatch("Yellow", 1, 0.85, 0);
    Switch(story, 0, 4, kTestBehindAttrBoss, true);
    Switch(story, 0, 4, kTestInFrontAttrBoss, true);
    Color(story, 0, 4, yellow);

    for (PageView view : {PageView::kPrinted, PageView::kScreen}) {
        const DisplayList list = Recorded(view);
        const Order o = FindOrder(list);
        // This one assertion covers all three indexes: if behind is at least 0, the two
        // comparisons below can hold only when the glyphs and the front box were found too.
        ASSERT_GE(o.behind, 0) << Describe(list);
        EXPECT_LT(o.behind, o.glyphs) << Describe(list);
        EXPECT_LT(o.glyphs, o.inFront) << Describe(list);
        // The boxes stand at the glyphs: the first on the frame's first line.
        const auto& box = std::get<op::RectPath>(list.ops[static_cast<size_t>(o.behind)]);
        const auto& glyphs = std::get<op::ShowGlyphs>(list.ops[static_cast<size_t>(o.glyphs)]);
        EXPECT_DOUBLE_EQ(box.x, glyphs.x);
        EXPECT_NEAR(box.y, glyphs.y - 16, 1e-9);
    }

    const std::string png = folder.file("adorned.png");
    ASSERT_EQ(RenderDocument(doc, {}, png), kSuccess);
    // When the variable is set, its value is the path that receives a copy of the picture, for
    // looking at by eye. The checks do not depend on it.
    if (const char* keep = std::getenv("QUORVANE_KEEP_ADORNMENT_PNG"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    rtest::PngImage image(png);
    ASSERT_TRUE(image.Ok());
    // Rows of the first line: where the box behind shows yellow around the
    // glyphs' dark strokes, and where the band in front covers them whole.
    int coveredRows = 0, strokeRowsOverYellow = 0;
    for (int y = 72; y < 112; ++y) {
        int yellow = 0, dark = 0;
        // Four ideographs at 20 pt reach from x = 72 to 152. Starting at 73 and stopping before
        // 151 samples 78 columns and leaves out the edges.
        for (int x = 73; x < 151; ++x) {
            const rtest::Pixel p = image.At(x, y);
            // The swatch 1, 0.85, 0 comes to about 255, 217, 0 in eight bits, well within these
            // limits, while black strokes fall under the dark limit.
            yellow += p.r > 200 && p.g > 150 && p.b < 60;
            dark += p.r < 90 && p.g < 90;
        }
        // A covered row may miss two of its 78 columns but may hold no dark pixel at all.
        coveredRows += yellow >= 76 && dark == 0;
        strokeRowsOverYellow += dark > 4 && yellow > 20;
    }
    EXPECT_GE(coveredRows, 9) << "the band in front hides the glyphs";
    EXPECT_GE(strokeRowsOverYellow, 4) << "the glyphs over the box behind";

    // Vector output plays the same list.
    const std::string svg = folder.file("adorned.svg");
    ASSERT_EQ(RenderDocument(doc, {}, svg), kSuccess);
    // The search text stops after 85, so decimals written behind it don't matter.
    EXPECT_NE(Bytes(svg).find("rgb(100%,85"), std::string::npos);
}

TEST_F(TextAdornmentTest, UndoOfTheAttributeEditGivesBackTheRenderByteForByte) {
    const UIDRef story = t->Story("汉字 text");
    t->Frame(story, PMRect(72, 72, 300, 200));
    const std::string before = folder.file("before.png"), adorned = folder.file("adorned.png"),
                      undone = folder.file("undone.png");
    ASSERT_EQ(RenderDocument(doc, {}, before), kSuccess);
    Switch(story, 0, 4, kTestBehindAttrBoss, true);
    ASSERT_EQ(RenderDocument(doc, {}, adorned), kSuccess);
    // Without this check the test would also pass if the adornment drew nothing, since all three
    // pictures would then be equal.
    EXPECT_NE(Bytes(adorned), Bytes(before));
    // Takes back the latest step only, which is the switch. The story and its frame stay.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    ASSERT_EQ(RenderDocument(doc, {}, undone), kSuccess);
    EXPECT_EQ(Bytes(undone), Bytes(before));
    EXPECT_EQ(qtest::LiveTestAdornmentData(), 0);
}

TEST_F(TextAdornmentTest, AnAdornmentDrawsTheSwatchOfItsOwnDocumentWhicheverIsInFront) {
    const UIDRef story = t->Story("汉字");
    t->Frame(story, PMRect(72, 72, 300, 200));
    const UID red = b->RgbSwatch("Mark", 1, 0, 0);
    Switch(story, 0, 2, kTestBehindAttrBoss, true);
    Color(story, 0, 2, red);

    IDocument* other = app->NewDocument("other");
    qtest::DocumentBuilder otherBuilder(other);
    // Blue swatches until one takes the red one's UID in the other document.
    UID blue;
    // Stops as soon as the new swatch's UID reaches the red one's. Should the numbers step over
    // it, or 100 swatches not be enough, the assertion below ends the test.
    for (int32 n = 0; n < 100 && blue.Get() < red.Get(); ++n)
        blue = otherBuilder.RgbSwatch(("Mark " + std::to_string(n)).c_str(), 0, 0, 1);
    // With the other document in front, looking the UID up there would find blue, so a red pixel
    // proves that the adornment used its own document.
    app->SetFrontDocument(other);
    ASSERT_EQ(red, blue) << "both documents hold a swatch under the same UID";

    const std::string png = folder.file("own.png");
    ASSERT_EQ(RenderDocument(doc, {}, png), kSuccess);
    // One pixel right of and three below the frame's corner at (72, 72), inside the box behind the
    // text.
    const rtest::Pixel p = rtest::PngImage(png).At(73, 75);
    EXPECT_GT(p.r, 200);
    EXPECT_LT(p.b, 60);
}

TEST_F(TextAdornmentTest, ScaleAndSkewAreCharacterAttributesTheComposerAndDrawerHonour) {
    const UIDRef story = t->Story("abcd");
    t->Frame(story, PMRect(0, 0, 300, 100));
    t->ApplyAttributes(story, 0, 2, {{kTextAttrXScaleBoss, PMReal(50)}});
    // Scales are given in percent and the skew in degrees.
    t->ApplyAttributes(story, 2, 4,
                       {{kTextAttrYScaleBoss, PMReal(200)}, {kTextAttrSkewBoss, PMReal(10)}});
    auto wax = Wax(story);
    EXPECT_DOUBLE_EQ(wax->GetCharacterBounds(1).Left(), 3) << "half-width Latin letters";
    // Two letters at 3 pt and one at the full 6 pt put the fourth at 12: vertical scale and skew
    // leave the advance alone.
    EXPECT_DOUBLE_EQ(wax->GetCharacterBounds(3).Left(), 12);
    const auto runs = Runs(story);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0]->span, 2);

    std::vector<PortMatrix> fonts;
    // Binding the loop to a member of the returned list keeps that temporary alive until the loop
    // ends. The matrices are copied out, so they outlast it.
    for (const DrawOp& o : Recorded().ops)
        if (auto* f = std::get_if<op::SelectFont>(&o)) fonts.push_back(f->matrix);
    ASSERT_GE(fonts.size(), 2u);
    // The 12-pt size times 50 percent gives 6 across, while the height stays 12. The second run
    // has 12 across and 12 × 2 = 24 down.
    EXPECT_DOUBLE_EQ(fonts[0].a, 6);
    EXPECT_DOUBLE_EQ(fonts[0].d, 12);
    EXPECT_DOUBLE_EQ(fonts[1].a, 12);
    EXPECT_NEAR(fonts[1].d, 24, 1e-9);
    // The value is about -4.23. It is negative because y grows down the page, so a positive skew
    // moves the tops to the right.
    EXPECT_NEAR(fonts[1].c, -24 * std::tan(10 * M_PI / 180), 1e-9) << "tops lean right";

    InterfacePtr<IDrawingStyleLookup> lookup(story, IID_IDRAWINGSTYLELOOKUP);
    ASSERT_TRUE(lookup);
    const IDrawingStyle* style = lookup->GetDrawingStyle(2);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetFontName().GetPlatformString(), "QuorvaneFixed-Regular");
    EXPECT_DOUBLE_EQ(style->GetPointSize(), 12);
    EXPECT_DOUBLE_EQ(style->GetXScale(), 1);
    // The style reports scales as factors, so the attribute's 200 percent reads as 2.
    EXPECT_DOUBLE_EQ(style->GetYScale(), 2);
    EXPECT_DOUBLE_EQ(style->GetSkewAngle(), 10);
    PMMatrix m;
    style->GetFontMatrix(&m);
    // This matrix leaves out the point size: its vertical scale is 2, not 24. Its skew has the
    // opposite sign to the style's angle.
    EXPECT_NEAR(m.GetYScale(), 2, 1e-12);
    EXPECT_NEAR(m.GetSkewAngle(), -10, 1e-12);
    // An index past the end of the story gives null rather than the last style.
    EXPECT_EQ(lookup->GetDrawingStyle(99), nullptr);
}

} // namespace
