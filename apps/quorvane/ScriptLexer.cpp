/*
 * Splits a script line in one pass over its characters, with one flag for an open quote and
 * another for a word that has begun.
 */
#include "ScriptLexer.h"

namespace qshell {

std::optional<std::vector<std::string>> SplitScriptLine(const std::string& line,
                                                        std::string& error) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash before any character other than a quote, a backslash, n or r is kept as
            // it stands.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                word += '\n';
                ++i;
            } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'r') {
                // Alerts end their lines with carriage returns, as the host's do.
                word += '\r';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        // A # also ends the line in the middle of a word: ab#c gives ab. Inside quotes it is
        // ordinary text.
        if (c == '#') break;
        if (c == '"') {
            // Setting `inWord` lets "" produce an empty word.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "a quote is not closed";
        return std::nullopt;
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

} // namespace qshell
