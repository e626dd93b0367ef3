#pragma once
// What the image panel's widgets say about one conversion: the format, the
// colour mode, the two resolutions, the two scale factors and the flag for
// placed pictures at their full size.

#include "host/base/Types.h"

#include <string>

class IPanelControlData;

enum class ImageFormat { kJpg, kTif, kGif, kPng };
enum class ImageMode { kCmyk, kRgb, kGray, kLab };

struct ImageSettings {
    ImageFormat format = ImageFormat::kJpg;
    ImageMode mode = ImageMode::kCmyk;
    PMReal resolutionA = 72.0; // the first resolution field
    PMReal resolutionB = 72.0; // the second resolution field
    PMReal scaleX = 1.0;
    PMReal scaleY = 1.0;
    bool fullResolution = false;
};

// tif before gif before png; jpg when none of them is chosen. RGB before
// greyscale before Lab; CMYK when none of them is chosen.
ImageSettings ReadImageSettings(IPanelControlData* panel);

// "jpg", "tif", "gif" or "png".
std::string ImageFormatExtension(ImageFormat format);
