/*
 * Interprets a few known script forms and records the others without running them. RunScript tries
 * the forms in a fixed order: a key-state query is answered, a sheet-name assignment is
 * remembered, an AppleScript call is unwrapped and its locations collected, and remaining text is
 * recorded as JavaScript. Matching is textual and covers the whole script, with string arguments
 * decoded by DecodeQuoted. Key state, sheet name, records and web pages live in the ScriptUtils
 * object on the session, and the free functions at the end reach it through SessionEngine.
 */
#include "host/session/ScriptEngine.h"

#include "host/base/WideString.h"

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/ISession.h"

#include <optional>

namespace qhost {

namespace {

constexpr std::string_view kAppleScriptPrefix = "app.doScript(";
constexpr std::string_view kAppleScriptSuffix = ",ScriptLanguage.APPLESCRIPT_LANGUAGE);";
constexpr std::string_view kOpenLocation = "open location \"";
constexpr std::string_view kSheetNameProperty = "app.excelImportPreferences.sheetName";

// Semicolons are removed at the end only, so "  a; " becomes "a", while text made of nothing but
// spaces and semicolons becomes empty.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    s.remove_prefix(first);
    const auto last = s.find_last_not_of(" \t\r\n;");
    if (last == std::string_view::npos) return {};
    return s.substr(0, last + 1);
}

// Returns nullopt for text that is not a key query, which keeps "the key is up" (false) apart from
// "not my script".
std::optional<bool> KeyScriptAnswer(std::string_view text, const KeyboardState& keys) {
    text = Trim(text);
    if (text == "ScriptUI.environment.keyboardState.altKey") return keys.alt;
    if (text == "ScriptUI.environment.keyboardState.shiftKey") return keys.shift;
    if (text == "ScriptUI.environment.keyboardState.ctrlKey") return keys.ctrl;
    return std::nullopt;
}

// The AppleScript of an app.doScript(…) call with a literal argument.
std::optional<std::string> AppleScriptOf(std::string_view js) {
    js = Trim(js);
    if (!js.starts_with(kAppleScriptPrefix)) return std::nullopt;
    // Trimming took the closing semicolon away.
    const auto suffix = kAppleScriptSuffix.substr(0, kAppleScriptSuffix.size() - 1);
    // The length check keeps the subtraction that measures the argument from going below zero.
    if (!js.ends_with(suffix) || js.size() < kAppleScriptPrefix.size() + suffix.size())
        return std::nullopt;
    const auto end = js.size() - suffix.size();
    std::string text;
    // What lies between prefix and suffix has to be one whole single-quoted literal; a variable or
    // a concatenation gives nullopt, and the script is then recorded as JavaScript.
    if (!DecodeJavaScriptLiteral(
            js.substr(kAppleScriptPrefix.size(), end - kAppleScriptPrefix.size()), text))
        return std::nullopt;
    return text;
}

// The sheet name of `app.excelImportPreferences.sheetName = "…";`, the
// whole script being that one statement.
std::optional<std::string> SheetNameOf(std::string_view js) {
    js = Trim(js);
    if (!js.starts_with(kSheetNameProperty)) return std::nullopt;
    js.remove_prefix(kSheetNameProperty.size());
    while (!js.empty() && (js.front() == ' ' || js.front() == '\t'))
        js.remove_prefix(1);
    // Also turns away longer property names: after "sheetNames" the next character is an s, not an
    // equals sign.
    if (js.empty() || js.front() != '=') return std::nullopt;
    js.remove_prefix(1);
    while (!js.empty() && (js.front() == ' ' || js.front() == '\t'))
        js.remove_prefix(1);
    std::string name;
    // The rest has to be a single literal. A second statement fails the decoding, because a quote
    // then turns up inside the text or the last character is not a quote.
    if (!DecodeJavaScriptDoubleQuoted(js, name)) return std::nullopt;
    return name;
}

// Returns -1 for anything else, so that 0 remains a valid digit value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `count` hex digits at `at`, or -1.
long HexAt(std::string_view s, std::size_t at, int count) {
    // Too few characters left is a failure, not a shorter number.
    if (at + std::size_t(count) > s.size()) return -1;
    long v = 0;
    for (int i = 0; i < count; ++i) {
        const int d = HexValue(s[at + std::size_t(i)]);
        if (d < 0) return -1;
        // Earlier digits move up one place each time: "1F" gives 1, then 1 * 16 + 15 = 31.
        v = v * 16 + d;
    }
    return v;
}

// The locations an AppleScript asks a browser to open: AppleScript string
// literals after "open location", escapes resolved.
std::vector<std::string> LocationsOf(std::string_view script) {
    std::vector<std::string> out;
    for (auto at = script.find(kOpenLocation); at != std::string_view::npos;
         at = script.find(kOpenLocation, at + 1)) {
        std::string url;
        bool closed = false;
        for (auto i = at + kOpenLocation.size(); i < script.size(); ++i) {
            // The character after a backslash is taken as it stands, so an escaped quote joins the
            // location instead of ending it.
            if (script[i] == '\\' && i + 1 < script.size()) {
                url += script[++i];
            } else if (script[i] == '"') {
                closed = true;
                break;
            } else {
                url += script[i];
            }
        }
        // A location whose closing quote is missing is dropped.
        if (closed) out.push_back(url);
    }
    return out;
}

class ScriptUtils : public IScriptUtils {
public:
    // Apart from script text, only the label and result are used. Result may be null.
    [[nodiscard]] ErrorCode RunScript(const PMString& label, const ScriptData& script,
                                      const ScriptListData&, ScriptData* result, const PMString&,
                                      bool16, bool16, uint32, const PMString&) override {
        if (script.GetType() != ScriptData::kString) return kInvalidParameterError;
        const std::string& text = script.GetText();
        // A key query leaves no record; it returns before the recording below.
        if (auto answer = KeyScriptAnswer(text, keys_)) {
            if (result) result->SetBoolean(*answer ? kTrue : kFalse);
            return kSuccess;
        }
        // Tried before the AppleScript form. The name is kept for GetExcelImportSheetName, and the
        // script is still recorded as JavaScript.
        if (auto sheet = SheetNameOf(text)) {
            sheetName_ = *sheet;
            Record({"JavaScript", label.GetPlatformString(), text});
        } else if (auto apple = AppleScriptOf(text)) {
            for (const std::string& url : LocationsOf(*apple))
                pages_.push_back(url);
            // Records the decoded AppleScript, not the JavaScript call around it.
            Record({"AppleScript", label.GetPlatformString(), *apple});
        } else {
            Record({"JavaScript", label.GetPlatformString(), text});
        }
        // Resets the result to kNone, so a value left from an earlier call cannot be taken for
        // this script's answer; GetBoolean on it returns kFailure.
        if (result) *result = ScriptData();
        return kSuccess;
    }

