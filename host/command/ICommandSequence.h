#pragma once
// Command sequences group commands into one undo step. Sequences nest; an
// abortable one can be rolled back to a mark, also after it has ended.

#include "host/base/PMString.h"

#include <memory>

class ICommandSequence {
public:
    virtual ~ICommandSequence() = default;
    virtual void SetName(const PMString& name) = 0;
    virtual const PMString& GetName() const = 0;
    virtual bool IsAbortable() const = 0;
    virtual bool IsOpen() const = 0;
};

class IAbortableCmdSeq : public ICommandSequence {};

// A point within a sequence that it can be rolled back to.
struct SequenceMarkInfo {
    const ICommandSequence* sequence = nullptr;
    std::size_t segment = 0;
};
using SequenceMark = std::shared_ptr<const SequenceMarkInfo>;
