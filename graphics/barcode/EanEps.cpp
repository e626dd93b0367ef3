#include "graphics/barcode/EanEps.h"

#include "frame/document/FrontDocumentUtils.h"
#include "graphics/barcode/EanSymbols.h"
#include "host/io/StreamUtil.h"
#include "host/model/Links.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// PostScript reals stop near 1e38; sizes far below that keep every written
// number an ordinary real.
constexpr double kLargestSize = 1e6;
constexpr double kBoxMargin = 0.5;

PMString Plain(const std::string& s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

void AppendLine(std::string& out, std::initializer_list<double> numbers, const char* word) {
    for (double n : numbers) {
        out += FormatEpsNumber(n);
        out += ' ';
    }
    out += word;
    out += '\n';
}

double WriteRuns(std::string& out, double x0, double y, double w, double h,
                 const std::string& modules, double s) {
    const double p = w + s;
    double right = x0;
    for (const BarRun& run : BarRuns(modules, false)) {
        const double x = x0 + static_cast<double>(run.first) * p;
        const double width = static_cast<double>(run.length) * p - s;
        WriteEpsBar(out, x, y, width, h);
        right = x + width;
    }
    return right;
}

bool IsSize(double v) {
    return std::isfinite(v) && v > 0 && v <= kLargestSize;
}

bool NeedsAddOnGap(const K2Vector<WideString>& codes) {
    for (const WideString& entry : codes) {
        std::string main, addOn;
        if (CompleteEan13(entry, main, addOn).empty() && !addOn.empty()) return true;
    }
    return false;
}

// Why nothing can be written into the folder, empty when it can.
std::string CheckFolder(const std::string& folder) {
    if (folder.empty()) return "Choose a folder for the barcode files";
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::u8path(folder), ec))
        return "The folder " + folder + " does not exist";
    return {};
}

// Adds a line naming the code as it was given: its 13 digits and add-on.
void AddCodeLine(std::string& lines, const std::string& main, const std::string& addOn) {
    lines += '\n';
    lines += main;
    if (!addOn.empty()) lines.append(" ").append(addOn);
}

} // namespace

