/*
 * Fills a libjpeg error manager with the standard handlers, then swaps two of them for its own.
 */
#include "host/render/JpegErrors.h"

namespace qhost {

namespace {
[[noreturn]] void LeaveOnError(j_common_ptr info) {
    // The cast works only because manager is the first member of JpegErrors.
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void Silently(j_common_ptr) {}
} // namespace

jpeg_error_mgr* InstallJpegErrors(JpegErrors& errors) {
    jpeg_error_mgr* manager = jpeg_std_error(&errors.manager);
    manager->error_exit = LeaveOnError;
    manager->output_message = Silently;
    return manager;
}

} // namespace qhost
