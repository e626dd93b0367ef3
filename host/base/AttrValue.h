#pragma once
// The value of one attribute: text attributes, style attributes and the
// attribute objects of a workspace all carry one of these kinds.

#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"

#include <variant>

using AttrValue = std::variant<bool, int32, PMReal, WideString, UID>;
