// Script commands a user's hands give: modifier keys, menu actions, and the
// passing of idle time.

#include "ScriptCommands.h"
#include "ShellModel.h"

#include "host/render/ImageEditorStandIn.h"
#include "host/session/ActionManager.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/session/IdleTasks.h"
#include "host/session/ScriptEngine.h"

#include <iostream>

namespace qshell {
namespace {

const CommandRegistrar
    kKeys("keys", {"keys alt|shift|ctrl|none...",
                   "holds these modifier keys from now on (none: releases them all)",
                   [](ScriptContext&, const CommandArgs& a) -> std::string {
                       if (auto e = CheckArgs(a, 1, 3); !e.empty()) return e;
                       // Starts from a fresh state, so a call replaces the keys held before: "keys
                       // alt" and then "keys shift" leaves only shift held.
                       qhost::KeyboardState keys;
                       for (const std::string& key : a) {
                           if (key == "alt") {
                               keys.alt = true;
                           } else if (key == "shift") {
                               keys.shift = true;
                           } else if (key == "ctrl") {
                               keys.ctrl = true;
                           } else if (key != "none") {
                               // Returning from inside the loop skips SetKeyboardState, so a
                               // refused list leaves the earlier keys as they were, even when its
                               // first words were valid.
                               return "unknown key '" + key + "' (alt, shift, ctrl or none)";
                           } else if (a.size() > 1) {
                               return "none stands alone";
                           }
                       }
                       qhost::SetKeyboardState(keys);
                       return {};
                   }});

// Says what the action left in the front document's undo history: a worker
// that fails is rolled back and leaves no change there.
void ReportStep(const std::string& action, IDocument* doc, std::size_t before) {
    qhost::Application* app = qhost::Application::Current();
    std::cout << "action \"" << action << "\": ";
    // The action may have closed the document or brought another to the front. The old pointer is
    // only compared here, and its database is read only once it proves to be the front document
    // still.
    if (!doc || app->GetFrontDocument() != doc) {
        std::cout << "done\n";
        return;
    }
    const auto& steps = app->Processor().UndoSteps(doc->GetDocDataBase());
    // Only growth counts: with 3 steps before and 4 after, the newest step's name is printed; an
    // equal or smaller number prints "no undo step".
    if (steps.size() > before)
        std::cout << "undo step \"" << steps.back().name.GetPlatformString() << "\"\n";
    else
        std::cout << "no undo step\n";
}

std::string PerformMenuAction(ScriptContext& c, const CommandArgs& a) {
    if (auto e = CheckArgs(a, 1, 1); !e.empty()) return e;
    const std::optional<ActionID> id = qhost::FindActionByName(a[0]);
    if (!id) return "no menu action is named '" + a[0] + "'";
    IDocument* doc = c.app.GetFrontDocument();
    // Must be counted before PerformAction, since ReportStep compares it with the number
    // afterwards; without a document it is 0 and goes unused.
    const std::size_t before = doc ? c.app.Processor().UndoSteps(doc->GetDocDataBase()).size() : 0;
    switch (qhost::PerformAction(*id)) {
    case kSuccess:
        ReportStep(a[0], doc, before);
        return {};
    case kInvalidParameterError:
        return "no menu action has the ID '" + a[0] + "'";
    default:
        return "the action '" + a[0] + "' could not be delivered";
    }
}

const CommandRegistrar
    kAction("action",
            {"action NAME-OR-ID",
             "runs a menu action by its menu name (\"Clear Space\") or number (0x2E4D11, P+0x11)",
             PerformMenuAction});

const CommandRegistrar
    kIdle("idle",
          {"idle [N]", "lets N seconds of idle time pass (default 1), running idle tasks due",
           [](ScriptContext&, const CommandArgs& a) -> std::string {
               if (auto e = CheckArgs(a, 0, 1); !e.empty()) return e;
               int seconds = 1;
               // Without N the default of 1 stands. 0 is accepted and lets no time pass; the upper
               // limit of 86400 seconds is one day.
               if (!a.empty() && (!ParseInt(a[0], seconds) || seconds < 0 || seconds > 86400))
                   return "N must be a whole number of seconds (0 to 86400)";
               // A second at a time, so that tasks due every second run each time.
               for (int i = 0; i < seconds; ++i)
                   qhost::TickIdleTasks(1000);
               return {};
           }});

const CommandRegistrar kImageEditor(
    "imageeditor",
    {"imageeditor on|off",
     "makes the image editor (\"photoshop\") available or not: on, its stand-in takes the "
     "scripts sent to it and carries them out when idle time passes",
     [](ScriptContext&, const CommandArgs& a) -> std::string {
         if (auto e = CheckArgs(a, 1, 1); !e.empty()) return e;
         // With other words refused here, the comparison with "on" below can be false only for
         // "off".
         if (a[0] != "on" && a[0] != "off") return "say on or off";
         if (qhost::SetImageEditorAvailable(a[0] == "on") != kSuccess)
             return "no session is running";
         return {};
     }});

} // namespace
} // namespace qshell
