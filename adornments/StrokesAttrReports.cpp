// The reports of the stroke-order attributes and of the test attributes: a
// switch and its values for each adornment, writing into the host's generic
// data interfaces of the stroke-order data object.

#include "adornments/AdornmentsIDs.h"
#include "adornments/AttrReportFamily.h"
#include "host/compose/TextAdornmentIDs.h"
#include "plugin/ImplementationList.h"

// The switch is the report that names the data object's class; the value reports below name the
// kind of value and the interface that holds it.
class BGStrokesAttrReport
    : public AdornmentSwitchReport<kBGStrokesAttrBoss, kBGStrokesTAAdornmentBoss,
                                   kstrokesAdornmentDataBoss, false> {};
// The macro takes a plain class name, and a template argument list with commas would be split into
// several arguments. That is why each report is a named class with an empty body.
CREATE_PMINTERFACE(BGStrokesAttrReport, kBGStrokesAttrReportImpl);

// Uses the same attribute and adornment classes as the switch above, which ties the value to that
// adornment. The value kind and the data interface must agree, here a UID with IID_IUIDDATA.
class BGStrokesColorAttrReport
    : public AdornmentValueReport<kBGStrokesAttrBoss, kBGStrokesTAAdornmentBoss, AttrKind::kUID,
                                  IID_IUIDDATA, false> {};
CREATE_PMINTERFACE(BGStrokesColorAttrReport, kBGStrokesColorAttrReportImpl);

// ReadStrokeValues fetches the tint through this same interface and draws nothing if the data
// object lacks it.
class BGStrokesTintAttrReport
    : public AdornmentValueReport<kBGStrokesAttrBoss, kBGStrokesTAAdornmentBoss, AttrKind::kReal,
                                  IID_IREALNUMBERDATA, false> {};
CREATE_PMINTERFACE(BGStrokesTintAttrReport, kBGStrokesTintAttrReportImpl);

// Carries the ideograph, which the adornment reads back from IID_ISTRINGDATA as a wide string.
class BGStrokesWSAttrReport
    : public AdornmentValueReport<kBGStrokesAttrBoss, kBGStrokesTAAdornmentBoss, AttrKind::kString,
                                  IID_ISTRINGDATA, false> {};
CREATE_PMINTERFACE(BGStrokesWSAttrReport, kBGStrokesWSAttrReportImpl);

// The foreground set mirrors the background one; only the attribute and adornment classes differ,
// while the data object's class is shared.
class FtStrokesAttrReport
    : public AdornmentSwitchReport<kFtStrokesAttrBoss, kFtStrokesTAAdornmentBoss,
                                   kstrokesAdornmentDataBoss, false> {};
CREATE_PMINTERFACE(FtStrokesAttrReport, kFtStrokesAttrReportImpl);

class FtStrokesColorAttrReport
    : public AdornmentValueReport<kFtStrokesAttrBoss, kFtStrokesTAAdornmentBoss, AttrKind::kUID,
                                  IID_IUIDDATA, false> {};
CREATE_PMINTERFACE(FtStrokesColorAttrReport, kFtStrokesColorAttrReportImpl);

class FtStrokesTintAttrReport
    : public AdornmentValueReport<kFtStrokesAttrBoss, kFtStrokesTAAdornmentBoss, AttrKind::kReal,
                                  IID_IREALNUMBERDATA, false> {};
CREATE_PMINTERFACE(FtStrokesTintAttrReport, kFtStrokesTintAttrReportImpl);

class FtStrokesWSAttrReport
    : public AdornmentValueReport<kFtStrokesAttrBoss, kFtStrokesTAAdornmentBoss, AttrKind::kString,
                                  IID_ISTRINGDATA, false> {};
CREATE_PMINTERFACE(FtStrokesWSAttrReport, kFtStrokesWSAttrReportImpl);

// The test adornment reuses the stroke-order data object's class, and its one value below is a
// UID.
class TestGGAttrReport : public AdornmentSwitchReport<kTestGGAttrBoss, kTestGGTAAdornmentBoss,
                                                      kstrokesAdornmentDataBoss, false> {};
CREATE_PMINTERFACE(TestGGAttrReport, kTestGGAttrReportImpl);

class TestUIDReport : public AdornmentValueReport<kTestGGAttrBoss, kTestGGTAAdornmentBoss,
                                                  AttrKind::kUID, IID_IUIDDATA, false> {};
CREATE_PMINTERFACE(TestUIDReport, kTestUIDReportImpl);
