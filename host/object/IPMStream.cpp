#include "host/object/IPMStream.h"

#include <cstring>

void IPMStream::Xfer(void* data, std::size_t n) {
    if (!reading_) {
        auto p = static_cast<const uint8*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
        return;
    }
    if (failed_ || n > bytes_.size() - pos_) {
        failed_ = true;
        pos_ = bytes_.size();
        std::memset(data, 0, n);
        return;
    }
    std::memcpy(data, bytes_.data() + pos_, n);
    pos_ += n;
}

int32 IPMStream::XferCount(int32 count, std::size_t elementSize) {
    XferInt32(count);
    if (!reading_) return count;
    if (count < 0 || (elementSize > 0 && static_cast<uint64>(count) * elementSize > Remaining())) {
        failed_ = true;
        return 0;
    }
    return count;
}
