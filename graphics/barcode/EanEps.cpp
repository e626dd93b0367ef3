#include "graphics/barcode/EanEps.h"

#include "frame/document/FrontDocumentUtils.h"
#include "graphics/barcode/EanSymbols.h"
#include "host/io/StreamUtil.h"
#include "host/model/Links.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <tuple>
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
        AppendEpsNumber(out, n);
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

constexpr int kSignificantDigits = 6;
// 10^-4 to 10^6: the magnitudes that %g writes without an exponent, and the
// first one beyond.
constexpr double kDecades[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// A scaled value this close to a half may round either way in binary: the
// exact formatting decides it.
constexpr double kTieMargin = 1e-6;

char* FormatExactly(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::general, kSignificantDigits).ptr;
}

// The six significant digits of |value| as an integer from 100000 to 999999
// and the number of them after the decimal point, when %g writes the value
// without an exponent and the rounding is plain; false otherwise.
bool SixDigits(double magnitude, long& digits, int& decimals) {
    if (!(magnitude >= kDecades[0] && magnitude < kDecades[10])) return false;
    int decade = 0; // magnitude lies in [10^(decade-4), 10^(decade-3))
    while (magnitude >= kDecades[decade + 1])
        ++decade;
    for (decimals = kSignificantDigits - 1 - (decade - 4); decimals >= 0; --decimals) {
        if (decimals > 9) return false;
        const double scaled = magnitude * kScales[decimals];
        const long whole = static_cast<long>(scaled); // scaled is below 10^7
        const double fraction = scaled - static_cast<double>(whole);
        if (std::fabs(fraction - 0.5) < kTieMargin) return false;
        digits = whole + (fraction > 0.5 ? 1 : 0);
        if (digits < 1000000) return digits >= 100000;
        // Rounded up to the next decade (9.999995 is 10.0000): one decimal fewer.
    }
    return false;
}

// Writes |value| as %g does, into at least 32 characters; returns the end.
char* FormatNumber(char* first, double value) {
    long digits = 0;
    int decimals = 0;
    if (!SixDigits(std::fabs(value), digits, decimals))
        return FormatExactly(first, first + 32, value);
    char six[kSignificantDigits];
    for (int i = kSignificantDigits - 1; i >= 0; --i, digits /= 10)
        six[i] = static_cast<char>('0' + digits % 10);
    char* out = first;
    if (value < 0) *out++ = '-';
    const int whole = kSignificantDigits - decimals; // digits before the point, when above 0
    if (whole > 0) {
        out = std::copy(six, six + whole, out);
    } else {
        *out++ = '0';
    }
    int fractionEnd = kSignificantDigits;
    while (fractionEnd > std::max(whole, 0) && six[fractionEnd - 1] == '0')
        --fractionEnd;
    if (fractionEnd > std::max(whole, 0)) {
        *out++ = '.';
        for (int zero = whole; zero < 0; ++zero)
            *out++ = '0';
        out = std::copy(six + std::max(whole, 0), six + fractionEnd, out);
    }
    return out;
}

} // namespace

// As printf's %g, without its locale and stream machinery: a thousand
// barcodes write some 120,000 numbers. Numbers %g writes without an exponent
// are written from their six digits; the rest, and roundings of a half, by
// the standard library's exact formatting.
std::string FormatEpsNumber(double value) {
    char buffer[32];
    return std::string(buffer, FormatNumber(buffer, value));
}

void AppendEpsNumber(std::string& out, double value) {
    char buffer[32];
    out.append(buffer, FormatNumber(buffer, value));
}

// Each of the bar's two edges and two heights is formatted once and written twice.
void WriteEpsBar(std::string& out, double x, double y, double w, double h) {
    char left[32], right[32], top[32], bottom[32];
    const std::string_view l(left, FormatNumber(left, x) - left);
    const std::string_view r(right, FormatNumber(right, x + w) - right);
    const std::string_view t(top, FormatNumber(top, -y) - top);
    const std::string_view b(bottom, FormatNumber(bottom, -h - y) - bottom);
    for (const auto& [px, py, word] :
         {std::tuple{l, t, "moveto\n"}, std::tuple{l, b, "lineto\n"}, std::tuple{r, b, "lineto\n"},
          std::tuple{r, t, "lineto\n"}}) {
        out.append(px).append(1, ' ').append(py).append(1, ' ').append(word);
    }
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
    const IDFile folderFile(std::filesystem::u8path(folder.GetPlatformString()));
    // The files are made durable together and only then take their names.
    WriteFileBatch batch(folderFile.GetPath());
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
        const std::string name = Ean13FileName(main, addOn);
        IDFile file = folderFile;
        file.Append(name);
        PMString path = FileUtils::IDFileToPMString(file);
        if (batch.Write(name, BuildEan13Eps(main, addOn, W, h, g, r)) != kSuccess) {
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
