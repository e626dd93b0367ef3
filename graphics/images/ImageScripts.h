#pragma once
// The scripts the image editor runs for the image panel: one converts a
// linked file into the output folder, one removes a file. File paths travel
// as character codes, so no path can end a string literal or add a statement.

#include "graphics/images/ImageSettings.h"
#include "host/base/PMString.h"
#include "host/base/WideString.h"

#include <filesystem>

class IPanelControlData;

// "String.fromCharCode(" the path's UTF-16 code units in decimal, comma
// separated (a character beyond U+FFFF as its surrogates, high first) ")".
std::string CharCodeExpression(const WideString& path);

// The conversion script of one file, as the image editor receives it.
std::string BuildConversionScript(const WideString& source, const WideString& output,
                                  const ImageSettings& settings);
std::string BuildRemovalScript(const WideString& path);

// Names the output file in `folder` (raising *counter past taken names) and
// sends the conversion script. On 0 `output` is the file the editor will
// write; otherwise it is empty and the answer is the send's code (1 when no
// free name is left).
[[nodiscard]] ErrorCode ConvertImageInPhotoshop(const std::filesystem::path& source,
                                                IPanelControlData* panel,
                                                const std::filesystem::path& folder, int32* counter,
                                                std::filesystem::path* output);
[[nodiscard]] ErrorCode RemoveFileInPhotoshop(const std::filesystem::path& path);
