#pragma once
// The abortable command sequence a dialog keeps open while the user tries
// settings out: what runs in it can be rolled back to the mark set when it
// began. Ending or rolling back a sequence that is not there does nothing, so
// a dialog's observer may call these in any order its messages arrive.

#include "host/base/PMString.h"
#include "host/command/ICommandSequence.h"

class PreviewSequence {
public:
    explicit PreviewSequence(const char* name) : name_(name) {}
    ~PreviewSequence() = default;
    PreviewSequence(const PreviewSequence&) = delete;
    PreviewSequence& operator=(const PreviewSequence&) = delete;

    // Begins a new sequence with its mark; one still open is ended first.
    void Begin();
    // Ends the open sequence, keeping its changes as one undo step.
    void End();
    // Undoes everything done after the mark of the last sequence begun, once.
    void RollBack();
    void EndAndRollBack() {
        End();
        RollBack();
    }
    bool IsOpen() const { return open_; }

private:
    const char* name_;
    IAbortableCmdSeq* sequence_ = nullptr;
    SequenceMark mark_;
    bool open_ = false;
};
