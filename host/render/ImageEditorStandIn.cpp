/*
 * Accepts scripts sent to a BridgeTalk target, recognises two fixed shapes and does their work
 * with the host's own picture code; the script itself is not interpreted. A body is cut into
 * statements, these are matched in order against literal text and patterns to fill a job, and the
 * job is then run as a conversion or a removal. Receive ties the steps together and records a
 * refusal when parsing or running fails. A failing step puts its reason in why, by a comma
 * expression that assigns the text and yields the failure value.
 */
#include "host/render/ImageEditorStandIn.h"

#include "host/base/WideString.h"
#include "host/io/AtomicFile.h"
#include "host/object/InterfacePtr.h"
#include "host/render/PictureFiles.h"
#include "host/session/ISession.h"
#include "host/session/ScriptEngine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <vector>

namespace qhost {

namespace {

constexpr const char* kTarget = "photoshop";

// The statements of a body, each trimmed and with runs of spaces made one;
// the scripts end every statement with its own semicolon.
std::vector<std::string> Statements(const std::string& body) {
    // Every semicolon ends a statement, even one inside quotes; paths arrive as character codes,
    // so none can occur in them. For example, "a  = 1 ; b = 2" gives "a = 1" and "b = 2", the last
    // one without needing a semicolon.
    std::vector<std::string> out;
    std::string current;
    const auto flush = [&] {
        while (!current.empty() && current.back() == ' ')
            current.pop_back();
        if (!current.empty()) out.push_back(current);
        current.clear();
    };
    for (char c : body) {
        if (c == ';') {
            flush();
            continue;
        }
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        if (c == ' ' && (current.empty() || current.back() == ' ')) continue;
        current += c;
    }
    flush();
    return out;
}

// The UTF-8 path of the character codes of String.fromCharCode(…); false for
// a code out of range or a lone surrogate.
bool PathFromCharCodes(const std::string& codes, std::string& path) {
    // Codes are gathered as UTF-16 units first, because a character beyond 0xFFFF arrives as two
    // codes that can only be joined once both are read.
    std::u16string units;
    std::size_t start = 0;
    while (start < codes.size()) {
        const auto comma = codes.find(',', start);
        const std::string number = codes.substr(start, comma - start);
        // Five digits are enough for 65535 and keep std::stoul in range; 65536 to 99999 pass here
        // and fail the next test. An empty number, as in 65,,66, would make std::stoul throw.
        if (number.empty() || number.size() > 5) return false;
        const unsigned long unit = std::stoul(number);
        if (unit > 0xFFFF) return false;
        units.push_back(static_cast<char16_t>(unit));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    WideString text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            // Joins a high and a low surrogate: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The increment steps over the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        text.Append(static_cast<UTF32TextChar>(c));
    }
    path = text.ToUTF8();
    return !path.empty();
}

// Has one capturing group only; the inner groups do not capture, and the group numbers used in
// ParseConvert depend on that.
const std::string kNumber = R"((-?[0-9]+(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?))";
const std::string kCodes = R"(String\.fromCharCode\(([0-9,]*)\))";

bool MatchFile(const std::string& statement, const std::string& variable, std::string& path) {
    static const std::regex file(R"(var (file|saveFile) = new File\()" + kCodes + R"(\))");
    std::smatch m;
    // Group 1 is the variable's name and group 2 the codes; a well-formed statement for the wrong
    // variable is refused before any code is read.
    return std::regex_match(statement, m, file) && m[1] == variable &&
           PathFromCharCodes(m[2], path);
}

struct SaveOptions {
    OutputFormat format;
    std::vector<std::string> statements;
};

// A block must match statement for statement, spacing included. The blocks differ in their first
// statement, so no more than one can match.
const std::vector<SaveOptions>& SaveOptionBlocks() {
    static const std::vector<SaveOptions> blocks = {
        {OutputFormat::kJPEG,
         {"var saveOptions= new JPEGSaveOptions()", "saveOptions.quality = 12"}},
        {OutputFormat::kTIFF,
         {"var saveOptions= new TiffSaveOptions()", "saveOptions.alphaChannels = true",
          "saveOptions.layers = false", "saveOptions.imageCompression = TIFFEncoding.NONE"}},
        {OutputFormat::kGIF, {"var saveOptions= new GIFSaveOptions()"}},
        {OutputFormat::kPNG, {"saveOptions = new PNGSaveOptions()"}},
    };
    return blocks;
}

bool ParseConvert(const std::vector<std::string>& s, ImageEditorJob& job, std::string& why) {
    static const std::regex resolution(R"(doc\.resizeImage\(undefined, undefined, )" + kNumber +
                                       R"(, ResampleMethod\.NONE\))");
    static const std::regex resize(R"(doc\.resizeImage\(doc\.width \*)" + kNumber +
                                   R"(, doc\.height \*)" + kNumber +
                                   R"(, undefined, ResampleMethod\.BICUBIC\))");
    static const std::regex mode(R"(doc\.changeMode\(ChangeMode\.(RGB|GRAYSCALE|LAB|CMYK)\))");
    std::smatch m;
    job.kind = ImageEditorJob::Kind::kConvert;
    // Six fixed statements, at least one for the save options and three at the end make ten, so
    // s[0] to s[5] exist from here on. The job is filled as the parse goes and may be only partly
    // set when it fails.
    if (s.size() < 10 || !MatchFile(s[0], "file", job.source) || s[1] != "var doc = app.open(file)")
        return why = "the script does not open one file", false;
    if (!std::regex_match(s[2], m, resolution)) return why = "no resolution is set", false;
    job.resolution = std::stod(m[1]);
    if (!std::regex_match(s[3], m, resize)) return why = "no resize follows", false;
    job.xScale = std::stod(m[1]);
    job.yScale = std::stod(m[2]);
    if (!std::regex_match(s[4], m, mode)) return why = "no colour mode is set", false;
    job.family = m[1] == "RGB"         ? ColorFamily::kRGB
                 : m[1] == "GRAYSCALE" ? ColorFamily::kGray
                 : m[1] == "LAB"       ? ColorFamily::kLab
                                       : ColorFamily::kCMYK;
    if (!MatchFile(s[5], "saveFile", job.output)) return why = "no file is saved", false;
    // Index of the first save option; adding the block's length makes it the start of the closing
    // statements. For GIF it goes from 6 to 7 and the script must have exactly 10 statements, for
    // TIFF to 10 and 13.
    std::size_t i = 6;
    const auto block = std::find_if(
        SaveOptionBlocks().begin(), SaveOptionBlocks().end(), [&](const SaveOptions& b) {
            return s.size() >= i + b.statements.size() &&
                   std::equal(b.statements.begin(), b.statements.end(), s.begin() + i);
        });
    if (block == SaveOptionBlocks().end()) return why = "unknown save options", false;
    job.format = block->format;
    i += block->statements.size();
    const std::vector<std::string> tail = {
        "doc.saveAs(saveFile, saveOptions, true, Extension.LOWERCASE)",
        "doc.close(SaveOptions.DONOTSAVECHANGES)", "true"};
    if (s.size() != i + tail.size() || !std::equal(tail.begin(), tail.end(), s.begin() + i))
        return why = "the script does not end by saving and closing", false;
    const bool finite =
        std::isfinite(job.resolution) && std::isfinite(job.xScale) && std::isfinite(job.yScale);
    // The number pattern lets a minus sign and zero through, so -72 or 0 is stopped here.
    if (!finite || job.resolution <= 0 || job.xScale <= 0 || job.yScale <= 0)
        return why = "a resolution or scale that is not a positive number", false;
    return true;
}

// In ARGB32 the alpha is the top byte of each 32-bit pixel value, whatever the byte order, so a
// shift by 24 finds it. Rows are stepped by the stride, which may be longer than the pixels need.
// Other formats count as opaque.
bool Opaque(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return true;
    const int width = cairo_image_surface_get_width(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        for (int x = 0; x < width; ++x)
            if (reinterpret_cast<const uint32*>(data + static_cast<std::size_t>(y) * stride)[x] >>
                    24 !=
                0xFF)
                return false;
    return true;
}

// The picture resampled to its new pixel size, bicubic-like (cairo's good filter).
PictureSurface Resized(cairo_surface_t* source, int32 width, int32 height) {
    PictureSurface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(out.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(out.get());
    cairo_scale(cr, double(width) / cairo_image_surface_get_width(source),
                double(height) / cairo_image_surface_get_height(source));
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Without padding, the filter would mix the borders with the transparent outside, and Opaque
    // would then find alpha in an opaque picture.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return ok ? std::move(out) : nullptr;
}

ErrorCode Convert(const ImageEditorJob& job, std::string& why) {
    PictureSurface picture = DecodePicture(job.source);
    if (!picture) return why = "the file cannot be opened as a picture", kFailure;
    // A scale can round a side to nothing: 10 pixels at 0.04 make 0.4, rounded to 0, which is
    // raised to 1 below.
    const int32 width =
        static_cast<int32>(std::lround(cairo_image_surface_get_width(picture.get()) * job.xScale));
    const int32 height =
        static_cast<int32>(std::lround(cairo_image_surface_get_height(picture.get()) * job.yScale));
    if (!PictureWithinBounds({std::max(width, 1), std::max(height, 1)}))
        return why = "the resized picture would be too large", kFailure;
    PictureSurface resized = Resized(picture.get(), std::max(width, 1), std::max(height, 1));
    if (!resized) return why = "the picture cannot be resized", kOutOfMemoryError;
    // Only TIFF and PNG keep transparency (the TIFF options ask for alpha channels).
    const bool keepAlpha =
        (job.format == OutputFormat::kTIFF || job.format == OutputFormat::kPNG) &&
        !Opaque(resized.get());
    // The file is committed only after the whole picture is written; an earlier return leaves it
    // uncommitted.
    AtomicFile file(job.output);
    if (file.Open() != kSuccess) return why = "the file cannot be saved: " + file.Error(), kFailure;
    if (WriteSurface(resized.get(), job.format, job.family, keepAlpha, job.resolution, 95,
                     file.Stream()) != kSuccess)
        return why = "the picture cannot be saved in that format and mode", kFailure;
    if (file.Commit() != kSuccess)
        return why = "the file cannot be saved: " + file.Error(), kFailure;
    return kSuccess;
}

ErrorCode Remove(const ImageEditorJob& job, std::string& why) {
    std::error_code error;
    // symlink_status looks at the link itself, so a symbolic link is refused, as are a folder and
    // a missing path.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(job.source, error)))
        return why = "not a file", kFailure;
    if (!std::filesystem::remove(job.source, error)) return why = error.message(), kFailure;
    return kSuccess;
}

void Receive(const std::string& body) {
    InterfacePtr<IScriptUtils> engine(GetExecutionContextSession(), UseDefaultIID);
    ImageEditorJob job;
    std::string why;
    // The job runs only when parsing succeeded. Success is not recorded, and without an engine a
    // refusal is dropped.
    if (!ParseImageEditorScript(body, job, why) || RunImageEditorJob(job, why) != kSuccess)
        if (engine) engine->Record({"BridgeTalk", std::string(kTarget) + " refused: " + why, body});
}

} // namespace

bool ParseImageEditorScript(const std::string& body, ImageEditorJob& job, std::string& why) {
    const std::vector<std::string> s = Statements(body);
    if (s.size() == 2 && s[1] == "file.remove()") {
        job.kind = ImageEditorJob::Kind::kRemove;
        if (!MatchFile(s[0], "file", job.source)) return why = "no file to remove", false;
        return true;
    }
    return ParseConvert(s, job, why);
}

ErrorCode RunImageEditorJob(const ImageEditorJob& job, std::string& why) {
    return job.kind == ImageEditorJob::Kind::kRemove ? Remove(job, why) : Convert(job, why);
}

ErrorCode SetImageEditorAvailable(bool available) {
    InterfacePtr<IBridgeTalkUtils> bridge(GetExecutionContextSession(), UseDefaultIID);
    if (!bridge) return kFailure;
    bridge->SetReceiver(kTarget, available ? IBridgeTalkUtils::Receiver(Receive) : nullptr);
    return kSuccess;
}

} // namespace qhost
