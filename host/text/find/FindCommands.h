#pragma once
// The find/change commands: find next, change, change all. Each is given the
// find service and steps its search under way; none starts a search. They are
// processed with CmdUtils::ProcessCommand inside the caller's sequence, and a
// change is undone with it.

#include "host/command/ICommand.h"
#include "host/object/InterfacePtr.h"
#include "host/text/find/FindService.h"

#include <memory>

constexpr ClassID kFindNextCmdBoss = qhost::ids::S + 0x71;
constexpr ClassID kChangeTextCmdBoss = qhost::ids::S + 0x72;
constexpr ClassID kChangeAllCmdBoss = qhost::ids::S + 0x73;

class FindChangeCmd : public ICommand {
public:
    using ICommand::ICommand;
    void SetFindService(IFindService* service) {
        if (service) service->AddRef();
        service_.reset(service);
    }
    IFindService* GetFindService() const { return service_.get(); }

protected:
    InterfacePtr<IFindService> service_;
};

// Result: a FindStepResult; for a hit, its story and range.
class FindNextCmd : public FindChangeCmd {
public:
    FindNextCmd() : FindChangeCmd(PMString("Find Next"), kFindNextCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
    int32 GetResult() const { return result_; }
    int32 GetStart() const { return found_.start; }
    int32 GetEnd() const { return found_.end; }
    const UIDRef& GetStory() const { return story_; }

private:
    int32 result_ = kFindStepFailed;
    TextRange found_{-1, -1};
    UIDRef story_;
};

// Changes the service's last hit; fails when there is none.
class ChangeTextCmd : public FindChangeCmd {
public:
    ChangeTextCmd() : FindChangeCmd(PMString("Change"), kChangeTextCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
    const TextRange& GetChangedRange() const { return changed_; }
    const UIDRef& GetStory() const { return story_; }

private:
    TextRange changed_{-1, -1};
    UIDRef story_;
};

// Changes every hit of the search under way; fails without one.
class ChangeAllCmd : public FindChangeCmd {
public:
    ChangeAllCmd() : FindChangeCmd(PMString("Change All"), kChangeAllCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
    int32 GetChangeCount() const { return changes_; }

private:
    int32 changes_ = 0;
};
