/*
 * Finds, opens and measures the fonts that text is composed with. A lookup folds family and style
 * into a key, tries the running application's registered fonts, then the built-in one, then asks
 * fontconfig and opens the matched file with FreeType; GetFontOrDefault puts the default text font
 * in place of a miss. Callers get bare pointers or references, so replaced or cleared registered
 * fonts move to a retired list, and installed ones stay in their map, along with failed lookups.
 * Widths, glyph maps, the family list and the default choice are worked out on first use and kept.
 */
#include "host/compose/FontManager.h"

#include "host/base/UnicodeClass.h"

#include "host/session/Application.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cwctype>
#include <unordered_map>

namespace {

// A font that exists only as numbers. Its glyph IDs are the code points themselves, so GlyphID and
// CharOfGlyph undo each other for the characters it has.
class FixedFont : public Font {
public:
    FixedFont(const WideString& family, const WideString& style, const FixedFontMetrics& m,
              std::string postscript, bool builtIn)
        : metrics_(m) {
        family_ = family;
        style_ = style;
        postscript_ = std::move(postscript);
        ascent_ = m.ascent;
        descent_ = m.descent;
        builtIn_ = builtIn;
    }
    PMReal Advance(char32_t c) const override {
        // An entry in advances wins over the two general widths: with U+0041 set to 0.7, that
        // letter takes 0.7 em while other Latin letters keep narrowAdvance, 0.5 by default.
        if (!metrics_.advances.empty()) {
            auto it = metrics_.advances.find(c);
            if (it != metrics_.advances.end()) return it->second;
        }
        return FontManager::IsWide(c) ? metrics_.wideAdvance : metrics_.narrowAdvance;
    }
    bool HasGlyph(char32_t c) const override {
        return std::find(metrics_.missing.begin(), metrics_.missing.end(), c) ==
               metrics_.missing.end();
    }
    uint32 GlyphID(char32_t c) const override { return HasGlyph(c) ? static_cast<uint32>(c) : 0; }
    char32_t CharOfGlyph(uint32 glyph) const override {
        // 0x10FFFF is the last Unicode code point, so a larger ID cannot stand for a character and
        // gives 0, as a missing glyph does.
        return glyph != 0 && glyph <= 0x10FFFF && HasGlyph(glyph) ? glyph : 0;
    }
    // Its glyphs are solid boxes: the advance wide, from ascent to descent.
    PMRect GlyphBounds(char32_t c) const override {
        if (FontManager::IsBlank(c)) return {};
        return {0, -ascent_, Advance(c), descent_};
    }

private:
    FixedFontMetrics metrics_;
};

FT_Library FreeType() {
    // One library for the process, started on first use. A failed start is kept as null, which
    // makes Open return null from then on instead of trying again.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// A font read with FreeType; advances are measured once per character.
class FreeTypeFont : public Font {
public:
    static std::unique_ptr<FreeTypeFont> Open(const std::string& path, int32 index = 0) {
        FT_Library lib = FreeType();
        FT_Face face = nullptr;
        if (!lib || FT_New_Face(lib, path.c_str(), index, &face) != 0) return nullptr;
        // From here the font owns the face, so the early return for a face without an em size also
        // closes it, through the destructor.
        auto font = std::unique_ptr<FreeTypeFont>(new FreeTypeFont(face, path));
        if (font->upem_ <= 0) return nullptr;
        return font;
    }
    ~FreeTypeFont() override { FT_Done_Face(face_); }

    PMReal Advance(char32_t c) const override {
        if (c < 0x10000) {
            // The table of 65,536 floats is made when the first character below U+10000 is
            // measured. -1 marks a slot not yet filled, since 0 is a real advance, that of a
            // combining mark for one.
            if (bmp_.empty()) bmp_.assign(0x10000, -1.0f);
            float& slot = bmp_[c];
            if (slot < 0) slot = static_cast<float>(Measure(c));
            return slot;
        }
        auto it = astral_.find(c);
        if (it == astral_.end()) it = astral_.emplace(c, Measure(c)).first;
        return it->second;
    }
    bool HasGlyph(char32_t c) const override { return FT_Get_Char_Index(face_, c) != 0; }
    uint32 GlyphID(char32_t c) const override { return FT_Get_Char_Index(face_, c); }
    char32_t CharOfGlyph(uint32 glyph) const override {
        if (glyph == 0) return 0;
        if (reverse_.empty()) {
            // The character map walked once, in character order: the first
            // character seen for a glyph is its lowest.
            FT_UInt g = 0;
            for (FT_ULong c = FT_Get_First_Char(face_, &g); g != 0;
                 c = FT_Get_Next_Char(face_, c, &g))
                reverse_.try_emplace(g, static_cast<char32_t>(c));
            // A font whose character map is empty would be walked again at each call. The entry
            // for glyph 0, which was already answered above, marks the walk as done.
            if (reverse_.empty()) reverse_.emplace(0, 0);
        }
        auto it = reverse_.find(glyph);
        return it == reverse_.end() ? 0 : it->second;
    }
    PMRect GlyphBounds(char32_t c) const override {
        if (FontManager::IsBlank(c)) return {};
        if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, c), FT_LOAD_NO_SCALE) != 0) return {};
        const FT_Glyph_Metrics& m = face_->glyph->metrics;
        const PMReal em = upem_;
        // FreeType counts y upwards, so the vertical signs are turned. With 1000 units to the em,
        // bearings 50 and 700, width 500 and height 900, the box is left 0.05, top -0.7, right
        // 0.55, bottom 0.2.
        return {m.horiBearingX / em, -m.horiBearingY / em, (m.horiBearingX + m.width) / em,
                (m.height - m.horiBearingY) / em};
    }

