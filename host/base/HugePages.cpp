#include "host/base/HugePages.h"

#include <cstdint>

#include <sys/mman.h>

namespace qhost {

void AdviseHugePages(const void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    // Only a huge page wholly inside the buffer can back it: the buffer's
    // neighbours are not touched.
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (begin + bytes) & ~(kHugePage - 1);
    if (end <= first) return;
    // Where the system has no huge pages the advice is refused, harmlessly.
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace qhost
