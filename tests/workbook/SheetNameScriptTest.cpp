// The sheet name reaches the host's import preference through the one
// script the import sends, whatever characters it holds; any other script
// is only recorded.

#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "host/session/ScriptEngine.h"
#include "support/HostFixture.h"
#include "tables/workbook/ExcelImport.h"

namespace {

// Each test reads back what the host kept: the sheet name it now holds and the text of the last
// script recorded. The fixture tests go through SetExcelImportSheet or straight to RunScript,
// while the last one checks the literal's escapes without a host.
class SheetNameScriptTest : public qtest::HostFixture {};

TEST_F(SheetNameScriptTest, EveryNameArrivesUnchanged) {
    // The quit entry begins with a backslash and a quote: were only quotes escaped, its own
    // backslash would pair with the added one and the quote would close the literal.
    const char* names[] = {"表一",
                           "a\"b",
                           "back\\slash",
                           "line\nbreak\rand\ttab",
                           "bell\x07 and delete\x7F",
                           "sep\u2028arators\u2029",
                           "\\\"; app.quit(); \"",
                           "𠀀 outside the basic plane",
                           ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(SetExcelImportSheet(PMString(WideString::FromUTF8(name))), kSuccess);
        EXPECT_EQ(qhost::GetExcelImportSheetName(), name);
        const std::string sent = qhost::RecordedScripts().back().text;
        // One line, one statement: nothing of the name is left raw.
        EXPECT_EQ(sent.find('\n'), std::string::npos);
        EXPECT_EQ(sent.find("\u2028"), std::string::npos);
        EXPECT_EQ(sent.find('\x07'), std::string::npos);
    }
}

TEST_F(SheetNameScriptTest, OtherScriptsChangeNothing) {
    // A name that none of the scripts below contains, so both a wrongly applied script and a
    // cleared preference would show.
    ASSERT_EQ(SetExcelImportSheet(PMString("kept")), kSuccess);
    // Near misses of the accepted statement; in the first, even the well-formed assignment must
    // not apply, because a second statement follows it.
    const char* others[] = {
        "app.excelImportPreferences.sheetName = \"a\"; app.quit();",
        "app.excelImportPreferences.sheetName = 'single';",
        "app.excelImportPreferences.sheetName = \"raw\nbreak\";",
        "app.excelImportPreferences.sheetName = \"raw\u2028sep\";",
        "app.excelImportPreferences.sheetName = \"lone \\uD800\";",
        "app.excelImportPreferences.sheetName = \"open",
        "app.excelImportPreferences.sheetNames = \"x\";",
        "var x = 1;",
    };
    InterfacePtr<IScriptUtils> engine(GetExecutionContextSession(), UseDefaultIID);
    for (const char* script : others) {
        SCOPED_TRACE(script);
        // A script that changes nothing still returns success.
        ASSERT_EQ(engine->RunScript(PMString("t"), ScriptData(PMString(script)), {}, nullptr,
                                    PMString(), kFalse, kFalse, 0, PMString()),
                  kSuccess);
        EXPECT_EQ(qhost::GetExcelImportSheetName(), "kept");
        EXPECT_EQ(qhost::RecordedScripts().back().text, script);
    }
}

TEST(SheetNameLiteral, EscapesControlsAndSeparators) {
    // The enclosing quotes belong to the result: five characters become nine.
    EXPECT_EQ(SheetNameLiteral(WideString::FromUTF8("a\"b\\c")), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(SheetNameLiteral(WideString::FromUTF8("\n\r\t\x01\u2028\u2029")),
              "\"\\n\\r\\t\\u0001\\u2028\\u2029\"");
}

} // namespace
