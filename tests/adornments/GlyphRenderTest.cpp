// Glyph adornments on a drawn page: behind or in front of the text, gone
// again after undo, and back after the document is saved and opened.

#include "adornments/AdornmentsIDs.h"
#include "adornments/GlyphSettings.h"
#include "adornments/StyleAttributes.h"
#include "host/compose/FontManager.h"
#include "host/io/DocumentFile.h"
#include "host/render/DisplayList.h"
#include "host/render/DocumentPages.h"
#include "host/render/ModelDrawers.h"
#include "host/render/PageItemDrawers.h"
#include "support/ScratchDir.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace qhost;

const char* const kRenderFamily = "Glyph Render Test";
constexpr uint32 kCircle = 0x25CB; // a font without a file numbers glyphs by code point

class GlyphRenderTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        FontManager::Instance().RegisterFont(WideString::FromUTF8(kRenderFamily),
                                             WideString::FromUTF8("Regular"), {});
        story = t->Story("甲乙丙");
        t->Frame(story, PMRect(72, 72, 300, 120));
        para = t->ParaStyle("Body", 12);
        t->ApplyParaStyle(story, 0, 4, para);
    }
    void TearDown() override {
        FontManager::Instance().ClearRegisteredFonts();
        TextFixture::TearDown();
    }
    static DisplayList Record(IDocument* d) {
        RenderPage out;
        EXPECT_EQ(RecordPage(DocumentPages(d), 0, ModelDrawers(), out), kSuccess);
        return out.list;
    }
    // Sets the adornment on the paragraph style in one step, as the dialog does.
    void SetCircles(const GlyphAttrClasses& classes, PMReal scale = 100,
                    const char* family = kRenderFamily, const char* style = "Regular") {
        qtest::InSequence([&] {
            GlyphSettings s;
            s.on = kTrue;
            s.families[0] = WideString::FromUTF8(family);
            s.styles[0] = WideString::FromUTF8(style);
            s.strings[0] = WideString::FromUTF8("○");
            s.xScale = s.yScale = scale;
            s.tint = 100;
            WriteGlyphAttrs(s, UIDRef(db, para), classes);
            return 0;
        });
    }
    // Where the circles and the text's own glyphs are shown in the list.
    static std::pair<std::vector<size_t>, std::vector<size_t>> Shows(const DisplayList& list) {
        std::vector<size_t> circles, text;
        for (size_t i = 0; i < list.ops.size(); ++i)
            if (const auto* show = std::get_if<op::ShowGlyphs>(&list.ops[i]))
                (show->glyphs == std::vector<uint32>{kCircle} ? circles : text).push_back(i);
        return {circles, text};
    }

    UIDRef story;
    UID para;
};

TEST_F(GlyphRenderTest, BackgroundCirclesComeBeforeTheTextForegroundOnesAfter) {
    for (bool background : {true, false}) {
        SetCircles(background ? BackgroundGlyphAttrs() : ForegroundGlyphAttrs());
        const auto [circles, text] = Shows(Record(doc));
        ASSERT_EQ(circles.size(), 3u) << "one circle a character";
        ASSERT_FALSE(text.empty());
        if (background)
            EXPECT_LT(circles.back(), text.front());
        else
            EXPECT_GT(circles.front(), text.back());
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    }
}

TEST_F(GlyphRenderTest, UndoGivesBackThePageAsItWasAndReopeningDrawsTheCirclesAgain) {
    const DisplayList before = Record(doc);
    SetCircles(BackgroundGlyphAttrs());
    const DisplayList with = Record(doc);
    EXPECT_EQ(Shows(with).first.size(), 3u);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Record(doc), before) << "the style's edit composed the text again on undo";
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Record(doc), with);

    qtest::ScratchDir folder;
    const std::string path = folder.file("circles.qvd");
    ASSERT_EQ(app->SaveDocument(doc, path), kSuccess);
    IDocument* reopened = app->OpenDocument(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Shows(Record(reopened)).first.size(), 3u);
}

// A style that never had glyphs shows a scale of 0 %: such a glyph cannot be
// drawn, but the page and its text still can, in every format. A glyph made
// thousands of times larger than its text stays drawable too, also in PDF,
// where glyphs are otherwise embedded as text in their font.
TEST_F(GlyphRenderTest, DegenerateAndHugeGlyphsNeverStopThePage) {
    struct Case {
        PMReal scale;
        const char* family;
        const char* style;
    };
    for (const Case c :
         {Case{0, kRenderFamily, "Regular"}, Case{0, "DejaVu Sans", "Book"},
          Case{300000, "DejaVu Sans", "Book"}, Case{1000000, "DejaVu Sans", "Book"}}) {
        SetCircles(ForegroundGlyphAttrs(), c.scale, c.family, c.style);
        qtest::ScratchDir folder;
        for (const char* name : {"p.png", "p.svg", "p.pdf", "p.eps", "p.jpg"}) {
            const std::string path = folder.file(name);
            EXPECT_EQ(RenderDocument(doc, {}, path, 0), kSuccess)
                << name << " at " << c.scale << " % in " << c.family;
            EXPECT_TRUE(std::filesystem::exists(path)) << name;
        }
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    }
}

} // namespace
