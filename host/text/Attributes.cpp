/*
 * Keeps attribute lists sorted by class and transfers them to and from streams. Lookup and
 * insertion use binary search, so every path that fills a list must leave it sorted with one entry
 * per class. Setters get this from ApplyAttribute; reading a stream restores it afterwards.
 */
#include "host/text/Attributes.h"

#include "host/object/IPMStream.h"

#include <algorithm>

// Goes through ApplyAttribute, so the input may be in any order and the last value given for a
// class wins.
AttributeBossList::AttributeBossList(std::initializer_list<Attribute> attrs) {
    for (const auto& a : attrs)
        ApplyAttribute(a);
}

// With classes 3 and 7 in the list, applying 5 inserts it between them, while applying 7 replaces
// the value in place.
void AttributeBossList::ApplyAttribute(const Attribute& a) {
    auto it = std::lower_bound(attrs_.begin(), attrs_.end(), a.id,
                               [](const Attribute& x, ClassID id) { return x.id < id; });
    if (it != attrs_.end() && it->id == a.id)
        it->value = a.value;
    else
        attrs_.insert(it, a);
}

void AttributeBossList::ApplyAttributes(const AttributeBossList& other) {
    for (const auto& a : other.attrs_)
        ApplyAttribute(a);
}

void AttributeBossList::ClearOverride(ClassID id) {
    std::erase_if(attrs_, [id](const Attribute& a) { return a.id == id; });
}

// The pointer leads into the list's own storage, so changing the list may invalidate it.
const AttrValue* AttributeBossList::QueryByClassID(ClassID id) const {
    auto it = std::lower_bound(attrs_.begin(), attrs_.end(), id,
                               [](const Attribute& x, ClassID c) { return x.id < c; });
    return it != attrs_.end() && it->id == id ? &it->value : nullptr;
}

void ReadWriteAttrValue(IPMStream* s, AttrValue& v) {
    // The variant's index is written as the type tag, so the order of AttrValue's alternatives is
    // part of the saved format. When reading, the byte from the stream replaces it and picks the
    // case.
    uint8 kind = static_cast<uint8>(v.index());
    s->XferByte(kind);
    switch (kind) {
    case 0: {
        bool b = s->IsWriting() ? std::get<bool>(v) : false;
        s->XferBool(b);
        v = b;
        break;
    }
    case 1: {
        int32 i = s->IsWriting() ? std::get<int32>(v) : 0;
        s->XferInt32(i);
        v = i;
        break;
    }
    case 2: {
        PMReal r = s->IsWriting() ? std::get<PMReal>(v) : 0;
        s->XferReal(r);
        v = r;
        break;
    }
    case 3: {
        WideString w = s->IsWriting() ? std::get<WideString>(v) : WideString();
        w.ReadWrite(s);
        v = std::move(w);
        break;
    }
    case 4: {
        uint32 u = s->IsWriting() ? std::get<UID>(v).Get() : 0;
        s->XferInt32(u);
        v = UID(u);
        break;
    }
    default:
        // An unknown tag gives no way to tell how long the value is, so the stream is marked as
        // failed.
        s->SetFailed();
        v = false;
    }
}

void AttributeBossList::ReadWrite(IPMStream* s) {
    int32 n = s->XferCount(static_cast<int32>(attrs_.size()), 5);
    if (s->IsReading()) attrs_.assign(static_cast<size_t>(n), Attribute{});
    for (auto& a : attrs_) {
        uint32 id = a.id.Get();
        s->XferInt32(id);
        a.id = id;
        ReadWriteAttrValue(s, a.value);
    }
    if (s->IsReading()) {
        // Stream data may be unsorted or repeat a class. The stable sort makes the first entry
        // read win: 7=a, 3=b, 7=c becomes 3=b, 7=a.
        std::stable_sort(attrs_.begin(), attrs_.end(),
                         [](const Attribute& x, const Attribute& y) { return x.id < y.id; });
        attrs_.erase(
            std::unique(attrs_.begin(), attrs_.end(),
                        [](const Attribute& x, const Attribute& y) { return x.id == y.id; }),
            attrs_.end());
    }
}

// The order of style, overrides and group is the saved layout; reading and writing share it.
void TextAttributes::ReadWrite(IPMStream* s) {
    uint32 u = style.Get();
    s->XferInt32(u);
    style = UID(u);
    overrides.ReadWrite(s);
    s->XferInt32(group);
}
