// quorvane: the command-line front end to the host with the plug-in loaded.

#include "ScriptCommands.h"

#include "host/session/Application.h"

#include <cstdlib>
#include <iostream>

namespace {

void PrintHelp() {
    std::cout
        << "usage:\n"
           "  quorvane run SCRIPT        runs a session script (see docs/session-scripts.md)\n"
           "  quorvane --help            shows this text\n"
           "\nscript commands:\n";
    for (const auto& [name, info] : qshell::Commands())
        std::cout << "  " << info.usage
                  << std::string(info.usage.size() < 28 ? 28 - info.usage.size() : 1, ' ')
                  << info.help << "\n";
}

std::string PluginPath() {
    const char* env = std::getenv("QUORVANE_PLUGIN");
    return env && *env ? env : QUORVANE_PLUGIN_PATH;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp();
        return args.empty() ? 2 : 0;
    }
    qhost::ApplicationOptions options;
    options.plugins.push_back(PluginPath());
    if (const char* session = std::getenv("QUORVANE_SESSION")) options.sessionFile = session;

    if (args[0] == "run") {
        if (args.size() != 2) {
            std::cerr << "quorvane run: expects one script\n";
            return 2;
        }
        qhost::Application app(options);
        if (std::string error = qshell::RunScript(app, args[1]); !error.empty()) {
            std::cerr << "quorvane: " << error << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "quorvane: unknown command '" << args[0] << "' (try --help)\n";
    return 2;
}
