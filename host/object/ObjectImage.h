#pragma once
// The state of one object at one moment: its class and the bytes of each of
// its persistent interfaces. Undo keeps before- and after-images; document
// files keep one image per object.

#include "host/base/IDs.h"
#include "host/base/UID.h"

#include <utility>
#include <vector>

// The bytes of one persistent interface. A class may aggregate one
// implementation under several interface IDs, so the interface names the data.
struct PersistentBytes {
    PMIID iid;
    ImplementationID impl;
    std::vector<uint8> bytes;
};

struct ObjectImage {
    UID uid;
    bool exists = false; // false: the object did not exist at that moment
    ClassID cls;
    std::vector<PersistentBytes> data;
};
