#pragma once
// IDs of the footnote dialog, which subsystem 1's observer and the footnote
// conversions both read.

#include "host/base/IDs.h"
#include "styles/StylesIDs.h"

// The widgets of the footnote dialog (resources/quorvane-footnotes.json).
constexpr WidgetID FootnotesWidget(uint32 n) {
    return WidgetID(kQuorvanePrefix + n);
}
constexpr uint32 kFootnotesFirstConversionNumber = 315; // +315 ... +319
constexpr uint32 kFootnotesFirstGroupNumber = 320;      // +320 ... +324
constexpr RsrcID kFootnotesDialogResourceID = 6230;
