#pragma once
// Bosses made outside any database from the running session's classes, as a
// plug-in makes its dialog creators and other helpers.

#include "host/object/IPMUnknown.h"

// The new boss's interface `iid`, with a reference; null when no session
// runs, the class is unknown or lacks the interface (nothing is left behind).
IPMUnknown* CreateObject(ClassID cls, PMIID iid);

template <class T> T* CreateObject2(ClassID cls, PMIID iid = T::kDefaultIID) {
    return static_cast<T*>(CreateObject(cls, iid));
}
