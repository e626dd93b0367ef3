// What a newcomer meets in the first hour with the shell: `--help` and
// docs/session-scripts.md name the same commands; a picture that draws
// characters as boxes says so whichever command drew it, and a font name
// that names no installed font is refused where it is typed; tables take
// cell and table styles and graphic cells from a script; a dialog's picture
// shows texts of several lines line under line and the views that draw
// themselves.

#include "render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const fs::path kShell = fs::path(QUORVANE_BINARY_DIR) / "apps" / "quorvane";
const fs::path kDocument = fs::path(QUORVANE_SOURCE_DIR) / "docs" / "session-scripts.md";
constexpr const char* kBoxesReport = "have no glyph in their font and are drawn as boxes";

struct Outcome {
    int status = -1;
    std::string out, err;
};

// A command's forms as written: "style new cell NAME [FILL [TINT]]", spaces
// made single.
std::string OneSpaced(const std::string& text) {
    std::istringstream words(text);
    std::string word, form;
    while (words >> word)
        form += (form.empty() ? "" : " ") + word;
    return form;
}

// The forms `--help` lists: each usage line names its command first, and
// its alternatives, joined by " | ", may leave the command's name out.
std::set<std::string> HelpForms(const std::string& help) {
    std::set<std::string> forms;
    const std::size_t start = help.find("\nscript commands:\n");
    if (start == std::string::npos) return forms;
    std::istringstream lines(help.substr(start + 1));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty()) {
        if (line.rfind("  ", 0) != 0 || line[2] == ' ') continue; // a help line
        const std::string usage = line.substr(2);
        const std::string command = usage.substr(0, usage.find(' '));
        std::size_t from = 0;
        while (from <= usage.size()) {
            std::size_t bar = usage.find(" | ", from);
            if (bar == std::string::npos) bar = usage.size();
            std::string form = OneSpaced(usage.substr(from, bar - from));
            if (form != command && form.rfind(command + " ", 0) != 0) form = command + " " + form;
            forms.insert(form);
            from = bar + 3;
        }
    }
    return forms;
}

// The forms the document's command tables give: the code spans of each row's
// first cell, a vertical bar written `\|` as tables need it.
std::set<std::string> DocumentForms(const std::string& document) {
    std::set<std::string> forms;
    std::istringstream lines(document);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("| `", 0) != 0) continue;
        std::size_t cellEnd = 1;
        while ((cellEnd = line.find('|', cellEnd + 1)) != std::string::npos &&
               line[cellEnd - 1] == '\\') {
        }
        const std::string cell = line.substr(1, cellEnd - 1);
        for (std::size_t open = cell.find('`'); open != std::string::npos;) {
            const std::size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) break;
            std::string span;
            for (std::size_t i = open + 1; i < close; ++i)
                if (cell[i] != '\\' || cell[i + 1] != '|') span += cell[i];
            forms.insert(OneSpaced(span));
            open = cell.find('`', close + 1);
        }
    }
    return forms;
}

std::string Listed(const std::set<std::string>& forms) {
    std::string text;
    for (const std::string& form : forms)
        text += "\n  " + form;
    return text;
}

class FirstHourShellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(kShell)) << kShell << " is not built"; }
    Outcome Shell(const std::string& args) {
        const std::string out = folder.File("stdout.txt"), err = folder.File("stderr.txt");
        const std::string command = "cd '" + folder.Path().string() + "' && '" + kShell.string() +
                                    "' " + args + " >'" + out + "' 2>'" + err + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, rtest::ReadFile(out), rtest::ReadFile(err)};
    }
    Outcome Script(const std::string& text) {
        std::ofstream(folder.Path() / "s.qvs") << text;
        return Shell("run s.qvs");
    }
    std::string File(const std::string& name) const { return folder.File(name); }
    rtest::ScratchFolder folder;
};

TEST_F(FirstHourShellTest, HelpAndTheDocumentListTheSameCommands) {
    const Outcome help = Shell("--help");
    ASSERT_EQ(help.status, 0);
    const std::set<std::string> listed = HelpForms(help.out);
    const std::set<std::string> documented = DocumentForms(rtest::ReadFile(kDocument.string()));
    // The parsers read what they should: forms the newcomer looked for.
    for (const char* form :
         {"page add [N]", "index generate FRAME", "frame NAME X Y W H [TEXT] [page N]",
          "expect tablestyle NAME STYLE", "style new cell NAME [FILL [TINT]]", "widget row ID N"}) {
        EXPECT_TRUE(listed.count(form)) << form << " is not in --help:" << Listed(listed);
        EXPECT_TRUE(documented.count(form)) << form << " is not in " << kDocument;
    }
    std::set<std::string> helpOnly, documentOnly;
    std::set_difference(listed.begin(), listed.end(), documented.begin(), documented.end(),
                        std::inserter(helpOnly, helpOnly.begin()));
    std::set_difference(documented.begin(), documented.end(), listed.begin(), listed.end(),
                        std::inserter(documentOnly, documentOnly.begin()));
    EXPECT_TRUE(helpOnly.empty()) << "in --help, not in the document:" << Listed(helpOnly);
    EXPECT_TRUE(documentOnly.empty()) << "in the document, not in --help:" << Listed(documentOnly);
}

