#pragma once
// Whether the fonts the stroke-order tool draws with are installed.

#include "host/base/WideString.h"

#include <string>

// The first of the six stroke-order fonts ("song_strokes_1" … "kai_strokes_3",
// style "Regular") that is missing, or an empty string when all are there.
std::string FirstMissingStrokeFont();
