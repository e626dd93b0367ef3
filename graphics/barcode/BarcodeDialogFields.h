#pragma once
// What the barcode dialog's OK button and its preview read of its widgets.

#include "host/base/K2Vector.h"
#include "host/base/WideString.h"

class IPanelControlData;

struct BarcodeDialogFields {
    K2Vector<WideString> codes; // the parsed code list
    int32 type = -1;            // index of the barcode type
    double width = 0, height = 0, gap = 0;
    double ratio = 0; // the ink ratio as a fraction
    bool16 guardBars = kFalse;
};

// The code list and type from `dialog`, the sizes and the guard-bar option
// from `sizes` (the panel that holds them, or the dialog itself). Missing
// widgets read as empty, 0 or not selected.
BarcodeDialogFields ReadBarcodeDialogFields(IPanelControlData* dialog, IPanelControlData* sizes);
