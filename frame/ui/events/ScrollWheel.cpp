/*
 * Scales the wheel's vertical amount into a step, adds it to the scroll bar's value and writes the
 * sum back, held within the bar's range.
 */
#include "frame/ui/events/ScrollWheel.h"

#include "host/object/InterfacePtr.h"
#include "host/ui/Widgets.h"

#include <cmath>
#include <limits>

namespace {

// v + d in 64 bits, brought back into 32 bits: a huge wheel delta (or a
// non-finite one) must not overflow the scroll arithmetic.
int64 Step(int32 value, bool16 bigSteps, PMReal dy) {
    const double factor = bigSteps ? 10.0 : 5.0;
    // The sign is flipped, so a negative wheel amount raises the value: -2 gives +10, or +20 with
    // Shift.
    double d = factor * -dy;
    // NaN counts as no movement; an infinity becomes a large finite number that the limits below
    // cut down.
    if (!std::isfinite(d)) d = std::isnan(d) ? 0.0 : (d > 0 ? 1e18 : -1e18);
    d = std::trunc(d);
    constexpr double kLimit = static_cast<double>(std::numeric_limits<int32>::max());
    if (d > kLimit) d = kLimit;
    if (d < -kLimit - 1) d = -kLimit - 1;
    return static_cast<int64>(value) + static_cast<int64>(d);
}

} // namespace

bool16 ScrollPanelByWheel(const IPMUnknown* handler, IEvent* e, WidgetID scrollBar) {
    InterfacePtr<IPanelControlData> panel(handler, IID_IPANELCONTROLDATA);
    if (!panel || !e) return kTrue;
    const bool16 bigSteps = e->ShiftKeyDown();
    const PMReal dy = e->GetMouseWheelAmount(0).Y();
    InterfacePtr<ICounterControlData> counter(panel->FindWidget(scrollBar, 9999),
                                              IID_ICOUNTERCONTROLDATA);
    if (!counter) return kTrue;
    const int32 minimum = counter->GetMinimum(), maximum = counter->GetMaximum();
    int64 next = Step(counter->GetValue(), bigSteps, dy);
    // Clamped while still 64 bits wide, so the cast below is exact: 95 + 10 in a range of 0 to 100
    // gives 100.
    if (!(minimum < next)) next = minimum;
    if (!(next < maximum)) next = maximum;
    counter->SetValue(static_cast<int32>(next), kTrue, kTrue);
    return kTrue;
}