    void SetKeyboardState(const KeyboardState& keys) override { keys_ = keys; }
    KeyboardState GetKeyboardState() const override { return keys_; }
    void Record(ScriptRecord record) override { records_.push_back(std::move(record)); }
    // This and WebPages return live lists that later scripts and ClearRecords change; the free
    // functions RecordedScripts and RequestedWebPages return copies.
    const std::vector<ScriptRecord>& Records() const override { return records_; }
    const std::vector<std::string>& WebPages() const override { return pages_; }
    // Key state and sheet name are not records and survive the clearing.
    void ClearRecords() override {
        records_.clear();
        pages_.clear();
    }
    const std::string& GetExcelImportSheetName() const override { return sheetName_; }

private:
    std::string sheetName_;
    KeyboardState keys_;
    std::vector<ScriptRecord> records_;
    std::vector<std::string> pages_;
};

// The result may be empty, so callers test it: getters then return a default value and setters do
// nothing.
InterfacePtr<IScriptUtils> SessionEngine() {
    return InterfacePtr<IScriptUtils>(GetExecutionContextSession(), UseDefaultIID);
}

void Install(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_ISCRIPTUTILS, kScriptUtilsImpl);
}

} // namespace

namespace {

// The text of a literal in the quote, escapes resolved as JavaScript does.
// Strict: raw control characters and U+2028/U+2029 are refused too, which
// literals built by the plug-in never hold.
bool DecodeQuoted(std::string_view literal, char quote, bool strict, std::string& text) {
    // The size test comes first so that a lone quote character does not count as both opening and
    // closing quote.
    if (literal.size() < 2 || literal.front() != quote || literal.back() != quote) return false;
    const std::string_view body = literal.substr(1, literal.size() - 2);
    // From here on text is overwritten, and on a later failure it holds the part decoded so far.
    // Use it only when true is returned.
    text.clear();
    for (std::size_t i = 0; i < body.size(); ++i) {
        const auto c = static_cast<unsigned char>(body[i]);
        if (c == static_cast<unsigned char>(quote)) return false; // the literal ends early
        if (strict && (c < 0x20 || c == 0x7F)) return false;
        // U+2028 and U+2029 end a line in older script engines: only escaped.
        if (strict && c == 0xE2 && i + 2 < body.size() &&
            static_cast<unsigned char>(body[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(body[i + 2]) == 0xA8 ||
             static_cast<unsigned char>(body[i + 2]) == 0xA9))
            return false;
        if (c != '\\') {
            text += static_cast<char>(c);
            continue;
        }
        if (++i >= body.size()) return false; // a backslash escaping the closing quote
        switch (const char e = body[i]) {
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case 'b':
            text += '\b';
            break;
        case 'f':
            text += '\f';
            break;
        case 'v':
            text += '\v';
            break;
        case '0':
            // JavaScript reads \0 followed by a digit as an old octal escape, not as a null
            // character, so that form is refused.
            if (i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '9') return false;
            text += '\0';
            break;
        case 'x': {
            const long v = HexAt(body, i + 1, 2);
            if (v < 0) return false;
            // The two digits name a code point, not a raw byte: \x41 gives "A", while \xE9 is one
            // character that takes two bytes in UTF-8.
            utf::AppendUTF8(text, static_cast<char32_t>(v));
            // Leaves i on the last hex digit; the loop's own increment steps past it.
            i += 2;
            break;
        }
        case 'u': {
            long v = HexAt(body, i + 1, 4);
            if (v < 0) return false;
            i += 4;
            // A low surrogate is valid only after a high one, and pairs are consumed together
            // below, so one met here stands alone.
            if (v >= 0xDC00 && v <= 0xDFFF) return false;
            if (v >= 0xD800 && v <= 0xDBFF) {
                if (i + 2 >= body.size() || body[i + 1] != '\\' || body[i + 2] != 'u') return false;
                const long low = HexAt(body, i + 3, 4);
                if (low < 0xDC00 || low > 0xDFFF) return false;
                // Joins the pair into one code point: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                // = 0x1F600.
                v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
                // Skips the second escape's six characters, again stopping on its last digit.
                i += 6;
            }
            utf::AppendUTF8(text, static_cast<char32_t>(v));
            break;
        }
        default:
            if (static_cast<unsigned char>(e) < 0x20) return false; // no line continuations
            // Other escaped characters stand for themselves, which covers both quotes and the
            // backslash.
            text += e;
            break;
        }
    }
    return true;
}

} // namespace

// Single quotes, without the strict checks: a raw line break inside the literal is accepted.
bool DecodeJavaScriptLiteral(std::string_view literal, std::string& text) {
    return DecodeQuoted(literal, '\'', false, text);
}

bool DecodeJavaScriptDoubleQuoted(std::string_view literal, std::string& text) {
    return DecodeQuoted(literal, '"', true, text);
}

// Empty both without an engine and before a script has set a name.
std::string GetExcelImportSheetName() {
    auto engine = SessionEngine();
    return engine ? engine->GetExcelImportSheetName() : std::string();
}

// The state is stored in the session's engine, so without one the call has no effect and
// GetKeyboardState reports no key held.
void SetKeyboardState(const KeyboardState& keys) {
    if (auto engine = SessionEngine()) engine->SetKeyboardState(keys);
}

KeyboardState GetKeyboardState() {
    auto engine = SessionEngine();
    return engine ? engine->GetKeyboardState() : KeyboardState{};
}

std::vector<ScriptRecord> RecordedScripts() {
    auto engine = SessionEngine();
    return engine ? engine->Records() : std::vector<ScriptRecord>{};
}

std::vector<std::string> RequestedWebPages() {
    auto engine = SessionEngine();
    return engine ? engine->WebPages() : std::vector<std::string>{};
}

// Clears scripts and web pages together.
void ClearScriptRecord() {
    if (auto engine = SessionEngine()) engine->ClearRecords();
}

} // namespace qhost

using qhost::ScriptUtils;
HOST_IMPLEMENTATION(ScriptUtils, kScriptUtilsImpl);
HOST_MODULE(scripts, qhost::Install);
