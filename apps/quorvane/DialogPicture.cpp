// A picture of the front dialog as the user sees it: the shown widgets drawn
// plainly (frames, labels, boxes, the chosen entries, greyed when disabled),
// texts of several lines line under line, and the views that draw themselves
// (previews, buttons with artwork) by their own drawing, as the host draws
// them in the window, so that a person can check a dialog's layout and labels.

#include "DialogPicture.h"
#include "ShellRender.h"

#include "host/io/AtomicFile.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/render/DisplayListPlayer.h"
#include "host/render/DisplayListPort.h"
#include "host/render/ModelDrawers.h"
#include "host/render/PngWriter.h"
#include "host/ui/DVControlView.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIDriver.h"
#include "host/ui/Widgets.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace qshell {

namespace {

constexpr const char* kDialogFont = "WenQuanYi Micro Hei";
constexpr double kFontSize = 11;
constexpr double kRowHeight = 20;
// The distance from one line of a text of several lines to the next.
constexpr double kLineHeight = 15;
// The distance between tab stops: a tab in a text (the list dialog's rows put
// one between an item's name and its file) moves on to the next stop.
constexpr double kTabStop = 36;

// What one picture is drawn with: the context, the document whose styles the
// style lists show, the fonts of the views that draw themselves, and the
// characters drawn as missing-glyph boxes so far.
struct Canvas {
    cairo_t* cr;
    IDataBase* styles;
    qhost::FontLibrary fonts{qhost::ModelFontFinder()};
    int32 missingGlyphs = 0;
};

struct Ink {
    double r, g, b;
};
constexpr Ink kText{0.1, 0.1, 0.1}, kGreyed{0.62, 0.62, 0.62}, kEdge{0.55, 0.55, 0.55};

void SetInk(cairo_t* cr, Ink ink) {
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
}

std::string TextOf(IControlView* view) {
    InterfacePtr<ITextControlData> text(view, IID_ITEXTCONTROLDATA);
    return text ? text->GetString().GetPlatformString() : std::string();
}

std::string ChosenEntry(const Canvas& c, IControlView* view) {
    if (InterfacePtr<IStyleDropDown> styles(view, IID_ISTYLEDROPDOWN); styles) {
        const UID style = styles->GetSelectedStyle();
        InterfacePtr<IStyleInfo> info(style.IsValid() && c.styles ? c.styles : nullptr, style,
                                      IID_ISTYLEINFO);
        return info ? info->GetName().GetPlatformString() : std::string();
    }
    InterfacePtr<IDropDownListController> list(view, IID_IDROPDOWNLISTCONTROLLER);
    InterfacePtr<IStringListControlData> entries(view, IID_ISTRINGLISTCONTROLDATA);
    if (!list || !entries) return {};
    const int32 chosen = list->GetSelected();
    return chosen >= 0 && chosen < entries->Length()
               ? entries->GetString(chosen).GetPlatformString()
               : std::string();
}

// Draws one line of text without its line end from the pen's place, tabs
// moving on to the next tab stop from `left`; counts the characters the font
// has no glyph for, which cairo draws as boxes.
void ShowLine(Canvas& c, std::string_view line, double left) {
    std::size_t from = 0;
    while (from <= line.size()) {
        const std::size_t tab = std::min(line.find('\t', from), line.size());
        const std::string segment(line.substr(from, tab - from));
        if (!segment.empty()) {
            cairo_glyph_t* glyphs = nullptr;
            int count = 0;
            double x, y;
            cairo_get_current_point(c.cr, &x, &y);
            if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(c.cr), x, y, segment.c_str(),
                                                 static_cast<int>(segment.size()), &glyphs, &count,
                                                 nullptr, nullptr,
                                                 nullptr) == CAIRO_STATUS_SUCCESS) {
                for (int i = 0; i < count; ++i)
                    if (glyphs[i].index == 0) ++c.missingGlyphs;
                cairo_glyph_free(glyphs);
            }
            cairo_show_text(c.cr, segment.c_str());
        }
        if (tab == line.size()) return;
        double x, y;
        cairo_get_current_point(c.cr, &x, &y);
        cairo_move_to(c.cr, left + (static_cast<int>((x - left) / kTabStop) + 1) * kTabStop, y);
        from = tab + 1;
    }
}

// The lines of a text: a carriage return, a line feed or both end a line.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", from);
        lines.push_back(text.substr(from, end == std::string_view::npos ? end : end - from));
        if (end == std::string_view::npos) return lines;
        from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (from == text.size()) return lines;
    }
}

