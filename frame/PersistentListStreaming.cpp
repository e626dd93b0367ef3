#include "frame/PersistentListStreaming.h"

#include "host/object/IPMStream.h"

namespace {

// The fewest bytes one element can take in the stream, which bounds the count
// a reader accepts.
constexpr std::size_t kMinWideStringBytes = sizeof(int32); // its unit count
constexpr std::size_t kRealBytes = sizeof(PMReal);
constexpr std::size_t kPointBytes = 2 * sizeof(PMReal);

template <class T, class TransferElement>
void ReadWriteList(IPMStream* stream, K2Vector<T>& list, std::size_t minElementBytes,
                   TransferElement transfer) {
    if (!stream) return;
    const int32 count = stream->XferCount(list.Length(), minElementBytes);
    if (stream->IsWriting()) {
        for (T& element : list)
            transfer(stream, element);
        return;
    }
    list.clear();
    if (count < 1) return;
    list.reserve(static_cast<std::size_t>(count));
    for (int32 i = 0; i < count; ++i) {
        T element{};
        transfer(stream, element);
        // A damaged element ends the list: what was read so far is not trusted.
        if (stream->Failed()) {
            list.clear();
            return;
        }
        list.push_back(std::move(element));
    }
}

} // namespace

void ReadWriteWideStringList(IPMStream* stream, K2Vector<WideString>& list) {
    ReadWriteList(stream, list, kMinWideStringBytes,
                  [](IPMStream* s, WideString& w) { w.ReadWrite(s); });
}

void ReadWriteRealList(IPMStream* stream, K2Vector<PMReal>& list) {
    ReadWriteList(stream, list, kRealBytes, [](IPMStream* s, PMReal& r) { s->XferReal(r); });
}

void ReadWritePointList(IPMStream* stream, K2Vector<PMPoint>& list) {
    ReadWriteList(stream, list, kPointBytes, [](IPMStream* s, PMPoint& p) { p.ReadWrite(s); });
}
