#pragma once
// Picture files for the features that export items: a prepared snapshot
// written as JPEG, and a file name in a folder that is not taken yet.

#include "host/base/Types.h"
#include "host/base/WideString.h"

#include <filesystem>

class SnapshotUtils;

// Writes the snapshot as a JPEG file (baseline, the host's maximum quality).
// 1 when the file cannot be opened for writing, else the export's code. The
// picture is written beside the file and moved onto it only when complete,
// so a failed export leaves no partial file and keeps an existing one.
[[nodiscard]] ErrorCode ExportItemAsJpeg(const SnapshotUtils& snapshot,
                                         const std::filesystem::path& file);

// How many names MakeUniqueFileName tries before it gives up.
constexpr int32 kMaxUniqueFileNameTries = 100000;

// The first free name in `folder`: base_N.ext with the counter as given, then
// "base N+1.ext", "base N+2.ext" … (a space, not an underscore), raising
// *counter to the number used. The file is not created. Gives up after
// kMaxUniqueFileNameTries names, or before the counter would overflow: then
// `out` is cleared and the answer is false.
bool16 MakeUniqueFileName(std::filesystem::path* out, const std::filesystem::path& folder,
                          const WideString& base, const WideString& extension, int32* counter);
