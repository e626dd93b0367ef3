// Styles and swatches: persistent data and lookups.

#include "host/model/ModelStream.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"

using namespace qhost::model;

// The tables go out in StyleKind order with no count before them, so a change to the number or
// order of kinds changes the stored layout.
void IWorkspace::ReadWrite(IPMStream* s, ImplementationID) {
    for (auto& table : tables_)
        XferUID(s, table);
}

// Walks groups where they stand: the entries A, group(B, C), D give A, B, C, D. The groups
// themselves are not in the result.
K2Vector<UID> IStyleTable::GetAllStyles() const {
    IDataBase* db = ::GetDataBase(this);
    K2Vector<UID> out;
    std::function<void(const K2Vector<UID>&, int)> walk = [&](const K2Vector<UID>& entries,
                                                              int depth) {
        for (UID entry : entries) {
            if (InterfacePtr<IStyleGroup> group(db, entry, IID_ISTYLEGROUP); group) {
                // Groups at depths 0 to 63 are opened and deeper ones are skipped, which ends the
                // recursion even if a group contains itself.
                if (depth < 64) walk(group->GetEntries(), depth + 1);
            } else if (db && db->IsValidUID(entry)) {
                out.push_back(entry);
            }
        }
    };
    walk(root_, 0);
    return out;
}

// With duplicate names the first in depth-first order wins. Entries without style info are passed
// over.
UID IStyleTable::FindStyleByName(const PMString& name) const {
    IDataBase* db = ::GetDataBase(this);
    for (UID style : GetAllStyles())
        if (InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
            info && info->GetName() == name)
            return style;
    return kInvalidUID;
}

// One routine serves reading and writing, so the order of the transfers is the stored format. The
// kind passes through a local int32; when writing, casting it back changes nothing.
void IStyleTable::ReadWrite(IPMStream* s, ImplementationID) {
    int32 kind = static_cast<int32>(kind_);
    s->XferInt32(kind);
    kind_ = static_cast<StyleKind>(kind);
    XferUIDs(s, root_);
    XferUID(s, default_);
    XferUID(s, none_);
}

void IStyleInfo::ReadWrite(IPMStream* s, ImplementationID) {
    XferString(s, name_);
    int32 kind = static_cast<int32>(kind_);
    s->XferInt32(kind);
    kind_ = static_cast<StyleKind>(kind);
    XferUID(s, basedOn_);
    XferUID(s, group_);
}

void IStyleGroup::ReadWrite(IPMStream* s, ImplementationID) {
    XferString(s, name_);
    XferUID(s, parent_);
    XferUIDs(s, entries_);
}

// A key may hold both a real and a text value but is listed once: values under 1 and 5 with
// strings under 3 and 5 collect as 1, 5, 3 and sort to 1, 3, 5.
K2Vector<uint32> IStyleAttributes::GetKeys() const {
    K2Vector<uint32> keys;
    for (const auto& [key, v] : values_)
        keys.push_back(key);
    for (const auto& [key, v] : strings_)
        if (!values_.count(key)) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void IStyleAttributes::ReadWrite(IPMStream* s, ImplementationID) {
    int32 n = s->XferCount(static_cast<int32>(values_.size()), 12);
    if (s->IsReading()) {
        // Reading replaces the attributes: without the clear, keys that are missing from the
        // stream would survive.
        values_.clear();
        for (int32 i = 0; i < n; ++i) {
            uint32 key = 0;
            PMReal v = 0;
            s->XferInt32(key);
            s->XferReal(v);
            values_[key] = v;
        }
    } else {
        for (auto [k, v] : values_) {
            // A map's key is const, while the transfer call takes a variable it could also write
            // to, so a copy is passed.
            uint32 key = k;
            s->XferInt32(key);
            s->XferReal(v);
        }
    }
    // The text values follow as a second block with its own count, so both blocks must be read in
    // this order even when one is empty.
    int32 m = s->XferCount(static_cast<int32>(strings_.size()), 8);
    if (s->IsReading()) {
        strings_.clear();
        for (int32 i = 0; i < m; ++i) {
            uint32 key = 0;
            PMString v;
            s->XferInt32(key);
            XferString(s, v);
            strings_[key] = v;
        }
    } else {
        for (auto [k, v] : strings_) {
            uint32 key = k;
            s->XferInt32(key);
            XferString(s, v);
        }
    }
}

void IColorData::ReadWrite(IPMStream* s, ImplementationID) {
    s->XferInt32(space_);
    XferReals(s, values_);
}

// The base colour and the tint are transferred for every kind of swatch, not only for tints, so
// the layout does not depend on the kind.
void ISwatchInfo::ReadWrite(IPMStream* s, ImplementationID) {
    XferString(s, name_);
    int32 kind = static_cast<int32>(kind_);
    s->XferInt32(kind);
    kind_ = static_cast<SwatchKind>(kind);
    XferUID(s, base_);
    s->XferReal(tint_);
    s->XferInt32(rendering_);
}

void IColorGroup::ReadWrite(IPMStream* s, ImplementationID) {
    XferString(s, name_);
    XferUIDs(s, members_);
}

// Searches in list order, so the first of several swatches with the same name is returned. Colour
// groups are not searched.
UID ISwatchList::FindByName(const PMString& name) const {
    IDataBase* db = ::GetDataBase(this);
    for (UID swatch : swatches_)
        if (InterfacePtr<ISwatchInfo> info(db, swatch, IID_ISWATCHINFO);
            info && info->GetName() == name)
            return swatch;
    return kInvalidUID;
}

void ISwatchList::ReadWrite(IPMStream* s, ImplementationID) {
    XferUIDs(s, swatches_);
    XferUIDs(s, groups_);
    // The loop goes over pointers so that reading fills the members themselves and not copies. The
    // order in the braces is the stored order and must stay the same for reading and writing.
    for (UID* u : {&none_, &black_, &paper_, &registration_, &defaultFill_, &defaultStroke_})
        XferUID(s, *u);
}

HOST_PERSISTENT_IMPLEMENTATION(IWorkspace, kWorkspaceImpl);
HOST_PERSISTENT_IMPLEMENTATION(IStyleTable, kStyleTableImpl);
HOST_PERSISTENT_IMPLEMENTATION(IStyleInfo, kStyleInfoImpl);
HOST_PERSISTENT_IMPLEMENTATION(IStyleGroup, kStyleGroupImpl);
HOST_PERSISTENT_IMPLEMENTATION(IStyleAttributes, kStyleAttributesImpl);
HOST_PERSISTENT_IMPLEMENTATION(IColorData, kColorDataImpl);
HOST_PERSISTENT_IMPLEMENTATION(ISwatchInfo, kSwatchInfoImpl);
HOST_PERSISTENT_IMPLEMENTATION(IColorGroup, kColorGroupImpl);
HOST_PERSISTENT_IMPLEMENTATION(ISwatchList, kSwatchListImpl);
