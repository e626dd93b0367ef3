#pragma once
// The style lists of the clear-overrides dialog: one list per kind of style,
// each enabled by its check box, whose rows the user ticks to choose the
// styles whose local formatting goes.

#include "frame/FrameIDs.h"
#include "host/base/UID.h"
#include "host/ui/Widgets.h"
#include "styles/ClearStyleOverrides.h"
#include "styles/StyleServices.h"

#include "styles/StylesIDs.h"
#include <array>

class IPanelControlData;
class IObserver;

// Row widgets of the style lists.

void FillStyleList(IObserver* observer, const PMIID& styleTable, IPanelControlData* panel,
                   const WidgetID& list, int32 firstListed);
