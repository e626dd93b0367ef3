/*
 * Runs installed tasks against a millisecond clock that moves only when Tick is called, so nothing
 * runs between ticks. CIdleTask installs and removes itself through the manager on the session
 * boss, and TickIdleTasks drives that same manager. Without a session these calls do nothing.
 */
#include "host/session/IdleTasks.h"

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/ISession.h"

#include <algorithm>
#include <vector>

namespace qhost {

namespace {

class IdleTaskMgr : public IIdleTaskMgr {
public:
    // A task is held once: adding it again only moves its due time, counted from the present
    // clock.
    void AddTask(IIdleTask* task, uint32 delay) override {
        if (!task) return;
        auto it = Find(task);
        if (it != tasks_.end()) {
            it->due = now_ + delay;
            return;
        }
        // The InterfacePtr takes over a reference, so the manager adds one of its own and the
        // caller keeps its own.
        task->AddRef();
        tasks_.push_back({InterfacePtr<IIdleTask>(task), now_ + delay});
    }

    void RemoveTask(IIdleTask* task) override {
        auto it = Find(task);
        if (it != tasks_.end()) tasks_.erase(it);
    }

    bool16 IsInstalled(const IIdleTask* task) const override {
        return std::any_of(tasks_.begin(), tasks_.end(),
                           [task](const Entry& e) { return e.task.get() == task; });
    }

    int32 TaskCount() const override { return static_cast<int32>(tasks_.size()); }

    // Due tasks run in the order of installation, not of due time, and at most once per call, even
    // when a task returns 0.
    int32 Tick(uint32 elapsed) override {
        now_ += elapsed;
        // Tasks may install or uninstall tasks while they run: walk a copy and
        // run only those still installed.
        std::vector<InterfacePtr<IIdleTask>> due;
        // The copies hold references, so a task that uninstalls itself stays alive until its
        // RunTask returns.
        for (const Entry& e : tasks_)
            if (e.due <= now_) due.push_back(e.task);
        int32 ran = 0;
        for (const auto& task : due) {
            if (!IsInstalled(task.get())) continue;
            const uint32 next = task->RunTask(0, nullptr);
            ++ran;
            // Searched afresh because RunTask may have changed the list and made older iterators
            // invalid.
            auto it = Find(task.get());
            if (it == tasks_.end()) continue;
            if (next == IIdleTask::kEndOfTime)
                tasks_.erase(it);
            else
                it->due = now_ + next;
        }
        return ran;
    }

    uint64 Now() const override { return now_; }

private:
    struct Entry {
        InterfacePtr<IIdleTask> task;
        uint64 due;
    };
    std::vector<Entry>::iterator Find(const IIdleTask* task) {
        return std::find_if(tasks_.begin(), tasks_.end(),
                            [task](const Entry& e) { return e.task.get() == task; });
    }
    std::vector<Entry> tasks_;
    uint64 now_ = 0;
};

InterfacePtr<IIdleTaskMgr> SessionIdleTaskMgr() {
    return InterfacePtr<IIdleTaskMgr>(GetExecutionContextSession(), UseDefaultIID);
}

void Install(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_IIDLETASKMGR, kIdleTaskMgrImpl);
}

} // namespace

int32 TickIdleTasks(uint32 elapsedMilliseconds) {
    auto manager = SessionIdleTaskMgr();
    return manager ? manager->Tick(elapsedMilliseconds) : 0;
}

} // namespace qhost

void CIdleTask::InstallTask(uint32 millisecondsBeforeFirstRun) {
    if (auto manager = qhost::SessionIdleTaskMgr())
        manager->AddTask(this, millisecondsBeforeFirstRun);
}

void CIdleTask::UninstallTask() {
    if (auto manager = qhost::SessionIdleTaskMgr()) manager->RemoveTask(this);
}

using qhost::IdleTaskMgr;
HOST_IMPLEMENTATION(IdleTaskMgr, kIdleTaskMgrImpl);
HOST_MODULE(idletasks, qhost::Install);
