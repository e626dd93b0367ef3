// Script commands that draw: pages of the front document, and snapshots of
// named items.

#include "ScriptCommands.h"
#include "ShellModel.h"
#include "ShellRender.h"

#include "host/io/OutsideFile.h"
#include "host/model/GeometryUtils.h"
#include "host/render/DocumentPages.h"
#include "host/render/Renderer.h"
#include "host/render/SnapshotUtils.h"
#include "host/session/IDocument.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace qshell {

namespace {

// `why` is the system's reason the file could not be written, when known.
std::string Reason(ErrorCode e, const std::string& path, const std::string& why) {
    // The causes are tried from the narrowest to the widest: a parameter error is answered without
    // looking at the path, then a problem that WriteTargetProblem finds with the path itself, and
    // only then the general message, which carries `why` in brackets when it is not empty.
    if (e == kInvalidParameterError)
        return "cannot draw that into '" + path +
               "' (a known extension: png, jpg, svg, pdf, eps; a page the document has)";
    if (std::string refused = qhost::WriteTargetProblem(path); !refused.empty()) return refused;
    return "could not write '" + path + "'" + (why.empty() ? "" : " (" + why + ")");
}

// The reason when the folder the picture goes into cannot be made.
std::string MakeParentFolder(const std::filesystem::path& path) {
    // Passing `ec` makes create_directories report a failure here instead of throwing, and a
    // folder that already exists leaves it clear. A bare file name such as a.png has no parent
    // path, so nothing is made and the result is empty.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return ec ? "cannot make the folder " + path.parent_path().string() + ": " + ec.message()
              : std::string();
}

// cairo draws pictures of at most this many pixels a side.
constexpr double kMaxPictureSide = 32767;

// Why a picture of the item cannot be drawn at the resolution, in words; empty
// when it can. Only pixel pictures have the bound.
std::string TooLargeToDraw(const std::string& name, const UIDRef& item, const std::string& path,
                           double resolution) {
    const qhost::OutputFormat format = qhost::FormatFromPath(path);
    // Formats other than PNG and JPEG leave here, before the item is measured.
    if (format != qhost::OutputFormat::kPNG && format != qhost::OutputFormat::kJPEG) return {};
    const PMRect bounds = GetPasteboardBounds(item);
    // The bound holds for each side separately, so testing the longer side covers both.
    const double points = std::max(bounds.Width(), bounds.Height());
    // There are 72 points to the inch. At 144 pixels per inch an item 1000 points across needs
    // 1000 * 144 / 72 = 2000 pixels, and the bound is reached at 16383.5 points.
    const double side = points * resolution / 72;
    if (side <= kMaxPictureSide) return {};
    std::ostringstream why;
    why << "'" << name << "' is too large to draw at " << resolution
        << " pixels per inch: " << points << " points across would take " << side
        << " pixels, and a picture has at most 32767 a side";
    return why.str();
}

} // namespace

void ReportMissingGlyphs(const char* command, const std::string& path, int32 missingGlyphs) {
    // This is a warning and not a failure: both drawing commands call it after the file has been
    // written, and still succeed.
    if (missingGlyphs > 0)
        std::cerr << command << ": " << path << ": " << missingGlyphs
                  << " characters have no glyph in their font and are drawn as boxes\n";
}

std::string RenderDocumentToFile(const IDocument* doc, const std::string& path,
                                 std::optional<int> page, double resolution, bool screen) {
    // The document, the format and the page are all checked before the folder is made, so a
    // request refused for one of them leaves no new folder on disk.
    if (!doc) return "no document is open";
    qhost::RenderOptions options;
    options.resolution = resolution;
    const qhost::OutputFormat format = qhost::FormatFromPath(path);
    // Getting kFromPath back means that the extension settled no format.
    if (format == qhost::OutputFormat::kFromPath)
        return "unknown picture format of '" + path + "' (png, jpg, svg, pdf or eps)";
    std::optional<int32> index;
    if (page) {
        // Scripts count pages from 1 and the renderer from 0, so page 3 becomes index 2.
        index = *page - 1;
    } else if (format != qhost::OutputFormat::kPDF) {
        // Only a PDF may go on without an index, and an empty index draws every page.
        index = 0;
    }
    const int32 count = qhost::DocumentPages(doc).PageCount();
    // An empty index skips this test. In a document without pages the default index 0 is refused
    // as well, since 0 >= 0, and the message adds 1 to give back the number the script used.
    if (index && (*index < 0 || *index >= count))
        return "the document has no page " + std::to_string(*index + 1) + " (it has " +
               std::to_string(count) + ")";
    if (std::string error = MakeParentFolder(path); !error.empty()) return error;
    int32 missingGlyphs = 0;
    // The renderer writes its results through these pointers, so `missingGlyphs` and `why` have to
    // outlive the RenderDocument call.
    options.missingGlyphs = &missingGlyphs;
    std::string why;
    options.writeError = &why;
    const auto view = screen ? qhost::PageView::kScreen : qhost::PageView::kPrinted;
    if (ErrorCode e = qhost::RenderDocument(doc, options, path, index, view); e != kSuccess)
        return Reason(e, path, why);
    ReportMissingGlyphs("render", path, missingGlyphs);
    return {};
}

