#pragma once
// Small persistent objects and an observer that the host's tests build
// documents from. A host module defines them in every session of test_host:
//   kCounterBoss: a subject, a counter owned by a plug-in (IID_ICOUNTER) and
//     a counter owned by the host (IID_IHOSTCOUNTER);
//   kWatcherBoss: an observer that calls a test's function;
//   the session boss gains a plug-in counter (session data).

#include "host/command/ICommand.h"
#include "host/command/ISubject.h"
#include "host/object/IPMUnknown.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"

#include "host/command/CmdUtils.h"
#include "host/io/DocumentFile.h"
#include "host/session/IDocument.h"
#include "support/HostFixture.h"

#include <functional>
#include <string>

namespace qtest {

constexpr PluginID kTestPluginID = 0x7F0000;
constexpr PMIID IID_ICOUNTER = 0x7F0001;
constexpr PMIID IID_IHOSTCOUNTER = 0x7F0002;
constexpr ImplementationID kCounterImpl = 0x7F0001;
constexpr ImplementationID kHostCounterImpl = 0x7F0002;
constexpr ImplementationID kWatcherImpl = 0x7F0003;
constexpr ImplementationID kTextImpl = 0x7F0004;
constexpr PMIID IID_ITEXTDATA = 0x7F0004;
constexpr ClassID kCounterBoss = 0x7F0001;
constexpr ClassID kWatcherBoss = 0x7F0002;
constexpr ClassID kCounterChangedMessage = 0x7F0010;

class ICounter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ICOUNTER;
    int32 Get() const { return value_; }
    void Set(int32 v) {
        PreDirty();
        value_ = v;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    int32 value_ = 0;
};

// Variable-length data: a text, streamed as a WideString.
class ITextData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITEXTDATA;
    const std::string& Get() const { return text_; }
    void Set(const std::string& t) {
        PreDirty();
        text_ = t;
    }
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    std::string text_;
};

class Watcher : public CObserver {
public:
    using Handler = std::function<void(const ClassID&, ISubject*, const PMIID&, void*)>;
    Watcher() { ++live; }
    ~Watcher() override { --live; }
    static inline int live = 0; // watchers not yet destroyed
    Handler onUpdate;
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        if (onUpdate) onUpdate(change, subject, protocol, changedBy);
    }
};

// Builds a watcher boss outside any database.
InterfacePtr<Watcher> MakeWatcher();

// A command that sets a counter of one item, or fails after setting it.
class SetCounterCmd : public ICommand {
public:
    SetCounterCmd(const UIDRef& item, int32 value, bool fail = false);
    ErrorCode Do() override;

private:
    UIDRef item_;
    int32 value_;
    bool fail_;
};

// A running host with one new document.
class DocumentTest : public HostFixture {
protected:
    void SetUp() override;
    // The document as its file would hold it.
    std::string Saved() const { return qhost::SerializeDataBase(*db, "document"); }
    // Makes counters with the given values in one sequence of their own.
    UID NewCounter(int32 value = 0);
    InterfacePtr<ICounter> Counter(UID uid) const {
        return InterfacePtr<ICounter>(db, uid, IID_ICOUNTER);
    }
    CommandProcessor& Processor() { return app->Processor(); }
    std::size_t UndoCount() const { return app->Processor().UndoSteps(db).size(); }

    IDocument* doc = nullptr;
    IDataBase* db = nullptr;
};

} // namespace qtest
