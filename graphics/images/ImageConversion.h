#pragma once
// One run of the image panel: every image of the list becomes a new file in
// the output folder, through the image editor or the host's snapshots, and
// the new file takes the image's place. The caller runs it inside the step
// "Trans Bitmap" and rolls the step back on any result but 0.

#include "host/base/UID.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class IPanelControlData;

struct ImageRunResult {
    ErrorCode code = 0;
    // What went wrong, for the user; empty for success and for a cancel.
    std::string failure;
    // The files the run left in the folder (a roll-back keeps them).
    std::vector<std::filesystem::path> written;
};

// How long the panel waits for the editor's output file: idle time pumped
// through the session's idle tasks, and time on the clock.
struct OutputWaitBounds {
    uint32 idleStepMilliseconds = 250;
    uint32 idleMilliseconds = 120000;
    std::chrono::milliseconds wall{60000};
};

// Whether the file is there and whole: not empty, and of the same size at
// two polls in a row. Pumps the idle tasks between polls.
bool WaitForOutputFile(const std::filesystem::path& file, const OutputWaitBounds& bounds);

// Deletes the image, places the file into its parent frame and gives the new
// content the old one's box. 1 for an image without a parent.
[[nodiscard]] ErrorCode ReplaceImageWithFile(const UIDRef& image,
                                             const std::filesystem::path& file);

ImageRunResult ConvertImagesInPhotoshop(const UIDList& images, IPanelControlData* panel,
                                        const std::filesystem::path& folder,
                                        const OutputWaitBounds& bounds = {});
ImageRunResult ExportImagesAsSnapshots(const UIDList& images, IPanelControlData* panel,
                                       const std::filesystem::path& folder);
