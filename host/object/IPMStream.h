#pragma once
// A byte stream that reads and writes with the same calls: persistent data
// has one read-write function, and the stream knows its own direction.
// Reading is bounds-checked: a read past the end yields zeros and marks the
// stream failed, so a damaged document never makes a reader run wild.

#include "host/base/Types.h"
#include "host/base/UID.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Data too large to copy into every image of its object (a placed picture's
// bytes): held once, shared by the object and the images that show it.
using SharedBulk = std::shared_ptr<const std::string>;

class IPMStream {
public:
    // A stream writing into a fresh buffer.
    IPMStream() = default;
    // A stream reading the given bytes.
    explicit IPMStream(std::vector<uint8> bytes) : bytes_(std::move(bytes)), reading_(true) {}
    static IPMStream Reading(std::span<const uint8> bytes) {
        return IPMStream(std::vector<uint8>(bytes.begin(), bytes.end()));
    }
    // A stream writing into a fresh buffer that keeps large immutable data
    // (XferShared) beside its bytes by reference: an image for undo or a copy
    // within the session then shares a picture's bytes instead of copying them.
    static IPMStream SharingBulk() {
        IPMStream s;
        s.sharing_ = true;
        return s;
    }
    // A stream reading bytes written by SharingBulk with the data it kept.
    IPMStream(std::vector<uint8> bytes, std::vector<SharedBulk> bulk)
        : bytes_(std::move(bytes)), bulk_(std::move(bulk)), reading_(true), sharing_(true) {}

    bool IsReading() const { return reading_; }
    bool IsWriting() const { return !reading_; }
    // True once a read ran past the end or a reader found a damaged count.
    bool Failed() const { return failed_; }
    void SetFailed() { failed_ = true; }

    uint64 Remaining() const { return reading_ ? bytes_.size() - pos_ : 0; }
    // True when n more bytes can be read; false marks nothing.
    bool CanRead(uint64 n) const { return n <= Remaining(); }
    bool AtEnd() const { return !reading_ || (pos_ == bytes_.size() && bulkPos_ == bulk_.size()); }

    void XferByte(uint8& v) { Xfer(&v, 1); }
    void XferBool(bool16& v) { Xfer(&v, sizeof v); }
    void XferBool(bool& v) {
        bool16 b = v ? kTrue : kFalse;
        XferBool(b);
        v = b != kFalse;
    }
    void XferInt16(int16& v) { Xfer(&v, sizeof v); }
    void XferInt32(int32& v) { Xfer(&v, sizeof v); }
    void XferInt32(uint32& v) { Xfer(&v, sizeof v); }
    void XferInt64(int64& v) { Xfer(&v, sizeof v); }
    void XferReal(PMReal& v) { Xfer(&v, sizeof v); }
    void XferBytes(uint8* data, std::size_t n) { Xfer(data, n); }
    // An object reference: the UID as a 32-bit number.
    void XferReference(UID& uid) {
        uint32 v = uid.Get();
        XferInt32(v);
        uid = UID(v);
    }

    // Large data that is replaced, never changed in place. A stream for files
    // holds it as a count and its bytes, as a string field; a sharing stream
    // holds its size and a reference to it. Reading never gives null.
    void XferShared(SharedBulk& data);

    // Transfers a count that announces `elementSize` bytes per element: on reading,
    // a negative count or one larger than the bytes left fails the stream and
    // gives 0, so no list is ever reserved or read beyond the data.
    int32 XferCount(int32 count, std::size_t elementSize);

    const std::vector<uint8>& Bytes() const { return bytes_; }
    std::vector<uint8> TakeBytes() { return std::move(bytes_); }
    // What a sharing stream kept by reference, in the order it was written.
    std::vector<SharedBulk> TakeBulk() { return std::move(bulk_); }

private:
    void Xfer(void* data, std::size_t n);

    std::vector<uint8> bytes_;
    std::vector<SharedBulk> bulk_;
    std::size_t pos_ = 0;
    std::size_t bulkPos_ = 0;
    bool reading_ = false;
    bool sharing_ = false;
    bool failed_ = false;
};
