#pragma once
// The state of one object at one moment: its class and the bytes of each of
// its persistent interfaces. Undo keeps before- and after-images; document
// files keep one image per object.

#include "host/base/IDs.h"
#include "host/base/UID.h"
#include "host/object/IPMStream.h"

#include <utility>
#include <vector>

// The bytes of one persistent interface. A class may aggregate one
// implementation under several interface IDs, so the interface names the data.
// An image for undo keeps large immutable data by reference (`bulk`, in the
// order the bytes name it); an image for a file keeps it all in `bytes`.
struct PersistentBytes {
    PMIID iid;
    ImplementationID impl;
    std::vector<uint8> bytes;
    std::vector<SharedBulk> bulk;
};

// Whether an image shares an object's large immutable data or copies it.
enum class ImageBulk { kCopied, kShared };

struct ObjectImage {
    UID uid;
    bool exists = false; // false: the object did not exist at that moment
    ClassID cls;
    std::vector<PersistentBytes> data;
};
