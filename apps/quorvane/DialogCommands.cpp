// Script commands for the plug-in's dialogs: open one from its resource, as a
// tool of the tool panel does, and click its widgets.

#include "ScriptCommands.h"

#include "host/base/IDs.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Dialogs.h"
#include "host/ui/UIDriver.h"

#include <charconv>

namespace qshell {
namespace {

// Opens a plug-in dialog from its resource number and clicks widgets in whichever dialog is in
// front, so a dialog must be open before click is used. Numbers and widget names are parsed from
// text first, and after a successful open or click ReportUI is called. ParseNumber takes decimal
// or 0x hexadecimal and insists that the whole text is used, so "12x", "-5", a bare "0x" and
// values too large for uint32 are refused.
bool ParseNumber(std::string_view text, uint32& value) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// OK, Cancel, P+N (the plug-in's prefix plus N) or a whole widget ID.
bool ParseWidget(const std::string& text, WidgetID& id) {
    if (text == "OK") {
        id = kOKButtonWidgetID;
        return true;
    }
    if (text == "Cancel") {
        id = kCancelButton_WidgetID;
        return true;
    }
    uint32 n = 0;
    if (text.starts_with("P+")) {
        // The part after "P+" may be hexadecimal too: "P+0x11" gives the plug-in's prefix plus 17.
        if (!ParseNumber(std::string_view(text).substr(2), n)) return false;
        id = WidgetID(kQuorvanePrefix + n);
        return true;
    }
    if (!ParseNumber(text, n)) return false;
    id = WidgetID(n);
    return true;
}

std::string OpenDialog(ScriptContext& c, const CommandArgs& a) {
    if (auto e = CheckArgs(a, 1, 1); !e.empty()) return e;
    uint32 resource = 0;
    if (!ParseNumber(a[0], resource)) return "RESOURCE must be a number";
    InterfacePtr<IApplication> app(qhost::ui::QueryApplication());
    // A missing application is passed on as a null manager, so the one test below covers both
    // cases.
    InterfacePtr<IDialogMgr> dialogs(app ? app->QueryDialogMgr() : nullptr);
    if (!dialogs) return "the session has no dialog manager";
    InterfacePtr<IDialog> dialog(dialogs->CreateNewDialog(
        RsrcSpec(MLocaleSetting::GetLocale(), kQuorvanePluginID, kViewRsrcType, RsrcID(resource)),
        IDialog::DialogType(0)));
    if (!dialog) return "the plug-in has no dialog " + a[0];
    dialog->Open();
    ReportUI(c);
    return {};
}

std::string ClickWidget(ScriptContext& c, const CommandArgs& a) {
    if (auto e = CheckArgs(a, 1, 1); !e.empty()) return e;
    // Fetched afresh for each click, since an earlier click may have closed a dialog or opened
    // another; the pointer is not used after Click for the same reason.
    IDialog* dialog = qhost::ui::FrontDialog();
    if (!dialog) return "no dialog is open";
    WidgetID id;
    if (!ParseWidget(a[0], id)) return "WIDGET must be OK, Cancel, P+N or a number";
    // A false result covers a widget that is absent as well as one that is disabled.
    if (!qhost::ui::Click(dialog, id)) return "the dialog has no enabled widget " + a[0];
    ReportUI(c);
    return {};
}

const CommandRegistrar kDialog("dialog", {"dialog RESOURCE",
                                          "opens the plug-in's dialog made from that resource, "
                                          "as its tool does",
                                          OpenDialog});
const CommandRegistrar kClick("click",
                              {"click WIDGET",
                               "clicks a widget of the front dialog: OK, Cancel, P+N or "
                               "a widget ID (a check box toggles, a radio button is chosen)",
                               ClickWidget});

} // namespace
} // namespace qshell
