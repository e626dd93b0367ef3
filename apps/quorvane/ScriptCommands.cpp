#include "ScriptCommands.h"

#include "ScriptLexer.h"

#include "host/session/Application.h"

#include <fstream>

namespace qshell {

std::map<std::string, CommandInfo>& Commands() {
    static std::map<std::string, CommandInfo> commands;
    return commands;
}

std::filesystem::path ScriptContext::Resolve(const std::string& path) const {
    std::filesystem::path p(path);
    return p.is_absolute() ? p : baseDir / p;
}

IDocument* ScriptContext::FrontDocument(std::string& error) const {
    IDocument* doc = app.GetFrontDocument();
    if (!doc) error = "no document is open";
    return doc;
}

std::string RunScript(qhost::Application& app, const std::filesystem::path& script) {
    std::ifstream in(script);
    if (!in) return "cannot read " + script.string();
    ScriptContext context{app, script.parent_path()};
    std::string line;
    while (std::getline(in, line)) {
        ++context.line;
        std::string error;
        auto words = SplitScriptLine(line, error);
        const std::string where =
            script.filename().string() + ":" + std::to_string(context.line) + ": ";
        if (!words) return where + error;
        if (words->empty()) continue;
        auto command = Commands().find(words->front());
        if (command == Commands().end()) return where + "unknown command '" + words->front() + "'";
        CommandArgs args(words->begin() + 1, words->end());
        if (std::string failure = command->second.run(context, args); !failure.empty())
            return where + words->front() + ": " + failure;
    }
    return {};
}

} // namespace qshell
