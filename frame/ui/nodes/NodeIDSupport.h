#pragma once
// Helpers the node IDs share: streaming a PMString and comparing strings.

#include <cstddef> // host/base/K2Vector.h uses size_t without including it

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/object/IPMStream.h"
#include "host/ui/TreeView.h"

// Streams the text as the host streams a WideString (unit count, units).
inline void XferPMString(IPMStream* s, PMString& text) {
    WideString wide = text.ToWideString();
    wide.ReadWrite(s);
    if (s->IsReading()) text = PMString(wide);
}
inline void XferUID(IPMStream* s, UID& uid) {
    uint32 v = uid.Get();
    s->XferInt32(v);
    uid = UID(v);
}
// The text comparison of node IDs: negative, zero or positive, case-sensitive.
inline int32 CompareText(const PMString& a, const PMString& b) {
    const int c = a.GetPlatformString().compare(b.GetPlatformString());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
// Index-keyed nodes sort by descending index.
inline int32 CompareIndexDescending(int32 mine, int32 other) {
    return mine > other ? -1 : mine < other ? 1 : 0;
}
// Ascending order of two numbers.
inline int32 CompareAscending(int32 mine, int32 other) {
    return mine < other ? -1 : mine > other ? 1 : 0;
}
