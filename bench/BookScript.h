#pragma once
// The book the user-path benchmarks make by session script: one text frame a
// page, each holding a page of Chinese text.

#include <string>

namespace qbench {

constexpr int kCharsPerPage = 1500;

// A page of running Chinese text, paragraphs of 300 characters (script
// escapes: \n ends a paragraph).
inline std::string PageText(int page) {
    static const std::u32string kCommon =
        U"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能"
        U"下过子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加";
    std::string out;
    for (int i = 0; i < kCharsPerPage - 1; ++i) {
        char32_t c = kCommon[static_cast<std::size_t>(i * 7919 + page) % kCommon.size()];
        if (i % 300 == 299) {
            out += "\\n";
            continue;
        }
        if (i % 23 == 22) c = U'，';
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

inline std::string FrameNames(int pages) {
    std::string names;
    for (int p = 0; p < pages; ++p)
        names += " F" + std::to_string(p);
    return names;
}

// The script that makes a book of `pages` pages, one frame a page in the
// font the texts are set in, saved unlinked, then threads the frames in one
// step and saves the linked book.
inline std::string BookScript(int pages) {
    std::string script = "new book\n";
    if (pages > 1) script += "page add " + std::to_string(pages - 1) + "\n";
    for (int p = 0; p < pages; ++p)
        script += "frame F" + std::to_string(p) + " 54 54 504 684 \"" + PageText(p) + "\" page " +
                  std::to_string(p + 1) + "\n";
    for (int p = 0; p < pages; ++p)
        script += "font F" + std::to_string(p) + " \"WenQuanYi Micro Hei\"\n";
    script += "save unlinked.qvd\n";
    script +=
        "select items" + FrameNames(pages) + "\naction \"Link TextFrames\"\nsave linked.qvd\n";
    return script;
}

} // namespace qbench
