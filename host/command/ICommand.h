#pragma once
// A command: one change of a document, with the items it works on. Commands
// run inside sequences; a command that fails leaves nothing of itself behind.

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/object/HostIDs.h"

#include <functional>

class ICommand {
public:
    enum UndoState { kNotUndoing, kUndoing, kRedoing };

    explicit ICommand(PMString name = {}, ClassID kind = {}, PMIID protocol = IID_IDOCUMENTCHANGED)
        : name_(std::move(name)), kind_(kind), protocol_(protocol) {}
    virtual ~ICommand() = default;

    // Does the change; anything but kSuccess makes the host undo what it did.
    [[nodiscard]] virtual ErrorCode Do() = 0;

    const PMString& GetName() const { return name_; }
    void SetName(const PMString& name) { name_ = name; }
    const UIDList& GetItemList() const { return items_; }
    UIDList& GetItemListReference() { return items_; }
    void SetItemList(const UIDList& items) { items_ = items; }
    // The change message observers receive, and the protocol they hear it on.
    ClassID GetCommandClass() const { return kind_; }
    PMIID GetProtocol() const { return protocol_; }
    [[nodiscard]] ErrorCode GetCommandStatus() const { return status_; }
    UndoState GetUndoState() const { return undoState_; }

private:
    friend class CommandProcessor;
    PMString name_;
    ClassID kind_;
    PMIID protocol_;
    UIDList items_;
    ErrorCode status_ = kSuccess;
    UndoState undoState_ = kNotUndoing;
};

// A command made of a function, for the host's own model operations.
class FunctionCommand : public ICommand {
public:
    FunctionCommand(PMString name, ClassID kind, std::function<ErrorCode()> f)
        : ICommand(std::move(name), kind), f_(std::move(f)) {}
    [[nodiscard]] ErrorCode Do() override { return f_(); }

private:
    std::function<ErrorCode()> f_;
};