// As printf's %g, without its locale and stream machinery: a thousand
// barcodes write some 120,000 numbers.
std::string FormatEpsNumber(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

void WriteEpsBar(std::string& out, double x, double y, double w, double h) {
    AppendLine(out, {x, -y}, "moveto");
    AppendLine(out, {x, -h - y}, "lineto");
    AppendLine(out, {x + w, -h - y}, "lineto");
    AppendLine(out, {x + w, -y}, "lineto");
    out += "closepath\nfill\n";
}

double WriteEpsBarcodeBars(std::string& out, double x, double y, double w, double h,
                           const std::string& mainModules, const std::string& addOn, double s,
                           double g) {
    double right = WriteRuns(out, x, y, w, h, mainModules, s);
    const std::string addOnModules = EncodeEanAddOn(addOn);
    if (addOnModules.empty()) return right;
    const double start = x + static_cast<double>(mainModules.size()) * (w + s) + g;
    return WriteRuns(out, start, y, w, h, addOnModules, s);
}

std::string CheckBarcodeLayout(double W, double h, double g, double r, bool addOnUsed) {
    if (!IsSize(W)) return "The barcode width must be a number above 0 and up to 1000000";
    if (!IsSize(h)) return "The bar height must be a number above 0 and up to 1000000";
    if (!std::isfinite(r) || r <= 0 || r > 1)
        return "The ink ratio must be above 0 and at most 100 percent";
    if (!std::isfinite(g) || g < 0) return "The add-on gap must be a number of 0 or more";
    if (addOnUsed && g >= W) return "The add-on gap must be less than the barcode width";
    return {};
}

std::string BuildEan13Eps(const std::string& main, const std::string& addOn, double W, double h,
                          double g, double r) {
    const double gap = addOn.empty() ? 0.0 : g;
    double s = 0;
    const double w = ComputeBarcodeModuleWidths(W, gap, r, BarcodeModuleCount(addOn), s);
    std::string bars;
    const double inkRight = WriteEpsBarcodeBars(bars, 0, 0, w, h, EncodeEan13(main), addOn, s, gap);
    // The add-on's last bar ends one space beyond W; the box takes it in.
    const double right = std::max(W, inkRight);
    std::string text = "%!PS-Adobe-3.0 EPSF-3.0\n";
    // Whole points, rounded outwards with room for the rounding of a device
    // that inks every pixel a bar edge touches.
    text += "%%BoundingBox: " + FormatEpsNumber(std::floor(-kBoxMargin)) + " " +
            FormatEpsNumber(std::floor(-h - kBoxMargin)) + " " +
            FormatEpsNumber(std::ceil(right + kBoxMargin)) + " " +
            FormatEpsNumber(std::ceil(kBoxMargin)) + "\n";
    text += "%%HiResBoundingBox: ";
    AppendLine(text, {0, -h, right}, "-0");
    text += "%%Title: VoraD\n%%Creator: K.L.W\n%%EndComments\n";
    text += "0 0 0 1 setcmykcolor\nnewpath\n";
    text += bars;
    text += "%%EOF\n";
    return text;
}

std::string Ean13FileName(const std::string& main, const std::string& addOn) {
    return "EAN13_" + main + (addOn.empty() ? "" : "_" + addOn) + ".eps";
}

K2Vector<PMString> WriteEan13Eps(const PMString& folder, const K2Vector<WideString>& codes,
                                 double W, double h, double g, double r, bool16) {
    K2Vector<PMString> written;
    if (codes.empty()) return written;
    if (std::string why = CheckBarcodeLayout(W, h, g, r, NeedsAddOnGap(codes)); !why.empty()) {
        ShowInfoAlert(Plain(why));
        return written;
    }
    if (std::string why = CheckFolder(folder.GetPlatformString()); !why.empty()) {
        ShowInfoAlert(Plain(why));
        return written;
    }
    struct Batched {
        std::string main, addOn;
        PMString path;
    };
    std::string skipped, failure, notWritten;
    // The files are made durable together and only then take their names.
    WriteFileBatch batch;
    std::vector<Batched> batched;
    for (const WideString& entry : codes) {
        std::string main, addOn;
        if (std::string why = CompleteEan13(entry, main, addOn); !why.empty()) {
            skipped += "\n" + why;
            continue;
        }
        // After a failure (a full disk, a file too large) the run stops:
        // every code left is named as not written.
        if (!failure.empty()) {
            AddCodeLine(notWritten, main, addOn);
            continue;
        }
        IDFile file(std::filesystem::u8path(folder.GetPlatformString()));
        file.Append(Ean13FileName(main, addOn));
        PMString path = FileUtils::IDFileToPMString(file);
        if (batch.Write(file.GetPath(), BuildEan13Eps(main, addOn, W, h, g, r)) != kSuccess) {
            failure = path.GetPlatformString() + " could not be written: " + batch.GetError();
            AddCodeLine(notWritten, main, addOn);
            continue;
        }
        batched.push_back({std::move(main), std::move(addOn), std::move(path)});
    }
    const bool closed = batch.Close() == kSuccess;
    std::string unplaced;
    for (std::size_t i = 0; i < batched.size(); ++i) {
        if (i < batch.GetPlacedCount())
            written.push_back(batched[i].path);
        else
            AddCodeLine(unplaced, batched[i].main, batched[i].addOn);
    }
    if (!closed && unplaced.empty())
        ShowInfoAlert(Plain("The barcode files may not be kept: " + batch.GetError()));
    if (!unplaced.empty()) {
        failure += (failure.empty() ? "" : "\n") +
                   std::string("The barcode files could not be kept: ") + batch.GetError();
        notWritten.insert(0, unplaced);
    }
    if (!failure.empty())
        ShowInfoAlert(Plain(failure.append("\nThese codes were not written:").append(notWritten)));
    if (!skipped.empty()) ShowInfoAlert(Plain("No barcode file was written for:" + skipped));
    return written;
}
