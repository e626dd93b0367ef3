// quorvane: the command-line front end to the host with the plug-in loaded.

#include "ScriptCommands.h"
#include "ShellModel.h"
#include "ShellRender.h"

#include "host/base/ReadablePrefix.h"
#include "host/session/ActionManager.h"
#include "host/session/Application.h"

#include <cstdlib>
#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

qhost::ApplicationOptions Options();

// A book's stories and tables grow and shrink buffers of megabytes at every
// edit. Left to its defaults, the allocator maps each one afresh and unmaps
// it when freed, so an edit of a long table paid for first touches of fresh
// pages more than for its own work, and paid more the longer the table.
// Buffers up to 32 MiB now come from the heap and freed room is kept for the
// next edit.
void KeepLargeBuffersForReuse() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}

// The names `action` takes come from the plug-in's resources, so the list is
// read from a session that loads them (without its services or session file).
void PrintMenuActions() {
    qhost::ApplicationOptions options = Options();
    options.sessionFile.clear();
    options.runStartupServices = false;
    qhost::Application app(options);
    std::cout << "\nmenu actions (action NAME):\n";
    for (const auto& action : qhost::Actions())
        if (!action.name.empty() && action.name != "-") std::cout << "  " << action.name << "\n";
    for (const auto& error : app.StartupErrors())
        std::cout << "  (not all listed: " << error << ")\n";
    std::cout << "\nThe script language, with every command's arguments and examples, is\n"
                 "described in docs/session-scripts.md; the document format in\n"
                 "docs/document-format.md.\n";
}

void PrintHelp() {
    std::cout
        << "usage:\n"
           "  quorvane run SCRIPT        runs a session script (see docs/session-scripts.md)\n"
           "  quorvane render DOC -o FILE [--page N] [--resolution R] [--screen]\n"
           "                             draws a saved document's pages: FILE's extension picks\n"
           "                             the format (png, jpg, svg, pdf, eps); without --page a\n"
           "                             PDF gets every page and the others page 1; R is pixels\n"
           "                             per inch of png and jpg (default 144); --screen draws\n"
           "                             frame edges, text threads and overset markers too\n"
           "  quorvane --help            shows this text\n"
           "\n"
           "Progress bars print on standard error, alerts and choosers on standard output with\n"
           "the answer given. A failing step stops the script and exits with status 1.\n"
           "\nscript commands:\n";
    for (const auto& [name, info] : qshell::Commands())
        std::cout << "  " << info.usage << "\n      " << info.help << "\n";
    PrintMenuActions();
}

std::string PluginPath() {
    const char* env = std::getenv("QUORVANE_PLUGIN");
    return env && *env ? env : QUORVANE_PLUGIN_PATH;
}

qhost::ApplicationOptions Options() {
    qhost::ApplicationOptions options;
    options.plugins.push_back(PluginPath());
    if (const char* session = std::getenv("QUORVANE_SESSION")) options.sessionFile = session;
    return options;
}

// A session that could not load its plug-in or its resources would run
// scripts against a partial model: it stops before doing anything. A session
// file that could not be read is kept, and the user is told where this
// session's data goes instead.
bool ReportStartup(const qhost::Application& app, const char* command) {
    if (!app.SessionLoadError().empty())
        std::cerr << "quorvane: the session file was not read (" << app.SessionLoadError()
                  << "); it is kept as it was, and this session's data is saved to "
                  << app.SessionSavePath() << "\n";
    for (const auto& error : app.StartupErrors())
        std::cerr << "quorvane " << command << ": " << error << "\n";
    return app.StartupErrors().empty();
}

int Run(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "quorvane run: expects one script (quorvane run SCRIPT)\n";
        return 2;
    }
    qhost::Application app(Options());
    if (!ReportStartup(app, "run")) return 1;
    if (std::string error = qshell::RunScript(app, args[1]); !error.empty()) {
        std::cerr << "quorvane: " << error << "\n";
        return 1;
    }
    return 0;
}

int Render(const std::vector<std::string>& args) {
    std::string doc, out;
    std::optional<int> page;
    double resolution = qshell::kDefaultResolution;
    bool screen = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((a == "-o" || a == "--output") && hasValue) {
            out = args[++i];
        } else if (a == "--page" && hasValue) {
            int p;
            if (!qshell::ParseInt(args[++i], p) || p < 1) {
                std::cerr << "quorvane render: --page takes a page number from 1\n";
                return 2;
            }
            page = p;
        } else if (a == "--resolution" && hasValue) {
            if (!qshell::ParseReal(args[++i], resolution) || resolution <= 0 || resolution > 2400) {
                std::cerr << "quorvane render: --resolution takes pixels per inch, up to 2400\n";
                return 2;
            }
        } else if (a == "--screen") {
            screen = true;
        } else if (doc.empty() && !a.empty() && a[0] != '-') {
            doc = a;
        } else {
            std::cerr << "quorvane render: unexpected '" << ReadablePrefix(a) << "' (try --help)\n";
            return 2;
        }
    }
    if (doc.empty() || out.empty()) {
        std::cerr << "quorvane render: expects DOC -o FILE\n";
        return 2;
    }
    qhost::Application app(Options());
    if (!ReportStartup(app, "render")) return 1;
    std::string error;
    IDocument* opened = app.OpenDocument(doc, &error);
    if (!opened) {
        std::cerr << "quorvane render: " << (error.empty() ? "cannot open " + doc : error) << "\n";
        return 1;
    }
    if (std::string failure = qshell::RenderDocumentToFile(opened, out, page, resolution, screen);
        !failure.empty()) {
        std::cerr << "quorvane render: " << failure << "\n";
        return 1;
    }
    std::cout << "wrote " << out << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    KeepLargeBuffersForReuse();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp();
        return args.empty() ? 2 : 0;
    }
    if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
        PrintHelp();
        return 0;
    }
    if (args[0] == "run") return Run(args);
    if (args[0] == "render") return Render(args);
    std::cerr << "quorvane: unknown command '" << ReadablePrefix(args[0]) << "' (try --help)\n";
    return 2;
}
