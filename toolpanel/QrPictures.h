#pragma once
// The QR picture dialog's six pictures, compiled in: picture k has n rows of
// n modules; row r is word r, the module in column c dark when bit n - 1 - c
// is set.

#include "host/base/Types.h"

#include <span>

constexpr int32 kQrPictureCount = 6;

// The rows of the picture; empty for a number outside 0 to 5.
std::span<const uint64> QrPictureRows(int32 picture);
