/*
 * Fills lists with one value per character between two ends, evenly spaced or random, and turns
 * such lists into new swatches. GradedComponentSeries does the arithmetic: GradedValueSeries feeds
 * it two panel fields, and GradedColorSeries calls it once per colour component, then reads the
 * lists side by side to make each swatch. Values are appended, so a list that already holds some
 * keeps them.
 */
#include "items/series/ValueSeries.h"

#include "frame/document/ColorSwatches.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Ends closer together than this count as equal and give a constant series.
constexpr double kSameEnds = 1e-8;
constexpr int32 kRgbSpace = 5;
constexpr int32 kCmykSpace = 6;

// Rounds through decimal text: 12.3456 with two decimals prints as 12.35 and is read back as that.
// The longest double with 15 decimals takes under 330 characters, so the buffer holds it.
double RoundToDecimals(double v, int32 decimals) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 15), v);
    return std::strtod(text, nullptr);
}

} // namespace

SeriesRandom::SeriesRandom() {
    std::random_device device("/dev/urandom");
    engine_.seed(device());
}

void RandomRoundedSeries(K2Vector<double>& values, int32 count, int32 decimals, double low,
                         double high, SeriesRandom& random) {
    // The distribution needs low <= high and leaves out high itself, though rounding can still
    // reach it: with ends 10 and 20, 19.997 becomes 20.
    std::uniform_real_distribution<double> uniform(low, high);
    for (int32 i = 0; i < count; ++i)
        values.push_back(RoundToDecimals(uniform(random.Engine()), decimals));
}

void GradedComponentSeries(double from, double to, K2Vector<double>& values, int16 kind,
                           int32 count, SeriesRandom& random) {
    if (count < 1) return;
    values.reserve(values.size() + static_cast<size_t>(count));
    // Equal ends give the same unrounded value for every kind and draw nothing from the generator.
    if (std::abs(to - from) < kSameEnds) {
        values.insert(values.end(), static_cast<size_t>(count), from);
        return;
    }
    if (kind != 0 && kind != 1) {
        RandomRoundedSeries(values, count, 2, std::min(from, to), std::max(from, to), random);
        return;
    }
    // A single value has no spacing, and the step below would divide by zero. It gets the
    // midpoint, 15 for ends 10 and 20.
    if (count == 1) {
        values.push_back((from + to) / 2);
        return;
    }
    // Five values from 10 to 20 take a step of 2.5: 10, 12.5, 15, 17.5, 20. Kind 1 gives them in
    // reverse.
    const double step = (to - from) / (count - 1);
    for (int32 i = 0; i < count; ++i) {
        const double offset = step * static_cast<double>(i);
        values.push_back(kind == 1 ? to - offset : from + offset);
    }
}

void GradedValueSeries(K2Vector<double>& values, int16 kind, IPanelControlData* panel,
                       const WidgetID& fromField, const WidgetID& toField, int32 count,
                       SeriesRandom& random) {
    GradedComponentSeries(GetWidgetValue(panel, fromField), GetWidgetValue(panel, toField), values,
                          kind, count, random);
}

int32 GradedColorSeries(UIDList& swatches, int16 kind, IPanelControlData* panel,
                        const WidgetID& fromDropDown, const WidgetID& toDropDown, int32 count,
                        SeriesRandom& random) {
    IDataBase* db = GetDatabaseOrFront(nullptr);
    if (!db) return kFailure;
    const UIDRef first(db, GetWidgetSwatch(panel, fromDropDown));
    const UIDRef second(db, GetWidgetSwatch(panel, toDropDown));
    // Only the two spaces are wanted here; the components are read below in the common space.
    K2Vector<PMReal> unused;
    int32 firstSpace = 0, secondSpace = 0;
    GetColorComponents(first, unused, firstSpace);
    GetColorComponents(second, unused, secondSpace);
    const bool cmyk = firstSpace == kCmykSpace || secondSpace == kCmykSpace;
    const int32 space = cmyk ? kCmykSpace : kRgbSpace;
    const size_t components = cmyk ? 4 : 3;
    const K2Vector<PMReal> a = GetColorValuesInSpace(first, space, 0);
    const K2Vector<PMReal> b = GetColorValuesInSpace(second, space, 0);
    // A swatch that cannot give every component cannot be graded.
    if (a.size() < components || b.size() < components) return kFailure;
    // series[k][i] is component k of character i. With a random kind each component draws its own
    // values, so a colour need not lie on the straight line between the ends.
    std::vector<K2Vector<double>> series(components);
    for (size_t k = 0; k < components; ++k)
        GradedComponentSeries(a[k], b[k], series[k], kind, count, random);
    for (int32 i = 0; i < count; ++i) {
        const auto v = [&](size_t k) { return series[k][static_cast<size_t>(i)]; };
        UID swatch;
        const ErrorCode made = cmyk ? CreateCmykSwatch(v(0), v(1), v(2), v(3), &swatch)
                                    : CreateRgbSwatch(v(0), v(1), v(2), &swatch);
        // Nothing here removes the swatches already made; undoing them is left to the caller.
        if (made != kSuccess) return kFailure;
        swatches.Append(swatch);
    }
    return kSuccess;
}
