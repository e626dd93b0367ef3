#pragma once
// What a database tells about its changes: the command processor implements
// it to keep before-images and to refuse writes outside any sequence.

#include "host/base/IDs.h"
#include "host/base/UID.h"

class IDataBase;

class ChangeTracker {
public:
    virtual ~ChangeTracker() = default;
    // Called before an existing object changes or is deleted, and right after
    // an object is created (`created`: it did not exist before).
    virtual void WillChange(IDataBase* db, UID uid, bool created = false) = 0;
    // Called before an implementation's data changes (its PreDirty): the
    // writer tells host data from plug-in data.
    virtual void WillWrite(IDataBase* db, UID uid, ImplementationID writer) {
        (void)writer;
        WillChange(db, uid, false);
    }
    // Called when a database goes away, so that no record keeps pointing at it.
    virtual void Forget(IDataBase* db) = 0;
};
