#pragma once
// What a composed run holds for a plug-in: the adornments its attribute
// reports put on it, each with the run's own data object, and the plug-in
// attributes the run was composed with.

#include "host/base/AttrValue.h"
#include "host/compose/IAttrReport.h"
#include "host/compose/ITextAdornmentData.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IComposedLineStrand.h"

#include <boost/container/small_vector.hpp>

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

using RunAdornmentItems = boost::container::small_vector<RunAdornment, 2>;

// Copies of a run share the list; it is replaced, not changed, once shared.
// A run rarely carries more than two adornments: they stay inside the list,
// so that adorning a run costs one allocation however many runs a story has.
struct RunAdornmentList {
    RunAdornmentItems items;
};

// The run's adornments; empty when it has none.
inline const RunAdornmentItems& AdornmentsOf(const ComposedRun& run) {
    static const RunAdornmentItems kNone;
    return run.adornments ? run.adornments->items : kNone;
}
