#pragma once
// The outside programs the barcode tests check against: zint (an independent
// encoder), Ghostscript (renders and measures the EPS files) and zbarimg
// (reads the symbols back). A missing program fails the test that needs it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace barcodetest {

inline bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Fails the current test when the program is missing (scripts/setup installs it).
#define REQUIRE_TOOL(name, package)                                                                \
    ASSERT_TRUE(barcodetest::HaveTool(name))                                                       \
        << name << " is missing: install the Debian package " << package << " (scripts/setup)"

// What the command prints on standard output (standard error with `withErr`).
inline std::string Run(const std::string& command, bool withErr = false) {
    std::string text;
    const std::string full = command + (withErr ? " 2>&1" : " 2>/dev/null");
    if (FILE* pipe = popen(full.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// zint's modules of the symbol, as "1" and "0" (its dump is hexadecimal).
inline std::string ZintModules(const std::string& data) {
    const std::string dump = Run("zint -b EANX --addongap=9 --dump -d " + Quote(data));
    std::string bits;
    for (char c : dump) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) continue;
        for (int b = 3; b >= 0; --b)
            bits += ((v >> b) & 1) ? '1' : '0';
    }
    return bits;
}

// Every symbol zbarimg reads in the picture, one "TYPE:DATA" a line.
inline std::string ZbarRead(const std::string& png) {
    return Run("zbarimg --quiet -Sean2.enable -Sean5.enable " + Quote(png));
}

// The EPS drawn by Ghostscript with a white margin of `margin` points around
// its box (the bars hang below y = 0, the box's top edge). Anti-aliased, so
// that no bar is widened by a rule that inks every pixel its edge touches.
inline bool RenderEps(const std::string& eps, double right, double height, double margin, int dpi,
                      const std::string& png) {
    std::ostringstream cmd;
    cmd << "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pnggray -dGraphicsAlphaBits=4 -r" << dpi
        << " -dDEVICEWIDTHPOINTS=" << right + 2 * margin
        << " -dDEVICEHEIGHTPOINTS=" << height + 2 * margin
        << " -dFIXEDMEDIA -sOutputFile=" << Quote(png) << " -c '" << margin << " "
        << height + margin << " translate' -f " << Quote(eps);
    return std::system((cmd.str() + " >/dev/null 2>&1").c_str()) == 0 &&
           std::filesystem::exists(png);
}

struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool found = false;
};

// The box Ghostscript finds around the ink, in the file's own coordinates.
inline Box InkBox(const std::string& eps) {
    constexpr double kShift = 500; // the bars lie below y = 0; keep them on the page
    const std::string out = Run(
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox -dDEVICEWIDTHPOINTS=2000"
        " -dDEVICEHEIGHTPOINTS=2000 -dFIXEDMEDIA -c '" +
            std::to_string(kShift) + " " + std::to_string(kShift) + " translate' -f " + Quote(eps),
        true);
    Box box;
    const auto at = out.find("%%HiResBoundingBox:");
    if (at == std::string::npos) return box;
    std::istringstream in(out.substr(at + 19));
    in >> box.left >> box.bottom >> box.right >> box.top;
    box.found = !in.fail();
    box.left -= kShift;
    box.right -= kShift;
    box.bottom -= kShift;
    box.top -= kShift;
    return box;
}

// The %%BoundingBox the file declares.
inline Box DeclaredBox(const std::string& text) {
    Box box;
    const auto at = text.find("%%BoundingBox:");
    if (at == std::string::npos) return box;
    std::istringstream in(text.substr(at + 14));
    in >> box.left >> box.bottom >> box.right >> box.top;
    box.found = !in.fail();
    return box;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace barcodetest
