/*
 * Moves values through one function for both directions: the stream decides whether a value is
 * written or replaced, so the two layouts cannot drift apart.
 */
#pragma once
// Streaming helpers for the model's persistent data. Lists are read into
// fresh containers, so reading the same object again (undo) replaces its state.

#include <cstddef>

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/object/IPMStream.h"

#include <string>

namespace qhost::model {

inline void XferUID(IPMStream* s, UID& uid) {
    uint32 v = uid.Get();
    s->XferInt32(v);
    uid = UID(v);
}

inline void XferUIDs(IPMStream* s, K2Vector<UID>& list) {
    // The returned count sizes the list when reading, and the loop then fills each placeholder in
    // order.
    const int32 n = s->XferCount(list.Length(), sizeof(uint32));
    if (s->IsReading()) list.assign(static_cast<size_t>(n), kInvalidUID);
    for (auto& uid : list)
        XferUID(s, uid);
}

// The stream holds the text as a WideString; `text` is converted back only on reading, so writing
// leaves it untouched.
inline void XferString(IPMStream* s, std::string& text) {
    WideString w = WideString::FromUTF8(text);
    w.ReadWrite(s);
    if (s->IsReading()) text = w.ToUTF8();
}

inline void XferString(IPMStream* s, PMString& text) {
    std::string t = text.GetPlatformString();
    XferString(s, t);
    if (s->IsReading()) text = PMString(t, PMString::kDontTranslateDuringCall);
}

inline void XferReals(IPMStream* s, K2Vector<PMReal>& values) {
    const int32 n = s->XferCount(values.Length(), sizeof(PMReal));
    if (s->IsReading()) values.assign(static_cast<size_t>(n), 0.0);
    for (auto& v : values)
        s->XferReal(v);
}

inline void XferBool(IPMStream* s, bool& b) {
    s->XferBool(b);
}

} // namespace qhost::model
