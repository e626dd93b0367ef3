#pragma once
// The style lists of the clear-overrides dialog: one list per kind of style,
// each enabled by its check box, whose rows the user ticks to choose the
// styles whose local formatting goes.

#include "frame/FrameIDs.h"
#include "host/base/UID.h"
#include "host/ui/Widgets.h"
#include "styles/ClearStyleOverrides.h"

#include "styles/StylesIDs.h"
#include <array>

class IPanelControlData;
class IObserver;

struct ClearOverrideKindWidgets {
    OverrideKind kind;
    WidgetID checkBox;
    WidgetID list;
    PMIID styleTable;
    // Entries of the style walk before the first one listed (the root group,
    // and for paragraph and table styles their "no style" entry as well).
    int32 firstListed;
};

// The five kinds in the order a clearing run handles them.
const std::array<ClearOverrideKindWidgets, 5>& ClearOverrideKinds();

// Row widgets of the style lists.

// Fills the five lists from the front workspace and resets every kind: check
// box off, list disabled.
void FillClearOverrideLists(IObserver* observer, IPanelControlData* panel);
void FillStyleList(IObserver* observer, const PMIID& styleTable, IPanelControlData* panel,
                   const WidgetID& list, int32 firstListed);
// Appends the styles of the list's ticked rows, in row order.
void CollectChosenStyles(IPanelControlData* panel, const WidgetID& list, UIDList& chosen);
