// The workbook reader on the committed fixtures: the accepted application,
// sheets found through the relationships, the listing's first-row test, and
// damaged, empty, encrypted, nested and oversized archives.

#include "tables/workbook/XlsxPackage.h"
#include "WorkbookTestSupport.h"
#include "support/HostFixture.h"
#include "support/Sanitizer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace {

using wbtest::Fixture;

std::string Joined(const K2Vector<WideString>& names) {
    std::string out;
    for (const WideString& n : names) {
        if (!out.empty()) out += '|';
        out += n.ToUTF8();
    }
    return out;
}

struct ReadCase {
    const char* file;
    bool read;         // GetXlsxSheetNames answers true
    const char* names; // the names it gives, joined by "|"
    bool accepted;     // IsAcceptedXlsxFile
};

class XlsxPackageTest : public qtest::HostFixture {};

TEST_F(XlsxPackageTest, ReadsTheFixturesAsTheListingShowsThem) {
    const ReadCase cases[] = {
        // The second sheet has no row; names come in workbook order.
        {"three-sheets.xlsx", true, "一|三", true},
        {"app-mac.xlsx", true, "一|三", true},
        // The application text must match whole: case, spacing and suffix count.
        {"app-lower.xlsx", false, "", false},
        {"app-spaces.xlsx", false, "", false},
        {"app-version.xlsx", false, "", false},
        {"app-none.xlsx", false, "", false},
        {"no-app.xlsx", false, "", false},
        {"no-rows.xlsx", true, "", true},
        {"empty-rows.xlsx", true, "A", true},
        // Each sheet is judged by its own part, whatever its number or position.
        {"reordered.xlsx", true, "A|C", true},
        {"prefixed.xlsx", true, "P", true},
        {"nameless.xlsx", true, "Named", true},
        // An entry the listing does not need may be encrypted; a sheet that
        // cannot be inflated shows no rows.
        {"encrypted-unneeded.xlsx", true, "一|三", true},
        {"encrypted-sheet.xlsx", true, "三", true},
        // Nesting past the parser's depth: the workbook part has no sheets.
        {"deep-workbook.xlsx", true, "", true},
        {"deep-sheet.xlsx", true, "D", true},
        // The listing reads a sheet up to its first row, not past it.
        {"tail-garbage.xlsx", true, "T", true},
        // Bytes that are no UTF-8 read as U+FFFD.
        {"bad-utf8-name.xlsx", true, "bad\uFFFD", true},
        {"truncated.xlsx", false, "", false},
        {"empty-file.xlsx", false, "", false},
        {"empty-archive.xlsx", false, "", false},
        {"text.xlsx", false, "", false},
        {"xlsxwriter.xlsx", true, "表一|表三", true},
        // The workbook is the main document, not a part whose name says "workbook".
        {"main-document.xlsx", true, "主", true},
        // A sheet that declares an entity is left out (and named: see below).
        {"entity-sheet.xlsx", true, "好", true},
        {"openpyxl.xlsx", true, "甲表|乙表", true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.file);
        K2Vector<WideString> names;
        names.push_back(WideString::FromUTF8("kept"));
        const bool read = GetXlsxSheetNames(IDFile(Fixture(c.file)), names);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(Joined(names), c.read ? std::string(c.names) : "kept");
        EXPECT_EQ(IsAcceptedXlsxFile(IDFile(Fixture(c.file))), c.accepted);
    }
}

TEST_F(XlsxPackageTest, DuplicateEntryNamesAreRefused) {
    K2Vector<WideString> names;
    XlsxProblem problem = XlsxProblem::kNone;
    EXPECT_FALSE(GetXlsxSheetNames(IDFile(Fixture("duplicate-entry.xlsx")), names, &problem));
    EXPECT_EQ(problem, XlsxProblem::kUnreadable);
    EXPECT_FALSE(IsAcceptedXlsxFile(IDFile(Fixture("duplicate-entry.xlsx"))));
}

