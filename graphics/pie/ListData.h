#pragma once
// Lists that the pie panel's entry tree and the character-pattern row list
// hold on their widgets beside the host's integer list: numbers, and object
// or character styles by UID. They live with the widget, never in a document.

#include "graphics/GraphicsIDs.h"
#include "host/base/K2Vector.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"

class IRealListData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IREALLISTDATA;
    virtual void Append(PMReal value) = 0;
    // Positions outside the list change nothing.
    virtual void Remove(int32 index) = 0;
    virtual void Replace(int32 index, PMReal value) = 0;
    virtual void Clear() = 0;
    // 0 for a position outside the list.
    virtual PMReal Get(int32 index) const = 0;
    virtual int32 Length() const = 0;
};

// Holds one UIDList; a change hands over a whole new list.
class IUIDListData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IUIDLISTDATA;
    virtual void Set(const UIDList& list) = 0;
    // Positions outside the list change nothing.
    virtual void Replace(int32 index, UID uid) = 0;
    virtual const UIDList& GetList() const = 0;
    // The invalid reference for a position outside the list.
    virtual UIDRef GetRef(int32 index) const = 0;
    virtual IDataBase* GetDataBase() const = 0;
};
