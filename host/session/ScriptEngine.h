#pragma once
// The script-engine stand-in. Nothing external ever runs: the three
// keyboard-state scripts answer from the session's key state, every other
// script is recorded (an AppleScript handed to app.doScript is recorded as
// AppleScript, and a browser asked to open a location records the web page),
// BridgeTalk messages are recorded, and delivered on the idle pump to the
// target applications a host part has put in place (none by default: the
// image editor "photoshop" is not available unless its stand-in is on).

#include "host/base/PMString.h"
#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

#include <functional>
#include <string>
#include <vector>

constexpr PMIID IID_ISCRIPTUTILS = qhost::ids::S + 0x43;
constexpr PMIID IID_IBRIDGETALKUTILS = qhost::ids::S + 0x44;
constexpr ImplementationID kScriptUtilsImpl = qhost::ids::S + 0x43;
constexpr ImplementationID kBridgeTalkUtilsImpl = qhost::ids::S + 0x44;
// The idle task that delivers BridgeTalk messages.
constexpr ClassID kBridgeTalkDeliveryBoss = qhost::ids::S + 0x58;
constexpr ImplementationID kBridgeTalkDeliveryImpl = qhost::ids::S + 0x58;

// A script value: the script text on the way in, its result on the way out.
class ScriptData {
public:
    enum Type { kNone, kString, kBoolean };
    ScriptData() = default;
    explicit ScriptData(const PMString& text) { SetPMString(text); }
    void SetPMString(const PMString& text) {
        type_ = kString;
        text_ = text.GetPlatformString();
    }
    void SetBoolean(bool16 value) {
        type_ = kBoolean;
        boolean_ = value;
    }
    Type GetType() const { return type_; }
    // kFailure when the value is not a boolean.
    [[nodiscard]] ErrorCode GetBoolean(bool16* value) const {
        if (type_ != kBoolean || !value) return kFailure;
        *value = boolean_;
        return kSuccess;
    }
    [[nodiscard]] ErrorCode GetPMString(PMString& text) const {
        if (type_ != kString) return kFailure;
        text = PMString(text_, PMString::kDontTranslateDuringCall);
        return kSuccess;
    }
    const std::string& GetText() const { return text_; }

private:
    Type type_ = kNone;
    std::string text_;
    bool16 boolean_ = kFalse;
};
using ScriptListData = std::vector<ScriptData>;

namespace qhost {

struct KeyboardState {
    bool alt = false;
    bool shift = false;
    bool ctrl = false;
};

struct ScriptRecord {
    std::string language; // "JavaScript", "AppleScript" or "BridgeTalk"
    std::string label;
    std::string text;
};

void SetKeyboardState(const KeyboardState& keys);
KeyboardState GetKeyboardState();
std::vector<ScriptRecord> RecordedScripts();
std::vector<std::string> RequestedWebPages();
void ClearScriptRecord();

// The text of a single- or double-quoted JavaScript string literal, escapes
// resolved; false when it is not one whole literal.
[[nodiscard]] bool DecodeJavaScriptLiteral(std::string_view literal, std::string& text);

} // namespace qhost

// Runs labelled JavaScript in the host.
class IScriptUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTUTILS;
    // The arguments after `result` stand for the real host's undo name,
    // undo and user-interaction flags, script language code and source name;
    // they are accepted and not used. kSuccess for every script it takes;
    // kInvalidParameterError when `script` holds no text.
    [[nodiscard]] virtual ErrorCode RunScript(const PMString& label, const ScriptData& script,
                                              const ScriptListData& arguments, ScriptData* result,
                                              const PMString& undoName, bool16 undoFlag,
                                              bool16 interactFlag, uint32 languageCode,
                                              const PMString& sourceName) = 0;

    // The host side: key state and records.
    virtual void SetKeyboardState(const qhost::KeyboardState& keys) = 0;
    virtual qhost::KeyboardState GetKeyboardState() const = 0;
    virtual void Record(qhost::ScriptRecord record) = 0;
    virtual const std::vector<qhost::ScriptRecord>& Records() const = 0;
    virtual const std::vector<std::string>& WebPages() const = 0;
    virtual void ClearRecords() = 0;
};

// Messages to other applications (BridgeTalk).
class IBridgeTalkUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IBRIDGETALKUTILS;
    // Whether the target application can be reached: whether a receiver
    // stands in for it.
    virtual bool16 IsTargetAvailable(const PMString& target) const = 0;
    // Runs a script that builds and sends a BridgeTalk message: recorded, and
    // when it sends a body to an available target, queued for delivery on the
    // next idle run; kSuccess (sending does not wait for the target).
    [[nodiscard]] virtual ErrorCode RunScript(const PMString& script) = 0;

    // The host side: the application a receiver stands in for takes each
    // delivered body; an empty receiver makes the target unavailable again.
    using Receiver = std::function<void(const std::string& body)>;
    virtual void SetReceiver(const std::string& target, Receiver receiver) = 0;
    // Hands the queued messages to their receivers; how many were delivered.
    virtual int32 DeliverPending() = 0;
};

namespace qhost {
// The target and body of a script built as BridgeTalk scripts are built
// (`bt.target = "…";`, `script+="…"` lines, `bt.body = script;`, `bt.send();`);
// false for any other script.
[[nodiscard]] bool ParseBridgeTalkMessage(const std::string& script, std::string& target,
                                          std::string& body);
} // namespace qhost
