// What the background and foreground glyph adornments draw from a run's data
// object: which glyph at which point, in which font, colour and tint, and
// nothing (and no alert) when a font is missing.

#include "AdornmentTestSupport.h"

#include "adornments/AdornmentsIDs.h"
#include "host/compose/FontManager.h"
#include "host/compose/GenericData.h"
#include "host/compose/ITextAdornment.h"
#include "host/object/ObjectModel.h"
#include "host/render/DisplayList.h"
#include "host/render/DisplayListPort.h"
#include "host/ui/Widgets.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qhost;

// No font of this name exists until SetUp registers it, so the results do not depend on the fonts
// installed on the machine.
const char* const kFamily = "Glyph Adornment Test";

// The values a data object carries; fonts of the test family by default.
struct Values {
    // When false, the first string's glyph is used throughout. When true, the three strings serve
    // the first, the middle and the last characters, each with its own font.
    bool abc = false;
    std::string strings[3] = {"○", "△", "□"};
    std::string families[3] = {kFamily, kFamily, kFamily};
    std::string styles[3] = {"Regular", "Regular", "Regular"};
    // In percent: 60 reaches the port as 0.6.
    PMReal tint = 60;
};

class GlyphAdornmentDrawTest : public qtest::TextFixture {
protected:
    // The base fixture goes first, because the swatch is made in the document it sets up.
    void SetUp() override {
        TextFixture::SetUp();
        // A font without a file numbers its glyphs by code point.
        FontManager::Instance().RegisterFont(WideString::FromUTF8(kFamily),
                                             WideString::FromUTF8("Regular"), {});
        red = b->RgbSwatch("Red", 1, 0, 0);
    }
    void TearDown() override {
        // The font manager is shared by the whole process, so the test font has to be removed or
        // it would still be there for later tests.
        FontManager::Instance().ClearRegisteredFonts();
        TextFixture::TearDown();
    }

    // Builds the data object directly instead of through attributes and composition, so a test can
    // give it values that need no styled text.
    InterfacePtr<ITextAdornmentData> Data(const Values& v) {
        InterfacePtr<ITextAdornmentData> data(static_cast<ITextAdornmentData*>(
            CreateObject(app->Model(), kGlyAdornmentDataBoss, IID_ITEXTADORNMENTDATA)));
        EXPECT_TRUE(data);
        InterfacePtr<IBoolData>(data, IID_IGLYABCDATA)->Set(v.abc);
        const PMIID strings[] = {IID_IGLYSTRING1DATA, IID_IGLYSTRING2DATA, IID_IGLYSTRING3DATA};
        const PMIID families[] = {IID_IGLYFONTUID1DATA, IID_IGLYFONTUID2DATA, IID_IGLYFONTUID3DATA};
        const PMIID styles[] = {IID_IGLYFONTSTYLE1DATA, IID_IGLYFONTSTYLE2DATA,
                                IID_IGLYFONTSTYLE3DATA};
        // The three lists run in step: entry k of each belongs to the same string, so string 2 is
        // drawn in family 2 and style 2.
        for (int k = 0; k < 3; ++k) {
            InterfacePtr<IStringData>(data, strings[k])->Set(Plain(v.strings[k]));
            InterfacePtr<IStringData>(data, families[k])->Set(Plain(v.families[k]));
            InterfacePtr<IStringData>(data, styles[k])->Set(Plain(v.styles[k]));
        }
        InterfacePtr<IRealNumberData>(data, IID_IGLYXSCALDATA)->Set(100);
        InterfacePtr<IRealNumberData>(data, IID_IGLYYSCALDATA)->Set(100);
        InterfacePtr<IRealNumberData>(data, IID_IGLYTINTDATA)->Set(v.tint);
        // The colour needs the database as well as the UID, since the adornment looks the swatch
        // up through the reference.
        InterfacePtr<IUIDData>(data, IID_IGLYCOLORUIDDATA)->Set(db, red);
        return data;
    }
    static PMString Plain(const std::string& s) {
        return PMString(s, PMString::kDontTranslateDuringCall);
    }

