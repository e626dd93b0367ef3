#pragma once
// A picture of the front dialog, for a person to look at.

#include <string>

class IDataBase;

namespace qshell {

// Draws the front dialog's shown widgets into a PNG at `scale` pixels a
// point, its style lists naming the styles of `styles` (the front document's
// database, or null); the reason when it cannot, else empty.
std::string DrawFrontDialog(const std::string& path, double scale, IDataBase* styles);

} // namespace qshell
