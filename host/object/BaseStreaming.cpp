#include "host/base/Geometry.h"
#include "host/base/PMMatrix.h"
#include "host/base/PMRect.h"
#include "host/base/PMString.h"
#include "host/base/PathPoint.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/object/IPMStream.h"

// The base value types know nothing of streams; how each is written lives
// here, beside the stream, so that the base layer stays below the object layer.

void PMPoint::ReadWrite(IPMStream* s) {
    s->XferReal(x_);
    s->XferReal(y_);
}

void PMRect::ReadWrite(IPMStream* s) {
    s->XferReal(l_);
    s->XferReal(t_);
    s->XferReal(r_);
    s->XferReal(b_);
}

void PMMatrix::ReadWrite(IPMStream* s) {
    s->XferReal(a_);
    s->XferReal(b_);
    s->XferReal(c_);
    s->XferReal(d_);
    s->XferReal(tx_);
    s->XferReal(ty_);
}

void PMString::ReadWrite(IPMStream* s) {
    WideString w = ToWideString();
    w.ReadWrite(s);
    if (s->IsReading()) {
        text_ = w.ToUTF8();
        translatable_ = false;
    }
}

void WideString::ReadWrite(IPMStream* s) {
    int32 n = Length();
    s->XferInt32(n);
    if (s->IsReading()) {
        units_.clear();
        // Each unit takes two bytes: a count beyond what is left is a damaged stream.
        if (n < 0 || !s->CanRead(static_cast<uint64>(n) * 2)) {
            s->SetFailed();
            return;
        }
        units_.resize(static_cast<size_type>(n));
    }
    for (auto& u : units_) {
        uint16 v = u;
        s->XferInt16(reinterpret_cast<int16&>(v));
        u = v;
    }
}

void PMPathPoint::ReadWrite(IPMStream* s) {
    l_.ReadWrite(s);
    a_.ReadWrite(s);
    r_.ReadWrite(s);
}

void UIDList::ReadWriteXferReference(IPMStream* s) {
    const int32 count = s->XferCount(Length(), sizeof(uint32));
    if (s->IsReading()) {
        uids_.clear();
        uids_.resize(static_cast<std::size_t>(count));
    }
    for (UID& uid : uids_)
        s->XferReference(uid);
}
