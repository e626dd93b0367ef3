#include "frame/CommandSequenceRunner.h"

#include "host/command/CmdUtils.h"
#include "tables/TableServices.h"

#include <tuple>

namespace {

// Opens the sequence, lets `beforeHandler` and the handler work inside it, and
// keeps or rolls back their changes by the handler's result.
void RunInSequence(const SequenceHandler& handler, const PMString& name,
                   const std::function<void()>& beforeHandler) {
    // An empty handler is a caller's mistake; without a sequence nothing could
    // be rolled back. In both cases nothing runs and the document stays as it is.
    if (!handler) return;
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    if (!sequence) return;
    SequenceMark mark = CmdUtils::SetSequenceMark(sequence);
    sequence->SetName(name);
    if (beforeHandler) beforeHandler();
    const int32 result = handler();
    std::ignore = CmdUtils::EndCommandSequence(sequence); // fails only when no longer open
    if (result != kSuccess) CmdUtils::RollBackCommandSequence(sequence, SequenceMark(mark));
}

} // namespace

void RunInAbortableSequence(const SequenceHandler& handler, const PMString& name) {
    RunInSequence(handler, name, nullptr);
}

void RunInAbortableSequenceAfterIdentityTransform(const SequenceHandler& handler,
                                                  const PMString& name) {
    // The transform only normalises the spread before the worker measures it;
    // its own result does not decide anything.
    RunInSequence(handler, name, [] { (void)IdentityTransformFirstSpread(); });
}
