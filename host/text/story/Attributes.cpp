/*
 * Implements attribute lists as sorted vectors shared between copies, together with their stored
 * form. Reads go through Items, which stands in an empty vector for a null pointer, while changes
 * go through Own, which first gives the list a vector of its own. Lookups are binary searches, so
 * both inserting and loading must keep the vector sorted by class with one entry per class.
 */
#include "host/text/story/Attributes.h"

#include "host/object/IPMStream.h"

#include <algorithm>

// Goes through ApplyAttribute, so the attributes may come in any order, and the last value given
// for a class wins.
AttributeBossList::AttributeBossList(std::initializer_list<Attribute> attrs) {
    for (const auto& a : attrs)
        ApplyAttribute(a);
}

const AttributeBossList::Items_& AttributeBossList::Items() const {
    static const Items_ kNone;
    return attrs_ ? *attrs_ : kNone;
}

// Must come before any change in place: with two lists on one vector, the use count is 2 and the
// caller gets a copy, so the other list keeps its values.
AttributeBossList::Items_& AttributeBossList::Own() {
    if (!attrs_)
        attrs_ = std::make_shared<Items_>();
    else if (attrs_.use_count() > 1)
        attrs_ = std::make_shared<Items_>(*attrs_);
    return *attrs_;
}

namespace {
// Gives the first entry not below the class, which is also where a new one belongs. Callers must
// still check for the end and for an equal id.
template <class Items> auto FindClass(Items& items, ClassID id) {
    return std::lower_bound(items.begin(), items.end(), id,
                            [](const Attribute& x, ClassID c) { return x.id < c; });
}
} // namespace

void AttributeBossList::ApplyAttribute(const Attribute& a) {
    // A value the list already holds leaves it shared.
    if (const AttrValue* held = QueryByClassID(a.id); held && *held == a.value) return;
    Items_& items = Own();
    auto it = FindClass(items, a.id);
    if (it != items.end() && it->id == a.id)
        it->value = a.value;
    else
        items.insert(it, a);
}

void AttributeBossList::ApplyAttributes(const AttributeBossList& other) {
    if (IsEmpty()) {
        // An empty list takes on the other's vector without copying it; a later change to either
        // list separates them in Own.
        attrs_ = other.attrs_;
        return;
    }
    for (const auto& a : other)
        ApplyAttribute(a);
}

void AttributeBossList::ClearOverride(ClassID id) {
    // Checked before Own, so clearing a class that is not set does not copy a shared vector.
    if (!Contains(id)) return;
    std::erase_if(Own(), [id](const Attribute& a) { return a.id == id; });
}

const AttrValue* AttributeBossList::QueryByClassID(ClassID id) const {
    const Items_& items = Items();
    auto it = FindClass(items, id);
    return it != items.end() && it->id == id ? &it->value : nullptr;
}

void ReadWriteAttrValue(IPMStream* s, AttrValue& v) {
    // The stored kind is the position of the type in AttrValue, so reordering its types would
    // change the meaning of saved data. When reading, the byte from the stream replaces this value
    // and picks the case.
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
        // An unknown kind has no known size to skip, so the stream is marked failed and the value
        // is left as a plain false.
        s->SetFailed();
        v = false;
    }
}

void AttributeBossList::ReadWrite(IPMStream* s) {
    if (s->IsWriting()) {
        // Written from a copy of each value: the list's own may be shared.
        s->XferCount(CountBosses(), 5);
        for (const auto& a : Items()) {
            uint32 id = a.id.Get();
            s->XferInt32(id);
            AttrValue value = a.value;
            ReadWriteAttrValue(s, value);
        }
        return;
    }
    const int32 n = s->XferCount(0, 5);
    Items_ items(static_cast<size_t>(n));
    for (auto& a : items) {
        uint32 id = 0;
        s->XferInt32(id);
        a.id = id;
        ReadWriteAttrValue(s, a.value);
    }
    // Restores the order the searches rely on, whatever the stream held. Being stable, it lets the
    // first of two equal classes survive: ids 7, 3, 7 become 3, 7 with the first 7's value.
    std::stable_sort(items.begin(), items.end(),
                     [](const Attribute& x, const Attribute& y) { return x.id < y.id; });
    items.erase(std::unique(items.begin(), items.end(),
                            [](const Attribute& x, const Attribute& y) { return x.id == y.id; }),
                items.end());
    attrs_ = items.empty() ? nullptr : std::make_shared<Items_>(std::move(items));
}

void TextAttributes::ReadWrite(IPMStream* s) {
    uint32 u = style.Get();
    s->XferInt32(u);
    style = UID(u);
    overrides.ReadWrite(s);
    s->XferInt32(group);
}
