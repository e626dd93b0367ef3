#pragma once
// The attribute reports of the adornments: one family of small classes, one
// on each attribute boss. A switch report puts its adornment with a fresh data
// object on the run (or takes it off); a value report copies its attribute's
// value into one field of the data object that its adornment's switch put on
// the run, and does nothing on a run its switch left bare.

#include "host/base/AttrValue.h"
#include "host/base/PMString.h"
#include "host/compose/IAttrReport.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/ITextAdornmentData.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/IPMUnknown.h"
#include "host/object/InterfacePtr.h"

// The kinds of value an attribute holds, by the value interface it carries.
enum class AttrKind { kBool, kReal, kString, kUID };

// The value interface of each kind.
PMIID ValueInterfaceOf(AttrKind kind);

// An attribute's value read as its kind. Styles keep booleans and UIDs as
// numbers; these read either form.
bool16 AttrValueAsBool(const AttrValue& v);
PMReal AttrValueAsReal(const AttrValue& v);
WideString AttrValueAsString(const AttrValue& v);
UID AttrValueAsUID(const AttrValue& v);

// Writes the value into the data interface `field` of the data object, when
// the object has it. A UID names an object of `db`.
void WriteAdornmentField(ITextAdornmentData* data, PMIID field, AttrKind kind, const AttrValue& v,
                         IDataBase* db);

// Makes an object of the data boss class for a run; null when the class
// cannot be made.
ITextAdornmentData* CreateAdornmentData(const IPMUnknown* report, ClassID dataBoss);

// The constant answers every report of the family gives; only the style
// answer differs, true for the glyph attributes.
template <bool kStyleAttribute> class AdornmentAttrReport : public CPMUnknown<IAttrReport> {
public:
    bool16 IsParagraphAttribute() const override { return kFalse; }
    bool16 IsTableAttribute() const override { return kFalse; }
    bool16 IsObjectAttribute() const override { return kFalse; }
    bool16 IsStyleAttribute() const override { return kStyleAttribute; }
    int32 GetReportKind() const override { return 2; }
    void AppendDescription(PMString*) override {}
    bool16 IsCharacterAttribute() const override { return kTrue; }
    bool16 IsHidden() const override { return kFalse; }
};

// A switch: attaches the adornment under its own class when on, removes it when off.
template <const ClassID& kKey, const ClassID& kAdornment, const ClassID& kDataBoss,
          bool kStyleAttribute>
class AdornmentSwitchReport : public AdornmentAttrReport<kStyleAttribute> {
public:
    void ApplyToRun(IPMUnknown*, IComposedRun* run, int32) override {
        if (!run) return;
        InterfacePtr<IAttrValue> value(this, IID_IATTRBOOLVALUE);
        if (!value) return;
        const bool16 on = AttrValueAsBool(value->GetValue());
        InterfacePtr<ITextAdornmentData> data(CreateAdornmentData(this, kDataBoss));
        if (!data) return;
        if (on)
            run->AttachAdornment(kKey, kAdornment, data.get());
        else
            run->AttachAdornment(kKey, kInvalidClass, nullptr);
    }

protected:
    // Whether the switch is on; false without a value.
    bool16 IsOn() const {
        InterfacePtr<IAttrValue> value(this, IID_IATTRBOOLVALUE);
        return value && AttrValueAsBool(value->GetValue());
    }
};

// A value: copies the attribute's value into the field of its adornment's data object.
template <const ClassID& kKey, const ClassID& kAdornment, AttrKind kKind, const PMIID& kField,
          bool kStyleAttribute>
class AdornmentValueReport : public AdornmentAttrReport<kStyleAttribute> {
public:
    void ApplyToRun(IPMUnknown*, IComposedRun* run, int32) override {
        if (!run) return;
        InterfacePtr<IAttrValue> value(this, ValueInterfaceOf(kKind));
        if (!value) return;
        const AttrValue v = value->GetValue();
        ClassID found = kInvalidClass;
        ITextAdornmentData* data = nullptr;
        run->LookupAdornment(kKey, &found, &data);
        if (found != kAdornment || !data) return;
        WriteAdornmentField(data, kField, kKind, v, run->GetDataBase());
    }
};
