#pragma once
// What a composed run holds for a plug-in: the adornments its attribute
// reports put on it, each with the run's own data object, and the plug-in
// attributes the run was composed with.

#include "host/base/AttrValue.h"
#include "host/compose/IAttrReport.h"
#include "host/compose/ITextAdornmentData.h"
#include "host/object/InterfacePtr.h"
#include "host/text/IComposedLineStrand.h"

#include <vector>

struct RunAdornment {
    ClassID key;       // the class of the switch that attached it
    ClassID adornment; // the adornment's boss class
    InterfacePtr<ITextAdornmentData> data;
};

// A plug-in attribute in force over a run: its class, its value as the text
// or style holds it, and the report of an attribute object holding that
// value (null when the object could not be made).
struct RunAttribute {
    ClassID id;
    AttrValue value;
    InterfacePtr<IAttrReport> report;
};

// Sorted by class; runs share one list while their attributes stay the same.
struct RunAttributes {
    std::vector<RunAttribute> attributes;
    bool SameValues(const RunAttributes& other) const;
};

// Copies of a run share the list; it is replaced, not changed, once shared.
struct RunAdornmentList {
    std::vector<RunAdornment> items;
};

// The run's adornments; empty when it has none.
inline const std::vector<RunAdornment>& AdornmentsOf(const ComposedRun& run) {
    static const std::vector<RunAdornment> kNone;
    return run.adornments ? run.adornments->items : kNone;
}
