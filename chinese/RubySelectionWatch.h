#pragma once
// What the ruby palettes watch to follow the user's text selection: the
// session's active context (the front document may change) and the front
// document's text selection.

#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"

class RubySelectionWatch {
public:
    void Attach(IObserver* observer);
    void Detach(IObserver* observer);
    // Moves to the current front document after the active context changed.
    void FollowFront(IObserver* observer);
    // Whether the notification tells of a new front document or a new text selection.
    static bool IsContextChange(const ClassID& change, const PMIID& protocol);
    static bool IsSelectionChange(const PMIID& protocol);

private:
    InterfacePtr<ISubject> document_;
};
