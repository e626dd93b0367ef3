#pragma once
// Operations of the styles and find/change tools that the frame, the tool
// panel and the ruby workers call. Tools not built yet report their failure
// and change nothing.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

#include <array>
#include <utility>
#include <vector>

class IObserver;
class IPanelControlData;
class IPMUnknown;
class ITextModel;

// Exports the front document to a PDF file the user chooses; no result.
void ExportDocumentToPdf();

// The clear-overrides dialog: clearing local formatting wherever a chosen
// style is applied, and the style lists it is chosen in.

// The kinds of the clear-overrides dialog, in the order a run handles them.
enum class OverrideKind { kParagraph, kCharacter, kTable, kCell, kObject };

// The chosen styles of each ticked kind; a kind without an entry is not ticked.
struct ClearOverridesRequest {
    std::vector<std::pair<OverrideKind, UIDList>> kinds;
};

// Clears the kinds in one undoable sequence "clear override". All or nothing:
// when a kind fails, everything the run did is rolled back, the run stops and
// `failedKind` names the kind.
[[nodiscard]] ErrorCode RunClearOverrides(const ClearOverridesRequest& request,
                                          OverrideKind* failedKind = nullptr);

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

// Fills the five lists from the front workspace and resets every kind: check
// box off, list disabled.
void FillClearOverrideLists(IObserver* observer, IPanelControlData* panel);

// Appends the styles of the list's ticked rows, in row order.
void CollectChosenStyles(IPanelControlData* panel, const WidgetID& list, UIDList& chosen);

// The footnote dialog's conversion whose radio button is on; 0 when none is.
[[nodiscard]] ErrorCode RunFootnoteConversion(IPMUnknown* observer, IPanelControlData* panel);
