#pragma once
// The binding of a page item: the key item it follows, the items that follow
// it, and its six expressions "W#H#Cx#Cy#ROT#SKEW#" (width, height, centre x,
// centre y, rotation, skew), each ended by "#". Saved with the document.

#include "frame/FrameIDs.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/object/IPMUnknown.h"

#include "items/ItemsIDs.h"
#include <unordered_map>

// The expression string of an item that follows its key item unchanged.
inline constexpr const char* kDefaultBindExpression = "W#H#Cx#Cy#ROT#SKEW#";

class IBindObjectData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IBINDOBJECTDATA;
    using UIDMap = std::unordered_map<uint32, uint32>; // source UID -> copy UID

    // Only the UID is kept: the key item lives in the item's own database.
    virtual void SetMaster(const UIDRef& master) = 0;
    virtual UIDRef GetMaster() const = 0;
    virtual void ClearMaster() = 0;

    virtual UIDList GetBoundItems() const = 0;
    virtual void AddBoundItems(const UIDList& items) = 0;
    // Appends the item unless it is listed already (then the data stays clean).
    virtual void AddBoundItem(const UIDRef& item) = 0;
    virtual void RemoveBoundItem(const UIDRef& item) = 0;
    virtual void ClearBoundItems() = 0;

    virtual WideString GetExpression() const = 0;
    virtual void SetExpression(const WideString& expression) = 0;

    // A copied item keeps only the links to items copied with it.
    virtual void RemapAfterCopy(const UIDMap& copies) = 0;
};
