/*
 * Finds font files through fontconfig, opens them with FreeType and appends glyph outlines to
 * cairo paths in em units. FontLibrary caches by family and style, failures included: Face asks
 * the finder and loads, and CairoFace builds on its result, using the file that Face recorded. The
 * free functions take such a face, null included, and fall back to a hollow box with a fixed
 * advance. FreeType's callbacks for outline segments share an OutlineSink, which holds the target
 * path, the scale and the last point.
 */
#include "host/render/FontLibrary.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include FT_OUTLINE_H

#include <cctype>
#include <memory>

namespace qhost {

namespace {

// Both strings must end together: "Arial" against "Arial Black" stops after five characters with b
// not at its end, so it is no match. The casts keep bytes above 127 from reaching tolower as
// negative values.
bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// A font can carry several family names, for instance in different languages, so the values are
// tried until the index runs out.
bool HasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (SameName(family, reinterpret_cast<const char*>(name))) return true;
    return false;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Outline decomposition state: conic segments become cubics, which need the
// segment's start point.
struct OutlineSink {
    cairo_t* cr;
    double scale; // font units to em
    // The current point in font units, unscaled. Each callback must update it, or a conic that
    // follows would start from the wrong place.
    FT_Vector last{};
};

double X(const OutlineSink& s, const FT_Vector* v) {
    return v->x * s.scale;
}
double Y(const OutlineSink& s, const FT_Vector* v) {
    return v->y * s.scale;
}

// FreeType does not report the end of a contour, so the next one's start closes it;
// AppendGlyphOutline closes the last. Returning 0 tells FreeType to go on.
int MoveTo(const FT_Vector* to, void* user) {
    auto& s = *static_cast<OutlineSink*>(user);
    cairo_close_path(s.cr);
    cairo_move_to(s.cr, X(s, to), Y(s, to));
    s.last = *to;
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    auto& s = *static_cast<OutlineSink*>(user);
    cairo_line_to(s.cr, X(s, to), Y(s, to));
    s.last = *to;
    return 0;
}

// The cubic's control points lie two thirds of the way from each end to the conic's control point.
// With x running from 0 over control 300 to 600, they fall at 200 and 400, and the curve is
// exactly the same.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& s = *static_cast<OutlineSink*>(user);
    const double x0 = X(s, &s.last), y0 = Y(s, &s.last);
    const double cx = X(s, control), cy = Y(s, control);
    const double x3 = X(s, to), y3 = Y(s, to);
    cairo_curve_to(s.cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0),
                   x3 + 2.0 / 3 * (cx - x3), y3 + 2.0 / 3 * (cy - y3), x3, y3);
    s.last = *to;
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& s = *static_cast<OutlineSink*>(user);
    cairo_curve_to(s.cr, X(s, c1), Y(s, c1), X(s, c2), Y(s, c2), X(s, to), Y(s, to));
    s.last = *to;
    return 0;
}

} // namespace

FontFile FindInstalledFont(const std::string& family, const std::string& style) {
    if (family.empty() || !FcInit()) return {};
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty())
        FcPatternAddString(pattern.get(), FC_STYLE,
                           reinterpret_cast<const FcChar8*>(style.c_str()));
    // Fontconfig expects both substitutions, in this order, before a match.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr font(FcFontMatch(nullptr, pattern.get(), &result));
    // FcFontMatch answers the nearest font even when the family is not installed, so the family is
    // checked here. The style is not: a near one is accepted.
    if (!font || !HasFamily(font.get(), family)) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    int index = 0;
    FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
    // The path is copied into the result before the pattern that owns the string is destroyed.
    return {reinterpret_cast<const char*>(file), index};
}

