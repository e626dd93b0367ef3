/*
 * Moves raw bytes between memory and one buffer, in the direction fixed when the stream was made.
 * The typed transfers end in Xfer, whose bounds check therefore covers them; counts and shared
 * data add checks of their own. A failure is sticky, so callers may read a whole record and test
 * Failed() once at the end.
 */
#include "host/object/IPMStream.h"

#include <cstring>

void IPMStream::Xfer(void* data, std::size_t n) {
    if (!reading_) {
        auto p = static_cast<const uint8*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
        return;
    }
    // pos_ never passes the size, so the subtraction cannot wrap, whereas pos_ + n could.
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
    // Widened to 64 bits so the product cannot wrap: 3 elements of 4 bytes need 12, which fails
    // with 10 left.
    if (count < 0 || (elementSize > 0 && static_cast<uint64>(count) * elementSize > Remaining())) {
        failed_ = true;
        return 0;
    }
    return count;
}

void IPMStream::XferShared(SharedBulk& data) {
    if (!reading_) {
        const std::size_t size = data ? data->size() : 0;
        if (!sharing_) {
            XferCount(static_cast<int32>(size), 1);
            if (size > 0) Xfer(const_cast<char*>(data->data()), size);
            return;
        }
        // Written without XferCount, whose check on reading would look for the bytes in this
        // stream.
        int32 n = static_cast<int32>(size);
        XferInt32(n);
        bulk_.push_back(data);
        return;
    }
    if (!sharing_) {
        const int32 n = XferCount(0, 1);
        std::string bytes(static_cast<std::size_t>(n), '\0');
        if (n > 0) Xfer(bytes.data(), bytes.size());
        data = std::make_shared<const std::string>(std::move(bytes));
        return;
    }
    int32 n = 0;
    XferInt32(n);
    // The reference must be the one written with this size; anything else is damage.
    if (failed_ || bulkPos_ >= bulk_.size() || n < 0 ||
        static_cast<std::size_t>(n) != (bulk_[bulkPos_] ? bulk_[bulkPos_]->size() : 0)) {
        failed_ = true;
        data = std::make_shared<const std::string>();
        return;
    }
    data = bulk_[bulkPos_++];
    if (!data) data = std::make_shared<const std::string>();
}
