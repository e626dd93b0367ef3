#pragma once
// Plays a display list into a cairo context, with PostScript's graphics state:
// gsave and grestore also keep the current path, fill and stroke clear it, and
// colours are painted with the current tint.

#include "host/render/DisplayList.h"
#include "host/render/FontLibrary.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qhost {

class DisplayListPlayer {
public:
    DisplayListPlayer(cairo_t* cr, FontLibrary& fonts);
    ~DisplayListPlayer();
    DisplayListPlayer(const DisplayListPlayer&) = delete;
    DisplayListPlayer& operator=(const DisplayListPlayer&) = delete;

    // kInvalidParameterError for a matrix that cannot be inverted, kFailure
    // when cairo fails; the states saved by the list are restored either way.
    [[nodiscard]] ErrorCode Play(const DisplayList& list);
    // Glyphs played so far that drew as missing-glyph boxes.
    int32 MissingGlyphs() const { return missingGlyphs_; }
    // Draws glyphs as filled outlines even where the surface could keep them
    // as text with their fonts.
    void DrawGlyphsAsOutlines() { outlinesOnly_ = true; }
    // Placed pictures at their full size, whatever size they are drawn at.
    void DecodePicturesWhole() { wholePictures_ = true; }

    void operator()(const op::NewPath&);
    void operator()(const op::MoveTo&);
    void operator()(const op::LineTo&);
    void operator()(const op::CurveTo&);
    void operator()(const op::ClosePath&);
    void operator()(const op::RectPath&);
    void operator()(const op::SetColor&);
    void operator()(const op::SetTint&);
    void operator()(const op::SetLineWidth&);
    void operator()(const op::GSave&);
    void operator()(const op::GRestore&);
    void operator()(const op::Concat&);
    void operator()(const op::Fill&);
    void operator()(const op::Stroke&);
    void operator()(const op::Clip&);
    void operator()(const op::SelectFont&);
    void operator()(const op::ShowGlyphs&);
    void operator()(const op::ShowText&);
    void operator()(const op::DrawImage&);

private:
    struct PathDeleter {
        void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
    };
    using SavedPath = std::unique_ptr<cairo_path_t, PathDeleter>;

    // The parts of the state cairo does not keep itself.
    struct State {
        RGBColor color;
        PMReal tint = 1;
        std::optional<op::SelectFont> font;
        // A font matrix that cannot be inverted (zero scale) draws no glyph:
        // one degenerate glyph must not stop the page.
        bool fontDrawable = true;
    };
    struct Saved {
        State state;
        SavedPath path;
    };

    void SetSource();
    // Draws glyphs one by one; `glyphAt(i, face)` gives the i-th glyph, or none
    // to skip it (white space in box drawing). Keeps the current path.
    template <class GlyphAt>
    void ShowGlyphRun(PMReal x, PMReal y, std::size_t count, const std::vector<PMReal>* advances,
                      GlyphAt glyphAt);
    // PDF keeps text as text, with its fonts embedded; the other formats draw outlines.
    bool EmbedsFonts() const;
    // Shows the run with the font itself; false when the font cannot be used so.
    template <class GlyphAt>
    bool ShowGlyphsAsText(PMReal x, PMReal y, std::size_t count,
                          const std::vector<PMReal>* advances, GlyphAt glyphAt);
    FT_Face CurrentFace();
    PortMatrix CurrentFontMatrix() const;

    // Decoded pictures by path (null: the file could not be read).
    cairo_surface_t* Picture(const std::string& path, double width, double height);
    void DrawMissingPicture(const op::DrawImage& o);

    cairo_t* cr_;
    FontLibrary& fonts_;
    std::map<std::string, cairo_surface_t*> pictures_;
    State state_;
    std::vector<Saved> saved_;
    ErrorCode error_ = kSuccess;
    int32 missingGlyphs_ = 0;
    bool wholePictures_ = false;
    bool outlinesOnly_ = false;
};

} // namespace qhost
