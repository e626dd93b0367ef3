/*
 * Turns the state of the panel's widgets into one ImageSettings value, and a format into its file
 * extension. The script and snapshot routes both read their settings here, so the same widgets
 * mean the same format and mode in each.
 */
#include "graphics/images/ImageSettings.h"

#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"

namespace {

// The first selected widget in this order wins; jpg is not asked about but is what remains.
ImageFormat ChosenFormat(IPanelControlData* panel) {
    if (IsWidgetSelected(panel, kImageTifWidgetID)) return ImageFormat::kTif;
    if (IsWidgetSelected(panel, kImageGifWidgetID)) return ImageFormat::kGif;
    if (IsWidgetSelected(panel, kImagePngWidgetID)) return ImageFormat::kPng;
    return ImageFormat::kJpg;
}

// CMYK is the remaining case, matching the default in ImageSettings.
ImageMode ChosenMode(IPanelControlData* panel) {
    if (IsWidgetSelected(panel, kImageRgbWidgetID)) return ImageMode::kRgb;
    if (IsWidgetSelected(panel, kImageGrayWidgetID)) return ImageMode::kGray;
    if (IsWidgetSelected(panel, kImageLabWidgetID)) return ImageMode::kLab;
    return ImageMode::kCmyk;
}

} // namespace

// Takes a fresh copy on each call; later changes in the panel do not reach it.
ImageSettings ReadImageSettings(IPanelControlData* panel) {
    ImageSettings s;
    s.format = ChosenFormat(panel);
    s.mode = ChosenMode(panel);
    s.resolutionA = GetWidgetValue(panel, kImageResolutionAWidgetID);
    s.resolutionB = GetWidgetValue(panel, kImageResolutionBWidgetID);
    s.scaleX = GetWidgetValue(panel, kImageScaleXWidgetID);
    s.scaleY = GetWidgetValue(panel, kImageScaleYWidgetID);
    s.fullResolution = IsWidgetSelected(panel, kImageFullResolutionWidgetID);
    return s;
}

// The extension has no dot. It goes into the output file's name, so it has to match the format
// actually written.
std::string ImageFormatExtension(ImageFormat format) {
    switch (format) {
    case ImageFormat::kTif:
        return "tif";
    case ImageFormat::kGif:
        return "gif";
    case ImageFormat::kPng:
        return "png";
    case ImageFormat::kJpg:
        break;
    }
    return "jpg";
}
