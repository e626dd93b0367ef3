#pragma once
// Font names as a typesetter types them: text in a font the machine does not
// have is set in the default font and drawn as boxes, so a misspelled name is
// refused where it is typed rather than found later in a picture.

#include <string>

namespace qshell {

// Empty when the font family is installed (or registered) and, when `face`
// is given, has that face (names compared without case, as the host finds
// fonts; "Regular" names the family's plain face whatever its own name);
// else the reason, naming the families or faces there are.
std::string FontNotFound(const std::string& family, const std::string& face);

} // namespace qshell
