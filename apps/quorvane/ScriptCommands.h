#pragma once
// The commands of session scripts. Each command lives in a source file of its
// concern and registers itself here; `quorvane --help` lists them.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qhost {
class Application;
}
class IDocument;

namespace qshell {

struct ScriptContext {
    qhost::Application& app;
    std::filesystem::path baseDir; // relative paths in a script resolve against its folder
    int line = 0;
    std::size_t uiSeen = 0; // alerts, progress bars and choosers already reported

    std::filesystem::path Resolve(const std::string& path) const;
    // The front document; sets `error` when there is none.
    IDocument* FrontDocument(std::string& error) const;
};

using CommandArgs = std::vector<std::string>;
// Returns an empty string on success, else the reason the step failed.
using CommandHandler = std::function<std::string(ScriptContext&, const CommandArgs&)>;

struct CommandInfo {
    std::string usage; // "open PATH"
    std::string help;  // one line
    CommandHandler run;
};

std::map<std::string, CommandInfo>& Commands();

struct CommandRegistrar {
    CommandRegistrar(const std::string& name, CommandInfo info) {
        Commands()[name] = std::move(info);
    }
};

// An empty string when the command got between `min` and `max` arguments,
// else the reason.
std::string CheckArgs(const CommandArgs& args, std::size_t min, std::size_t max);

// Prints what the host showed since the last report: alerts with the answer
// given and choosers with the path chosen on standard output, progress bars on
// standard error.
void ReportUI(ScriptContext& context);

// Runs every line of the script; stops at the first failing step and returns
// its message (with the line number), or an empty string.
std::string RunScript(qhost::Application& app, const std::filesystem::path& script);

} // namespace qshell
