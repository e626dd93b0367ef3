#pragma once
// Fonts for drawing glyphs: found by family and style (through fontconfig
// unless the caller gives its own finder), read with FreeType, and turned into
// cairo paths. A font that cannot be found or read draws every glyph as a box,
// so that drawings still show where text stands on machines without fonts.

#include "host/base/Types.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace qhost {

struct FontFile {
    std::string path; // empty: no such font
    int32 faceIndex = 0;
};

using FontFileFinder = std::function<FontFile(const std::string& family, const std::string& style)>;

// The installed font of that family (compared without case) closest to the
// style; none when fontconfig would only substitute another family.
FontFile FindInstalledFont(const std::string& family, const std::string& style);

class FontLibrary {
public:
    // An empty finder uses FindInstalledFont.
    explicit FontLibrary(FontFileFinder finder = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for the family and style, loaded once; null when not found.
    FT_Face Face(const std::string& family, const std::string& style);
    // The same font as a cairo font face that cairo opens from the font's file
    // itself, so that outputs which embed fonts (PDF) can carry it as a font;
    // null when Face() has none. Owned by the library.
    cairo_font_face_t* CairoFace(const std::string& family, const std::string& style);

private:
    using Key = std::pair<std::string, std::string>;
    FontFileFinder finder_;
    FT_Library library_ = nullptr;
    std::map<Key, FT_Face> faces_;
    std::map<Key, FontFile> files_;
    std::map<Key, cairo_font_face_t*> cairoFaces_;
};

// The glyph's advance in em; the fallback advance for a glyph the face cannot load.
PMReal GlyphAdvance(FT_Face face, uint32 glyph);

// Appends the glyph's outline to the current path of `cr`, in em units with y
// growing upwards (font space), and answers its advance in em. A glyph the face
// cannot load appends the fallback box.
PMReal AppendGlyphOutline(cairo_t* cr, FT_Face face, uint32 glyph);

// The box drawn for glyphs without a font: a hollow rectangle of 0.5 by 0.7 em
// standing on the baseline; answers its advance, 0.6 em.
PMReal AppendFallbackGlyph(cairo_t* cr);
constexpr PMReal kFallbackAdvance = 0.6;

} // namespace qhost