// Text from (x, y), the top of its first line, cut at `width` and, for a
// text of several lines, at `height` below y.
void Label(Canvas& c, const std::string& text, double x, double y, double width, Ink ink,
           double height = kRowHeight + 4) {
    if (text.empty()) return;
    cairo_save(c.cr);
    cairo_rectangle(c.cr, x, y, std::max(0.0, width), std::max(kRowHeight + 4, height));
    cairo_clip(c.cr);
    SetInk(c.cr, ink);
    double top = y;
    for (std::string_view line : LinesOf(text)) {
        if (top > y + height) break;
        cairo_move_to(c.cr, x, top + kFontSize + 3);
        ShowLine(c, line, x);
        top += kLineHeight;
    }
    cairo_restore(c.cr);
}

void Box(cairo_t* cr, double x, double y, double w, double h, bool filled, Ink fill) {
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    if (filled) {
        SetInk(cr, fill);
        cairo_fill_preserve(cr);
    }
    SetInk(cr, kEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

bool IsChosen(IControlView* view) {
    InterfacePtr<ITriStateControlData> box(view, IID_ITRISTATECONTROLDATA);
    return box && box->IsSelected();
}

void DrawWidget(Canvas& c, IControlView* view, double ox, double oy, bool enabled);

void DrawChildren(Canvas& c, IControlView* view, double x, double y, bool enabled) {
    InterfacePtr<IPanelControlData> children(view, IID_IPANELCONTROLDATA);
    for (int32 i = 0; children && i < children->Length(); ++i)
        DrawWidget(c, children->GetWidget(i), x, y, enabled);
}

// What a view that draws itself draws into: a port whose drawing is kept to
// be played into the picture.
class RecordingViewPort : public IViewPort {
public:
    IGraphicsPort* GetGraphicsPort() const override { return &port_; }
    const qhost::DisplayList& Drawn() const { return port_.GetDisplayList(); }

private:
    mutable DisplayListPort port_;
};

// A view that draws itself (a preview, a button with artwork) draws as the
// host has it draw in the window, at its place in the picture.
void DrawSelfDrawnView(Canvas& c, DVControlView* view, double x, double y) {
    const WidgetRect window = view->GetWindowFrame();
    RecordingViewPort viewPort;
    IGraphicsPort* port = viewPort.GetGraphicsPort();
    port->gsave();
    view->Draw(&viewPort, &window);
    port->grestore();
    cairo_save(c.cr);
    cairo_rectangle(c.cr, x, y, window.Width(), window.Height());
    cairo_clip(c.cr);
    cairo_translate(c.cr, x - window.left, y - window.top);
    qhost::DisplayListPlayer player(c.cr, c.fonts);
    std::ignore = player.Play(viewPort.Drawn()); // a view that fails to draw shows what it drew
    c.missingGlyphs += player.MissingGlyphs();
    cairo_restore(c.cr);
}

// The rows of a list one below the other, the selected ones marked.
void DrawList(Canvas& c, IControlView* view, double x, double y, double w, double h, bool enabled) {
    cairo_t* cr = c.cr;
    Box(cr, x, y, w, h, true, {1, 1, 1});
    InterfacePtr<ITreeViewController> controller(view, IID_ITREEVIEWCONTROLLER);
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(view, IID_ITREEVIEWHIERARCHYADAPTER);
    NodeIDList selected;
    if (controller) controller->GetSelectedItems(selected);
    double top = y + 2;
    for (int32 row = 0; row < qhost::ui::TreeRowCount(view); ++row) {
        IControlView* rowView = qhost::ui::TreeRow(view, row);
        InterfacePtr<IPanelControlData> cells(rowView, IID_IPANELCONTROLDATA);
        // A row made of several widgets (a label beside an edit box) is drawn
        // as laid out in its resource; a plain row shows its name.
        const bool laidOut = cells && cells->Length() > 1;
        const double height =
            laidOut ? std::max(kRowHeight, double(rowView->GetFrame().Height())) : kRowHeight;
        if (top + height > y + h) break;
        for (const NodeID& node : selected)
            if (adapter && adapter->GetChildIndex(adapter->GetRootNode(), node) == row) {
                cairo_rectangle(cr, x + 2, top, w - 4, height);
                cairo_set_source_rgb(cr, 0.82, 0.89, 0.98);
                cairo_fill(cr);
            }
        if (laidOut) {
            DrawChildren(c, rowView, x + 2, top, enabled);
        } else {
            std::string name;
            for (int32 i = 0; cells && i < cells->Length() && name.empty(); ++i)
                name = TextOf(cells->GetWidget(i));
            Label(c, name, x + 6, top, w - 8, enabled ? kText : kGreyed);
        }
        top += height;
    }
}

void DrawWidget(Canvas& c, IControlView* view, double ox, double oy, bool enabled) {
    if (!view || !view->IsVisible()) return;
    cairo_t* cr = c.cr;
    const WidgetRect f = view->GetFrame();
    const double x = ox + f.left, y = oy + f.top, w = f.Width(), h = f.Height();
    enabled = enabled && view->IsEnabled();
    const Ink ink = enabled ? kText : kGreyed;
    const std::string kind = view->GetKind();
    if (auto* drawn = dynamic_cast<DVControlView*>(view)) {
        DrawSelfDrawnView(c, drawn, x, y);
    } else if (kind == "static-text") {
        Label(c, TextOf(view), x, y, w, ink, h);
    } else if (kind == "button") {
        cairo_save(cr);
        Box(cr, x, y, w, h, true, {0.93, 0.93, 0.93});
        cairo_text_extents_t ext;
        const std::string text = TextOf(view);
        cairo_text_extents(cr, text.c_str(), &ext);
        Label(c, text, x + std::max(4.0, (w - ext.x_advance) / 2), y + (h - kRowHeight) / 2 + 1,
              w - 8, ink);
        cairo_restore(cr);
    } else if (kind == "check-box" || kind == "tri-state") {
        Box(cr, x + 1, y + 4, 12, 12, true, {1, 1, 1});
        if (IsChosen(view)) {
            SetInk(cr, ink);
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, x + 3.5, y + 10);
            cairo_line_to(cr, x + 6.5, y + 13);
            cairo_line_to(cr, x + 11.5, y + 6.5);
            cairo_stroke(cr);
        }
        Label(c, TextOf(view), x + 17, y, w - 17, ink);
    } else if (kind == "radio-button") {
        cairo_new_path(cr);
        cairo_arc(cr, x + 7, y + 10, 6, 0, 6.2832);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        SetInk(cr, kEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (IsChosen(view)) {
            cairo_arc(cr, x + 7, y + 10, 3, 0, 6.2832);
            SetInk(cr, ink);
            cairo_fill(cr);
        }
        Label(c, TextOf(view), x + 17, y, w - 17, ink);
    } else if (kind == "edit-text" || kind == "numeric") {
        Box(cr, x, y, w, h, true, enabled ? Ink{1, 1, 1} : Ink{0.96, 0.96, 0.96});
        Label(c, TextOf(view), x + 4, y, w - 8, ink, h);
    } else if (kind == "drop-down" || kind == "style-drop-down" || kind == "swatch-drop-down" ||
               kind == "font-drop-down" || kind == "font-family-drop-down") {
        Box(cr, x, y, w, h, true, enabled ? Ink{1, 1, 1} : Ink{0.96, 0.96, 0.96});
        Label(c, ChosenEntry(c, view), x + 4, y, w - 22, ink);
        SetInk(cr, ink);
        cairo_move_to(cr, x + w - 14, y + h / 2 - 2);
        cairo_line_to(cr, x + w - 6, y + h / 2 - 2);
        cairo_line_to(cr, x + w - 10, y + h / 2 + 3);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (qhost::ui::TreeRowCount(view) > 0 || kind == "tree-view") {
        DrawList(c, view, x, y, w, h, enabled);
        return;
    }
    DrawChildren(c, view, x, y, enabled);
}

} // namespace

std::string DrawFrontDialog(const std::string& path, double scale, IDataBase* styles) {
    IDialog* dialog = qhost::ui::FrontDialog();
    IControlView* panel = dialog ? dialog->GetDialogPanel() : nullptr;
    if (!panel) return "no dialog is open";
    if (scale <= 0 || scale > 8) return "the scale must be a number above 0, up to 8";
    const WidgetRect f = panel->GetFrame();
    const int width = static_cast<int>(f.Width() * scale + 0.5);
    const int height = static_cast<int>(f.Height() * scale + 0.5);
    if (width <= 0 || height <= 0) return "the dialog has no size";
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    cairo_scale(cr.get(), scale, scale);
    cairo_set_source_rgb(cr.get(), 0.97, 0.97, 0.96);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), kDialogFont, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), kFontSize);
    Canvas canvas{cr.get(), styles};
    DrawChildren(canvas, panel, 0, 0, panel->IsEnabled());
    cairo_surface_flush(surface.get());
    // As page pictures do, the picture's folder is made when it is missing.
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return "cannot make the folder " + target.parent_path().string() + ": " + ec.message();
    qhost::AtomicFile file(path);
    if (file.Open() != kSuccess) return "could not write '" + path + "': " + file.Error();
    if (qhost::WritePng(surface.get(), 72 * scale, file.Stream()) != kSuccess ||
        file.Commit() != kSuccess)
        return "could not write '" + path + "'";
    ReportMissingGlyphs("dialog render", path, canvas.missingGlyphs);
    return {};
}

} // namespace qshell