TEST_F(XlsxPackageTest, SheetsThatCannotBeReadAreNamedAsLeftOut) {
    const struct {
        const char* file;
        const char* names;
        const char* skipped;
    } cases[] = {
        {"entity-sheet.xlsx", "好", "实体"},
        {"encrypted-sheet.xlsx", "三", "一"},
        // A sheet without rows is empty, not unreadable.
        {"three-sheets.xlsx", "一|三", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        K2Vector<WideString> names, skipped;
        ASSERT_TRUE(GetXlsxSheetNames(IDFile(Fixture(c.file)), names, nullptr, &skipped));
        EXPECT_EQ(Joined(names), c.names);
        EXPECT_EQ(Joined(skipped), c.skipped);
    }
}

// The listing reads a workbook under the workbook's own limit: past it the
// kind of refusal comes back as a value. The files are sparse.
TEST_F(XlsxPackageTest, AWorkbookPastItsSizeLimitIsTooLarge) {
    const qtest::ScratchDir scratch;
    const struct {
        const char* name;
        std::uintmax_t size;
        XlsxProblem problem;
    } cases[] = {
        {"big.xlsx", (std::uintmax_t(256) << 20) + 1, XlsxProblem::kTooLarge},
        {"list-sized.xlsx", std::uintmax_t(65) << 20, XlsxProblem::kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(scratch / c.name).close();
        std::filesystem::resize_file(scratch / c.name, c.size);
        K2Vector<WideString> names;
        XlsxProblem problem = XlsxProblem::kNone;
        EXPECT_FALSE(GetXlsxSheetNames(IDFile(scratch / c.name), names, &problem));
        EXPECT_EQ(problem, c.problem);
    }
}

TEST_F(XlsxPackageTest, SheetNamesAreValidUtf8) {
    // A tab, a quote, a backslash and U+2028 come through as they are.
    K2Vector<WideString> names;
    ASSERT_TRUE(GetXlsxSheetNames(IDFile(Fixture("odd-name.xlsx")), names));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].ToUTF8(), "a\"b\\c\td\u2028e");
}

TEST_F(XlsxPackageTest, SlashPathsKeepThisSystemsPaths) {
    EXPECT_EQ(IDFileToSlashPath(IDFile("/tmp/a:b/表.xlsx")).ToUTF8(), "/tmp/a:b/表.xlsx");
    EXPECT_EQ(IDFileToSlashPath(IDFile("Disk:Users:user:a.xlsx")).ToUTF8(), "/Users/user/a.xlsx");
    EXPECT_EQ(IDFileToSlashPath(IDFile("a.xlsx")).ToUTF8(), "a.xlsx");
}

// Parts that inflate to 1 GiB of zeros each: refused after the cap, and the
// reading stays far below the bomb's size. The limit on the address space
// makes a reading that held the whole part fail outright.
TEST_F(XlsxPackageTest, ZipBombIsRefusedWithBoundedMemory) {
    ASSERT_TRUE(wbtest::HasSpreadsheetModules())
        << "python3-openpyxl or python3-xlsxwriter is not installed (scripts/setup)";
    const qtest::ScratchDir scratch;
    const auto bomb = scratch / "bomb.xlsx";
    int status = 0;
    const std::string out = wbtest::RunGenerator("bomb " + bomb.string(), status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_LT(std::filesystem::file_size(bomb), 4u << 20);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!qtest::UnderAddressSanitizer()) {
            // Far below 1 GiB, well above the caps and what the process holds.
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            std::ifstream statm("/proc/self/statm");
            unsigned long pages = 0;
            statm >> pages;
            const rlim_t now = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
            limit.rlim_cur = now + (rlim_t(512) << 20);
            ::setrlimit(RLIMIT_AS, &limit);
        }
        K2Vector<WideString> names;
        XlsxProblem problem = XlsxProblem::kNone;
        const bool read = GetXlsxSheetNames(IDFile(bomb), names, &problem);
        ::_exit(!read && problem == XlsxProblem::kTooLarge ? 0 : 1);
    }
    int childStatus = 0;
    ASSERT_EQ(::waitpid(child, &childStatus, 0), child);
    EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0) << childStatus;
}

} // namespace
