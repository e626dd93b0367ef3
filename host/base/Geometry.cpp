#include "host/base/Geometry.h"

