/*
 * Keeps the panel's colour mode and file format choices compatible. A click on one group enables
 * or disables widgets in the other, and if the other group's choice is no longer allowed, a
 * fallback is chosen there. The fallbacks are jpg for CMYK and greyscale, tif for Lab, and RGB for
 * GIF and PNG.
 */
#include "graphics/images/ImagePanelStates.h"

#include "frame/ui/WidgetUtils.h"

#include <initializer_list>

namespace {

void Enable(IPanelControlData* panel, std::initializer_list<WidgetID> ids) {
    for (WidgetID id : ids)
        EnableWidget(panel, id);
}

void Disable(IPanelControlData* panel, std::initializer_list<WidgetID> ids) {
    for (WidgetID id : ids)
        DisableWidget(panel, id);
}

bool AnySelected(IPanelControlData* panel, std::initializer_list<WidgetID> ids) {
    for (WidgetID id : ids)
        if (IsWidgetSelected(panel, id)) return true;
    return false;
}

// The array reference accepts groups of exactly four widgets, which keeps the count passed below
// right.
void ChooseOnly(IPanelControlData* panel, WidgetID chosen, const WidgetID (&group)[4]) {
    SelectOnlyWidget(panel, chosen, group, 4);
}

} // namespace

void UpdateFormatAndModeStates(IPanelControlData* panel, WidgetID clicked, const ClassID& change) {
    // Only the widget being switched on counts; other messages, such as a button being switched
    // off, change nothing.
    if (!panel || change != kTrueStateMessage) return;
    if (clicked == kImageCmykWidgetID || clicked == kImageGrayWidgetID) {
        Disable(panel, {kImageGifWidgetID, kImagePngWidgetID});
        Enable(panel, {kImageJpgWidgetID, kImageTifWidgetID});
        if (AnySelected(panel, {kImageGifWidgetID, kImagePngWidgetID}))
            ChooseOnly(panel, kImageJpgWidgetID, kImageFormatWidgets);
    } else if (clicked == kImageRgbWidgetID) {
        // RGB suits all four formats, so the current format can stay.
        Enable(panel, {kImageJpgWidgetID, kImageTifWidgetID, kImageGifWidgetID, kImagePngWidgetID});
    } else if (clicked == kImageLabWidgetID) {
        Enable(panel, {kImageTifWidgetID});
        Disable(panel, {kImageGifWidgetID, kImagePngWidgetID, kImageJpgWidgetID});
        // With jpg chosen, a click on Lab moves the format to tif; a tif choice is left alone.
        if (!IsWidgetSelected(panel, kImageTifWidgetID))
            ChooseOnly(panel, kImageTifWidgetID, kImageFormatWidgets);
    } else if (clicked == kImageJpgWidgetID || clicked == kImageTifWidgetID) {
        // Lab is enabled for jpg too: clicking it then moves the format to tif through the branch
        // above.
        Enable(panel,
               {kImageCmykWidgetID, kImageRgbWidgetID, kImageGrayWidgetID, kImageLabWidgetID});
    } else if (clicked == kImageGifWidgetID || clicked == kImagePngWidgetID) {
        Disable(panel, {kImageLabWidgetID, kImageCmykWidgetID, kImageGrayWidgetID});
        if (AnySelected(panel, {kImageCmykWidgetID, kImageGrayWidgetID, kImageLabWidgetID}))
            ChooseOnly(panel, kImageRgbWidgetID, kImageModeWidgets);
    }
}
