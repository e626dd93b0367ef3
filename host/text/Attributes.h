#pragma once
// Text attributes as values: an attribute is its class and a value; an
// AttributeBossList holds at most one value per class, sorted by class so
// that equal lists compare equal. Plug-in character attributes are attributes
// like any other, with a class of the plug-in's range.

#include "host/base/AttrValue.h"
#include "host/base/IDs.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"

#include <memory>
#include <variant>
#include <vector>

class IPMStream;

struct Attribute {
    ClassID id;
    AttrValue value;
    bool operator==(const Attribute&) const = default;
};

class AttributeBossList {
public:
    AttributeBossList() = default;
    AttributeBossList(std::initializer_list<Attribute> attrs);

    int32 CountBosses() const { return static_cast<int32>(attrs_.size()); }
    bool IsEmpty() const { return attrs_.empty(); }
    const Attribute& At(int32 i) const { return attrs_[static_cast<size_t>(i)]; }
    // Sets the value of the attribute's class, replacing an earlier one.
    void ApplyAttribute(const Attribute& a);
    void ApplyAttributes(const AttributeBossList& other);
    void ClearOverride(ClassID id);
    // The value of the class, or null.
    const AttrValue* QueryByClassID(ClassID id) const;
    bool Contains(ClassID id) const { return QueryByClassID(id) != nullptr; }
    auto begin() const { return attrs_.begin(); }
    auto end() const { return attrs_.end(); }

    void ReadWrite(IPMStream* s);
    bool operator==(const AttributeBossList&) const = default;

private:
    std::vector<Attribute> attrs_;
};

// Shared ownership, as commands keep their lists.
using AttributeBossListPtr = std::shared_ptr<AttributeBossList>;

// Helpers to read a value of an expected type; null when absent or of another type.
template <class T> const T* AttrAs(const AttrValue* v) {
    return v ? std::get_if<T>(v) : nullptr;
}

void ReadWriteAttrValue(IPMStream* s, AttrValue& v);

// What a run of an attribute strand carries: a style and local overrides.
// The ruby strand also numbers its groups, so that two neighbouring groups
// with the same reading stay two groups.
struct TextAttributes {
    UID style;
    AttributeBossList overrides;
    int32 group = 0;

    void ReadWrite(IPMStream* s);
    bool operator==(const TextAttributes&) const = default;
};
