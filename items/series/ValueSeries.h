#pragma once
// Per-character values of the text transform: evenly spaced from the first
// end to the second (kind 0), from the second to the first (kind 1), or at
// random between them, rounded to two decimals (any other kind); and colour
// swatches graded component by component.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/ui/Widgets.h"

#include <random>

class IPanelControlData;

// One generator for one run of the panel, seeded once from the system's
// random device, so that every series of the run draws from the same stream.
class SeriesRandom {
public:
    SeriesRandom();
    explicit SeriesRandom(uint32 seed) : engine_(seed) {}
    std::mt19937& Engine() { return engine_; }

private:
    std::mt19937 engine_;
};

void GradedComponentSeries(double from, double to, K2Vector<double>& values, int16 kind,
                           int32 count, SeriesRandom& random);
// The ends are read from two numeric fields (a missing one reads 0).
void GradedValueSeries(K2Vector<double>& values, int16 kind, IPanelControlData* panel,
                       const WidgetID& fromField, const WidgetID& toField, int32 count,
                       SeriesRandom& random);
void RandomRoundedSeries(K2Vector<double>& values, int32 count, int32 decimals, double low,
                         double high, SeriesRandom& random);
// One new swatch per character in the front document, graded between the
// swatches of the two drop-downs: CMYK when either is CMYK, else RGB. 0 when
// all were made, 1 when one could not be.
[[nodiscard]] int32 GradedColorSeries(UIDList& swatches, int16 kind, IPanelControlData* panel,
                                      const WidgetID& fromDropDown, const WidgetID& toDropDown,
                                      int32 count, SeriesRandom& random);
