#pragma once
// The image editor's stand-in. Plug-ins send the image editor ("photoshop")
// scripts through BridgeTalk; that application is not here. When the stand-in
// is switched on, it is the target: it takes exactly the two scripts the
// image tools send (convert an image file; remove a file), carries them out
// on the idle pump as the editor would, later than the send, and refuses
// anything else, recording the refusal with the session's scripts.

#include "host/render/Renderer.h"

#include <string>

namespace qhost {

// Switches the stand-in on or off for the running session; kFailure when
// there is no session to reach.
[[nodiscard]] ErrorCode SetImageEditorAvailable(bool available);

// One script of the editor, understood.
struct ImageEditorJob {
    enum class Kind { kConvert, kRemove };
    Kind kind = Kind::kConvert;
    std::string source; // UTF-8 paths
    std::string output;
    PMReal resolution = 72;
    PMReal xScale = 1;
    PMReal yScale = 1;
    ColorFamily family = ColorFamily::kRGB;
    OutputFormat format = OutputFormat::kJPEG;
};

// Reads a script body (the lines of the script joined, as BridgeTalk
// delivers them); false with the reason when it is not one of the two.
[[nodiscard]] bool ParseImageEditorScript(const std::string& body, ImageEditorJob& job,
                                          std::string& why);

// Carries the job out: the converted picture appears at its output path
// complete or not at all. kFailure with the reason.
[[nodiscard]] ErrorCode RunImageEditorJob(const ImageEditorJob& job, std::string& why);

} // namespace qhost
