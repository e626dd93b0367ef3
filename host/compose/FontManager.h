#pragma once
// Fonts for composition. Installed fonts are found through fontconfig and
// measured with FreeType; tests register fonts of their own (files, or fixed
// metrics). Text that nothing gives a font, or whose font cannot be found, is
// set in the default text font: an installed font that draws Chinese and
// Latin text, or on a machine without one a built-in font of fixed metrics
// (which draws nothing), so that composition is the same on every such machine.

#include "host/base/PMRect.h"
#include "host/base/WideString.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Font {
public:
    virtual ~Font() = default;
    const WideString& GetFamilyName() const { return family_; }
    const WideString& GetStyleName() const { return style_; }
    const std::string& GetPostScriptName() const { return postscript_; }
    // The file it was read from; empty for fonts without one.
    const std::string& GetFilePath() const { return path_; }
    bool IsBuiltIn() const { return builtIn_; }
    // Metrics in ems (multiply by the point size).
    PMReal Ascent() const { return ascent_; }
    PMReal Descent() const { return descent_; }
    virtual PMReal Advance(char32_t c) const = 0;
    virtual bool HasGlyph(char32_t c) const = 0;
    // The ink box of the character's glyph in ems, from the glyph's origin on
    // the baseline with y growing downwards; all zero for a glyph without ink.
    virtual PMRect GlyphBounds(char32_t c) const = 0;
    // The glyph ID the font's character map gives (0: none). Fonts without a
    // file number their glyphs by code point.
    virtual uint32 GlyphID(char32_t c) const = 0;
    // The lowest character mapped to the glyph; 0 when none is.
    virtual char32_t CharOfGlyph(uint32 glyph) const = 0;

protected:
    WideString family_, style_;
    std::string postscript_, path_;
    PMReal ascent_ = 0.8, descent_ = 0.2;
    bool builtIn_ = false;
};

// Advances of a font that tests make up: one width for ideographs and other
// wide characters, one for the rest, and exceptions.
struct FixedFontMetrics {
    PMReal ascent = 0.8;
    PMReal descent = 0.2;
    PMReal narrowAdvance = 0.5;
    PMReal wideAdvance = 1.0;
    std::map<char32_t, PMReal> advances;
    // Characters the font has no glyph for (HasGlyph false); empty: it has all.
    std::vector<char32_t> missing;
};

class FontManager {
public:
    static FontManager& Instance();

    // The font of that family and style: registered fonts first, then the
    // installed ones; null when neither has it.
    const Font* QueryFont(const WideString& family, const WideString& style);
    // QueryFont, else the default text font: text that nothing gives a font,
    // or whose font is not here, still reads.
    const Font& GetFontOrDefault(const WideString& family, const WideString& style);
    // The running application's choice (ApplicationOptions), else the
    // installed font fontconfig prefers for Chinese text among those with
    // glyphs for ideographs, Chinese punctuation, Latin letters and digits,
    // chosen once; the built-in font on a machine with none.
    const Font& DefaultTextFont();
    const Font& BuiltIn() const;
    static WideString BuiltInFamily() { return WideString::FromUTF8("Quorvane Fixed"); }

    void RegisterFont(const WideString& family, const WideString& style,
                      const FixedFontMetrics& metrics, const std::string& postscriptName = {});
    // Reads a font file with FreeType and registers it under its own names.
    [[nodiscard]] ErrorCode RegisterFontFile(const std::string& path, WideString* family = nullptr,
                                             WideString* style = nullptr);
    // Forgets every registered font (installed fonts stay known).
    void ClearRegisteredFonts();
    // The style names of the family's faces, registered and installed ones,
    // sorted and each once; empty for a family that is not there.
    std::vector<WideString> FacesOf(const WideString& family);
    // The families of the registered and installed fonts, each once, in the
    // order of their names' bytes (the built-in font is not among them).
    std::vector<WideString> Families();

    // Whether characters wider than a Latin letter (ideographs, kana, full-width forms).
    static bool IsWide(char32_t c);
    // Whether the character shows no glyph: spaces, breaks, controls and markers.
    static bool IsBlank(char32_t c);

private:
    FontManager();
    using Key = std::pair<std::u16string, std::u16string>;
    static Key MakeKey(const WideString& family, const WideString& style);
    const Font* FindInstalled(const WideString& family, const WideString& style);

    const Font* ChooseDefaultTextFont();

    std::unique_ptr<Font> builtIn_;
    std::optional<const Font*> defaultText_; // chosen: null when none is installed
    // Registered fonts belong to the running application (see FontManager.cpp);
    // installed ones are the machine's, known to every application.
    std::map<Key, std::unique_ptr<Font>> installed_;           // null entries: looked up, not found
    std::optional<std::vector<WideString>> installedFamilies_; // listed once
};
