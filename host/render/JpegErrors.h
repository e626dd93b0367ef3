#pragma once
// libjpeg reports errors by calling a function that must not return: ours
// jumps back to the caller's setjmp, and keeps libjpeg's messages quiet.

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>

#include <csetjmp>

namespace qhost {

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Sets the error handling up and returns what belongs in the codec's `err`.
jpeg_error_mgr* InstallJpegErrors(JpegErrors& errors);

} // namespace qhost
