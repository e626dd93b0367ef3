#pragma once
// A folder of a test's own: unique to this process and this object, created
// empty, removed with everything in it when the object goes. Tests run as
// root and in parallel, so a fixed name in the temp folder is never safe.

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace qtest {

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<unsigned> serial{0};
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            path_ = base / ("quorvane-test-" + std::to_string(::getpid()) + "-" +
                            std::to_string(serial++) + "-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(path_, error)) break;
            if (error) throw std::filesystem::filesystem_error("scratch folder", path_, error);
        }
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside the folder; the file itself is not created.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace qtest
