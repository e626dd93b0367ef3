/*
 * Runs a session script one line at a time: RunScript reads the whole file, splits each line into
 * words, looks the first word up in the table behind Commands() and hands the rest to that
 * command's handler. One ScriptContext lasts for the whole run and carries the line number, the
 * folder for relative paths and how much of the host's UI record has been printed. Registrars fill
 * the table during static initialization, so it is ready before a script runs. After each command
 * ReportUI prints what the host showed, and the first non-empty failure ends the run.
 */
#include "ScriptCommands.h"

#include "ScriptLexer.h"

#include "host/base/ReadablePrefix.h"
#include "host/io/OutsideFile.h"
#include "host/session/Application.h"
#include "host/ui/Alerts.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>

namespace qshell {

std::map<std::string, CommandInfo>& Commands() {
    // A local static is built on the first call, so registrars in different source files can add
    // to the map in whatever order they are initialized.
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

std::string CheckArgs(const CommandArgs& args, std::size_t min, std::size_t max) {
    if (args.size() >= min && args.size() <= max) return {};
    if (min == max) return "expects " + std::to_string(min) + " argument(s)";
    // The largest size_t value stands for no upper limit, so it must not be printed as a number.
    if (max == static_cast<std::size_t>(-1))
        return "expects at least " + std::to_string(min) + " argument(s)";
    return "expects " + std::to_string(min) + " to " + std::to_string(max) + " argument(s)";
}

namespace {

void ReportShown(const IUIServices::Shown& shown) {
    switch (shown.kind) {
    case IUIServices::kProgress:
        std::cerr << "progress: \"" << shown.message << "\" " << shown.minimum << ".."
                  << shown.maximum << ", reached " << shown.lastPosition
                  << (shown.cancelled ? ", cancelled" : "") << "\n";
        return;
    case IUIServices::kOpenFile:
    case IUIServices::kSaveFile:
    case IUIServices::kFolder:
        std::cout << "chooser: \"" << shown.message << "\" -> ";
        // Several chosen paths are listed with commas; otherwise `path` is printed, and an empty
        // one counts as cancelled.
        if (shown.paths.size() > 1) {
            for (std::size_t i = 0; i < shown.paths.size(); ++i)
                std::cout << (i ? ", " : "") << shown.paths[i];
            std::cout << "\n";
            return;
        }
        std::cout << (shown.path.empty() ? std::string("cancelled") : shown.path) << "\n";
        return;
    default:
        break;
    }
    std::cout << "alert: \"" << shown.message << "\"";
    if (!shown.buttons.empty()) {
        std::cout << " [";
        for (std::size_t i = 0; i < shown.buttons.size(); ++i)
            std::cout << (i ? " | " : "") << shown.buttons[i];
        std::cout << "]";
    }
    if (shown.suppressed) std::cout << " (not shown again)";
    const auto answer = static_cast<std::size_t>(shown.answer);
    // Answers count buttons from 1: with the buttons Yes and No, answer 2 prints No. A negative
    // answer turns into a huge size_t and fails the range test, then fails the next test too, so
    // nothing is printed for it or for 0.
    if (answer >= 1 && answer <= shown.buttons.size())
        std::cout << " -> " << shown.buttons[answer - 1];
    else if (shown.answer > 0)
        std::cout << " -> " << shown.answer;
    std::cout << "\n";
}

} // namespace

void ReportUI(ScriptContext& context) {
    IUIServices* ui = qhost::ui::QueryUIServices();
    if (!ui) return;
    const auto& record = ui->Record();
    if (context.uiSeen > record.size()) context.uiSeen = 0; // the record was cleared
    for (; context.uiSeen < record.size(); ++context.uiSeen)
        ReportShown(record[context.uiSeen]);
    std::cout.flush();
    // Gives back the reference that QueryUIServices handed out.
    ui->Release();
}

namespace {

// An editor may put a UTF-8 byte-order mark before the first command.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

} // namespace

std::string RunScript(qhost::Application& app, const std::filesystem::path& script) {
    std::string text, why;
    if (qhost::ReadOutsideFile(script, qhost::OutsideFileKind::kScript, text, &why) != kSuccess)
        return why;
    ScriptContext context{app, script.parent_path()};
    std::string_view rest = WithoutByteOrderMark(text);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        // A last line without a line break gives npos: the whole remainder was taken as the line,
        // and `rest` is emptied to end the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Counted before the line is split, so blank and comment lines keep the numbers in
        // messages equal to those in an editor.
        ++context.line;
        std::string error;
        auto words = SplitScriptLine(line, error);
        const std::string where =
            script.filename().string() + ":" + std::to_string(context.line) + ": ";
        if (!words) return where + error;
        if (words->empty()) continue;
        auto command = Commands().find(words->front());
        if (command == Commands().end())
            return where + "unknown command '" + ReadablePrefix(words->front()) + "'";
        CommandArgs args(words->begin() + 1, words->end());
        std::string failure = command->second.run(context, args);
        // Reported before the failure is looked at, so alerts raised by a failing command are
        // still printed.
        ReportUI(context);
        if (!failure.empty()) return where + words->front() + ": " + failure;
    }
    return {};
}

} // namespace qshell
