#pragma once
// The one place where the plug-in builds script text and hands it to the
// host's scripting: the modifier keys, web pages opened in Safari, and jobs
// for the image editor through BridgeTalk. Nothing here alerts.
//
// Values carried inside script string literals (a URL, the lines of an image
// editor script) are escaped, so a quote or backslash in them ends no literal
// and cannot add statements of its own.

#include "host/base/PMString.h"
#include "host/session/ScriptEngine.h"

#include <string>
#include <string_view>

// The label every script runs under.
inline constexpr const char* kQuorvaneScriptLabel = "QuorvaneScript";

[[nodiscard]] ErrorCode RunScriptSnippet(const PMString& label, const ScriptData& script,
                                         const ScriptListData& arguments, ScriptData* result);
// Runs AppleScript text through app.doScript. The text is script, not a
// value: it is put into the JavaScript literal as it is.
[[nodiscard]] ErrorCode RunAppleScript(const PMString& appleScript);
void OpenUrlInSafari(const PMString& url);

bool16 IsAltKeyDown();
bool16 IsShiftKeyDown();
bool16 IsCtrlKeyDown();

// Sends the body (one statement a line) to the image editor; the utility's result.
[[nodiscard]] ErrorCode SendScriptToPhotoshop(const PMString& body);

// Escapes for a value inside a string literal: backslash and the quote that
// delimits the literal get a backslash; CR and LF become \r and \n.
std::string EscapeForJavaScriptLiteral(std::string_view value, char quote);
std::string EscapeForAppleScriptLiteral(std::string_view value);
