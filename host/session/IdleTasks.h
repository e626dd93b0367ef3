#pragma once
// Idle tasks: work the host runs when the user is idle. A task is installed
// with a first delay and, each time it runs, answers the delay until its next
// run (kEndOfTime: it is uninstalled). The session keeps an idle clock of its
// own that only TickIdleTasks advances, so runs are the same on every machine.

#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

#include <limits>

constexpr PMIID IID_IIDLETASK = qhost::ids::S + 0x45;
constexpr PMIID IID_IIDLETASKMGR = qhost::ids::S + 0x46;
constexpr ImplementationID kIdleTaskMgrImpl = qhost::ids::S + 0x46;

class IdleTimer;

class IIdleTask : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IIDLETASK;
    static constexpr uint32 kEndOfTime = std::numeric_limits<uint32>::max();
    // Runs the task; returns the milliseconds until the next run, or kEndOfTime.
    virtual uint32 RunTask(uint32 appFlags, IdleTimer* timeCheck) = 0;
    virtual void InstallTask(uint32 millisecondsBeforeFirstRun) = 0;
    virtual void UninstallTask() = 0;
    virtual const char* TaskName() const = 0;
};

// The session's idle tasks.
class IIdleTaskMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IIDLETASKMGR;
    // Holds a reference on the task's boss while it is installed; installing
    // an installed task again only sets its next run.
    virtual void AddTask(IIdleTask* task, uint32 millisecondsBeforeFirstRun) = 0;
    virtual void RemoveTask(IIdleTask* task) = 0;
    virtual bool16 IsInstalled(const IIdleTask* task) const = 0;
    virtual int32 TaskCount() const = 0;
    virtual int32 Tick(uint32 elapsedMilliseconds) = 0;
    virtual uint64 Now() const = 0;
};

// The host's base for idle tasks: installs into and uninstalls from the session's manager.
class CIdleTask : public IIdleTask {
public:
    void InstallTask(uint32 millisecondsBeforeFirstRun) override;
    void UninstallTask() override;
};

namespace qhost {
// Advances the session's idle clock and runs every installed task that is
// due, in install order; returns how many ran.
int32 TickIdleTasks(uint32 elapsedMilliseconds = 1000);
} // namespace qhost
