#pragma once
// A text adornment as a plug-in would make one, defined in every session of
// test_host: two switch attributes (boolean), each putting its adornment and
// a fresh data object on the runs that carry it, and a colour attribute (the
// UID of a swatch) whose report writes into the data object of either. The
// colour attribute's class is numbered below the switches', so a composer
// that called reports in class order alone would find no data object yet.
//
// Both adornments fill, in the data object's swatch (gray when none), a box
// of the run's point size at every glyph of the run: the "behind" one before
// the glyphs (priority -1.5), the "in front" one after them (priority 2), a
// box half as high.

#include "host/base/IDs.h"

namespace qtest {

constexpr ClassID kTestColorAttrBoss = 0x7F0100;
constexpr ClassID kTestBehindAttrBoss = 0x7F0101;
constexpr ClassID kTestInFrontAttrBoss = 0x7F0102;
constexpr ClassID kTestBehindAdornmentBoss = 0x7F0103;
constexpr ClassID kTestInFrontAdornmentBoss = 0x7F0104;
constexpr ClassID kTestAdornmentDataBoss = 0x7F0105;

// How many data objects of the test adornments are alive.
int32 LiveTestAdornmentData();

} // namespace qtest