FontLibrary::FontLibrary(FontFileFinder finder) : finder_(std::move(finder)) {
    if (!finder_) finder_ = FindInstalledFont;
    // Without FreeType the library still works: Face then finds nothing and glyphs are drawn as
    // boxes.
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

// The faces must go before the FreeType library, which frees any faces it still has; closing them
// afterwards would touch freed memory.
FontLibrary::~FontLibrary() {
    for (auto& [key, face] : cairoFaces_)
        if (face) cairo_font_face_destroy(face);
    for (auto& [key, face] : faces_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

FT_Face FontLibrary::Face(const std::string& family, const std::string& style) {
    const auto key = std::make_pair(family, style);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    // The finder is not asked when FreeType failed to start, as its file could not be opened.
    const FontFile file = library_ ? finder_(family, style) : FontFile{};
    if (!file.path.empty() && FT_New_Face(library_, file.path.c_str(), file.faceIndex, &face) != 0)
        face = nullptr;
    // Bitmap-only fonts have no outlines to append, and the em size is a divisor in the functions
    // below, so both cases count as not found.
    if (face && (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    // A null is stored too, so a missing font is searched for once and not again for each glyph.
    // files_ gets an entry only for a loaded face.
    faces_.emplace(key, face);
    if (face) files_.emplace(key, file);
    return face;
}

cairo_font_face_t* FontLibrary::CairoFace(const std::string& family, const std::string& style) {
    const Key key(family, style);
    if (auto it = cairoFaces_.find(key); it != cairoFaces_.end()) return it->second;
    cairo_font_face_t* result = nullptr;
    if (Face(family, style)) {
        // The lookup cannot fail: a non-null Face has recorded its file under the same key.
        const FontFile& file = files_.at(key);
        FcPattern* pattern = FcPatternCreate();
        if (pattern) {
            FcPatternAddString(pattern, FC_FILE,
                               reinterpret_cast<const FcChar8*>(file.path.c_str()));
            FcPatternAddInteger(pattern, FC_INDEX, file.faceIndex);
            result = cairo_ft_font_face_create_for_pattern(pattern);
            FcPatternDestroy(pattern);
            // Cairo reports failure through an error object rather than null, so the status is
            // what tells.
            if (result && cairo_font_face_status(result) != CAIRO_STATUS_SUCCESS) {
                cairo_font_face_destroy(result);
                result = nullptr;
            }
        }
    }
    cairoFaces_.emplace(key, result);
    return result;
}

// Unscaled loading gives the advance in font units: 500 in a face of 1000 units per em is 0.5 em.
// Loading overwrites the face's one glyph slot, so the value is read at once.
PMReal GlyphAdvance(FT_Face face, uint32 glyph) {
    if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0)
        return kFallbackAdvance;
    return static_cast<PMReal>(face->glyph->advance.x) / face->units_per_EM;
}

// Adds to the current path without filling it or moving the origin; placing and painting are left
// to the caller.
PMReal AppendGlyphOutline(cairo_t* cr, FT_Face face, uint32 glyph) {
    if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return AppendFallbackGlyph(cr);
    OutlineSink sink{cr, 1.0 / face->units_per_EM};
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
    cairo_close_path(cr);
    return face->glyph->advance.x * sink.scale;
}

// The box spans 0.05 to 0.55 in an advance of 0.6, which leaves 0.05 em free on either side, so
// neighbouring boxes stay apart. Its walls are 0.05 em thick.
PMReal AppendFallbackGlyph(cairo_t* cr) {
    // Outer contour one way, inner the other, so that either fill rule leaves it hollow.
    cairo_move_to(cr, 0.05, 0);
    cairo_line_to(cr, 0.55, 0);
    cairo_line_to(cr, 0.55, 0.7);
    cairo_line_to(cr, 0.05, 0.7);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.1, 0.05);
    cairo_line_to(cr, 0.1, 0.65);
    cairo_line_to(cr, 0.5, 0.65);
    cairo_line_to(cr, 0.5, 0.05);
    cairo_close_path(cr);
    return kFallbackAdvance;
}

} // namespace qhost
