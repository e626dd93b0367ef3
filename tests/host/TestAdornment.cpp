/*
 * Takes a text adornment from attribute to ink. A switch report reads its boolean attribute and,
 * when it is on, attaches an adornment class and a newly made data object to the run. The colour
 * report then looks up what the switches attached and stores a swatch reference in each data
 * object it finds, so it has an effect only on a run that a switch report has already handled.
 * When drawing, the adornment reads the colour from the data object passed to it. Install
 * registers these implementations and builds the classes that tie them together.
 */
#include "TestAdornment.h"

#include "host/compose/GenericData.h"
#include "host/compose/IAttrReport.h"
#include "host/compose/IComposedRun.h"
#include "host/compose/IDrawingStyle.h"
#include "host/compose/IGlyphList.h"
#include "host/compose/ITextAdornment.h"
#include "host/compose/ITextAdornmentData.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/Boss.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/render/SwatchPortColor.h"
#include "host/session/HostModule.h"

#include <gtest/gtest.h>

namespace qtest {
namespace {

constexpr PluginID kAdornmentTestPluginID = 0x7F0100;
constexpr ImplementationID kBehindReportImpl = 0x7F0101;
constexpr ImplementationID kInFrontReportImpl = 0x7F0102;
constexpr ImplementationID kColorReportImpl = 0x7F0103;
constexpr ImplementationID kBehindAdornmentImpl = 0x7F0104;
constexpr ImplementationID kInFrontAdornmentImpl = 0x7F0105;
constexpr ImplementationID kTestDataImpl = 0x7F0106;

// Shared by the whole process and changed only by the constructor and destructor of TestData.
// Nothing here resets it between sessions, so a data object that outlives its session still
// counts.
int32 liveData = 0;

class ReportBase : public IAttrReport {
public:
    bool16 IsParagraphAttribute() const override { return kFalse; }
    bool16 IsTableAttribute() const override { return kFalse; }
    bool16 IsObjectAttribute() const override { return kFalse; }
    bool16 IsStyleAttribute() const override { return kFalse; }
    int32 GetReportKind() const override { return 2; }
    void AppendDescription(PMString*) override {}
    bool16 IsCharacterAttribute() const override { return kTrue; }
    bool16 IsHidden() const override { return kFalse; }
};

// Key is the switch attribute's own class and also the key its adornment is attached under, so
// each switch has an entry of its own on the run and ColorReport can look it up by attribute
// class.
template <uint32 Key, uint32 Adornment> class SwitchReport : public ReportBase {
public:
    void ApplyToRun(IPMUnknown*, IComposedRun* run, int32) override {
        InterfacePtr<IAttrValue> value(this, IID_IATTRBOOLVALUE);
        if (!run || !value) return;
        // Made before the value is examined, so a failed creation leaves the run untouched whether
        // the switch is on or off.
        InterfacePtr<ITextAdornmentData> data(static_cast<ITextAdornmentData*>(
            CreateObject(GetBoss()->Model(), kTestAdornmentDataBoss, IID_ITEXTADORNMENTDATA)));
        if (!data) return;
        const AttrValue v = value->GetValue();
        // Points into v, so v has to stay in scope while it is used. A value that holds no bool
        // gives null and counts as off, which attaches kInvalidClass without data under the same
        // key.
        const bool* on = std::get_if<bool>(&v);
        if (on && *on)
            run->AttachAdornment(ClassID(Key), ClassID(Adornment), data);
        else
            run->AttachAdornment(ClassID(Key), kInvalidClass, nullptr);
    }
};

class ColorReport : public ReportBase {
public:
    void ApplyToRun(IPMUnknown*, IComposedRun* run, int32) override {
        InterfacePtr<IAttrValue> value(this, IID_IATTRUIDVALUE);
        if (!run || !value) return;
        const AttrValue v = value->GetValue();
        const UID* swatch = std::get_if<UID>(&v);
        for (auto [key, adornment] : {std::pair{kTestBehindAttrBoss, kTestBehindAdornmentBoss},
                                      std::pair{kTestInFrontAttrBoss, kTestInFrontAdornmentBoss}}) {
            ClassID found;
            ITextAdornmentData* data = nullptr;
            run->LookupAdornment(key, &found, &data);
            // Passes over a switch that attached nothing or is off, and does nothing at all when
            // the value holds no UID. No data object is created here.
            if (found != adornment || !data || !swatch) continue;
            // The UID names a swatch of the run's own document.
            InterfacePtr<IUIDData> field(data, IID_IUIDDATA);
            // A UID is meaningful only within its database, so the two are stored together and
            // Draw gets them back as one reference through GetRef.
            if (field) field->Set(run->GetDataBase(), *swatch);
        }
    }
};

class TestData : public ITextAdornmentData {
public:
    TestData() { ++liveData; }
    ~TestData() override { --liveData; }
    bool16 IsValidForRun(int32) const override { return kTrue; }
    void RunChanged() override {}
};

// The priority is given in tenths so that it can be an integer template argument: -15 becomes
// -1.5. The divisor must stay floating point, since -15 / 10 in integers would give -1.
template <int PriorityTimes10, int HeightPercent> class BoxAdornment : public ITextAdornment {
public:
    PMReal GetDrawPriority() const override { return PriorityTimes10 / 10.0; }
    void Inval(const IComposedRun*, ITextAdornmentData*) override {}
    void Draw(GraphicsData* gd, const IComposedRun* run, const IGlyphList* glyphs,
              ITextAdornmentData* data, const PMRect&, int32) override {
        IGraphicsPort* port = gd ? gd->GetGraphicsPort() : nullptr;
        if (!port || !run || !glyphs || !data) return;
        // Set first as the fallback. The result of SetPortColor is ignored, so gray stays in force
        // when there is no colour field or the call sets nothing.
        port->setgray(0.5);
        if (InterfacePtr<IUIDData> color(data, IID_IUIDDATA); color)
            std::ignore = SwatchUtils::SetPortColor(port, color->GetRef(), 1);
        const PMReal size = glyphs->GetDrawingStyle()->GetPointSize();
        // With a point size of 12 and 50 percent the height is 6. Each box then starts at the
        // glyph's y minus 4.8 and is 12 wide, whatever the width of the glyph.
        const PMReal height = size * HeightPercent / 100;
        const PMPoint origin = run->GetOrigin();
        // The boxes of all glyphs are gathered in one path and painted by the single fill after
        // the loop.
        port->newpath();
        for (int32 i = 0; i < glyphs->GetGlyphCount(); ++i) {
            PMPoint at;
            glyphs->GetGlyphTransform(i, nullptr, &at);
            port->rectpath(origin.X() + at.X(), origin.Y() + at.Y() - height * 0.8, size, height);
        }
        port->fill();
    }
    IPMUnknown* QueryInkBounds(const IComposedRun*) const override { return nullptr; }
};

template <class Impl> void RegisterImpl(ObjectModel& model, ImplementationID id) {
    // A refused registration marks the test as failed but does not stop Install, so the remaining
    // ones are still attempted.
    EXPECT_EQ(
        model.implementations.Register(kAdornmentTestPluginID, qhost::MakeRecord<Impl>(id, false)),
        kSuccess);
}

void Install(ObjectModel& model) {
    RegisterImpl<SwitchReport<kTestBehindAttrBoss.Get(), kTestBehindAdornmentBoss.Get()>>(
        model, kBehindReportImpl);
    RegisterImpl<SwitchReport<kTestInFrontAttrBoss.Get(), kTestInFrontAdornmentBoss.Get()>>(
        model, kInFrontReportImpl);
    RegisterImpl<ColorReport>(model, kColorReportImpl);
    RegisterImpl<BoxAdornment<-15, 100>>(model, kBehindAdornmentImpl);
    RegisterImpl<BoxAdornment<20, 50>>(model, kInFrontAdornmentImpl);
    RegisterImpl<TestData>(model, kTestDataImpl);
    // The classes refer to implementations by id, so these ids must match the ones registered
    // above. The data class carries IID_IUIDDATA beside the adornment data, which is what lets
    // ColorReport and Draw reach the colour from a data pointer.
    const std::vector<BossClass> classes = {
        {kTestColorAttrBoss,
         {},
         "kTestColorAttrBoss",
         {{IID_IATTRUIDVALUE, kAttrUIDValueImpl}, {IID_IATTRREPORT, kColorReportImpl}}},
        {kTestBehindAttrBoss,
         {},
         "kTestBehindAttrBoss",
         {{IID_IATTRBOOLVALUE, kAttrBoolValueImpl}, {IID_IATTRREPORT, kBehindReportImpl}}},
        {kTestInFrontAttrBoss,
         {},
         "kTestInFrontAttrBoss",
         {{IID_IATTRBOOLVALUE, kAttrBoolValueImpl}, {IID_IATTRREPORT, kInFrontReportImpl}}},
        {kTestBehindAdornmentBoss,
         {},
         "kTestBehindAdornmentBoss",
         {{IID_ITEXTADORNMENT, kBehindAdornmentImpl}}},
        {kTestInFrontAdornmentBoss,
         {},
         "kTestInFrontAdornmentBoss",
         {{IID_ITEXTADORNMENT, kInFrontAdornmentImpl}}},
        {kTestAdornmentDataBoss,
         {},
         "kTestAdornmentDataBoss",
         {{IID_ITEXTADORNMENTDATA, kTestDataImpl}, {IID_IUIDDATA, kUIDDataImpl}}},
    };
    for (const BossClass& c : classes)
        EXPECT_EQ(model.classes.Define(c), kSuccess);
}

} // namespace

int32 LiveTestAdornmentData() {
    return liveData;
}

} // namespace qtest

HOST_MODULE(adornment_tests, qtest::Install);
