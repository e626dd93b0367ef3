#pragma once
// Whether the tests run under AddressSanitizer, which replaces the C
// library's allocator (so its heap figures say nothing) and slows the
// largest checks down by minutes.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVANE_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVANE_UNDER_ASAN 1
#endif

namespace qtest {

constexpr bool UnderAddressSanitizer() {
#ifdef QUORVANE_UNDER_ASAN
    return true;
#else
    return false;
#endif
}

} // namespace qtest