namespace {

std::string ParseResolution(const std::string& word, double& resolution) {
    // A resolution of exactly 2400 passes; zero and negative numbers do not. `resolution` may
    // already be overwritten when this fails, so callers return at once instead of going on with
    // it.
    if (!ParseReal(word, resolution) || resolution <= 0 || resolution > 2400)
        return "the resolution must be a number of pixels per inch, up to 2400";
    return {};
}

// Constructing this constant is what registers the command: the CommandRegistrar constructor puts
// the handler into Commands() during static initialization.
const CommandRegistrar
    kRender("render",
            {"render PATH [PAGE] [RESOLUTION] [screen]",
             "draws the front document's page (1-based; default: all pages into a PDF, else "
             "page 1) at RESOLUTION pixels per inch (default 144); with the word screen, as "
             "on screen: frame edges, text threads and overset markers over the page",
             [](ScriptContext& c, const CommandArgs& args) -> std::string {
                 // The arguments are const, and the copy lets the trailing word be removed before
                 // the others are counted and read by position.
                 CommandArgs a = args;
                 // The size test keeps a lone `screen` as the PATH. With `a.pdf 2 screen` the flag
                 // is set and `a.pdf 2` remains.
                 const bool screen = a.size() > 1 && a.back() == "screen";
                 if (screen) a.pop_back();
                 if (auto e = CheckArgs(a, 1, 3); !e.empty()) return e;
                 std::optional<int> page;
                 if (a.size() > 1) {
                     int p;
                     // `p` has no value until ParseInt succeeds, so it is compared only after
                     // that. Whether the document has that many pages is tested later, in
                     // RenderDocumentToFile.
                     if (!ParseInt(a[1], p) || p < 1) return "PAGE must be a page number from 1";
                     page = p;
                 }
                 double resolution = kDefaultResolution;
                 // RESOLUTION is known by its position alone, so it needs a PAGE before it: `a.png
                 // 300` asks for page 300.
                 if (a.size() > 2)
                     if (auto e = ParseResolution(a[2], resolution); !e.empty()) return e;
                 std::string error;
                 IDocument* doc = c.FrontDocument(error);
                 if (!doc) return error;
                 return RenderDocumentToFile(doc, c.Resolve(a[0]).string(), page, resolution,
                                             screen);
             }});

const CommandRegistrar
    kSnapshot("snapshot",
              {"snapshot NAME PATH [RESOLUTION]",
               "draws the named item alone, cut to its bounds (default 144 pixels per inch)",
               [](ScriptContext& c, const CommandArgs& a) -> std::string {
                   if (auto e = CheckArgs(a, 2, 3); !e.empty()) return e;
                   double resolution = kDefaultResolution;
                   if (a.size() > 2)
                       if (auto e = ParseResolution(a[2], resolution); !e.empty()) return e;
                   std::string error;
                   IDocument* doc = c.FrontDocument(error);
                   if (!doc) return error;
                   const UIDRef item = FindItemByName(doc, a[0]);
                   if (!item.IsValid()) return "no item is named '" + a[0] + "'";
                   SnapshotUtils snapshot(item, 1, 1, resolution);
                   // The item exists at this point, so the message differs from the one for an
                   // unknown name.
                   if (!snapshot.IsValid()) return "'" + a[0] + "' has nothing to draw";
                   const std::string path = c.Resolve(a[1]).string();
                   // The size is tested before the folder is made and the export starts, so an
                   // oversized picture leaves nothing behind.
                   if (auto e = TooLargeToDraw(a[0], item, path, resolution); !e.empty()) return e;
                   if (std::string error = MakeParentFolder(path); !error.empty()) return error;
                   int32 missingGlyphs = 0;
                   std::string why;
                   if (ErrorCode e = snapshot.ExportToFile(path, &missingGlyphs, &why);
                       e != kSuccess)
                       return Reason(e, path, why);
                   ReportMissingGlyphs("snapshot", path, missingGlyphs);
                   return {};
               }});

} // namespace
} // namespace qshell