TEST_F(FirstHourShellTest, EveryPictureOfMissingGlyphsSaysSoAsRenderDoes) {
    struct Case {
        const char* font;
        bool boxes;
    } cases[] = {{"\"DejaVu Sans\"", true}, {"\"WenQuanYi Micro Hei\" Regular", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        const Outcome r = Script(std::string("new D\nframe A 72 72 200 40 汉字\nfont A ") + c.font +
                                 " 14\nrender out/page.png\nsnapshot A out/frame.png\n");
        ASSERT_EQ(r.status, 0) << r.err;
        for (const std::string& line :
             {std::string("render: out/page.png: 2 characters ") + kBoxesReport,
              std::string("snapshot: out/frame.png: 2 characters ") + kBoxesReport})
            EXPECT_EQ(r.err.find(line) != std::string::npos, c.boxes) << line << "\n" << r.err;
    }
}

TEST_F(FirstHourShellTest, AFontNameThatNamesNoInstalledFontIsRefusedWhereItIsTyped) {
    struct Case {
        const char* step;
        const char* reason; // null: the step is taken
    } cases[] = {
        {"font A \"WenQuanYi Micro Hie\" Regular 12",
         "no font family 'WenQuanYi Micro Hie' is installed (families with a name like it: "
         "WenQuanYi Micro Hei"},
        {"font A \"WenQuanYi Micro Hei\" Bold 12",
         "the font family 'WenQuanYi Micro Hei' has no face 'Bold' (its faces: Regular"},
        {"font A Nosuchfont", "no font family 'Nosuchfont' is installed\n"}, // nothing like it
        {"stylefont \"[Basic Paragraph]\" \"Wenquanyi Micro Hie\"", "no font family"},
        {"style new para Body 12 \"Wenquanyi Micro Hie\"", "no font family"},
        // Names are found as the host finds fonts: without regard to case.
        {"font A \"wenquanyi micro hei\" regular 12", nullptr},
        {"stylefont \"[Basic Paragraph]\" \"DejaVu Sans\" Book", nullptr},
        {"font A \"DejaVu Sans\" Regular 12", nullptr}, // its plain face is "Book"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const Outcome r = Script(std::string("new D\nframe A 72 72 200 40 汉字\n") + c.step +
                                 "\nexpect steps 2\nsave after.qvd\n");
        if (!c.reason) {
            EXPECT_EQ(r.status, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("s.qvs:3: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(File("after.qvd")));
    }
}

// Cell and table styles made, applied and undone from a script, graphic cells
// made and refused where a cell holds text; the page draws the cell style's
// fill.
TEST_F(FirstHourShellTest, CellAndTableStylesAndGraphicCellsFromAScript) {
    const std::string table = "new D\n"
                              "frame T 72 72 300 200\n"
                              "table T 3 3\n"
                              "cell T 0 0 甲\n"
                              "cell T 1 1 乙\n";
    const Outcome made = Script(table + "style new cell 底纹 \"C=100 M=90 Y=10 K=0\" 40\n"
                                        "expect step \"New Cell Style\"\n"
                                        "style new table 网格 2\n"
                                        "style cells 底纹 T 0 0 1 3\n"
                                        "expect step \"Apply Cell Style\"\n"
                                        "expect cellstyle T 0 2 底纹\n"
                                        "expect cellstyle T 1 0 \"\"\n"
                                        "style table 网格 T\n"
                                        "expect tablestyle T 网格\n"
                                        "cells graphic T 2 1 1 2\n"
                                        "expect step \"Cell Content\"\n"
                                        "expect table T 0 \"甲||/|乙|/|[graphic]|[graphic] "
                                        "header 0 footer 0\"\n"
                                        "render styled.png 1 72\n"
                                        "undo 3\n"
                                        "expect tablestyle T \"\"\n"
                                        "expect cellstyle T 0 0 \"\"\n"
                                        "expect table T 0 \"甲||/|乙|/|| header 0 footer 0\"\n");
    ASSERT_EQ(made.status, 0) << made.err;
    // The first row lies under a fill of the swatch at 40 per cent; the
    // second row under none.
    rtest::PngImage page(File("styled.png"));
    ASSERT_TRUE(page.Ok());
    const rtest::Pixel filled = page.At(72 + 130, 72 + 10), plain = page.At(72 + 130, 72 + 30);
    EXPECT_LT(filled.r, 200) << "the cell style's fill";
    EXPECT_GT(plain.r, 250) << "no fill without the style";

    struct Case {
        const char* step;
        const char* reason;
    } refused[] = {
        {"style cells 无 T 0 0", "no cell style is named '无'"},
        {"style table 底纹 T", "no table style is named '底纹'"},
        {"style cells 底纹 T 2 2 2 2", "the cells are outside the table"},
        {"style cells 底纹 Nobody 0 0", "no text frame is named 'Nobody'"},
        {"style new cell 底纹", "a cell style is already named '底纹'"},
        {"style new cell 浅 \"No Such Swatch\"", "no swatch is named 'No Such Swatch'"},
        {"style new cell 浅 Black 120", "TINT must be a per cent, 0 to 100"},
        {"style new table 粗 -1", "RULE must be a weight in points, 0 to 100"},
        {"cells graphic T 0 0", "a cell holds text that the conversion would drop"},
        {"cells picture T 2 2", "cells graphic|text FRAME ROW COL [ROWS COLS]"},
        {"cells graphic T 3 0", "the rows, columns or cells lie outside the table"},
        {"expect cellstyle T 0 0 网格", "the cell's style is \"\""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.step);
        const Outcome r =
            Script(table + "style new cell 底纹 Black\nsave before.qvd\n" + c.step + "\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("s.qvs:8: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

// The pixels where the two pictures differ: their count and the rows they span.
struct Difference {
    int pixels = 0, top = -1, bottom = -1;
};

Difference Compare(const rtest::PngImage& a, const rtest::PngImage& b) {
    Difference d;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
        for (int x = 0; x < std::min(a.Width(), b.Width()); ++x) {
            const rtest::Pixel p = a.At(x, y), q = b.At(x, y);
            if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
            ++d.pixels;
            if (d.top < 0) d.top = y;
            d.bottom = y;
        }
    return d;
}

int BlackPixels(const rtest::PngImage& image) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const rtest::Pixel p = image.At(x, y);
            n += p.r == 0 && p.g == 0 && p.b == 0;
        }
    return n;
}

// The workbook panel lists each chosen file on a line of its own, the
// barcode dialog's list shows a code a line and its preview draws the first
// code's bars; no text of the pictures is drawn as boxes.
TEST_F(FirstHourShellTest, ADialogPictureShowsLinesAsLinesAndDrawsItsPreview) {
    fs::copy_file(fs::path(QUORVANE_SOURCE_DIR) / "examples" / "workbook-import.xlsx",
                  File("book.xlsx"));
    std::ofstream(File("notes.txt")) << "not a workbook\n";
    const Outcome r = Script("new D\n"
                             "action \"Quorvane Tools\"\n"
                             "tool \"Table\"\n"
                             "widget row kSelectionListWidgetID 10\n"
                             "dialog render unlisted.png 1\n"
                             "answer chooser book.xlsx notes.txt\n"
                             "widget click kChooseExcelFilesButtonWidgetID\n"
                             "widget click kListExcelSheetsButtonWidgetID\n"
                             "dialog render listed.png 1\n"
                             "dialog cancel\n"
                             "dialog close\n"
                             "dialog open kVoraDDialogBoss\n"
                             "dialog render empty.png 1\n"
                             "widget type kVoraDCodeListWidgetID \"9780201379624\\r5901234123457 "
                             "12\"\n"
                             "dialog render codes.png 1\n"
                             "dialog cancel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find(kBoxesReport), std::string::npos) << r.err;

    // Two files: two lines of text, one under the other (at one point a pixel).
    const Difference listing =
        Compare(rtest::PngImage(File("unlisted.png")), rtest::PngImage(File("listed.png")));
    EXPECT_GT(listing.pixels, 300);
    EXPECT_GE(listing.bottom - listing.top, 24) << "the files' lines lie one under the other";

    const rtest::PngImage empty(File("empty.png")), codes(File("codes.png"));
    EXPECT_EQ(BlackPixels(empty), 0) << "no code, no bars";
    EXPECT_GT(BlackPixels(codes), 2000) << "the preview draws the first code's bars";
    const Difference typed = Compare(empty, codes);
    EXPECT_GE(typed.bottom - typed.top, 24);
}

} // namespace
