#pragma once
// The two lists a bound-item tree shows: the items (a UID list on one
// database) and the row indexes 0 … n-1 beside them.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"
#include "items/binding/BindDialogIDs.h"

#include <memory>

class IBoundItemListData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IBOUNDITEMLISTDATA;
    // Takes ownership of the list.
    virtual void SetUIDList(std::unique_ptr<UIDList> items) = 0;
    virtual IDataBase* GetDataBase() const = 0;
    virtual UIDRef GetRef(int32 n) const = 0;

    virtual void AppendIndex(int32 value) = 0;
    virtual int32 GetIndex(int32 n) const = 0;
    virtual int32 IndexCount() const = 0;
    virtual void ClearIndexes() = 0;
};
