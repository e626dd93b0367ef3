#pragma once
// What a plug-in's character attribute does to composed text. The attribute
// is a boss of the plug-in's class carrying its value interface (see
// host/model/WorkspaceObjects.h) and this report. Whenever the composer
// builds a run that carries the attribute, it makes the attribute's object
// with the run's value and calls ApplyToRun, so that the report can put an
// adornment with a data object on the run or write into the data object that
// another report put there. The composer calls the reports of an adornment's
// switch before those of its values (see RunAdornments.h).
//
// The host reads none of the flag answers yet; plug-ins answer them as their
// attributes are documented.

#include "host/base/PMString.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/object/IPMUnknown.h"

class IComposedRun;

class IAttrReport : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IATTRREPORT;
    virtual bool16 IsParagraphAttribute() const = 0;
    virtual bool16 IsTableAttribute() const = 0;
    virtual bool16 IsObjectAttribute() const = 0;
    virtual bool16 IsStyleAttribute() const = 0;
    virtual int32 GetReportKind() const = 0;
    // `composer` is the text model being composed; `textIndex` the run's first index.
    virtual void ApplyToRun(IPMUnknown* composer, IComposedRun* run, int32 textIndex) = 0;
    virtual void AppendDescription(PMString* description) = 0;
    virtual bool16 IsCharacterAttribute() const = 0;
    virtual bool16 IsHidden() const = 0;
};
