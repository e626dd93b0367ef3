#pragma once
// A change an operation records of itself, in place of images of the objects
// it writes: an edit of a few characters in a long story must not copy the
// story into the undo history. Undo and redo run with change recording off,
// each from the state the other one leaves.

#include "host/base/UID.h"

#include <cstddef>
#include <vector>

class IDataBase;

class UndoDelta {
public:
    virtual ~UndoDelta() = default;
    // Puts the objects back as they were before the change.
    virtual void Undo(IDataBase* db) = 0;
    // Makes the change again.
    virtual void Redo(IDataBase* db) = 0;
    // The objects whose writes it records: they are not imaged for it.
    virtual std::vector<UID> Covered() const = 0;
};
