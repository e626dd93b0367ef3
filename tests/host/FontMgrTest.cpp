// The session's font manager as plug-ins query it: faces of installed
// families, character and glyph IDs against FreeType's own character map,
// and null for what is not there.

#include "host/compose/FontManager.h"
#include "host/compose/IFontMgr.h"
#include "host/object/InterfacePtr.h"
#include "host/render/FontLibrary.h"
#include "host/session/ISession.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// Takes over the reference that a Query call returns and releases it at the end of the scope. Each
// returned pointer goes into one Held only, and p is passed on where a call needs the raw pointer
// without giving up the reference.
template <class T> struct Held {
    explicit Held(T* p) : p(p) {}
    ~Held() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
    T* p;
};

PMString P(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

class FontMgrTest : public qtest::HostFixture {
protected:
    // The application's own choice of default text font, as the shell makes it.
    void SetUp() override {
        // The base SetUp is not called; the application is built here instead, with the family
        // left empty so that it has to choose one itself.
        auto options = qtest::PluginOptions();
        options.defaultTextFamily.clear();
        app = std::make_unique<qhost::Application>(options);
    }
    InterfacePtr<IFontMgr> Fonts() {
        return InterfacePtr<IFontMgr>(GetExecutionContextSession(), IID_IFONTMGR);
    }
};

// The faces are compared as a whole vector, so they must be listed in the order the manager
// numbers them, and style must be one of them.
struct FamilyCase {
    const char* family;
    std::vector<std::string> faces; // all of them, sorted
    const char* style;              // the face whose characters are checked
    std::u32string characters;
};

TEST_F(FontMgrTest, FacesAndGlyphIDsAgreeWithTheInstalledFonts) {
    const std::vector<FamilyCase> cases = {
        {"WenQuanYi Micro Hei", {"Regular"}, "Regular", U"汉字排版，。A1𠀀"},
        {"DejaVu Sans",
         {"Bold", "Bold Oblique", "Book", "Condensed", "Condensed Bold", "Condensed Bold Oblique",
          "Condensed Oblique", "ExtraLight", "Oblique"},
         "Book",
         U"Hello, ÀßΩ€"},
    };
    auto fonts = Fonts();
    ASSERT_TRUE(fonts);
    FT_Library lib = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.family);
        // The host's own lookup gives the file and face index that FreeType opens below, so both
        // sides read the same font. An empty path means the font is not installed, and the message
        // names the packages.
        const qhost::FontFile file = qhost::FindInstalledFont(c.family, c.style);
        ASSERT_FALSE(file.path.empty()) << "fonts-wqy-microhei and fonts-dejavu-core";
        Held<IFontFamily> family(fonts->QueryFontFamily(P(c.family)));
        ASSERT_TRUE(family);
        std::vector<std::string> faces;
        for (int32 i = 0; i < family->GetNumFaces(); ++i)
            faces.push_back(family->GetFaceName(i).GetPlatformString());
        EXPECT_EQ(faces, c.faces);
        // A face's index must mean the same to QueryFace as to GetFaceName, so each face is
        // fetched by number and its style name compared with the list.
        for (int32 i = 0; i < family->GetNumFaces(); ++i) {
            Held<IPMFont> face(fonts->QueryFace(family.p, i, 0.7, 0, 0));
            ASSERT_TRUE(face) << faces[static_cast<size_t>(i)];
            EXPECT_EQ(face->GetStyleName().GetPlatformString(), faces[static_cast<size_t>(i)]);
        }

        Held<IPMFont> font(fonts->QueryFont(P(c.family), P(c.style)));
        ASSERT_TRUE(font);
        Held<IFontInstance> instance(fonts->QueryFontInstance(font.p, PMMatrix()));
        ASSERT_TRUE(instance);
        // FreeType's reading of the file is the independent reference: glyph IDs are indices into
        // the font, so the two can be compared directly.
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(lib, file.path.c_str(), file.faceIndex, &face), 0);
        for (char32_t ch : c.characters) {
            const uint32 glyph = instance->GetGlyphID(ch);
            EXPECT_EQ(glyph, FT_Get_Char_Index(face, ch)) << std::hex << uint32(ch);
            // Glyph 0 stands for every character the font lacks, so it cannot lead back to one
            // character. The round trip is checked for real glyphs only.
            if (glyph != 0) {
                EXPECT_EQ(char32_t(instance->GetUnicodeForGlyphID(glyph)), ch);
            }
        }
        EXPECT_EQ(instance->GetGlyphID(0x10FFFD), 0u) << "a character the font lacks";
        EXPECT_EQ(char32_t(instance->GetUnicodeForGlyphID(0)), 0u);
        // Each face is closed before the library that made it.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
}

TEST_F(FontMgrTest, WhatIsNotThereIsNull) {
    auto fonts = Fonts();
    ASSERT_TRUE(fonts);
    EXPECT_EQ(fonts->QueryFontFamily(P("No Such Family 7")), nullptr);
    EXPECT_EQ(fonts->QueryFont(P("No Such Family 7"), P("Regular")), nullptr);
    EXPECT_EQ(fonts->QueryFontInstance(nullptr, PMMatrix()), nullptr);
    EXPECT_EQ(fonts->QueryFace(nullptr, 0), nullptr);
    Held<IFontFamily> dejavu(fonts->QueryFontFamily(P("dejavu sans")));
    ASSERT_TRUE(dejavu) << "family names compare without case";
    // The count is one past the last valid index: with the nine faces listed above, 0 to 8 exist
    // and 9 is asked for.
    EXPECT_EQ(fonts->QueryFace(dejavu.p, dejavu->GetNumFaces()), nullptr);
}

TEST_F(FontMgrTest, TheDefaultFontIsTheComposersFallbackAndDrawsALabel) {
    auto fonts = Fonts();
    ASSERT_TRUE(fonts);
    const PMString name = fonts->GetDefaultFontName();
    // The empty style leaves the choice of face to the manager; the PostScript name at the end
    // shows which one it took.
    Held<IPMFont> font(fonts->QueryFont(name, P(""), 0, 0x40000000, 0, 0.7));
    ASSERT_TRUE(font);
    // Asking the composer for a family that does not exist makes it return its fallback, which the
    // default font must match.
    const Font& fallback = FontManager::Instance().GetFontOrDefault(
        WideString::FromUTF8("No Such Family"), WideString::FromUTF8("Regular"));
    EXPECT_EQ(font->GetFamilyName().GetPlatformString(), fallback.GetFamilyName().ToUTF8());
    // An installed font that draws a label's Chinese and Latin text
    // (scripts/setup installs one), not the built-in one, which draws nothing.
    EXPECT_FALSE(fallback.IsBuiltIn());
    // The matrix scales by 12 both ways, and its A entry is read back to show that the instance
    // kept it.
    Held<IFontInstance> instance(fonts->QueryFontInstance(font.p, PMMatrix(12, 0, 0, 12, 0, 0)));
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetMatrix().A(), 12);
    // A glyph of 0 would mean the label has a character this font cannot draw.
    for (char32_t c : std::u32string(U"续表1Cont.，"))
        EXPECT_NE(instance->GetGlyphID(c), 0u) << static_cast<uint32>(c);
    Held<IPMFont> back(instance->QueryFont());
    // The family alone could match with a different face; the PostScript name tells the faces of a
    // family apart.
    EXPECT_EQ(back->GetPostScriptName().GetPlatformString(), fallback.GetPostScriptName());
}

} // namespace