private:
    FreeTypeFont(FT_Face face, std::string path) : face_(face) {
        upem_ = face->units_per_EM;
        path_ = std::move(path);
        family_ = WideString::FromUTF8(face->family_name ? face->family_name : "");
        style_ = WideString::FromUTF8(face->style_name ? face->style_name : "Regular");
        const char* ps = FT_Get_Postscript_Name(face);
        postscript_ = ps ? ps : "";
        // Open drops a face without an em size only after this constructor has run, so the
        // divisions need their own guard.
        if (upem_ > 0) {
            ascent_ = static_cast<PMReal>(face->ascender) / upem_;
            // FreeType gives the descender as a negative number when it lies below the baseline:
            // -200 of 1000 units becomes a descent of 0.2.
            descent_ = -static_cast<PMReal>(face->descender) / upem_;
        }
    }
    PMReal Measure(char32_t c) const {
        const FT_UInt glyph = FT_Get_Char_Index(face_, c);
        // A character the font lacks takes the width of the missing-glyph box.
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE) != 0) return 0.5;
        // Loading without scaling leaves the advance in font units, so it is divided by the em:
        // 1229 of 2048 units is about 0.6.
        return static_cast<PMReal>(face_->glyph->advance.x) / upem_;
    }

    FT_Face face_;
    int32 upem_ = 0;
    // These caches fill inside const methods, so even a call that only asks for a width changes
    // the font object.
    mutable std::vector<float> bmp_;
    mutable std::unordered_map<char32_t, PMReal> astral_;
    mutable std::unordered_map<uint32, char32_t> reverse_;
};

// Lower-cases ASCII letters and leaves other units as they are, so "Sans" and "SANS" both give
// "sans" while an accented capital keeps its case.
std::u16string Folded(const WideString& s) {
    std::u16string out = s.Units();
    for (auto& u : out)
        if (u < 0x80) u = static_cast<char16_t>(std::towlower(u));
    return out;
}

// The fonts the running application registered, and those it replaced or
// forgot, kept alive while it runs: composed lines may still point at them.
struct RegisteredFonts {
    std::map<std::pair<std::u16string, std::u16string>, std::unique_ptr<Font>> fonts;
    // Fonts here can no longer be found by name; they are held only for the pointers already given
    // out.
    std::vector<std::unique_ptr<Font>> retired;
};

RegisteredFonts& Registered() {
    return qhost::CurrentRegistry<RegisteredFonts>();
}

} // namespace

FontManager& FontManager::Instance() {
    static FontManager manager;
    return manager;
}

// The default metrics apply: 0.5 em for narrow characters, 1 em for wide ones, 0.8 above the
// baseline and 0.2 below. The font is made before any lookup can run, so DefaultTextFont has
// something to return even when no installed font will do.
FontManager::FontManager() {
    builtIn_ = std::make_unique<FixedFont>(BuiltInFamily(), WideString::FromUTF8("Regular"),
                                           FixedFontMetrics{}, "QuorvaneFixed-Regular", true);
}

bool FontManager::IsWide(char32_t c) {
    return UnicodeClass::IsEastAsianWide(c);
}

// The private use area and U+FFF0 to U+FFFF count as blank too. Both GlyphBounds methods ask this
// first, so such a character has an empty box even in a font that has a glyph for it; its advance
// is not affected.
bool FontManager::IsBlank(char32_t c) {
    return c < 0x20 || c == U' ' || c == 0xA0 || c == 0x3000 || c == 0x2028 || c == 0x2029 ||
           (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0xE000 && c <= 0xF8FF);
}

// An empty style means Regular, so ("Sans", "") and ("sans", "REGULAR") give the same key.
FontManager::Key FontManager::MakeKey(const WideString& family, const WideString& style) {
    return {Folded(family), Folded(style.IsEmpty() ? WideString::FromUTF8("Regular") : style)};
}

