/*
 * Replays recorded drawing operations into a cairo context. Play visits them in order: path,
 * matrix and line-width operations go straight to cairo, while colour, tint and font wait in
 * state_ until a fill, stroke or glyph run needs them. Each recorded GSave pushes onto saved_ and
 * calls cairo_save, so the two stacks must move together. Glyph runs leave as text where the
 * target is a PDF and the size permits, otherwise as filled outlines. Decoded pictures and the
 * missing-glyph count outlive a single Play.
 */
#include "host/render/DisplayListPlayer.h"

#include "host/render/PictureFiles.h"

#include <algorithm>
#include <cmath>

namespace qhost {

namespace {

// Characters drawn with ink: not white space, controls or invisible formatting.
bool ShowsInk(char32_t c) {
    if (c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x3000 || c == 0xFEFF || c == 0xAD)
        return false;
    // The gap from 0x2010 to 0x2027 stays visible because it holds dashes, quotes and the
    // ellipsis, which do draw ink.
    if ((c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
        (c >= 0x205F && c <= 0x206F))
        return false;
    return c < 0xFE00 || c > 0xFE0F; // variation selectors
}

// Only a glyph that loads as an outline with no contours counts as empty. A load failure or a
// bitmap glyph returns true, so neither is taken for a blank.
bool HasOutline(FT_Face face, uint32 glyph) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return true;
    return face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_contours > 0;
}

cairo_matrix_t ToCairo(const PortMatrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

// An infinite or NaN a, b, c or d makes the determinant non-finite too, so only the translation
// needs its own test. Scale(1e-5, 1e-5) passes with 1e-10; Scale(1e-7, 1e-7) is refused with
// 1e-14.
bool Invertible(const PortMatrix& m) {
    const PMReal det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.tx) &&
           std::isfinite(m.ty);
}

// FreeType refuses sizes beyond 65,535 device units, and cairo then leaves
// the whole PDF in error; a glyph near that size is drawn as its outline.
constexpr double kLargestEmbeddedFontSize = 10000;

// Measures the font matrix after the current transformation, so the answer changes with Concat. A
// 12-point font under a scale of 800 gives 9600 and passes; under 1000 it gives 12000 and is drawn
// as outlines.
bool EmbeddableScale(cairo_t* cr, const PortMatrix& m) {
    cairo_matrix_t ctm, font, device;
    cairo_get_matrix(cr, &ctm);
    cairo_matrix_init(&font, m.a, m.b, m.c, m.d, 0, 0);
    cairo_matrix_multiply(&device, &font, &ctm);
    return std::max({std::abs(device.xx), std::abs(device.yx), std::abs(device.xy),
                     std::abs(device.yy)}) <= kLargestEmbeddedFontSize;
}

cairo_fill_rule_t ToCairo(FillRule rule) {
    return rule == FillRule::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

// Used when a list shows glyphs before selecting any font.
constexpr PMReal kDefaultFontSize = 12;

} // namespace

DisplayListPlayer::DisplayListPlayer(cairo_t* cr, FontLibrary& fonts) : cr_(cr), fonts_(fonts) {}

// The map owns its surfaces. A null entry marks a picture that could not be decoded and has
// nothing to free.
DisplayListPlayer::~DisplayListPlayer() {
    for (auto& [path, surface] : pictures_)
        if (surface) cairo_surface_destroy(surface);
}

ErrorCode DisplayListPlayer::Play(const DisplayList& list) {
    // Colour, tint and font start afresh for each list, but pictures_ and missingGlyphs_ carry
    // over.
    state_ = {};
    error_ = kSuccess;
    // This outer save is not in saved_, so a surplus GRestore in the list cannot undo it.
    cairo_save(cr_);
    cairo_new_path(cr_);
    // PostScript starts with a line width of 1, cairo with 2.
    cairo_set_line_width(cr_, 1);
    for (const DrawOp& o : list.ops) {
        std::visit(*this, o);
        if (error_ != kSuccess) break;
    }
    // Undoes the GSaves that the list left open, or that an error cut short, before the outer save
    // is restored.
    for (; !saved_.empty(); saved_.pop_back())
        cairo_restore(cr_);
    cairo_new_path(cr_);
    cairo_restore(cr_);
    // A cairo context stays in error after its first failure, so one check at the end covers the
    // whole list. An earlier matrix error keeps its own code.
    if (error_ == kSuccess && cairo_status(cr_) != CAIRO_STATUS_SUCCESS) error_ = kFailure;
    return error_;
}

void DisplayListPlayer::operator()(const op::NewPath&) {
    cairo_new_path(cr_);
}
void DisplayListPlayer::operator()(const op::MoveTo& o) {
    cairo_move_to(cr_, o.x, o.y);
}
void DisplayListPlayer::operator()(const op::LineTo& o) {
    cairo_line_to(cr_, o.x, o.y);
}
void DisplayListPlayer::operator()(const op::CurveTo& o) {
    cairo_curve_to(cr_, o.x1, o.y1, o.x2, o.y2, o.x3, o.y3);
}
void DisplayListPlayer::operator()(const op::ClosePath&) {
    cairo_close_path(cr_);
}
void DisplayListPlayer::operator()(const op::RectPath& o) {
    cairo_rectangle(cr_, o.x, o.y, o.width, o.height);
}
void DisplayListPlayer::operator()(const op::SetColor& o) {
    state_.color = o.color.ToRGB();
}
void DisplayListPlayer::operator()(const op::SetTint& o) {
    // NaN would pass through clamp unchanged, so it is caught first and paints the full colour. A
    // tint of 1.7 becomes 1.
    state_.tint = std::isfinite(o.tint) ? std::clamp(o.tint, 0.0, 1.0) : 1.0;
}
void DisplayListPlayer::operator()(const op::SetLineWidth& o) {
    cairo_set_line_width(cr_, std::isfinite(o.width) && o.width > 0 ? o.width : 0);
}

void DisplayListPlayer::operator()(const op::GSave&) {
    // cairo_save does not cover the path, so a copy travels with the saved state.
    saved_.push_back({state_, SavedPath(cairo_copy_path(cr_))});
    cairo_save(cr_);
}

void DisplayListPlayer::operator()(const op::GRestore&) {
    if (saved_.empty()) return;
    cairo_restore(cr_);
    Saved top = std::move(saved_.back());
    saved_.pop_back();
    state_ = std::move(top.state);
    // The path was copied under the matrix that cairo_restore has just put back.
    cairo_new_path(cr_);
    // A copy that failed for lack of memory carries an error status, and appending it would put
    // the context in error.
    if (top.path && top.path->status == CAIRO_STATUS_SUCCESS)
        cairo_append_path(cr_, top.path.get());
}

void DisplayListPlayer::operator()(const op::Concat& o) {
    // cairo_transform with such a matrix would put the context in error for good; setting error_
    // instead makes Play stop and report the cause.
    if (!Invertible(o.matrix)) {
        error_ = kInvalidParameterError;
        return;
    }
    const cairo_matrix_t m = ToCairo(o.matrix);
    cairo_transform(cr_, &m);
}

void DisplayListPlayer::operator()(const op::Fill& o) {
    SetSource();
    cairo_set_fill_rule(cr_, ToCairo(o.rule));
    cairo_fill(cr_);
}

void DisplayListPlayer::operator()(const op::Stroke&) {
    SetSource();
    cairo_stroke(cr_);
}

void DisplayListPlayer::operator()(const op::Clip& o) {
    // The path survives the clip, so a following Fill or Stroke can still use it. Clips only
    // narrow, and the matching GRestore brings the wider one back.
    cairo_set_fill_rule(cr_, ToCairo(o.rule));
    cairo_clip_preserve(cr_);
}

void DisplayListPlayer::operator()(const op::SelectFont& o) {
    state_.font = o;
    // Unlike Concat, a bad matrix here sets no error: text operations are skipped until another
    // SelectFont or a GRestore brings a usable font.
    state_.fontDrawable = Invertible(o.matrix);
}

// Glyph 0 is left out of this count because the drawing code counts it; including it here would
// count it twice.
void DisplayListPlayer::operator()(const op::ShowGlyphs& o) {
    if (!state_.fontDrawable) return;
    // Text is shaped without its blanks: every glyph here stands for ink.
    if (FT_Face face = CurrentFace())
        for (const uint32 glyph : o.glyphs)
            if (glyph != 0 && !HasOutline(face, glyph)) ++missingGlyphs_;
    // Advances of a different length are ignored altogether, since the run reads one for each
    // glyph by index.
    const bool useAdvances = o.advances.size() == o.glyphs.size();
    ShowGlyphRun(o.x, o.y, o.glyphs.size(), useAdvances ? &o.advances : nullptr,
                 [&](std::size_t i, FT_Face) { return std::optional<uint32>(o.glyphs[i]); });
}

void DisplayListPlayer::operator()(const op::ShowText& o) {
    if (!state_.fontDrawable) return;
    // A glyph without ink where the character has some is as missing as no
    // glyph at all: some fonts map characters they cannot draw to empty glyphs.
    if (FT_Face face = CurrentFace())
        for (const char32_t c : o.text)
            if (const uint32 glyph = FT_Get_Char_Index(face, c);
                glyph != 0 && ShowsInk(c) && !HasOutline(face, glyph))
                ++missingGlyphs_;
    ShowGlyphRun(o.x, o.y, o.text.size(), nullptr,
                 [&](std::size_t i, FT_Face face) -> std::optional<uint32> {
                     const char32_t c = o.text[i];
                     if (face) return FT_Get_Char_Index(face, c);
                     // Without a face, a blank yields no glyph and just moves the pen. Other
                     // characters return 0, which only says that a box is wanted.
                     if (c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0) return std::nullopt;
                     return 0u;
                 });
}

// The returned surface still belongs to the cache. The key is the path alone, so the first drawing
// settles the decoded size for later ones, and a failed decode is remembered as null rather than
// tried again.
cairo_surface_t* DisplayListPlayer::Picture(const std::string& path, double width, double height) {
    auto [it, added] = pictures_.try_emplace(path, nullptr);
    if (added) {
        // Decoded for the device pixels it covers where it is first drawn;
        // a vector output (PDF, SVG, EPS) counts in points and is printed
        // later, so it gets what a 300 dpi print needs.
        const bool raster =
            cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_IMAGE;
        const double perUnit = raster ? 1.0 : 300.0 / 72.0;
        // The two edges are transformed as distances, so rotation and scale count but position
        // does not. An unscaled edge of 100 points in a PDF gives 416.7, rounded up to 417 pixels.
        // The cap of 32767 is cairo's limit for an image side.
        double wx = width, wy = 0, hx = 0, hy = height;
        cairo_user_to_device_distance(cr_, &wx, &wy);
        cairo_user_to_device_distance(cr_, &hx, &hy);
        const auto pixels = [perUnit](double x, double y) {
            return static_cast<int32>(std::min(std::ceil(std::hypot(x, y) * perUnit), 32767.0));
        };
        const PictureSize drawn =
            wholePictures_ ? PictureSize{} : PictureSize{pixels(wx, wy), pixels(hx, hy)};
        it->second = DecodePicture(path, drawn).release();
    }
    return it->second;
}

// Sets its greys directly, so the list's colour and tint have no effect. The current path is lost
// here; the caller puts it back.
void DisplayListPlayer::DrawMissingPicture(const op::DrawImage& o) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, o.x, o.y, o.width, o.height);
    cairo_set_source_rgb(cr_, 0.85, 0.85, 0.85);
    // The rectangle is kept so that the stroke below draws the border together with the two
    // diagonals.
    cairo_fill_preserve(cr_);
    cairo_move_to(cr_, o.x, o.y);
    cairo_line_to(cr_, o.x + o.width, o.y + o.height);
    cairo_move_to(cr_, o.x + o.width, o.y);
    cairo_line_to(cr_, o.x, o.y + o.height);
    cairo_set_source_rgb(cr_, 0.4, 0.4, 0.4);
    cairo_set_line_width(cr_, 0.5);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void DisplayListPlayer::operator()(const op::DrawImage& o) {
    if (!(std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.width) &&
          std::isfinite(o.height)) ||
        o.width <= 0 || o.height <= 0)
        return;
    SavedPath userPath(cairo_copy_path(cr_));
    cairo_surface_t* picture = Picture(o.path, o.width, o.height);
    if (!picture) {
        DrawMissingPicture(o);
    } else {
        const int w = cairo_image_surface_get_width(picture);
        const int h = cairo_image_surface_get_height(picture);
        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_rectangle(cr_, o.x, o.y, o.width, o.height);
        cairo_clip(cr_);
        cairo_translate(cr_, o.x, o.y);
        // A picture 600 pixels wide in a 200-point box is scaled by 1/3. This must come before the
        // source is set, because cairo fixes a pattern to the matrix in force at that moment.
        cairo_scale(cr_, o.width / w, o.height / h);
        cairo_set_source_surface(cr_, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    cairo_new_path(cr_);
    if (userPath && userPath->status == CAIRO_STATUS_SUCCESS)
        cairo_append_path(cr_, userPath.get());
}

// Blends each component towards white: 0.2 at tint 0.5 becomes 1 - 0.5 * 0.8 = 0.6. Colour and
// tint meet only here, so the list may set them in either order.
void DisplayListPlayer::SetSource() {
    const PMReal t = state_.tint;
    const RGBColor& c = state_.color;
    cairo_set_source_rgb(cr_, 1 - t * (1 - c.r), 1 - t * (1 - c.g), 1 - t * (1 - c.b));
}

FT_Face DisplayListPlayer::CurrentFace() {
    return state_.font ? fonts_.Face(state_.font->family, state_.font->style) : nullptr;
}

PortMatrix DisplayListPlayer::CurrentFontMatrix() const {
    return state_.font ? state_.font->matrix
                       : PortMatrix::Scale(kDefaultFontSize, kDefaultFontSize);
}

bool DisplayListPlayer::EmbedsFonts() const {
    return !outlinesOnly_ &&
           cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_PDF &&
           EmbeddableScale(cr_, CurrentFontMatrix());
}

// Returns false before anything is drawn or counted, so the caller can draw the same run as
// outlines instead.
template <class GlyphAt>
bool DisplayListPlayer::ShowGlyphsAsText(PMReal x, PMReal y, std::size_t count,
                                         const std::vector<PMReal>* advances, GlyphAt glyphAt) {
    FT_Face face = CurrentFace();
    cairo_font_face_t* cairoFace =
        face ? fonts_.CairoFace(state_.font->family, state_.font->style) : nullptr;
    if (!cairoFace) return false;
    const PortMatrix fm = CurrentFontMatrix();
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(count);
    PMReal penX = x, penY = y;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<uint32> glyph = glyphAt(i, face);
        const PMReal advance = glyph ? GlyphAdvance(face, *glyph) : kFallbackAdvance;
        if (glyph) {
            // The font matrix set below has no translation, so its offset is added to each
            // position here.
            glyphs.push_back({*glyph, penX + fm.tx, penY + fm.ty});
            if (*glyph == 0) ++missingGlyphs_;
        }
        if (advances) {
            penX += (*advances)[i];
        } else {
            // The font's advance is in ems: 0.5 with a 12-point font moves the pen by 6. The b
            // term makes the baseline follow a rotated font.
            penX += fm.a * advance;
            penY += fm.b * advance;
        }
    }
    SavedPath userPath(cairo_copy_path(cr_));
    cairo_save(cr_);
    cairo_set_font_face(cr_, cairoFace);
    cairo_matrix_t fontMatrix;
    // No flip of y is needed here, unlike for the outlines in ShowGlyphRun: cairo's own font space
    // already has y growing downwards.
    cairo_matrix_init(&fontMatrix, fm.a, fm.b, fm.c, fm.d, 0, 0);
    cairo_set_font_matrix(cr_, &fontMatrix);
    // Positions come from the layout; the font must not move glyphs to the pixel grid.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    SetSource();
    cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_restore(cr_);
    cairo_new_path(cr_);
    if (userPath && userPath->status == CAIRO_STATUS_SUCCESS)
        cairo_append_path(cr_, userPath.get());
    return true;
}

// Tries real text first and otherwise gathers the outlines of the whole run into one path, filled
// once at the end.
template <class GlyphAt>
void DisplayListPlayer::ShowGlyphRun(PMReal x, PMReal y, std::size_t count,
                                     const std::vector<PMReal>* advances, GlyphAt glyphAt) {
    if (count == 0) return;
    if (EmbedsFonts() && ShowGlyphsAsText(x, y, count, advances, glyphAt)) return;
    FT_Face face = CurrentFace();
    const PortMatrix fm = CurrentFontMatrix();
    // Glyph outlines are in font space (y up); the font matrix works in y-down glyph space.
    PortMatrix toUser = fm;
    // Negating c and d flips y: with Scale(12, 12), a point 0.7 em above the baseline lands at
    // -8.4, which is upwards on the page.
    toUser.c = -fm.c;
    toUser.d = -fm.d;
    const cairo_matrix_t glyphMatrix = ToCairo(toUser);

    SavedPath userPath(cairo_copy_path(cr_));
    cairo_new_path(cr_);
    PMReal penX = x, penY = y;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<uint32> glyph = glyphAt(i, face);
        PMReal advance = kFallbackAdvance;
        // The save keeps one glyph's matrix from reaching the next. Outline points already added
        // stay where they are, because cairo_restore leaves the path alone.
        cairo_save(cr_);
        cairo_translate(cr_, penX, penY);
        cairo_transform(cr_, &glyphMatrix);
        if (glyph) {
            advance = face ? AppendGlyphOutline(cr_, face, *glyph) : AppendFallbackGlyph(cr_);
            // Glyph 0 is the font's own missing-glyph box (.notdef).
            if (!face || *glyph == 0) ++missingGlyphs_;
        }
        cairo_restore(cr_);
        if (advances) {
            penX += (*advances)[i];
        } else {
            penX += fm.a * advance;
            penY += fm.b * advance;
        }
    }
    SetSource();
    // With the even-odd rule, overlapping glyphs would cut holes in each other.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
    if (userPath && userPath->status == CAIRO_STATUS_SUCCESS)
        cairo_append_path(cr_, userPath.get());
}

} // namespace qhost
