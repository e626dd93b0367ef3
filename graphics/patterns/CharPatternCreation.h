#pragma once
// Styling the characters of a text frame by the shapes laid over it: every
// character whose glyph centre lies inside a shape takes the character style
// of that shape's row; the first shape (highest in its parent) wins.

#include "host/base/Types.h"
#include "host/base/UID.h"

class IPanelControlData;

struct CharPatternSettings {
    // One character at a time, each measured after the one before was
    // restyled; otherwise all are measured first and styled by runs.
    bool oneByOne = false;
    // Samples per curve segment when the shapes are flattened.
    PMReal precision = 10;
};

constexpr PMReal kMaxPatternPrecision = 1000;
// Above 0 (the flattening steps by 1 / precision) and at most the maximum.
bool IsValidPatternPrecision(PMReal precision);

// Shape k takes row style k; a row without a style (0) takes the style its
// drop-down shows, the first character style. 0 when done; 1 after a
// cancel, a refusal (with an alert) or a failure, for the caller to roll back.
int32 ApplyCharPattern(const UIDRef& frame, const UIDList& shapes, const UIDList& rowStyles,
                       const CharPatternSettings& settings);
// The same from the dialog and the layout selection.
int32 CreateCharPattern(IPanelControlData* panel);
