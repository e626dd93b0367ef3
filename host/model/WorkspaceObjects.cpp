/*
 * Gives access to the paragraph root style and to style attributes as a list keyed by class. An
 * attribute object carries one typed value; Add reads it through ValueOf and runs a command that
 * writes it to the style's IStyleAttributes with Store, where FindByClass later looks it up. The
 * lists hold no data of their own, so lookups read the style's present state.
 * InstallWorkspaceObjects attaches the two facets to the document and style bosses, while the
 * value implementations are registered for attribute classes to use.
 */
#include "host/model/WorkspaceObjects.h"

#include "host/command/CmdUtils.h"
#include "host/command/ICommand.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/IDocument.h"
#include "host/session/SessionIDs.h"

namespace {

class ParaStyleGroupManager : public IStyleGroupManager {
public:
    UID GetRootStyleUID() const override {
        // IWorkspace is queried on the same boss that carries this facet, so the facet works only
        // on a boss that has both.
        InterfacePtr<IWorkspace> workspace(this, IID_IWORKSPACE);
        if (!workspace) return kInvalidUID;
        InterfacePtr<IStyleTable> table(
            ::GetDataBase(this), workspace->GetStyleTable(StyleKind::kParagraph), IID_ISTYLETABLE);
        return table ? table->GetNoStyleUID() : kInvalidUID;
    }
};

// Takes the first value interface found in the listed order, so an object with both a boolean and
// a real value gives the boolean. A null object gives nothing, which Add turns into an error.
std::optional<AttrValue> ValueOf(IPMUnknown* object) {
    if (!object) return std::nullopt;
    for (PMIID iid :
         {IID_IATTRBOOLVALUE, IID_IATTRREALVALUE, IID_IATTRSTRINGVALUE, IID_IATTRUIDVALUE}) {
        InterfacePtr<IAttrValue> value(object, iid);
        if (value) return value->GetValue();
    }
    return std::nullopt;
}

// Style attributes hold reals and strings: the other value types are kept as reals.
void Store(IStyleAttributes* attrs, uint32 key, const AttrValue& value) {
    if (const auto* text = std::get_if<WideString>(&value)) {
        // FindByClass asks for a string before a real, so the old entry goes first: a string left
        // under the key would hide a number stored later.
        attrs->Remove(key);
        attrs->SetString(key, PMString(*text));
        return;
    }
    // The type is not kept: true is stored as 1 and UID 300 as 300, and FindByClass returns both
    // as PMReal. A caller that needs the UID must convert it back.
    PMReal number = 0;
    if (const auto* b = std::get_if<bool>(&value)) number = *b ? 1 : 0;
    if (const auto* n = std::get_if<int32>(&value)) number = *n;
    if (const auto* r = std::get_if<PMReal>(&value)) number = *r;
    if (const auto* u = std::get_if<UID>(&value)) number = u->Get();
    attrs->Remove(key);
    attrs->Set(key, number);
}

class StyleObjectList : public IObjectList {
public:
    std::optional<AttrValue> FindByClass(ClassID cls) const override {
        InterfacePtr<IStyleAttributes> attrs(this, IID_ISTYLEATTRIBUTES);
        if (!attrs) return std::nullopt;
        if (attrs->HasString(cls.Get()))
            return AttrValue(attrs->GetString(cls.Get()).ToWideString());
        if (attrs->Has(cls.Get())) return AttrValue(attrs->Get(cls.Get()));
        return std::nullopt;
    }

    [[nodiscard]] ErrorCode Add(ClassID cls, IPMUnknown* object) override {
        // The value is read before a command exists, so an unusable object fails without running
        // one.
        const auto value = ValueOf(object);
        if (!value) return kInvalidParameterError;
        const UIDRef style = ::GetUIDRef(this);
        // The command captures the style's reference and a copy of the value, not this facet or
        // the attribute object. It queries the attributes afresh each time it runs, so it does not
        // depend on either still being alive.
        FunctionCommand cmd(PMString("Add Attribute", PMString::kDontTranslateDuringCall),
                            kAddListedObjectCmdBoss, [style, cls, v = *value]() {
                                InterfacePtr<IStyleAttributes> attrs(style, IID_ISTYLEATTRIBUTES);
                                if (!attrs) return kInvalidParameterError;
                                Store(attrs, cls.Get(), v);
                                return kSuccess;
                            });
        cmd.SetItemList(UIDList(style));
        return CmdUtils::ProcessCommand(&cmd);
    }
};

// The four value classes share one rule: SetValue takes only the exact type the class holds and
// silently keeps the old value for another. An int32 given to AttrRealValue, for instance, changes
// nothing, because there is no numeric conversion.
class AttrBoolValue : public IAttrValue {
public:
    AttrValue GetValue() const override { return value_; }
    void SetValue(const AttrValue& v) override {
        if (const bool* b = std::get_if<bool>(&v)) value_ = *b;
    }

private:
    bool value_ = false;
};

class AttrRealValue : public IAttrValue {
public:
    AttrValue GetValue() const override { return value_; }
    void SetValue(const AttrValue& v) override {
        if (const PMReal* r = std::get_if<PMReal>(&v)) value_ = *r;
    }

private:
    PMReal value_ = 0;
};

class AttrStringValue : public IAttrValue {
public:
    AttrValue GetValue() const override { return value_; }
    void SetValue(const AttrValue& v) override {
        if (const WideString* s = std::get_if<WideString>(&v)) value_ = *s;
    }

private:
    WideString value_;
};

class AttrUIDValue : public IAttrValue {
public:
    AttrValue GetValue() const override { return value_; }
    void SetValue(const AttrValue& v) override {
        if (const UID* u = std::get_if<UID>(&v)) value_ = *u;
    }

private:
    UID value_;
};

// AddIn accepts classes that are not defined yet, so this does not depend on the document and
// style bosses being defined first.
void InstallWorkspaceObjects(ObjectModel& model) {
    model.classes.AddIn(kDocBoss, IID_IPARASTYLEGROUPMANAGER, kParaStyleGroupManagerImpl);
    model.classes.AddIn(kStyleBoss, IID_IOBJECTLIST, kStyleObjectListImpl);
}

} // namespace

// These IDs must match the ones given to AddIn above: a boss leaves out an interface whose
// implementation is not registered.
HOST_IMPLEMENTATION(ParaStyleGroupManager, kParaStyleGroupManagerImpl);
HOST_IMPLEMENTATION(StyleObjectList, kStyleObjectListImpl);
HOST_IMPLEMENTATION(AttrBoolValue, kAttrBoolValueImpl);
HOST_IMPLEMENTATION(AttrRealValue, kAttrRealValueImpl);
HOST_IMPLEMENTATION(AttrStringValue, kAttrStringValueImpl);
HOST_IMPLEMENTATION(AttrUIDValue, kAttrUIDValueImpl);
HOST_MODULE(workspaceObjects, InstallWorkspaceObjects);