const Font& FontManager::BuiltIn() const {
    return *builtIn_;
}

void FontManager::RegisterFont(const WideString& family, const WideString& style,
                               const FixedFontMetrics& metrics, const std::string& postscript) {
    auto& slot = Registered().fonts[MakeKey(family, style)];
    // The old font has to leave the slot before the new one is assigned, or the assignment would
    // destroy it while others still point at it.
    if (slot) Registered().retired.push_back(std::move(slot));
    slot = std::make_unique<FixedFont>(family, style, metrics, postscript, false);
}

ErrorCode FontManager::RegisterFontFile(const std::string& path, WideString* family,
                                        WideString* style) {
    // When the file cannot be opened, nothing is registered and the output names stay untouched.
    // The key comes from the names inside the file and not from its path, so a second file with
    // the same names replaces the first.
    auto font = FreeTypeFont::Open(path);
    if (!font) return kFailure;
    if (family) *family = font->GetFamilyName();
    if (style) *style = font->GetStyleName();
    auto& slot = Registered().fonts[MakeKey(font->GetFamilyName(), font->GetStyleName())];
    if (slot) Registered().retired.push_back(std::move(slot));
    slot = std::move(font);
    return kSuccess;
}

// Installed fonts live in a map of their own, and the cached default points only into that map, so
// neither is disturbed.
void FontManager::ClearRegisteredFonts() {
    for (auto& [key, font] : Registered().fonts)
        Registered().retired.push_back(std::move(font));
    Registered().fonts.clear();
}

// Asks fontconfig once for each key. The family must match, but the style only steers the choice:
// when the family lacks that face, the one fontconfig offers from it is kept under the asked
// style.
const Font* FontManager::FindInstalled(const WideString& family, const WideString& style) {
    const Key key = MakeKey(family, style);
    if (auto it = installed_.find(key); it != installed_.end()) return it->second.get();
    // The null entry goes in before the search, so each early return below leaves a remembered
    // miss. References into a std::map stay valid when other entries are added.
    std::unique_ptr<Font>& slot = installed_[key];
    if (!FcInit()) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    const std::string fam = family.ToUTF8();
    const std::string sty = (style.IsEmpty() ? WideString::FromUTF8("Regular") : style).ToUTF8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(sty.c_str()));
    // fontconfig needs both substitutions before a match. The configuration's rules may add other
    // families to the pattern, which is one way the match can end up in a different one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    // fontconfig always offers some font; only the asked family counts as found.
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    std::string path;
    bool sameFamily = false;
    // A font can carry several family names, for instance an English and a Chinese one, so the
    // whole list is compared.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
        if (Folded(WideString::FromUTF8(reinterpret_cast<const char*>(matchedFamily))) == key.first)
            sameFamily = true;
    // The string belongs to match and is copied into path before that pattern is destroyed.
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    // The index picks a face inside a collection file; without one the first face is taken.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    FcPatternDestroy(match);
    if (!path.empty()) slot = FreeTypeFont::Open(path, index);
    return slot.get();
}

// A registered font hides an installed one of the same name, and even the built-in one. The
// built-in key is tested before fontconfig is asked, so that name needs no search.
const Font* FontManager::QueryFont(const WideString& family, const WideString& style) {
    if (family.IsEmpty()) return nullptr;
    if (auto it = Registered().fonts.find(MakeKey(family, style)); it != Registered().fonts.end())
        return it->second.get();
    if (MakeKey(family, style) == MakeKey(BuiltInFamily(), WideString::FromUTF8("Regular")))
        return builtIn_.get();
    return FindInstalled(family, style);
}

std::vector<WideString> FontManager::FacesOf(const WideString& family) {
    std::vector<WideString> faces;
    if (family.IsEmpty()) return faces;
    const std::u16string folded = Folded(family);
    for (const auto& [key, font] : Registered().fonts)
        if (key.first == folded && font) faces.push_back(font->GetStyleName());
    if (folded == Folded(BuiltInFamily())) faces.push_back(builtIn_->GetStyleName());
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        // The pattern is empty, so every font fontconfig knows is listed, with just the two
        // properties read below.
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        for (int f = 0; set && f < set->nfont; ++f) {
            FcChar8* name = nullptr;
            for (int i = 0; FcPatternGetString(set->fonts[f], FC_FAMILY, i, &name) == FcResultMatch;
                 ++i) {
                if (Folded(WideString::FromUTF8(reinterpret_cast<const char*>(name))) != folded)
                    continue;
                // Family and style names come in parallel lists; a font that
                // is also listed under a wider family names its face there.
                FcChar8* style = nullptr;
                if (FcPatternGetString(set->fonts[f], FC_STYLE, i, &style) != FcResultMatch &&
                    FcPatternGetString(set->fonts[f], FC_STYLE, 0, &style) != FcResultMatch)
                    break;
                faces.push_back(WideString::FromUTF8(reinterpret_cast<const char*>(style)));
                break;
            }
        }
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    std::sort(faces.begin(), faces.end(),
              [](const WideString& a, const WideString& b) { return a.Units() < b.Units(); });
    // std::unique drops only neighbours, so the sort by the same units has to come first. A style
    // both registered and installed is in the list twice until then.
    faces.erase(std::unique(faces.begin(), faces.end(),
                            [](const WideString& a, const WideString& b) {
                                return a.Units() == b.Units();
                            }),
                faces.end());
    return faces;
}

