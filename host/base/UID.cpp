/*
 * Streams a UID list in either direction with one loop, after the count.
 */
#include "host/base/UID.h"

#include "host/object/IPMStream.h"

void UIDList::ReadWriteXferReference(IPMStream* s) {
    const int32 count = s->XferCount(Length(), sizeof(uint32));
    if (s->IsReading()) {
        // Reading needs the slots in place before the loop fills them.
        uids_.clear();
        uids_.resize(static_cast<std::size_t>(count));
    }
    for (UID& uid : uids_)
        s->XferReference(uid);
}
