// Answers given in advance to what the host will ask: alerts, warnings,
// file and folder choosers, and a progress bar's cancel button.

#include "ScriptCommands.h"
#include "ShellModel.h"

#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"

#include <filesystem>

namespace qshell {
namespace {

// Queues answers with the host's user-interface services before the question comes up, so a script
// must give them ahead of the command that raises the alert, chooser or progress bar. Answer picks
// the kind of question by its first word, and cancel sets the point at which a progress bar stops.
// Arguments are checked in full before anything is pushed, so a refused command leaves no answer
// waiting.
std::string Answer(ScriptContext& c, const CommandArgs& a) {
    if (a.empty()) return "answer what: alert, warning or chooser";
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    if (!ui) return "the host has no user-interface services";
    if (a[0] == "alert" || a[0] == "warning") {
        int button;
        // The order of the tests matters: the size guards a[1], and button has no value until
        // ParseInt succeeds. The range 1 to 3 also keeps the casts to int16 below lossless.
        if (a.size() < 2 || !ParseInt(a[1], button) || button < 1 || button > 3)
            return "answer " + a[0] + " BUTTON: the button's number, 1 to 3";
        if (a[0] == "alert") {
            if (a.size() != 2) return "answer alert BUTTON";
            ui->PushAlertAnswer(static_cast<int16>(button));
            return {};
        }
        if (a.size() > 3 || (a.size() == 3 && a[2] != "again" && a[2] != "never"))
            return "answer warning BUTTON [again|never]";
        // Leaving out the third word means the same as "again": the flag is true only for "never".
        ui->PushWarningAnswer({static_cast<int16>(button), a.size() == 3 && a[2] == "never"});
        return {};
    }
    if (a[0] == "chooser") {
        // Several paths answer a chooser of several files, in the order given;
        // whole paths, as a chooser returns them, whatever folder the shell runs in.
        std::vector<std::string> paths;
        // Starts at 1 to skip the word "chooser"; with no path the list stays empty, which is how
        // a cancel is given. The normalising works on the text alone, so "/a/b/../c.txt" becomes
        // "/a/c.txt".
        for (std::size_t i = 1; i < a.size(); ++i)
            paths.push_back(std::filesystem::absolute(c.Resolve(a[i])).lexically_normal().string());
        ui->PushChooserAnswers(std::move(paths));
        return {};
    }
    return "answer what: alert, warning or chooser (not '" + a[0] + "')";
}

const CommandRegistrar
    kAnswer("answer", {"answer alert BUTTON | warning BUTTON [again|never] | chooser [PATH] | "
                       "chooser PATH PATH...",
                       "answers the next alert (button 1..3), warning, or file or folder chooser "
                       "(no path: cancel; several paths: a chooser of several files picks them "
                       "all, in that order)",
                       Answer});

const CommandRegistrar
    kCancel("cancel", {"cancel progress [AT]",
                       "the next progress bar is cancelled once it reaches AT (default: at once)",
                       [](ScriptContext&, const CommandArgs& a) -> std::string {
                           if (a.empty() || a[0] != "progress" || a.size() > 2)
                               return "cancel progress [AT]";
                           // Stays 0 when AT is left out, which cancels the bar at once.
                           int at = 0;
                           if (a.size() == 2 && !ParseInt(a[1], at))
                               return "AT must be a whole number";
                           InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
                           if (!ui) return "the host has no user-interface services";
                           ui->PushProgressCancel(at);
                           return {};
                       }});

} // namespace
} // namespace qshell
