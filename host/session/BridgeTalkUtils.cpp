// Messages to other applications. The real host hands a message to the
// target application, which runs it later; here a host part may put a
// receiver in place of an application, and messages reach it on the idle
// pump, so that a sender that waits for the result must let the host idle.

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/CreateObject.h"
#include "host/session/HostModule.h"
#include "host/session/ISession.h"
#include "host/session/IdleTasks.h"
#include "host/session/ScriptEngine.h"

#include <deque>
#include <map>
#include <sstream>

namespace qhost {

namespace {

// Also strips the carriage return that getline leaves on lines ending in CR LF. A line of blanks
// alone comes back empty and so matches no statement in ParseBridgeTalkMessage.
std::string TrimmedLine(std::string line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

class BridgeTalkUtils : public IBridgeTalkUtils {
public:
    bool16 IsTargetAvailable(const PMString& target) const override {
        return receivers_.count(target.GetPlatformString()) != 0;
    }

    // Queues the message and returns at once; its receiver runs later, from the idle pump. A
    // script that does not parse, or whose target has no receiver, is not queued and still gives
    // kSuccess, so the result tells a sender nothing about delivery.
    [[nodiscard]] ErrorCode RunScript(const PMString& script) override {
        InterfacePtr<IScriptUtils> engine(this, UseDefaultIID);
        if (engine) engine->Record({"BridgeTalk", "", script.GetPlatformString()});
        std::string target, body;
        if (!ParseBridgeTalkMessage(script.GetPlatformString(), target, body) ||
            !receivers_.count(target))
            return kSuccess;
        pending_.push_back({target, body});
        // Each queued message brings a delivery task of its own, which the idle manager's
        // reference keeps alive after this one is gone. The first to run empties the queue; later
        // ones find nothing.
        InterfacePtr<IIdleTask> task(
            static_cast<IIdleTask*>(::CreateObject(kBridgeTalkDeliveryBoss, IID_IIDLETASK)));
        if (task) task->InstallTask(0);
        return kSuccess;
    }

    void SetReceiver(const std::string& target, Receiver receiver) override {
        if (receiver)
            receivers_[target] = std::move(receiver);
        else
            receivers_.erase(target);
    }

    // Receivers are looked up only now, so one replaced since the send gets the older messages
    // too. The loop also delivers what receivers send while it runs; messages dropped for want of
    // a receiver are not counted.
    int32 DeliverPending() override {
        int32 delivered = 0;
        while (!pending_.empty()) {
            // Off the queue before the call, so that a receiver that pumps the idle tasks itself
            // does not get the same message again.
            const Message message = std::move(pending_.front());
            pending_.pop_front();
            auto it = receivers_.find(message.target);
            if (it == receivers_.end()) continue; // the application went away meanwhile
            const Receiver receiver = it->second; // a receiver may replace itself
            receiver(message.body);
            ++delivered;
        }
        return delivered;
    }

private:
    struct Message {
        std::string target;
        std::string body;
    };
    std::map<std::string, Receiver> receivers_;
    std::deque<Message> pending_;
};

class BridgeTalkDelivery : public CIdleTask {
public:
    uint32 RunTask(uint32, IdleTimer*) override {
        InterfacePtr<IBridgeTalkUtils> bridge(GetExecutionContextSession(), UseDefaultIID);
        if (bridge) std::ignore = bridge->DeliverPending();
        // Makes the idle manager drop this task after one run; RunScript creates another for the
        // next message.
        return kEndOfTime;
    }
    const char* TaskName() const override { return "BridgeTalk delivery"; }
};

void InstallBridgeTalk(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_IBRIDGETALKUTILS, kBridgeTalkUtilsImpl);
    std::ignore = model.classes.Define({kBridgeTalkDeliveryBoss,
                                        kInvalidClass,
                                        "kBridgeTalkDeliveryBoss",
                                        {{IID_IIDLETASK, kBridgeTalkDeliveryImpl}}});
}

} // namespace

// Reads the script line by line and skips lines it does not know, without checking the order of
// the others. After false, target and body may hold partial results.
bool ParseBridgeTalkMessage(const std::string& script, std::string& target, std::string& body) {
    target.clear();
    body.clear();
    bool sent = false, bodySet = false;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        line = TrimmedLine(line);
        std::string text;
        if (line.rfind("bt.target = ", 0) == 0 && line.back() == ';') {
            // Cuts the 12 characters of the prefix and the closing semicolon: bt.target = "abc";
            // has 18 characters, so the 5 from position 12, quotes included, are decoded.
            if (!DecodeJavaScriptDoubleQuoted(line.substr(12, line.size() - 13), target))
                return false;
        } else if (line.rfind("script+=", 0) == 0) {
            if (!DecodeJavaScriptDoubleQuoted(line.substr(8), text)) return false;
            body += text;
        } else if (line == "bt.body = script;") {
            bodySet = true;
        } else if (line == "bt.send();") {
            sent = true;
        }
    }
    // An empty body still counts as a message; an empty target does not.
    return sent && bodySet && !target.empty();
}

} // namespace qhost

using qhost::BridgeTalkDelivery;
using qhost::BridgeTalkUtils;
HOST_IMPLEMENTATION(BridgeTalkUtils, kBridgeTalkUtilsImpl);
HOST_IMPLEMENTATION(BridgeTalkDelivery, kBridgeTalkDeliveryImpl);
HOST_MODULE(bridgetalk, qhost::InstallBridgeTalk);
