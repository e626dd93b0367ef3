#pragma once
// The widget kind of a boss class: its own or its nearest host parent's.

#include "host/base/IDs.h"

#include <string>

class ClassRegistry;

namespace qhost::ui {
std::string KindOfClass(const ClassRegistry& classes, ClassID cls);
}
