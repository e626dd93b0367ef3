// The host's subject: a list of (observer, protocol) pairs.

#include "host/command/ISubject.h"
#include "host/object/Boss.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"

#include <algorithm>
#include <vector>

namespace {

class Subject : public ISubject {
public:
    ~Subject() override {
        for (auto& a : attached_)
            if (a.live) Drop(a);
    }

    void AttachObserver(IObserver* observer, PMIID protocol, PMIID observerIID) override {
        if (!observer || !observer->GetBoss() || IsAttached(observer, protocol, observerIID))
            return;
        // An observer on the subject's own boss (a document or the session
        // watching itself) is not held: it lives exactly as long as the
        // subject, and holding it would keep the boss alive for ever.
        const bool held = observer->GetBoss() != GetBoss();
        if (held) observer->GetBoss()->AddRef();
        attached_.push_back({observer->GetBoss(), protocol, observerIID, true, held});
    }

    void DetachObserver(IObserver* observer, PMIID protocol, PMIID observerIID) override {
        if (!observer) return;
        for (auto& a : attached_)
            if (a.live && a.boss == observer->GetBoss() && a.protocol == protocol &&
                a.iid == observerIID)
                Drop(a);
        if (depth_ == 0) Compact();
    }

    bool IsAttached(IObserver* observer, PMIID protocol, PMIID observerIID) const override {
        return std::any_of(attached_.begin(), attached_.end(), [&](const Attachment& a) {
            return a.live && observer && a.boss == observer->GetBoss() && a.protocol == protocol &&
                   a.iid == observerIID;
        });
    }

    void Change(ClassID theChange, PMIID protocol, void* changedBy) override {
        // Observers attached during the walk hear from the next change on;
        // detached ones are skipped at once.
        ++depth_;
        const std::size_t count = attached_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!attached_[i].live || attached_[i].protocol != protocol) continue;
            Boss* boss = attached_[i].boss;
            InterfacePtr<IObserver> observer(
                static_cast<IObserver*>(boss->Query(attached_[i].iid)));
            if (observer) observer->Update(theChange, this, protocol, changedBy);
        }
        if (--depth_ == 0) Compact();
    }

    int32 ObserverCount() const override {
        return static_cast<int32>(std::count_if(attached_.begin(), attached_.end(),
                                                [](const Attachment& a) { return a.live; }));
    }

private:
    struct Attachment {
        Boss* boss;
        PMIID protocol;
        PMIID iid;
        bool live;
        bool held; // a reference on the observer's boss
    };
    static void Drop(Attachment& a) {
        a.live = false;
        if (a.held) a.boss->Release();
    }
    void Compact() {
        std::erase_if(attached_, [](const Attachment& a) { return !a.live; });
    }
    std::vector<Attachment> attached_;
    int depth_ = 0;
};

} // namespace

HOST_IMPLEMENTATION(Subject, kSubjectImpl);
