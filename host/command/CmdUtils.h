#pragma once
// The host's command utilities, as the plug-in calls them. They act on the
// session's command processor.

#include "host/command/ICommand.h"
#include "host/command/ICommandSequence.h"

namespace CmdUtils {

// Runs the command inside the open sequence, or as a step of its own when no
// sequence is open. A failing command leaves nothing of itself behind.
[[nodiscard]] ErrorCode ProcessCommand(ICommand* cmd);

ICommandSequence* BeginCommandSequence();
IAbortableCmdSeq* BeginAbortableCmdSeq();
SequenceMark SetSequenceMark(ICommandSequence* seq);
// Ends the sequence; an outermost one becomes a named undo step (also when empty).
[[nodiscard]] ErrorCode EndCommandSequence(ICommandSequence* seq);
// Undoes everything the sequence did after the mark; allowed after the sequence
// has ended. An undo step left without changes is removed.
void RollBackCommandSequence(ICommandSequence* seq, const SequenceMark& mark);
// Ends an abortable sequence and undoes all it did.
void AbortCommandSequence(ICommandSequence* seq);

// The error state of the current sequence, as commands report it.
[[nodiscard]] ErrorCode GetErrorCode();

} // namespace CmdUtils
