#include "host/session/ScriptEngine.h"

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

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    s.remove_prefix(first);
    const auto last = s.find_last_not_of(" \t\r\n;");
    if (last == std::string_view::npos) return {};
    return s.substr(0, last + 1);
}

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
    if (!js.ends_with(suffix) || js.size() < kAppleScriptPrefix.size() + suffix.size())
        return std::nullopt;
    const auto end = js.size() - suffix.size();
    std::string text;
    if (!DecodeJavaScriptLiteral(
            js.substr(kAppleScriptPrefix.size(), end - kAppleScriptPrefix.size()), text))
        return std::nullopt;
    return text;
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
            if (script[i] == '\\' && i + 1 < script.size()) {
                url += script[++i];
            } else if (script[i] == '"') {
                closed = true;
                break;
            } else {
                url += script[i];
            }
        }
        if (closed) out.push_back(url);
    }
    return out;
}

class ScriptUtils : public IScriptUtils {
public:
    [[nodiscard]] ErrorCode RunScript(const PMString& label, const ScriptData& script,
                                      const ScriptListData&, ScriptData* result, const PMString&,
                                      bool16, bool16, uint32, const PMString&) override {
        if (script.GetType() != ScriptData::kString) return kInvalidParameterError;
        const std::string& text = script.GetText();
        if (auto answer = KeyScriptAnswer(text, keys_)) {
            if (result) result->SetBoolean(*answer ? kTrue : kFalse);
            return kSuccess;
        }
        if (auto apple = AppleScriptOf(text)) {
            for (const std::string& url : LocationsOf(*apple))
                pages_.push_back(url);
            Record({"AppleScript", label.GetPlatformString(), *apple});
        } else {
            Record({"JavaScript", label.GetPlatformString(), text});
        }
        if (result) *result = ScriptData();
        return kSuccess;
    }

    void SetKeyboardState(const KeyboardState& keys) override { keys_ = keys; }
    KeyboardState GetKeyboardState() const override { return keys_; }
    void Record(ScriptRecord record) override { records_.push_back(std::move(record)); }
    const std::vector<ScriptRecord>& Records() const override { return records_; }
    const std::vector<std::string>& WebPages() const override { return pages_; }
    void ClearRecords() override {
        records_.clear();
        pages_.clear();
    }

private:
    KeyboardState keys_;
    std::vector<ScriptRecord> records_;
    std::vector<std::string> pages_;
};

InterfacePtr<IScriptUtils> SessionEngine() {
    return InterfacePtr<IScriptUtils>(GetExecutionContextSession(), UseDefaultIID);
}

void Install(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_ISCRIPTUTILS, kScriptUtilsImpl);
}

} // namespace

bool DecodeJavaScriptLiteral(std::string_view literal, std::string& text) {
    if (literal.size() < 2 || (literal.front() != '\'' && literal.front() != '"') ||
        literal.back() != literal.front())
        return false;
    const char quote = literal.front();
    text.clear();
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        char c = literal[i];
        if (c == quote) return false; // the literal ends before the argument does
        if (c != '\\') {
            text += c;
            continue;
        }
        if (i + 2 >= literal.size()) return false; // a backslash escaping the closing quote
        switch (char e = literal[++i]) {
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        default:
            text += e;
            break;
        }
    }
    return true;
}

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

void ClearScriptRecord() {
    if (auto engine = SessionEngine()) engine->ClearRecords();
}

} // namespace qhost

using qhost::ScriptUtils;
HOST_IMPLEMENTATION(ScriptUtils, kScriptUtilsImpl);
HOST_MODULE(scripts, qhost::Install);
