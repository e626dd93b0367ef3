#pragma once
// What one style list of the clear-overrides dialog shows: four parallel
// lists, row i being entry i of each (the style's name, its check flag, its
// UID and the row's index).

#include "frame/FrameIDs.h"
#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"

#include "styles/StylesIDs.h"
#include <memory>

class IStyleListData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ISTYLELISTDATA;
    virtual void SetNames(const K2Vector<PMString>& names) = 0;
    virtual const K2Vector<PMString>& GetNames() const = 0;
    virtual void SetFlags(const K2Vector<bool16>& flags) = 0;
    virtual const K2Vector<bool16>& GetFlags() const = 0;
    // Takes ownership of the list.
    virtual void SetStyles(std::unique_ptr<UIDList> styles) = 0;
    // Null before the list is filled.
    virtual const UIDList* GetStyles() const = 0;
    virtual void SetIndexes(const K2Vector<int32>& indexes) = 0;
    virtual const K2Vector<int32>& GetIndexes() const = 0;

    int32 RowCount() const { return GetNames().Length(); }
    // Whether the four lists hold row `i`.
    bool HasRow(int32 i) const {
        const UIDList* styles = GetStyles();
        return i >= 0 && i < GetNames().Length() && i < GetFlags().Length() &&
               i < GetIndexes().Length() && styles && i < styles->Length();
    }
};
