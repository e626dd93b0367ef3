#pragma once
// Large buffers about to be filled are asked to be backed by 2 MiB pages.
// Writing a buffer of tens of megabytes otherwise takes a page fault for
// every 4 KiB the first time each is written, and on a virtual machine such
// a fault costs several microseconds, more than the writing itself. The
// system gives huge pages where it can (transparent huge pages, on request)
// and plain pages otherwise; nothing else changes.

#include <cstddef>

namespace qhost {

// For the whole pages inside [data, data + bytes); smaller buffers are left as they are.
void AdviseHugePages(const void* data, std::size_t bytes);

// For a container's whole capacity, typically just after reserving it.
template <class Buffer> void AdviseHugePages(const Buffer& buffer) {
    AdviseHugePages(buffer.data(), buffer.capacity() * sizeof(*buffer.data()));
}

} // namespace qhost
