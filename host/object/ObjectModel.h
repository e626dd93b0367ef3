#pragma once
// The two registries every boss is built from. The session owns one.

#include "host/object/ClassRegistry.h"
#include "host/object/ImplementationRegistry.h"

struct ObjectModel {
    ClassRegistry classes;
    ImplementationRegistry implementations;
};
