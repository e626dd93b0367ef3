#include "frame/ui/PreviewSequence.h"

#include "host/command/CmdUtils.h"

#include <tuple>

void PreviewSequence::Begin() {
    End();
    sequence_ = CmdUtils::BeginAbortableCmdSeq();
    if (!sequence_) return;
    mark_ = CmdUtils::SetSequenceMark(sequence_);
    sequence_->SetName(PMString(name_, PMString::kDontTranslateDuringCall));
    open_ = true;
}

void PreviewSequence::End() {
    if (!open_) return;
    open_ = false;
    std::ignore = CmdUtils::EndCommandSequence(sequence_); // fails only when no longer open
}

void PreviewSequence::RollBack() {
    if (!sequence_) return;
    CmdUtils::RollBackCommandSequence(sequence_, mark_);
    // Rolled back once, the mark belongs to no sequence any more.
    sequence_ = nullptr;
}
