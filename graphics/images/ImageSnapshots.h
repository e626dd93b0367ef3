#pragma once
// The host's snapshot of a placed image, made with the panel's settings and
// written into the output folder.

#include "host/base/UID.h"

#include <filesystem>
#include <memory>

class IPanelControlData;
class SnapshotUtilsEx;

// Null without a panel or an image.
std::shared_ptr<SnapshotUtilsEx> MakeImageSnapshot(const UIDRef& image, IPanelControlData* panel);

// Draws the snapshot and writes it as Bitmap_N in the panel's format. The
// file appears only complete: the picture is written beside it and renamed.
// On 0 `output` is the new file; else it is empty and nothing was left in
// the folder. 1 without a snapshot, panel, free name or stream; else the
// writer's code.
[[nodiscard]] ErrorCode ExportImageSnapshot(const std::shared_ptr<SnapshotUtilsEx>& snapshot,
                                            IPanelControlData* panel,
                                            const std::filesystem::path& folder, int32* counter,
                                            std::filesystem::path* output);
