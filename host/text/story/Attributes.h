#pragma once
// Text attributes as values: an attribute is its class and a value; an
// AttributeBossList holds at most one value per class, sorted by class so
// that equal lists compare equal. Plug-in character attributes are attributes
// like any other, with a class of the plug-in's range.
//
// Copies of a list share its values until one of them changes (copy on
// write): a strand's runs that carry equal lists cost one list, not one each.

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

    int32 CountBosses() const { return static_cast<int32>(Items().size()); }
    bool IsEmpty() const { return Items().empty(); }
    const Attribute& At(int32 i) const { return Items()[static_cast<size_t>(i)]; }
    // Sets the value of the attribute's class, replacing an earlier one.
    void ApplyAttribute(const Attribute& a);
    void ApplyAttributes(const AttributeBossList& other);
    void ClearOverride(ClassID id);
    // The value of the class, or null.
    const AttrValue* QueryByClassID(ClassID id) const;
    bool Contains(ClassID id) const { return QueryByClassID(id) != nullptr; }
    auto begin() const { return Items().begin(); }
    auto end() const { return Items().end(); }

    void ReadWrite(IPMStream* s);
    bool operator==(const AttributeBossList& o) const {
        return attrs_ == o.attrs_ || Items() == o.Items();
    }

private:
    using Items_ = std::vector<Attribute>;
    const Items_& Items() const;
    // The values, no longer shared with any other list.
    Items_& Own();

    std::shared_ptr<Items_> attrs_; // null: empty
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
    // The group and the style first: neighbouring runs of ruby differ in
    // their group, and those compare at once.
    bool operator==(const TextAttributes& o) const {
        return group == o.group && style == o.style && overrides == o.overrides;
    }
};
