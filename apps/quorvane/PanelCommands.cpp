// Script commands for the tool panel: click a tool button of the open tool
// list by its name, as a user's pointer does.

#include "ScriptCommands.h"

#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/ui/UIDriver.h"
#include "toolpanel/ToolPanelIDs.h"

#include <iostream>

namespace qshell {
namespace {

// Looks only in the front dialog. With no dialog, or one without the tool list, the result is
// null, and ClickTool reports the panel as not open.
IControlView* OpenToolList() {
    IDialog* dialog = qhost::ui::FrontDialog();
    return dialog ? qhost::ui::FindWidget(dialog->GetDialogPanel(), kHubToolListWidgetID) : nullptr;
}

// The button of the tool list showing that name, or null.
IControlView* FindToolButton(IControlView* list, const std::string& name) {
    for (int32 row = 0; row < qhost::ui::TreeRowCount(list); ++row) {
        InterfacePtr<IPanelControlData> buttons(qhost::ui::TreeRow(list, row),
                                                IID_IPANELCONTROLDATA);
        // A row that has no panel data is skipped by the test in the loop condition.
        for (int32 i = 0; buttons && i < buttons->Length(); ++i) {
            IControlView* button = buttons->GetWidget(i);
            InterfacePtr<ITextControlData> text(button, IID_ITEXTCONTROLDATA);
            // The comparison is exact, case included, and the first match in row order wins.
            if (text && text->GetString().GetPlatformString() == name) return button;
        }
    }
    return nullptr;
}

std::string ClickTool(ScriptContext& c, const CommandArgs& a) {
    if (auto e = CheckArgs(a, 1, 1); !e.empty()) return e;
    IControlView* list = OpenToolList();
    if (!list) return "the tool panel is not open (action \"Quorvane Tools\" opens it)";
    IControlView* button = FindToolButton(list, a[0]);
    if (!button) return "the tool panel shows no tool named '" + a[0] + "'";
    IDocument* doc = c.app.GetFrontDocument();
    // The number of undo steps is kept from before the click, so that the report can tell whether
    // the tool added one.
    const std::size_t before = doc ? c.app.Processor().UndoSteps(doc->GetDocDataBase()).size() : 0;
    if (!qhost::ui::Click(list, button->GetWidgetID()))
        return "the tool button '" + a[0] + "' is disabled";
    std::cout << "tool \"" << a[0] << "\": ";
    // The document must still be the front one, since a tool may change which document that is and
    // counts from two documents cannot be compared. When the count has grown, the last step in the
    // list is the one named.
    if (doc && c.app.GetFrontDocument() == doc &&
        c.app.Processor().UndoSteps(doc->GetDocDataBase()).size() > before)
        std::cout
            << "undo step \""
            << c.app.Processor().UndoSteps(doc->GetDocDataBase()).back().name.GetPlatformString()
            << "\"\n";
    else
        std::cout << "no undo step\n";
    return {};
}

const CommandRegistrar kTool("tool", {"tool NAME",
                                      "clicks the tool button NAME in the open tool panel "
                                      "(held keys apply: alt opens the tool's help video)",
                                      ClickTool});

} // namespace
} // namespace qshell
