// A dialog's scope and its other options are chosen apart, in either order,
// as a user clicks them: the ruby panel's reading form and the footnote
// dialog's marker option leave the scope chosen, so that the text outside it
// (another frame's ruby, another story's notes) stays as it was.

#include "support/ShellScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DialogScopeCase {
    const char* name;
    const char* clicks; // the two radios, in the order the user clicks them
};

// Both frames get pinyin over the whole document first; then only the
// selection of A is to get zhuyin.
constexpr const char* kRubySetUp = "new d\n"
                                   "frame A 36 36 300 60 \"银行行长\"\n"
                                   "frame B 36 200 300 60 \"银行行长\"\n"
                                   "panel 6220 kRubyPanelWidgetID\n"
                                   "widget click kRubyPerRangeWidgetID\n"
                                   "expect ruby B 0 \"yín háng háng zhǎng\"\n"
                                   "select text A 0 4\n";

TEST(DialogScopeTest, TheRubyPanelRewritesOnlyTheSelectionInTheChosenForm) {
    const DialogScopeCase cases[] = {
        {"scope, then form",
         "widget click kRubySelectionRadioWidgetID\nwidget click kRubyZhuyinRadioWidgetID\n"},
        {"form, then scope",
         "widget click kRubyZhuyinRadioWidgetID\nwidget click kRubySelectionRadioWidgetID\n"},
    };
    for (const DialogScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qtest::ScratchDir folder;
        std::string log;
        const std::string script = std::string(kRubySetUp) + c.clicks +
                                   "widget click kRubyPerRangeWidgetID\n"
                                   "expect ruby A 0 \"ㄧㄣˊ ㄏㄤˊ ㄏㄤˊ ㄓㄤˇ\"\n"
                                   "expect ruby B 0 \"yín háng háng zhǎng\"\n";
        EXPECT_EQ(qtest::RunShellScript(folder, script, log), 0) << log;
    }
}

// Marked text in two stories; the caret in A's story. A's marked text is to
// become a note (its reference, 0x04, in the text) that keeps its markers, and
// B's marked text is to stay as it is.
constexpr const char* kNotesSetUp = "new d\n"
                                    "frame A 36 36 300 100 \"正文【注一】完\"\n"
                                    "frame B 36 200 300 100 \"另文【注二】完\"\n"
                                    "select text A 0 0\n"
                                    "dialog open P+31\n";

TEST(DialogScopeTest, TheFootnoteDialogConvertsOnlyTheChosenStory) {
    const DialogScopeCase cases[] = {
        {"scope, then markers", "widget click kMarkedToFootnotesStoryRadioWidgetID\n"
                                "widget click kMarkedToFootnotesKeepMarkersRadioWidgetID\n"},
        {"markers, then scope", "widget click kMarkedToFootnotesKeepMarkersRadioWidgetID\n"
                                "widget click kMarkedToFootnotesStoryRadioWidgetID\n"},
    };
    for (const DialogScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qtest::ScratchDir folder;
        std::string log;
        const std::string script = std::string(kNotesSetUp) + c.clicks +
                                   "dialog close\n"
                                   "expect step \"Footnotes OP\"\n"
                                   "expect text A \"正文\x04"
                                   "完\"\n"
                                   "expect text B \"另文【注二】完\"\n"
                                   "save d.qvd\n";
        EXPECT_EQ(qtest::RunShellScript(folder, script, log), 0) << log;
        // The note keeps its markers: 【注一】 as the document stores text
        // (UTF-16, little-endian, in hexadecimal).
        EXPECT_NE(qtest::ReadScratchFile(folder, "d.qvd").find("1030e86c004e1130"),
                  std::string::npos);
    }
}

} // namespace
