#pragma once
// Drawing documents and items to picture files for the shell.

#include "host/base/Types.h"

#include <optional>
#include <string>

class IDocument;

namespace qshell {

// Pixels per inch of PNG and JPEG output unless a command says otherwise.
constexpr double kDefaultResolution = 144;

// Tells the user on standard error that a picture the command wrote shows
// characters as missing-glyph boxes (a font not installed, or a character its
// font has no glyph for); says nothing when it shows none.
void ReportMissingGlyphs(const char* command, const std::string& path, int32 missingGlyphs);

// Draws the document into `path` (format from its extension: png, jpg, svg,
// pdf, eps): the page numbered `page` (1-based) or, without one, every page
// into a PDF and the first page into the other formats; with `screen`, as the
// typesetter sees it on screen (frame edges, text threads, overset markers).
// An empty string on success, else the reason.
std::string RenderDocumentToFile(const IDocument* doc, const std::string& path,
                                 std::optional<int> page, double resolution, bool screen = false);

} // namespace qshell