const Font& FontManager::GetFontOrDefault(const WideString& family, const WideString& style) {
    const Font* f = QueryFont(family, style);
    return f ? *f : DefaultTextFont();
}

// The application's choice is looked up at each call and not cached here. It goes through
// QueryFont because GetFontOrDefault would come straight back here for a family that is not found.
const Font& FontManager::DefaultTextFont() {
    if (const auto* app = qhost::Application::Current();
        app && !app->Options().defaultTextFamily.empty())
        if (const Font* chosen = QueryFont(WideString::FromUTF8(app->Options().defaultTextFamily),
                                           WideString::FromUTF8("Regular")))
            return *chosen;
    // An unset optional means not chosen yet, while a null inside it means that the search ran and
    // found nothing, so the search is not repeated.
    if (!defaultText_) defaultText_ = ChooseDefaultTextFont();
    return *defaultText_ ? **defaultText_ : *builtIn_;
}

// Walks the installed fonts in fontconfig's order of preference for zh-cn and takes the first
// outline font that has all of kNeeded and can be opened. A font with every Latin character but no
// U+7EED is passed over.
const Font* FontManager::ChooseDefaultTextFont() {
    if (!FcInit()) return nullptr;
    // What a Chinese document's plain text needs at the least: a label reads
    // "续表1" as well as "Cont. 1".
    static constexpr char32_t kNeeded[] = {U'一', U'国', U'续', U'表', U'，', U'。',
                                           U'A',  U'z',  U'0',  U'9',  U'.'};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off; with it on, fontconfig would leave out fonts that add no
    // characters to those ranked before them.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    const Font* chosen = nullptr;
    for (int i = 0; sorted && !chosen && i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcCharSet* chars = nullptr;
        FcBool outline = FcFalse;
        FcChar8* family = nullptr;
        FcChar8* style = nullptr;
        // Sorting ranks fonts without filtering them, so the outline property asked for in the
        // pattern is checked again on each one.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
            FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline ||
            FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        if (!std::all_of(std::begin(kNeeded), std::end(kNeeded),
                         [&](char32_t c) { return FcCharSetHasChar(chars, c); }))
            continue;
        if (FcPatternGetString(font, FC_STYLE, 0, &style) != FcResultMatch) style = nullptr;
        // The font belongs to installed_ and outlives the sorted set. A null answer leaves chosen
        // empty, and the loop goes on to the next font.
        chosen = FindInstalled(
            WideString::FromUTF8(reinterpret_cast<const char*>(family)),
            WideString::FromUTF8(style ? reinterpret_cast<const char*>(style) : "Regular"));
    }
    if (sorted) FcFontSetDestroy(sorted);
    return chosen;
}

std::vector<WideString> FontManager::Families() {
    // The list is set before fontconfig starts, so a failed start is remembered as an empty list,
    // and fonts installed later do not show up in it.
    if (!installedFamilies_) {
        installedFamilies_.emplace();
        if (FcInit()) {
            FcPattern* pattern = FcPatternCreate();
            FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
            FcFontSet* set = FcFontList(nullptr, pattern, objects);
            FcChar8* name = nullptr;
            // A font's first family name is the one it is listed under.
            for (int f = 0; set && f < set->nfont; ++f)
                if (FcPatternGetString(set->fonts[f], FC_FAMILY, 0, &name) == FcResultMatch)
                    installedFamilies_->push_back(
                        WideString::FromUTF8(reinterpret_cast<const char*>(name)));
            if (set) FcFontSetDestroy(set);
            FcObjectSetDestroy(objects);
            FcPatternDestroy(pattern);
        }
    }
    // Works on a copy, so the registered names, which can change between calls, never enter the
    // cached list.
    std::vector<WideString> families = *installedFamilies_;
    for (const auto& [key, font] : Registered().fonts)
        if (font) families.push_back(font->GetFamilyName());
    std::sort(families.begin(), families.end(),
              [](const WideString& a, const WideString& b) { return a.ToUTF8() < b.ToUTF8(); });
    families.erase(std::unique(families.begin(), families.end(),
                               [](const WideString& a, const WideString& b) {
                                   return Folded(a) == Folded(b);
                               }),
                   families.end());
    return families;
}
