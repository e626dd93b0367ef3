// Continued-table labels read as their text: a label frame that nothing
// gives a font is set in the default text font, which draws Chinese and
// Latin alike, and one whose object style names a paragraph style takes that
// style's font. Read back from the exported PDF, as a reader would copy it.

#include "support/ShellScript.h"
#include "support/TableScripts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace {

std::string PdfToolOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

struct LabelCase {
    const char* name;
    const char* style; // how the label frames' object style sets their text
    const char* text;  // typed into the label text field
    const char* first; // the labels, as the PDF's text reads them
    const char* second;
    const char* font; // the PDF's fonts name it; empty: none checked
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

const LabelCase kLabelCases[] = {
    {"ChineseInTheDefaultFont", "", "续表", "续表1", "续表2", "WenQuanYi"},
    {"LatinInTheDefaultFont", "", "Cont. ", "Cont. 1", "Cont. 2", "WenQuanYi"},
    {"LatinInTheObjectStylesParagraphStyle",
     "style new para 标签 9\nstylefont 标签 \"DejaVu Sans\" Book\n"
     "objectstyletext 续表框 标签\nexpect step \"Object Style Text\"\n",
     "Cont. ", "Cont. 1", "Cont. 2", "DejaVuSans"},
};

class ContinuedLabelTextTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ContinuedLabelTextTest, LabelsReadBackFromThePdf) {
    ASSERT_EQ(PdfToolOutput("(command -v pdftotext; command -v pdffonts) | wc -l"), "2\n")
        << "pdftotext and pdffonts (Debian package poppler-utils) are missing";
    const LabelCase& c = GetParam();
    const qtest::ScratchDir folder;
    const std::string script = std::string("new Doc\n") + qtest::kRunningTableScript + c.style +
                               "action \"Quorvane Tools\"\ntool \"Table\"\n"
                               "widget row kSelectionListWidgetID 0\n"
                               "widget entry kTableLabelObjectStyleWidgetID 3\n"
                               "widget type kTableLabelTextWidgetID \"" +
                               c.text +
                               "\"\n"
                               "widget click kTableLabelNumberedCheckBoxWidgetID\n"
                               "widget click kTableLabelArabicRadioWidgetID\n"
                               "widget click kAddTableLabelsButtonWidgetID\n"
                               "expect tagged P+0x23 2\n"
                               "dialog cancel\n"
                               "render labels.pdf\n";
    std::string log;
    ASSERT_EQ(qtest::RunShellScript(folder, script, log), 0) << script << log;
    EXPECT_EQ(log.find("no glyph"), std::string::npos) << log;
    const std::string text =
        PdfToolOutput("pdftotext -layout '" + folder.file("labels.pdf") + "' -");
    EXPECT_NE(text.find(c.first), std::string::npos) << text;
    EXPECT_NE(text.find(c.second), std::string::npos) << text;
    EXPECT_NE(PdfToolOutput("pdffonts '" + folder.file("labels.pdf") + "'").find(c.font),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Labels, ContinuedLabelTextTest, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
