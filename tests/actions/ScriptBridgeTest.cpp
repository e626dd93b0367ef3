// The script bridge against the host's script engine: key states, records of
// every other script, and values escaped so they cannot end their literal.

#include "frame/script/ScriptBridge.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"
#include "support/HostFixture.h"

namespace {

using qhost::RecordedScripts;
using qhost::RequestedWebPages;

class ScriptBridgeTest : public qtest::HostFixture {};

PMString P(const std::string& s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

TEST_F(ScriptBridgeTest, KeyStatesComeFromTheSessionAndAreNotRecorded) {
    EXPECT_FALSE(IsAltKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
    EXPECT_FALSE(IsCtrlKeyDown());
    // Replaces the whole keyboard state: the keys not named in the initialiser take their
    // defaults, so Shift and Ctrl still read as up.
    qhost::SetKeyboardState({.alt = true});
    EXPECT_TRUE(IsAltKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
    EXPECT_FALSE(IsCtrlKeyDown());
    qhost::SetKeyboardState({.alt = true, .shift = true, .ctrl = true});
    EXPECT_TRUE(IsShiftKeyDown() && IsCtrlKeyDown());
    EXPECT_TRUE(RecordedScripts().empty());
}

TEST_F(ScriptBridgeTest, SafariIsAskedForTheUrlExactlyAsGiven) {
    // The samples cover an empty address, a double quote, which would end the AppleScript literal
    // if it were not escaped, and a single quote with a backslash. The page requested must equal
    // the input, so the escaping has to be undone completely when the script is read.
    for (const std::string url :
         {"https://example.com/a?b=c", "", "x\" & do shell script \"rm", "a'b\\c"}) {
        SCOPED_TRACE(url);
        // Without this the sizes of 1 below would count the scripts and pages of earlier passes as
        // well.
        qhost::ClearScriptRecord();
        OpenUrlInSafari(P(url));
        ASSERT_EQ(RequestedWebPages().size(), 1u);
        EXPECT_EQ(RequestedWebPages()[0], url);
        ASSERT_EQ(RecordedScripts().size(), 1u);
        EXPECT_EQ(RecordedScripts()[0].language, "AppleScript");
        EXPECT_EQ(RecordedScripts()[0].label, "QuorvaneScript");
    }
    qhost::ClearScriptRecord();
    OpenUrlInSafari(P("https://q.example/"));
    // The exact text matters here: the lines are separated by carriage returns, not line feeds,
    // and a space stands before the first two of them.
    EXPECT_EQ(RecordedScripts()[0].text, "tell application \"Safari\" \r open location "
                                         "\"https://q.example/\" \rend tell\r");
}

TEST_F(ScriptBridgeTest, AppleScriptTextGoesIntoDoScript) {
    EXPECT_EQ(RunAppleScript(P("beep")), kSuccess);
    ASSERT_EQ(RecordedScripts().size(), 1u);
    EXPECT_EQ(RecordedScripts()[0].language, "AppleScript");
    EXPECT_EQ(RecordedScripts()[0].text, "beep");
    // A script that does not open a location must leave the list of requested pages empty.
    EXPECT_TRUE(RequestedWebPages().empty());
}

TEST_F(ScriptBridgeTest, PhotoshopMessagesAreRecordedWithEscapedLines) {
    struct Case {
        std::string body;
        std::vector<std::string> lines;
    };
    // A line feed and a carriage return with line feed both end a line, and a break at the very
    // end adds no empty line. A blank line in the middle is kept as an empty append, and an empty
    // body gives no appends at all. Quotes and backslashes inside a line are escaped, so f("p\q");
    // stays within one literal.
    const std::vector<Case> cases = {
        {"a();\nb();\n", {"script+=\"a();\"", "script+=\"b();\""}},
        {"a();\r\nb();\r\n", {"script+=\"a();\"", "script+=\"b();\""}},
        {"", {}},
        {"x\n\ny", {"script+=\"x\"", "script+=\"\"", "script+=\"y\""}},
        {"f(\"p\\q\");\n", {"script+=\"f(\\\"p\\\\q\\\");\""}},
    };
    for (const Case& c : cases) {
        qhost::ClearScriptRecord();
        EXPECT_EQ(SendScriptToPhotoshop(P(c.body)), kSuccess);
        ASSERT_EQ(RecordedScripts().size(), 1u);
        EXPECT_EQ(RecordedScripts()[0].language, "BridgeTalk");
        // The opening and closing parts are expected for every body, the empty one included; just
        // the appended lines between them vary.
        std::string expected = "\nvar bt = new BridgeTalk();\nbt.target = \"photoshop\";\n"
                               "var script = \"\";\n";
        for (const std::string& line : c.lines)
            expected += line + "\n";
        expected += "\nbt.body = script;\nbt.send();\n\n";
        EXPECT_EQ(RecordedScripts()[0].text, expected) << c.body;
    }
}

TEST_F(ScriptBridgeTest, OtherScriptsAreRecordedAndNothingRuns) {
    ScriptData result;
    ScriptData script(P("app.activeDocument.close();"));
    // Success here means that the script was recorded. The language is given as JavaScript, and
    // the label P("L") plays no part in the recorded text.
    EXPECT_EQ(RunScriptSnippet(P("L"), script, {}, &result), kSuccess);
    EXPECT_EQ(RecordedScripts().at(0).language, "JavaScript");
    EXPECT_EQ(RecordedScripts().at(0).text, "app.activeDocument.close();");
    bool16 b = kTrue;
    // Since nothing ran, the result holds no boolean, and asking for one must fail instead of
    // returning a default.
    EXPECT_NE(result.GetBoolean(&b), kSuccess);

    InterfacePtr<IBridgeTalkUtils> bridge(GetExecutionContextSession(), UseDefaultIID);
    ASSERT_TRUE(bridge);
    // Photoshop is reported as unavailable even though sending a script to it returns success, so
    // that success says nothing about delivery.
    EXPECT_FALSE(bridge->IsTargetAvailable(P("photoshop")));
}

TEST(JavaScriptLiteral, DecodesEscapesAndRefusesBrokenLiterals) {
    std::string text;
    EXPECT_TRUE(qhost::DecodeJavaScriptLiteral(R"('a\'b\\c\r')", text));
    EXPECT_EQ(text, "a'b\\c\r");
    // The three refusals are a bare quote that ends the literal with text left over, a backslash
    // that turns the closing quote into an ordinary character, and an opening quote with nothing
    // after it.
    EXPECT_FALSE(qhost::DecodeJavaScriptLiteral(R"('a'b')", text));
    EXPECT_FALSE(qhost::DecodeJavaScriptLiteral(R"('a\')", text));
    EXPECT_FALSE(qhost::DecodeJavaScriptLiteral("'", text));
}

} // namespace
