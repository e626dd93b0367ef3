#pragma once
// What the stroke-order tool's dialog holds between its operations: the
// options the user chose and the frames its last full run made, with the
// ideograph and the source box of each (three lists of equal length).

#include "host/base/K2Vector.h"
#include "host/base/PMRect.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"

struct StrokesToolState {
    UIDRef paraStyleToFind = kInvalidUIDRef;
    UIDRef charStyleToFind = kInvalidUIDRef;
    bool16 song = kFalse;
    bool16 vertical = kFalse;
    bool16 backgroundOn = kFalse;
    bool16 foregroundOn = kFalse;
    UIDRef paraStyleToApply = kInvalidUIDRef;
    UIDRef backgroundColor = kInvalidUIDRef;
    UIDRef foregroundColor = kInvalidUIDRef;
    PMReal backgroundTint = 1;
    PMReal foregroundTint = 1;
    PMReal dx = 0;
    PMReal dy = 0;
    PMReal size = 0;
    int32 lastResult = 1;
    UIDList createdFrames;
    WideString ideographs;
    K2Vector<PMRect> ideographBoxes;

    // A roll-back deletes the frames these name: no later update may reach them.
    void ForgetCreatedFrames(IDataBase* db) {
        createdFrames = UIDList(db);
        ideographs = WideString();
        ideographBoxes.clear();
    }
};
