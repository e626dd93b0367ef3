#pragma once
// Generic data interfaces that data bosses aggregate, each under the
// interface ID its boss chooses: a UID in a database, a string, a real. They
// hold values only in memory (data objects of runs are not saved). Boolean
// data is IBoolData (host/ui/Widgets.h).

#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/object/IPMUnknown.h"

class IUIDData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IUIDDATA;
    virtual void Set(IDataBase* db, UID uid) = 0;
    void Set(const UIDRef& ref) { Set(ref.GetDataBase(), ref.GetUID()); }
    virtual UIDRef GetRef() const = 0;
    UID Get() const { return GetRef().GetUID(); }
    IDataBase* GetItemDataBase() const { return GetRef().GetDataBase(); }
};

class IStringData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTRINGDATA;
    virtual void Set(const PMString& value) = 0;
    virtual const PMString& Get() const = 0;
};

class IRealNumberData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IREALNUMBERDATA;
    virtual void Set(PMReal value) = 0;
    virtual PMReal Get() const = 0;
};
