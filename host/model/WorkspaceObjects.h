#pragma once
// What the workspace holds for plug-ins: the paragraph style group manager
// names the root of the paragraph styles, and every style carries its
// attributes as an object list, found and extended by the attribute's class.
// Attribute objects are bosses made with CreateObject whose value interface
// (boolean, real, string or UID, by the interface IDs below) gives the value
// they add. Both facets are views on the style data; nothing new is saved.

#include "host/base/AttrValue.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMUnknown.h"

#include <optional>

// On the workspace (the document).
constexpr PMIID IID_IPARASTYLEGROUPMANAGER = 51724;
// On styles.
constexpr PMIID IID_IOBJECTLIST = qhost::ids::M + 0x50;
// The value interfaces of attribute objects.
constexpr PMIID IID_IATTRUIDVALUE = 6913;
constexpr PMIID IID_IATTRBOOLVALUE = 6914;
constexpr PMIID IID_IATTRREALVALUE = 6918;
constexpr PMIID IID_IATTRSTRINGVALUE = 6929;

constexpr ImplementationID kParaStyleGroupManagerImpl = qhost::ids::M + 0x50;
constexpr ImplementationID kStyleObjectListImpl = qhost::ids::M + 0x51;
// Value implementations with the type's default (false, 0, empty, no UID),
// for attribute classes to aggregate under the matching interface ID.
constexpr ImplementationID kAttrUIDValueImpl = qhost::ids::M + 0x52;
constexpr ImplementationID kAttrBoolValueImpl = qhost::ids::M + 0x53;
constexpr ImplementationID kAttrRealValueImpl = qhost::ids::M + 0x54;
constexpr ImplementationID kAttrStringValueImpl = qhost::ids::M + 0x55;
constexpr ClassID kAddListedObjectCmdBoss = qhost::ids::M + 0x97;

class IStyleGroupManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPARASTYLEGROUPMANAGER;
    // The root style ("[No Paragraph Style]"), on which every other is based;
    // kInvalidUID without a paragraph style table.
    virtual UID GetRootStyleUID() const = 0;
};

class IAttrValue : public IPMUnknown {
public:
    virtual AttrValue GetValue() const = 0;
    virtual void SetValue(const AttrValue& value) = 0;
};

class IObjectList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IOBJECTLIST;
    // The value listed under the class, or nothing.
    virtual std::optional<AttrValue> FindByClass(ClassID cls) const = 0;
    // Lists the attribute object's value under the class, replacing what was
    // there, through a command (inside the caller's sequence, or as a step of
    // its own). kInvalidParameterError for an object without a value interface.
    [[nodiscard]] virtual ErrorCode Add(ClassID cls, IPMUnknown* object) = 0;
};
