// A picture of the front dialog as the user sees it: the shown widgets drawn
// plainly (frames, labels, boxes, the chosen entries, greyed when disabled),
// so that a person can check a dialog's layout and labels.

#include "DialogPicture.h"

#include "host/io/AtomicFile.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/render/PngWriter.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIDriver.h"
#include "host/ui/Widgets.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace qshell {

namespace {

constexpr const char* kDialogFont = "WenQuanYi Micro Hei";
constexpr double kFontSize = 11;
constexpr double kRowHeight = 20;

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

// The document whose styles the style lists show.
IDataBase* styleBase = nullptr;

std::string ChosenEntry(IControlView* view) {
    if (InterfacePtr<IStyleDropDown> styles(view, IID_ISTYLEDROPDOWN); styles) {
        const UID style = styles->GetSelectedStyle();
        InterfacePtr<IStyleInfo> info(style.IsValid() && styleBase ? styleBase : nullptr, style,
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

// Text from (x, y), the top of its line, cut at `width`.
void Label(cairo_t* cr, const std::string& text, double x, double y, double width, Ink ink) {
    if (text.empty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, std::max(0.0, width), kRowHeight + 4);
    cairo_clip(cr);
    SetInk(cr, ink);
    cairo_move_to(cr, x, y + kFontSize + 3);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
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

void DrawWidget(cairo_t* cr, IControlView* view, double ox, double oy, bool enabled);

void DrawChildren(cairo_t* cr, IControlView* view, double x, double y, bool enabled) {
    InterfacePtr<IPanelControlData> children(view, IID_IPANELCONTROLDATA);
    for (int32 i = 0; children && i < children->Length(); ++i)
        DrawWidget(cr, children->GetWidget(i), x, y, enabled);
}

// The rows of a list one below the other, the selected ones marked.
void DrawList(cairo_t* cr, IControlView* view, double x, double y, double w, double h,
              bool enabled) {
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
            DrawChildren(cr, rowView, x + 2, top, enabled);
        } else {
            std::string name;
            for (int32 i = 0; cells && i < cells->Length() && name.empty(); ++i)
                name = TextOf(cells->GetWidget(i));
            Label(cr, name, x + 6, top, w - 8, enabled ? kText : kGreyed);
        }
        top += height;
    }
}

void DrawWidget(cairo_t* cr, IControlView* view, double ox, double oy, bool enabled) {
    if (!view || !view->IsVisible()) return;
    const WidgetRect f = view->GetFrame();
    const double x = ox + f.left, y = oy + f.top, w = f.Width(), h = f.Height();
    enabled = enabled && view->IsEnabled();
    const Ink ink = enabled ? kText : kGreyed;
    const std::string kind = view->GetKind();
    if (kind == "static-text") {
        Label(cr, TextOf(view), x, y, w, ink);
    } else if (kind == "button") {
        cairo_save(cr);
        Box(cr, x, y, w, h, true, {0.93, 0.93, 0.93});
        cairo_text_extents_t ext;
        const std::string text = TextOf(view);
        cairo_text_extents(cr, text.c_str(), &ext);
        Label(cr, text, x + std::max(4.0, (w - ext.x_advance) / 2), y + (h - kRowHeight) / 2 + 1,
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
        Label(cr, TextOf(view), x + 17, y, w - 17, ink);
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
        Label(cr, TextOf(view), x + 17, y, w - 17, ink);
    } else if (kind == "edit-text" || kind == "numeric") {
        Box(cr, x, y, w, h, true, enabled ? Ink{1, 1, 1} : Ink{0.96, 0.96, 0.96});
        Label(cr, TextOf(view), x + 4, y, w - 8, ink);
    } else if (kind == "drop-down" || kind == "style-drop-down" || kind == "swatch-drop-down" ||
               kind == "font-drop-down" || kind == "font-family-drop-down") {
        Box(cr, x, y, w, h, true, enabled ? Ink{1, 1, 1} : Ink{0.96, 0.96, 0.96});
        Label(cr, ChosenEntry(view), x + 4, y, w - 22, ink);
        SetInk(cr, ink);
        cairo_move_to(cr, x + w - 14, y + h / 2 - 2);
        cairo_line_to(cr, x + w - 6, y + h / 2 - 2);
        cairo_line_to(cr, x + w - 10, y + h / 2 + 3);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (qhost::ui::TreeRowCount(view) > 0 || kind == "tree-view") {
        DrawList(cr, view, x, y, w, h, enabled);
        return;
    }
    DrawChildren(cr, view, x, y, enabled);
}

} // namespace

std::string DrawFrontDialog(const std::string& path, double scale, IDataBase* styles) {
    styleBase = styles;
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
    DrawChildren(cr.get(), panel, 0, 0, panel->IsEnabled());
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
    return {};
}

} // namespace qshell
