/*
 * Builds small scripts as text and runs them through the host's scripting. The key queries and
 * RunAppleScript go through RunScriptSnippet under one label, while image editor jobs go to the
 * BridgeTalk utility. Values are escaped once for each string literal they are nested in, and the
 * order of these escapes matters.
 */
#include "frame/script/ScriptBridge.h"

#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"

#include <tuple>
#include <vector>

namespace {

// 'eSrU': the host's code for a user script run.
constexpr uint32 kUserScriptCode = 1699967573;

std::string Escape(std::string_view value, std::string_view special) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        // A raw line break would end the literal in the middle, so it is written as a backslash
        // and a letter. Other characters get a backslash only when listed in special.
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            if (special.find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

// Keeps the host from treating script text as an interface string to be translated.
PMString Literal(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

// Any failure, in running the script or in reading its result as a boolean, counts as the key
// being up.
bool16 RunKeyScript(const char* text) {
    ScriptData result;
    if (RunScriptSnippet(Literal(kQuorvaneScriptLabel), ScriptData(Literal(text)), {}, &result) !=
        kSuccess)
        return kFalse;
    bool16 down = kFalse;
    if (result.GetBoolean(&down) != kSuccess) return kFalse;
    return down ? kTrue : kFalse;
}

// The body's lines: cut at LF (a final LF makes no empty line), CRs removed.
std::vector<std::string> BodyLines(const std::string& body) {
    // Blank lines inside the body are kept: a, CR LF, b, LF, LF, c gives the four lines a, b, an
    // empty one and c.
    std::vector<std::string> lines;
    std::string line;
    for (char c : body) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

// The backslash is always in the set, or one already in the value would join with the character
// after it.
std::string EscapeForJavaScriptLiteral(std::string_view value, char quote) {
    return Escape(value, std::string("\\") + quote);
}

std::string EscapeForAppleScriptLiteral(std::string_view value) {
    return Escape(value, "\\\"");
}

[[nodiscard]] ErrorCode RunScriptSnippet(const PMString& label, const ScriptData& script,
                                         const ScriptListData& arguments, ScriptData* result) {
    InterfacePtr<IScriptUtils> scripting(GetExecutionContextSession(), UseDefaultIID);
    if (!scripting) return kFailure;
    return scripting->RunScript(label, script, arguments, result, PMString(), kFalse, kFalse,
                                kUserScriptCode, PMString());
}

[[nodiscard]] ErrorCode RunAppleScript(const PMString& appleScript) {
    // The text lands between single quotes unchanged, so callers must already have escaped what
    // they put into it for that quote.
    const std::string script = "app.doScript('" + appleScript.GetPlatformString() +
                               "',ScriptLanguage.APPLESCRIPT_LANGUAGE);";
    ScriptData result;
    return RunScriptSnippet(Literal(kQuorvaneScriptLabel), ScriptData(Literal(script)), {},
                            &result);
}

void OpenUrlInSafari(const PMString& url) {
    // The URL sits in an AppleScript literal, which sits in the JavaScript
    // literal of RunAppleScript: escape for both, the inner one first.
    const std::string value =
        EscapeForJavaScriptLiteral(EscapeForAppleScriptLiteral(url.GetPlatformString()), '\'');
    // A double quote in the URL becomes \" for AppleScript and then \\" for JavaScript; each
    // language takes one layer off again. The \\r likewise reaches JavaScript as \r, which makes
    // it the line break AppleScript needs between statements.
    const std::string appleScript = std::string("tell application \"Safari\" \\r ") +
                                    "open location \"" + value + "\" \\r" + "end tell\\r";
    // Opening a page changes no document: a script that does not run leaves nothing behind.
    std::ignore = RunAppleScript(Literal(appleScript));
}

bool16 IsAltKeyDown() {
    return RunKeyScript("ScriptUI.environment.keyboardState.altKey");
}

bool16 IsShiftKeyDown() {
    return RunKeyScript("ScriptUI.environment.keyboardState.shiftKey");
}

bool16 IsCtrlKeyDown() {
    return RunKeyScript("ScriptUI.environment.keyboardState.ctrlKey");
}

// Wraps the body in a second script that rebuilds it as a string and sends it as a BridgeTalk
// message.
[[nodiscard]] ErrorCode SendScriptToPhotoshop(const PMString& body) {
    std::string wrapper = "\n";
    wrapper += "var bt = new BridgeTalk();\n";
    wrapper += "bt.target = \"photoshop\";\n";
    wrapper += "var script = \"\";\n";
    // The lines are joined without a break between them, so each statement must bring its own
    // semicolon: x=1; and y=2; arrive as x=1;y=2;.
    for (const std::string& line : BodyLines(body.GetPlatformString()))
        wrapper += "script+=\"" + EscapeForJavaScriptLiteral(line, '"') + "\"\n";
    wrapper += "\n";
    wrapper += "bt.body = script;\n";
    wrapper += "bt.send();\n";
    wrapper += "\n";
    InterfacePtr<IBridgeTalkUtils> bridge(GetExecutionContextSession(), UseDefaultIID);
    if (!bridge) return kFailure;
    return bridge->RunScript(Literal(wrapper));
}