    // What the adornment of the class draws on a run of `text`.
    DisplayList Drawn(ClassID adornment, const std::string& text, const Values& v) {
        const UIDRef story = t->Story(text);
        // The span includes the paragraph end, so the whole story has the 12 points that the glyph
        // spacing below assumes.
        t->PointSize(story, 0, t->Model(story)->GetPrimaryStoryThreadSpan(), 12);
        const int32 n = WideString::FromUTF8(text).Length();
        // The text starts at (100, 200) and the glyphs are 12 apart, so the character with index i
        // stands at x = 100 + 12 × i. The tests work out their expected positions from this.
        atest::HandRun run(t->Model(story).get(), 0, n, PMPoint(100, 200));
        const atest::HandGlyphs glyphs = atest::EvenGlyphs(n, 12, false);
        InterfacePtr<ITextAdornment> drawer(static_cast<ITextAdornment*>(
            CreateObject(app->Model(), adornment, IID_ITEXTADORNMENT)));
        EXPECT_TRUE(drawer);
        DisplayListPort port;
        GraphicsData gd(&port);
        // Held in a local variable so that the data object lives until drawing is over; Draw gets
        // a plain pointer.
        auto data = Data(v);
        // EXPECT does not stop the function, so a failed creation is caught here and gives an
        // empty list instead of a crash.
        if (drawer) drawer->Draw(&gd, &run, &glyphs, data.get(), PMRect(), 0);
        return port.TakeDisplayList();
    }

    // The glyphs shown, in order, with the x of each.
    static std::vector<std::pair<uint32, PMReal>> Shown(const DisplayList& list) {
        // Flattens the list: an operation that shows several glyphs gives one entry for each, all
        // with the x of that operation. Colours, tints and fonts are left out.
        std::vector<std::pair<uint32, PMReal>> out;
        for (const DrawOp& o : list.ops)
            if (const auto* show = std::get_if<op::ShowGlyphs>(&o))
                for (uint32 g : show->glyphs)
                    out.emplace_back(g, show->x);
        return out;
    }

    UID red;
};

TEST_F(GlyphAdornmentDrawTest, OneGlyphAtEveryPlacedCharacterInTheSwatchAndTint) {
    Values v;
    // The second character would be U+25CF, which must not appear in the list below.
    v.strings[0] = "○●"; // only its first character counts
    const DisplayList list = Drawn(kBGGLYTAAdornmentBoss, "甲 乙丙", v);
    const PortMatrix size12 = PortMatrix::Scale(12, 12);
    // The text has four characters, and the space at x = 112 gets no glyph, which leaves 100, 124
    // and 136. Setting the swatch's colour also sets the tint to 1, so the adornment's 0.6 has to
    // come after it or it would be lost. The whole is enclosed in a save and a restore, which
    // keeps colour and font from reaching what is drawn next.
    const DisplayList want{
        {op::GSave{}, op::SetColor{PortColor::RGB(1, 0, 0)}, op::SetTint{1, kFalse},
         op::SetTint{0.6, kTrue}, op::SelectFont{kFamily, "Regular", size12},
         op::ShowGlyphs{100, 200, {0x25CB}, {}}, op::ShowGlyphs{124, 200, {0x25CB}, {}},
         op::ShowGlyphs{136, 200, {0x25CB}, {}}, op::GRestore{}}};
    EXPECT_EQ(list, want) << Describe(list);
}

TEST_F(GlyphAdornmentDrawTest, FirstMiddleAndLastGlyphsByTheNumberOfCharacters) {
    struct Case {
        const char* text;
        std::vector<uint32> glyphs;
    };
    // One character takes the first glyph, not the last. Two take the first and the last with no
    // middle, and five give three middle ones. The glyph numbers are the code points of ○, △ and
    // □.
    const Case cases[] = {{"甲", {0x25CB}},
                          {"甲乙", {0x25CB, 0x25A1}},
                          {"甲乙丙丁戊", {0x25CB, 0x25B3, 0x25B3, 0x25B3, 0x25A1}}};
    Values v;
    v.abc = true;
    for (const Case& c : cases) {
        std::vector<uint32> shown;
        for (const auto& [g, x] : Shown(Drawn(kFTGLYTAAdornmentBoss, c.text, v)))
            shown.push_back(g);
        EXPECT_EQ(shown, c.glyphs) << c.text;
    }
}

