#pragma once
// Splits a session-script line into words: whitespace separates them, double
// quotes group a word (with \", \\ and \n, a line break, inside), and # starts a comment.

#include <optional>
#include <string>
#include <vector>

namespace qshell {

// The words of the line, or nothing with `error` set when a quote is left open.
[[nodiscard]] std::optional<std::vector<std::string>> SplitScriptLine(const std::string& line,
                                                                      std::string& error);

} // namespace qshell
