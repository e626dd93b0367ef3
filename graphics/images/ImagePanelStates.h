#pragma once
// The image panel's two radio groups and the formats each colour mode allows:
// Lab is written as TIFF only, GIF and PNG hold RGB only.

#include "graphics/GraphicsIDs.h"

class IPanelControlData;

// The host's own number for the folder button, not one of the plug-in's.
constexpr WidgetID kImageChooseFolderWidgetID = 1538;

// CMYK, RGB, GRAYSCALE, LAB.
inline constexpr WidgetID kImageModeWidgets[] = {kImageCmykWidgetID, kImageRgbWidgetID,
                                                 kImageGrayWidgetID, kImageLabWidgetID};
// jpg, tif, gif, png.
inline constexpr WidgetID kImageFormatWidgets[] = {kImageJpgWidgetID, kImageTifWidgetID,
                                                   kImageGifWidgetID, kImagePngWidgetID};

// After a click on a mode or format: enables what the other group allows
// and moves its choice to an allowed one, so that each group keeps exactly
// one choice and the pair is always one the writers can make.
void UpdateFormatAndModeStates(IPanelControlData* panel, WidgetID clicked, const ClassID& change);