TEST_F(GlyphAdornmentDrawTest, MissingFontsDrawNothingAndShowNoAlert) {
    struct Case {
        const char* what;
        bool abc;
        // Counted from 0, so 2 stands for font 3.
        int missing; // which font's family is unknown
        size_t shown;
    };
    // In first-middle-last mode one missing font stops the whole run, even the characters whose
    // own font is present. In the plain mode just font 1 matters, so three characters still give
    // three glyphs.
    const Case cases[] = {{"font 1 missing", false, 0, 0},
                          {"first-middle-last with font 3 missing", true, 2, 0},
                          {"first-middle-last with font 2 missing", true, 1, 0},
                          {"one glyph each with fonts 2 and 3 missing", false, 1, 3}};
    for (ClassID side : {kBGGLYTAAdornmentBoss, kFTGLYTAAdornmentBoss})
        for (const Case& c : cases) {
            Values v;
            v.abc = c.abc;
            v.families[c.missing] = "No Such Family";
            // In the plain mode font 3 is made unknown too, so that the last case leaves font 1
            // alone.
            if (!c.abc) v.families[2] = "No Such Family";
            const DisplayList list = Drawn(side, "甲乙丙", v);
            EXPECT_EQ(Shown(list).size(), c.shown) << c.what;
            int32 depth = 0;
            // Each comparison counts as 0 or 1, so a save adds one and a restore takes one away.
            // The sum must be 0 even when drawing gives up early.
            for (const DrawOp& o : list.ops)
                depth +=
                    std::holds_alternative<op::GSave>(o) - std::holds_alternative<op::GRestore>(o);
            EXPECT_EQ(depth, 0) << c.what << ": the graphics state is restored";
        }
    // Checked once after both adornments have gone through all four cases.
    EXPECT_TRUE(qtest::InformationAlerts().empty()) << "drawing never asks the user anything";
}

TEST_F(GlyphAdornmentDrawTest, FamilyTrailingSpacesAreTrimmedTheStyleIsTakenAsStored) {
    Values v;
    v.families[0] = std::string(kFamily) + "  ";
    EXPECT_EQ(Shown(Drawn(kBGGLYTAAdornmentBoss, "甲", v)).size(), 1u);
    v.families[0] = kFamily;
    // One trailing space is enough to make the style unknown: the family is found again, but no
    // style of this exact name is registered, so nothing is shown.
    v.styles[0] = "Regular ";
    EXPECT_TRUE(Shown(Drawn(kBGGLYTAAdornmentBoss, "甲", v)).empty());
}

TEST_F(GlyphAdornmentDrawTest, AnEmptyStringShowsTheSpaceGlyph) {
    Values v;
    v.strings[0] = "";
    // The empty string still gives one glyph for each of the two characters. It is number 0x20,
    // the code point of a space, so the characters are not skipped.
    const auto shown = Shown(Drawn(kBGGLYTAAdornmentBoss, "甲乙", v));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, 0x20u);
}

TEST_F(GlyphAdornmentDrawTest, BothSidesDrawTheSameGlyphsBehindOrInFront) {
    const Values v;
    // The complete lists are compared, colour and font included, so the two classes differ in when
    // they are drawn and not in what they draw.
    EXPECT_EQ(Drawn(kBGGLYTAAdornmentBoss, "甲乙", v), Drawn(kFTGLYTAAdornmentBoss, "甲乙", v));
    // The background adornment's priority is below zero and those of the other two are above it,
    // with the test adornment the highest.
    for (auto [cls, priority] : {std::pair{kBGGLYTAAdornmentBoss, -1.9217578f},
                                 std::pair{kFTGLYTAAdornmentBoss, 2.0002344f},
                                 std::pair{kTestGGTAAdornmentBoss, 2.008125f}}) {
        InterfacePtr<ITextAdornment> a(
            static_cast<ITextAdornment*>(CreateObject(app->Model(), cls, IID_ITEXTADORNMENT)));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->GetDrawPriority(), PMReal(priority));
    }
}

TEST_F(GlyphAdornmentDrawTest, ADataObjectWithoutItsFieldsDrawsNothing) {
    const UIDRef story = t->Story("甲");
    atest::HandRun run(t->Model(story).get(), 0, 1, PMPoint(0, 0));
    const atest::HandGlyphs glyphs = atest::EvenGlyphs(1, 12, false);
    InterfacePtr<ITextAdornment> drawer(static_cast<ITextAdornment*>(
        CreateObject(app->Model(), kBGGLYTAAdornmentBoss, IID_ITEXTADORNMENT)));
    // A data object of the strokes kind is a valid object but lacks the glyph fields, so the
    // drawer has to check each interface it asks for.
    InterfacePtr<ITextAdornmentData> strokes(static_cast<ITextAdornmentData*>(
        CreateObject(app->Model(), kstrokesAdornmentDataBoss, IID_ITEXTADORNMENTDATA)));
    DisplayListPort port;
    GraphicsData gd(&port);
    drawer->Draw(&gd, &run, &glyphs, strokes.get(), PMRect(), 0);
    drawer->Draw(&gd, &run, &glyphs, nullptr, PMRect(), 0);
    // Both calls drew to the same port. Not even a save may be recorded, so the data has to be
    // checked before the first operation on the port.
    EXPECT_TRUE(port.GetDisplayList().empty());
}

} // namespace
