/*
 * Collects the barcode dialog's widget values into one plain struct, taking the code list and type
 * from one panel and the sizes and guard-bar option from another, and converts the ink ratio from
 * percent to a fraction.
 */
#include "graphics/barcode/BarcodeDialogFields.h"

#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/barcode/EanSymbols.h"

// Checks no ranges: numbers are passed on as the widgets give them. A missing size widget
// therefore yields 0, which CheckBarcodeLayout refuses as a width, height or ratio but accepts as
// a gap.
BarcodeDialogFields ReadBarcodeDialogFields(IPanelControlData* dialog, IPanelControlData* sizes) {
    BarcodeDialogFields f;
    f.codes = ParseBarcodeList(GetWidgetText(dialog, kVoraDCodeListWidgetID));
    f.type = GetDropdownIndex(dialog, kVoraDTypeWidgetID);
    f.width = GetWidgetValue(sizes, kVoraDWidthWidgetID);
    f.height = GetWidgetValue(sizes, kVoraDHeightWidgetID);
    f.gap = GetWidgetValue(sizes, kVoraDAddOnGapWidgetID);
    // The widget holds a percentage, while CheckBarcodeLayout expects a ratio above 0 and at most
    // 1: an entry of 80 becomes 0.8, and 100 becomes the upper limit of 1.
    f.ratio = GetWidgetValue(sizes, kVoraDInkRatioWidgetID) / 100.0;
    f.guardBars = IsWidgetSelected(sizes, kVoraDGuardBarsWidgetID);
    return f;
}
