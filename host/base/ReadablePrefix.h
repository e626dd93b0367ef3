#pragma once
// What a message quotes of the user's input (a pattern, a name, a path) is
// cut to a prefix a reader can take in, ending on a whole UTF-8 character and
// marked with an ellipsis, so that a 10 MB pattern is not echoed whole.

#include <cstddef>
#include <string>
#include <string_view>

// The characters of quoted input a message keeps.
constexpr std::size_t kReadablePrefixCharacters = 80;

// `text` itself when it has at most `characters` characters (code points);
// otherwise its first `characters` characters followed by "…".
std::string ReadablePrefix(std::string_view text,
                           std::size_t characters = kReadablePrefixCharacters);
