#pragma once
// Turns a mouse-wheel event into a new value of a panel's scroll bar.

#include "host/base/IDs.h"
#include "host/ui/Events.h"

// Always consumes the event.
bool16 ScrollPanelByWheel(const IPMUnknown* handler, IEvent* e, WidgetID scrollBar);
