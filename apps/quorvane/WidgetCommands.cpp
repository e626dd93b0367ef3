// Script commands that draw plain shapes, move and turn items as the layout
// does, and drive the plug-in's dialogs and panels widget by widget.

#include "DialogPicture.h"
#include "ScriptCommands.h"
#include "ShellModel.h"

#include "host/command/CmdUtils.h"
#include "host/command/ICommandSequence.h"
#include "host/model/GeometryUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelOps.h"
#include "host/model/SwatchInterfaces.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/session/Resources.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"
#include "host/ui/Widgets.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace qshell {
namespace {

// A plug-in ID ("P+34", "0x2E4D22") or a host name ("kOKButtonWidgetID").
bool ParseID(const std::string& word, uint32& id) {
    // The host's parser reads IDs as resource files write them, so the word is wrapped as a JSON
    // string first. `id` is left untouched when the word is no ID.
    const auto parsed = qhost::ParseResourceID(nlohmann::json(word));
    if (!parsed) return false;
    id = *parsed;
    return true;
}

// The styles of that name a style list may hold: those of the table it is
// bound to, else those of every style table of the document, for a list
// filled with a table's styles without a binding (the table toolbox fills
// its table-style and cell-style lists so); the list takes the one it holds.
std::vector<UID> StylesNamed(IDocument* doc, const IStyleDropDown* list, const std::string& name) {
    std::vector<UID> styles;
    // Looks the name up in one style table and appends the style only if it is found, so the
    // result holds valid UIDs only and may be empty.
    const auto add = [&](const UIDRef& workspace, const PMIID& table) {
        InterfacePtr<IStyleTable> found(StyleTableUtils::QueryStyleTable(workspace, table));
        const UID style = found ? found->FindStyleByName(Plain(name)) : kInvalidUID;
        if (style.IsValid()) styles.push_back(style);
    };
    // A database in the list's workspace reference marks the list as bound. Its own table is then
    // the only one searched, even if the name is not there.
    if (list && list->GetWorkspace().GetDataBase()) {
        add(list->GetWorkspace(), list->GetStyleTable());
        return styles;
    }
    if (!doc) return styles;
    // One name can give several styles: "Head" as both a paragraph style and a cell style yields
    // two UIDs, in the order of this list. The caller tries them in turn.
    for (const PMIID& table : {IID_IPARASTYLETABLE, IID_ICHARSTYLETABLE, IID_IOBJECTSTYLETABLE,
                               IID_ITABLESTYLETABLE, IID_ICELLSTYLETABLE})
        add(::GetUIDRef(doc), table);
    return styles;
}

UID SwatchNamed(IDocument* doc, const std::string& name) {
    InterfacePtr<ISwatchList> swatches(doc, IID_ISWATCHLIST);
    return swatches ? swatches->FindByName(Plain(name)) : kInvalidUID;
}

// Runs three commands in a row: make, name, fill. The later two need the item the first one made,
// and the caller wraps them all in one step, so this must be called from inside RunAsOneStep.
std::string NewRectangle(IDocument* doc, const std::string& name, const PMRect& bounds,
                         UID swatch) {
    const UIDRef layer = FirstSpreadLayer(doc);
    if (!layer.IsValid()) return "the document has no layer to put the item on";
    // The bounds are in pasteboard coordinates while the item is placed in its layer's, hence the
    // inverse matrix. If the layer's origin lies at (-300, -200) on the pasteboard, unscaled, a
    // corner at (-264, -128) becomes (36, 72). The path itself starts at (0, 0), and the item's
    // matrix carries this offset.
    const PMPoint at = InnerToPasteboardMatrix(layer).Inverse().Transform(bounds.LeftTop());
    NewPageItemCmd make(kSplineItemBoss, layer,
                        {qhost::model::RectPath(PMRect(0, 0, bounds.Width(), bounds.Height()))},
                        PMMatrix(1, 0, 0, 1, at.X(), at.Y()));
    // The list must hold an item before GetRef(0) below takes the first.
    if (CmdUtils::ProcessCommand(&make) != kSuccess || make.GetItemList().IsEmpty())
        return "the rectangle could not be made";
    const UIDRef item = make.GetItemList().GetRef(0);
    SetItemAttributeCmd naming;
    naming.SetName(Plain(name));
    naming.SetItemList(UIDList(item));
    if (CmdUtils::ProcessCommand(&naming) != kSuccess) return "the rectangle could not be named";
    GfxApplyAttrCmd fill;
    fill.SetAttribute({GraphicAttribute::kFillSwatch, swatch, 0});
    fill.SetItemList(UIDList(item));
    return CmdUtils::ProcessCommand(&fill) == kSuccess ? "" : "the fill could not be applied";
}

// Transforms the named item about its centre, as the layout's tools do.
std::string TransformNamed(ScriptContext& c, const std::string& name, const PMMatrix& m,
                           TransformKind kind, const char* step) {
    std::string error;
    IDocument* doc = c.FrontDocument(error);
    if (!doc) return error;
    const UIDRef item = FindItemByName(doc, name);
    if (!item.IsValid()) return "no item is named '" + name + "'";
    // The centre is taken in pasteboard coordinates, to match the space given to SetData below.
    // Both the item and its centre are found before the step begins.
    const PMPoint centre = GetPasteboardBounds(item).GetCenter();
    return RunAsOneStep(step, [&]() -> std::string {
        TransformItemsCmd cmd;
        cmd.SetItemList(UIDList(item));
        cmd.SetData(CoordinateSpace::kPasteboard, centre, m, kind, 0);
        const ErrorCode e = CmdUtils::ProcessCommand(&cmd);
        // This code gets its own message, so that a script's author can tell a move or turn that
        // goes too far from other failures.
        if (e == kInvalidParameterError)
            return "the item could not be changed: its place or size would be out of range";
        return e == kSuccess ? "" : "the item could not be changed";
    });
}

// The panel shown last by a script; widgets are looked for in the front
// dialog first, then in it.
WidgetID shownPanel;

// Picks the view in which a widget line searches. The front dialog comes first, and the result is
// null when there is neither a dialog nor a shown panel. The panel is looked up again by its ID on
// each call, as only the ID is kept between script lines.
IControlView* WidgetRoot(const std::string& word = {}) {
    IControlView* dialog = nullptr;
    if (IDialog* front = qhost::ui::FrontDialog()) dialog = front->GetDialogPanel();
    IPanelMgr* panels = qhost::ui::PanelManager();
    IControlView* panel =
        panels && shownPanel.IsValid() ? panels->GetPanelFromWidgetID(shownPanel) : nullptr;
    // A panel shown while a dialog stays open (the tool panel's tools) is
    // reached past the dialog when the dialog does not hold the widget.
    uint32 id = 0;
    // Only the part before the first slash is tested: for "P+10/2/P+11" that is the tree "P+10",
    // and a word without a slash is taken whole. The panel wins only if the dialog lacks the
    // widget and the panel has it, so a widget found in both is taken from the dialog.
    if (dialog && panel && ParseID(word.substr(0, word.find('/')), id) &&
        !qhost::ui::FindWidget(dialog, WidgetID(id)) && qhost::ui::FindWidget(panel, WidgetID(id)))
        return panel;
    return dialog ? dialog : panel;
}

// "TREE/ROW/ID": the widget ID inside row ROW (from 0) of the tree view
// TREE, for widgets that every row of a list repeats.
IControlView* RowRoot(IControlView* root, std::string& word, std::string& error) {
    const auto first = word.find('/');
    // A plain widget ID has no row part, so the root and the word stay as they are.
    if (first == std::string::npos) return root;
    const auto second = word.find('/', first + 1);
    uint32 tree = 0;
    int row = 0;
    // The second slash is checked first, because the row's length is computed from it. In
    // "P+10/2/P+11" the slashes are at 4 and 6, so the row is the 6 - 4 - 1 = 1 character "2".
    if (second == std::string::npos || !ParseID(word.substr(0, first), tree) ||
        !ParseInt(word.substr(first + 1, second - first - 1), row)) {
        error = "'" + word + "' is no widget ID (TREE/ROW/ID)";
        return nullptr;
    }
    IControlView* rowView = qhost::ui::TreeRow(qhost::ui::FindWidget(root, WidgetID(tree)), row);
    // The message needs the tree's part of `word`, so it is built before the next line cuts the
    // word down to the widget ID.
    if (!rowView) error = "no row " + std::to_string(row) + " is shown in " + word.substr(0, first);
    word = word.substr(second + 1);
    return rowView;
}

// The shared path of the widget actions: check the count, choose the root, narrow it to a row if
// the word asks for one, find the widget, then call `act`. `count` includes the action word, so
// "click ID" is 2 and "type ID TEXT" is 3. A false from `act` becomes the last message.
std::string OnWidget(const CommandArgs& a, std::size_t count,
                     const std::function<bool(IControlView*, WidgetID)>& act) {
    if (a.size() != count) return "wrong number of arguments";
    // RowRoot shortens this copy, while the messages below quote a[1] as the script wrote it.
    std::string word = a[1], error;
    IControlView* root = WidgetRoot(word);
    if (!root) return "no dialog or panel is open";
    root = RowRoot(root, word, error);
    if (!root) return error;
    uint32 id = 0;
    if (!ParseID(word, id)) return "'" + a[1] + "' is no widget ID";
    // Looking for the widget before acting keeps two failures apart: a widget that is not shown,
    // and one that is shown but does not take the action.
    if (!qhost::ui::FindWidget(root, WidgetID(id))) return "no widget " + a[1] + " is shown";
    return act(root, WidgetID(id)) ? "" : "the widget " + a[1] + " does not take that";
}

const CommandRegistrar
    kRect("rect",
          {"rect NAME X Y W H SWATCH",
           "a named rectangle filled with a swatch of the document, on the first page (points "
           "from the page's top-left corner)",
           [](ScriptContext& c, const CommandArgs& a) -> std::string {
               if (auto e = CheckArgs(a, 6, 6); !e.empty()) return e;
               IDocument* doc = nullptr;
               PMRect box;
               // ReadNewItem fills in both the document and the box, so it must succeed before the
               // swatch can be looked up in that document.
               if (auto e = ReadNewItem(c, a, doc, box); !e.empty()) return e;
               const UID swatch = SwatchNamed(doc, a[5]);
               if (!swatch.IsValid()) return "no swatch is named '" + a[5] + "'";
               return RunAsOneStep("New Rectangle",
                                   [&] { return NewRectangle(doc, a[0], box, swatch); });
           }});

const CommandRegistrar
    kMove("move", {"move NAME DX DY", "moves the named item by DX DY points, one step \"Move\"",
                   [](ScriptContext& c, const CommandArgs& a) -> std::string {
                       if (auto e = CheckArgs(a, 3, 3); !e.empty()) return e;
                       double dx, dy;
                       if (!ParseReal(a[1], dx) || !ParseReal(a[2], dy))
                           return "DX DY must be numbers";
                       // The first four numbers leave size and angle alone and the last two are
                       // the shift: "move Box 10 -5" gives (1, 0, 0, 1, 10, -5).
                       return TransformNamed(c, a[0], PMMatrix(1, 0, 0, 1, dx, dy),
                                             TransformKind::kRelative, "Move");
                   }});

const CommandRegistrar
    kRotate("rotate",
            {"rotate NAME ANGLE",
             "turns the named item about its centre to ANGLE degrees (counter-clockwise), one "
             "step \"Rotate\"",
             [](ScriptContext& c, const CommandArgs& a) -> std::string {
                 if (auto e = CheckArgs(a, 2, 2); !e.empty()) return e;
                 double angle;
                 if (!ParseReal(a[1], angle)) return "ANGLE must be a number";
                 // The sign is turned because the script counts angles counter-clockwise: "rotate
                 // Box 30" passes -30 to the matrix. The kind is absolute, so the same line run
                 // twice still leaves the item at 30 degrees.
                 return TransformNamed(c, a[0], PMMatrix().Rotate(-angle),
                                       TransformKind::kAbsoluteRotation, "Rotate");
             }});

// Returns the reason when the word is no ID or no dialog comes from it, and otherwise opens the
// dialog and returns an empty string.
std::string OpenSelectableDialog(const std::string& word) {
    uint32 boss = 0;
    if (!ParseID(word, boss)) return "BOSS must be an ID";
    InterfacePtr<IDialog> dialog(qhost::ui::CreateSelectableDialog(ClassID(boss)));
    if (!dialog) return "no dialog comes from " + word;
    dialog->Open(nullptr, kTrue);
    return {};
}

std::string OpenResourceDialog(const std::string& word) {
    uint32 resource = 0;
    if (!ParseID(word, resource)) return "RESOURCE must be a number";
    InterfacePtr<IApplication> app(qhost::ui::QueryApplication());
    // Without an application the manager pointer stays null, and the single test below answers for
    // both.
    InterfacePtr<IDialogMgr> dialogs(app ? app->QueryDialogMgr() : nullptr);
    if (!dialogs) return "the session has no dialog manager";
    // The view resource is named by the current locale, the plug-in's ID, the view type and the
    // number from the script.
    InterfacePtr<IDialog> dialog(dialogs->CreateNewDialog(
        RsrcSpec(MLocaleSetting::GetLocale(), kQuorvanePluginID, kViewRsrcType, RsrcID(resource)),
        IDialog::DialogType(0)));
    if (!dialog) return "the plug-in has no dialog " + word;
    dialog->Open();
    return {};
}

const CommandRegistrar
    kDialog("dialog",
            {"dialog open BOSS | dialog show RESOURCE | dialog close | dialog cancel | dialog "
             "render PATH [SCALE]",
             "opens the selectable dialog whose creator the boss class carries (\"P+186\": "
             "object binding) or the plug-in's dialog made from a view resource (\"5800\": the "
             "find/change list), as their tools do; closes the front dialog with OK or Cancel; "
             "or draws the front dialog as it is shown into a PNG (SCALE pixels a point, "
             "default 2)",
             [](ScriptContext& c, const CommandArgs& a) -> std::string {
                 if (a.size() == 1 && (a[0] == "close" || a[0] == "cancel")) {
                     IDialog* front = qhost::ui::FrontDialog();
                     if (!front) return "no dialog is open";
                     // The dialog is closed by a click on its own button, so a dialog that lacks
                     // the button gives an error and no other way of closing is tried.
                     const WidgetID button =
                         a[0] == "close" ? kOKButtonWidgetID : kCancelButton_WidgetID;
                     return qhost::ui::Click(front, button) ? "" : "the dialog has no " + a[0];
                 }
                 if (a.size() == 2 && a[0] == "open") return OpenSelectableDialog(a[1]);
                 if (a.size() == 2 && a[0] == "show") return OpenResourceDialog(a[1]);
                 if ((a.size() == 2 || a.size() == 3) && a[0] == "render") {
                     double scale = 2;
                     if (a.size() == 3 && !ParseReal(a[2], scale))
                         return "the scale must be a number";
                     std::string none;
                     // A missing document is no failure here: its message is dropped, and the
                     // dialog is drawn with a null database.
                     IDocument* doc = c.FrontDocument(none);
                     return DrawFrontDialog(c.Resolve(a[1]).string(), scale,
                                            doc ? doc->GetDocDataBase() : nullptr);
                 }
                 // Reached by an unknown action and also by a known one with the wrong number of
                 // words, since each test above checks both.
                 return "dialog open BOSS | dialog show RESOURCE | dialog close | dialog cancel | "
                        "dialog render PATH [SCALE]";
             }});

const CommandRegistrar
    kPanel("panel", {"panel RESOURCE WIDGET",
                     "shows the plug-in's panel built from the view resource, whose own widget is "
                     "WIDGET (\"30950 P+1018\": text transform)",
                     [](ScriptContext&, const CommandArgs& a) -> std::string {
                         if (auto e = CheckArgs(a, 2, 2); !e.empty()) return e;
                         uint32 resource = 0, widget = 0;
                         if (!ParseID(a[0], resource) || !ParseID(a[1], widget))
                             return "RESOURCE and WIDGET must be IDs";
                         IPanelMgr* panels = qhost::ui::PanelManager();
                         if (!panels) return "the host has no panel manager";
                         // The panel is created and registered only if the manager does not know
                         // its widget yet; a later line for the same panel just shows it again.
                         if (!panels->GetPanelFromWidgetID(WidgetID(widget))) {
                             InterfacePtr<IControlView> view(
                                 qhost::ui::CreateViewFromResource(RsrcID(resource)));
                             if (!view) return "no panel resource " + a[0];
                             panels->RegisterPanel(8, view, 0, PMString(), nullptr, PMString(), 0,
                                                   0.0, kQuorvanePluginID, 0);
                         }
                         panels->ShowPanelByWidgetID(WidgetID(widget));
                         // Set last, so a line that fails above leaves the panel shown before it
                         // as the one WidgetRoot searches.
                         shownPanel = WidgetID(widget);
                         return {};
                     }});

const CommandRegistrar kWidget(
    "widget",
    {"widget click ID | type ID TEXT | value ID NUMBER | swatch ID NAME | style ID NAME | entry ID "
     "N | row ID N",
     "acts on a widget of the front dialog, else of the panel shown last: clicks a button, check "
     "box or radio button, types into a text field, sets a number, picks a swatch or a style, "
     "chooses entry N (from 0) of a drop-down, clicks row N (from 0) of a list",
     [](ScriptContext& c, const CommandArgs& a) -> std::string {
         if (a.empty()) return "widget what?";
         if (a[0] == "click")
             return OnWidget(
                 a, 2, [](IControlView* root, WidgetID id) { return qhost::ui::Click(root, id); });
         // a[2] is read inside the callback, which OnWidget calls only after it has checked the
         // count, so the word is there by then. The callbacks below rely on the same order.
         if (a[0] == "type")
             return OnWidget(a, 3, [&](IControlView* root, WidgetID id) {
                 return qhost::ui::TypeText(root, id, a[2]);
             });
         if (a[0] == "value")
             return OnWidget(a, 3, [&](IControlView* root, WidgetID id) {
                 double v;
                 // A word that is no number makes the callback return false, so it is reported as
                 // something the widget does not take.
                 return ParseReal(a[2], v) && qhost::ui::SetValue(root, id, v);
             });
         if (a[0] == "swatch") {
             std::string error;
             IDocument* doc = c.FrontDocument(error);
             if (!doc) return error;
             // The swatch is looked up before OnWidget can check the count, so the size is tested
             // here before a[2] is read.
             const UID swatch = a.size() == 3 ? SwatchNamed(doc, a[2]) : kInvalidUID;
             if (!swatch.IsValid()) return "no swatch is named that";
             return OnWidget(a, 3, [&](IControlView* root, WidgetID id) {
                 return qhost::ui::ChooseSwatch(root, id, swatch);
             });
         }
         if (a[0] == "style")
             return OnWidget(a, 3, [&](IControlView* root, WidgetID id) {
                 InterfacePtr<IStyleDropDown> list(qhost::ui::FindWidget(root, id),
                                                   IID_ISTYLEDROPDOWN);
                 // Stops at the first style the list accepts. If the widget is no style list, or
                 // is one without a binding, StylesNamed gives candidates from all five style
                 // tables, and those the list does not hold are passed over.
                 for (UID style : StylesNamed(c.app.GetFrontDocument(), list.get(), a[2]))
                     if (qhost::ui::ChooseStyle(root, id, style)) return true;
                 return false;
             });
         if (a[0] == "entry" || a[0] == "row")
             return OnWidget(a, 3, [&](IControlView* root, WidgetID id) {
                 int n = 0;
                 if (!ParseInt(a[2], n)) return false;
                 // An entry is chosen through the root and the ID, but a row click needs the
                 // list's own view, so that is looked up first.
                 return a[0] == "entry" ? qhost::ui::ChooseEntry(root, id, n)
                                        : qhost::ui::ClickRow(qhost::ui::FindWidget(root, id), n);
             });
         return "cannot do '" + a[0] + "' to a widget";
     }});

} // namespace
} // namespace qshell
