// Chinese prose set through the shell and read back from the PDF it draws:
// in three frame widths no line starts with closing punctuation or ends with
// an opening bracket or quote, and no character is lost.

#include "host/base/WideString.h"
#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";

// What a Chinese editor refuses at a line's start and end.
const std::u16string kNoLineStart = u"。，、？！：；）」』》〉】〕”’·";
const std::u16string kNoLineEnd = u"（「『《〈【〔“‘";

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::string PdfName(int width) {
    std::ostringstream name;
    name << "w" << width << ".pdf";
    return name.str();
}

std::u16string FromUtf8(const std::string& s) {
    return WideString::FromUTF8(s).Units();
}

// Prose whose punctuation falls at many places of the line: each paragraph
// is the same text after a longer lead.
std::u16string Prose() {
    const std::u16string prose =
        u"春天来了，小草从地下探出头来。“你好！”她笑着说，“我们去公园（就在河边）走走吧？”"
        u"我读过《红楼梦》、《西游记》和《水浒传》；其中，我最喜欢的是《西游记》。"
        u"他问：“真的吗？”我答：“当然！”于是，我们一起出发了。路上，风很大，雨也很大。";
    std::u16string all;
    for (size_t s = 0; s < 4; ++s) {
        if (s > 0) all += u'\r';
        all.append(u"甲乙丙丁戊己庚辛壬癸", 0, s * 3);
        all += prose;
    }
    return all;
}

TEST(ChineseLinesPdfTest, ProseReadBackFromThePdfKeepsTheLineRulesInThreeWidths) {
    ASSERT_TRUE(fs::exists(kShell)) << kShell << " is not built";
    ASSERT_EQ(Output("command -v pdftotext >/dev/null && echo ok"), "ok\n")
        << "pdftotext (Debian package poppler-utils) is missing";
    rtest::ScratchFolder folder;
    // Paragraphs are written \n in the script's quotes.
    std::string text;
    for (const std::string& part : {WideString(Prose()).ToUTF8()})
        for (char c : part)
            text += c == '\r' ? std::string("\\n") : std::string(1, c);
    std::ofstream script(folder.File("lines.qvs"));
    const int widths[] = {150, 204, 258};
    for (int width : widths)
        script << "new\nframe prose 36 36 " << width << " 700 \"" << text << "\"\n"
               << "font prose \"WenQuanYi Micro Hei\" Regular 12\n"
               << "render " << PdfName(width) << "\n";
    script.close();
    const std::string run = Output("cd '" + folder.Path().string() + "' && '" + kShell.string() +
                                   "' run lines.qvs 2>&1; echo status $?");
    ASSERT_NE(run.find("status 0"), std::string::npos) << run;

    std::u16string want;
    for (char16_t u : Prose())
        if (u != u'\r') want.push_back(u);
    for (int width : widths) {
        const std::string pdf = folder.File(PdfName(width));
        std::istringstream lines(Output("pdftotext -nopgbrk '" + pdf + "' -"));
        std::u16string joined;
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            std::u16string l;
            for (char16_t u : FromUtf8(line))
                if (u != u' ') l.push_back(u);
            if (l.empty()) continue;
            ++count;
            EXPECT_EQ(kNoLineStart.find(l.front()), std::u16string::npos)
                << width << " pt: " << line;
            EXPECT_EQ(kNoLineEnd.find(l.back()), std::u16string::npos) << width << " pt: " << line;
            joined += l;
        }
        EXPECT_GT(count, 20) << width << " pt";
        EXPECT_EQ(WideString(joined).ToUTF8(), WideString(want).ToUTF8()) << width << " pt";
    }
}

} // namespace
