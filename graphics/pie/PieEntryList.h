#pragma once
// The pie panel's entries: three parallel lists on its entry tree (values,
// object styles, positions), changed by the rows' add and delete buttons and
// replaced by a typed list of numbers.

#include "graphics/pie/ListData.h"
#include "host/base/WideString.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"

#include <string>
#include <vector>

class PieEntryLists {
public:
    // The lists on the tree widget (or on the nearest parent that is one).
    explicit PieEntryLists(const IPMUnknown* tree);
    bool IsComplete() const { return values && styles && positions; }

    InterfacePtr<IRealListData> values;
    InterfacePtr<IUIDListData> styles;
    InterfacePtr<IIntListData> positions;
};

// A new entry of value 0 without a style right after entry `after`, or first
// for -1 (the header row).
void AddPieEntry(PieEntryLists& lists, int32 after);
void DeletePieEntry(PieEntryLists& lists, int32 index);
// The lists become exactly these values; entry i keeps the style entry i had.
void LoadPieEntries(PieEntryLists& lists, const std::vector<PMReal>& values);

// The numbers of a text, separated by white space. A token that is not a
// whole finite number, or is below 0, is refused: `refused` names the first
// such token and `values` is then to be ignored.
struct TypedNumbers {
    std::vector<PMReal> values;
    std::string refused;
};
TypedNumbers ParseTypedNumbers(const WideString& text);
