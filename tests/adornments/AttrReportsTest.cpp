// The adornment attributes on composed text: a switch puts its adornment and
// a data object of its own on each run, the values fill that data object, and
// nothing happens without the switch.

#include "adornments/AdornmentsIDs.h"
#include "host/compose/GenericData.h"
#include "host/compose/IAttrReport.h"
#include "host/compose/RunAdornment.h"
#include "host/model/WorkspaceObjects.h"
#include "host/object/ObjectModel.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/ui/Widgets.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class AttrReportsTest : public qtest::TextFixture {
protected:
    // Every composed run of the story's text (the paragraph end left out).
    std::vector<const ComposedRun*> Runs(const UIDRef& story) {
        InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
        std::vector<const ComposedRun*> runs;
        // The last position of the span is the paragraph end. A run that starts there holds no
        // text and is skipped, while a run that starts earlier is kept even if it reaches the end.
        // The pointers lead into the composed lines, so they should be used before the text is
        // changed again.
        const int32 end = t->Model(story)->GetPrimaryStoryThreadSpan() - 1;
        for (int32 i = 0; i < wax->GetLineCount(); ++i)
            for (const ComposedRun& run : wax->GetLine(i)->runs)
                if (run.start < end) runs.push_back(&run);
        return runs;
    }
    // The frame gives the story a place to be composed in, and it is wide enough for the short
    // texts of these tests to stay on one line.
    UIDRef Framed(const char* text) {
        const UIDRef story = t->Story(text);
        t->Frame(story, PMRect(0, 0, 400, 200));
        return story;
    }
    // Adornments are filed under the attribute that switched them on, not under the class that
    // draws them. Null means that the run has none for that attribute.
    static const RunAdornment* Under(const ComposedRun& run, ClassID key) {
        for (const RunAdornment& a : AdornmentsOf(run))
            if (a.key == key) return &a;
        return nullptr;
    }
};

TEST_F(AttrReportsTest, EachSwitchPutsItsAdornmentOnEveryRunWithADataObjectOfItsOwn) {
    struct Case {
        ClassID key, adornment;
        PMIID dataField;
    };
    // The last column is an interface that the data object must offer: the glyph adornments carry
    // the first-middle-last flag, the others a UID.
    const Case cases[] = {{kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, IID_IGLYABCDATA},
                          {kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, IID_IGLYABCDATA},
                          {kBGStrokesAttrBoss, kBGStrokesTAAdornmentBoss, IID_IUIDDATA},
                          {kFtStrokesAttrBoss, kFtStrokesTAAdornmentBoss, IID_IUIDDATA},
                          {kTestGGAttrBoss, kTestGGTAAdornmentBoss, IID_IUIDDATA}};
    for (const Case& c : cases) {
        const UIDRef story = Framed("甲乙丙丁");
        t->ApplyAttributes(story, 0, 4, {{c.key, AttrValue(true)}});
        // A size change splits the text into two runs with the same switch.
        t->PointSize(story, 2, 4, 14);
        // A set of addresses: had the two runs shared one data object, it would hold a single
        // entry.
        std::set<const ITextAdornmentData*> data;
        const auto runs = Runs(story);
        ASSERT_EQ(runs.size(), 2u);
        for (const ComposedRun* run : runs) {
            const RunAdornment* a = Under(*run, c.key);
            ASSERT_TRUE(a) << c.key.Get();
            EXPECT_EQ(a->adornment, c.adornment);
            ASSERT_TRUE(a->data);
            // The temporary pointer is true only if the data object answers for the interface, so
            // this tells the kinds of data object apart.
            EXPECT_TRUE(InterfacePtr<IPMUnknown>(a->data.get(), c.dataField));
            data.insert(a->data.get());
        }
        EXPECT_EQ(data.size(), 2u) << "two runs, two data objects";
    }
}

TEST_F(AttrReportsTest, ValuesReachTheirFieldsOnlyUnderTheirSwitch) {
    const UIDRef story = Framed("甲乙丙丁戊己");
    const UID red = b->RgbSwatch("Red", 1, 0, 0);
    // Values for the background adornment and one for the foreground. The foreground switch is
    // never applied in this test, so its 77 must have no effect.
    const AttributeBossList values = {
        {kBGGlyABCAttrBoss, AttrValue(true)},
        {kBGGlyXscalAttrBoss, AttrValue(PMReal(55))},
        {kBGGlyString1AttrBoss, AttrValue(WideString::FromUTF8("〇"))},
        {kBGGlyFontUID2AttrBoss, AttrValue(WideString::FromUTF8("Kai "))},
        {kBGGlycolorUIDAttrBoss, AttrValue(red)},
        {kFTGlyXscalAttrBoss, AttrValue(PMReal(77))}};
    t->ApplyAttributes(story, 0, 6, values);
    // The switch is on for characters 0 to 2, explicitly off for 2 to 4 and not applied from 4 to
    // 6. The values are the same throughout, so the switch alone splits the text into three runs.
    t->ApplyAttributes(story, 0, 2, {{kBGglyboolAttrBoss, AttrValue(true)}});
    t->ApplyAttributes(story, 2, 4, {{kBGglyboolAttrBoss, AttrValue(false)}});
    const auto runs = Runs(story);
    ASSERT_EQ(runs.size(), 3u);
    const RunAdornment* on = Under(*runs[0], kBGglyboolAttrBoss);
    ASSERT_TRUE(on);
    EXPECT_TRUE(InterfacePtr<IBoolData>(on->data.get(), IID_IGLYABCDATA)->Get());
    EXPECT_EQ(InterfacePtr<IRealNumberData>(on->data.get(), IID_IGLYXSCALDATA)->Get(), 55);
    EXPECT_EQ(
        InterfacePtr<IStringData>(on->data.get(), IID_IGLYSTRING1DATA)->Get().GetPlatformString(),
        "〇");
    // The trailing space arrives untouched: the data object holds the family name as it was
    // applied.
    EXPECT_EQ(
        InterfacePtr<IStringData>(on->data.get(), IID_IGLYFONTUID2DATA)->Get().GetPlatformString(),
        "Kai ");
    // The attribute carries a bare UID, yet the data object holds a full reference, so the
    // database has been added on the way.
    EXPECT_EQ(InterfacePtr<IUIDData>(on->data.get(), IID_IGLYCOLORUIDDATA)->GetRef(),
              UIDRef(db, red));
    EXPECT_EQ(Under(*runs[0], kFTglyboolAttrBoss), nullptr) << "values alone attach nothing";
    EXPECT_TRUE(AdornmentsOf(*runs[1]).empty()) << "switched off";
    EXPECT_TRUE(AdornmentsOf(*runs[2]).empty()) << "no switch";
}

TEST_F(AttrReportsTest, AColourNamesASwatchOfTheRunsOwnDocument) {
    // The front document is another one while this story is composed.
    const UIDRef story = Framed("甲乙");
    const UID red = b->RgbSwatch("Red", 1, 0, 0);
    t->ApplyAttributes(
        story, 0, 2,
        {{kFTglyboolAttrBoss, AttrValue(true)}, {kFTGlycolorUIDAttrBoss, AttrValue(red)}});
    // Opened after the attributes are applied but before the runs are read, so the new document is
    // in front when the composed text is asked for. A colour looked up through the front document
    // would carry the wrong database.
    IDocument* other = app->NewDocument("other");
    ASSERT_NE(other, doc);
    const auto runs = Runs(story);
    ASSERT_EQ(runs.size(), 1u);
    const RunAdornment* a = Under(*runs[0], kFTglyboolAttrBoss);
    ASSERT_TRUE(a);
    // The whole reference is compared, because a UID means something only within its database and
    // the other document could use the same number.
    EXPECT_EQ(InterfacePtr<IUIDData>(a->data.get(), IID_IGLYCOLORUIDDATA)->GetRef(),
              UIDRef(db, red));
}

TEST_F(AttrReportsTest, TheGlyphSwitchDescribesItself) {
    struct Case {
        ClassID cls;
        // Empty for an attribute that is not a switch: no value is set on it, and it must add
        // nothing to the description.
        std::optional<bool> value;
        const char* text;
    };
    const Case cases[] = {{kBGglyboolAttrBoss, true, " + BGGly"},
                          {kBGglyboolAttrBoss, false, " - BGGly"},
                          {kFTglyboolAttrBoss, true, " + FTGly"},
                          {kBGGlyXscalAttrBoss, std::nullopt, ""}};
    for (const Case& c : cases) {
        // The attribute is created on its own from its class, with no text or document around it.
        InterfacePtr<IAttrReport> report(
            static_cast<IAttrReport*>(CreateObject(app->Model(), c.cls, IID_IATTRREPORT)));
        ASSERT_TRUE(report);
        if (c.value)
            InterfacePtr<IAttrValue>(report, IID_IATTRBOOLVALUE)->SetValue(AttrValue(*c.value));
        // Starts empty, so the appended text can be compared exactly. It begins with a space and a
        // sign, plus for on and minus for off.
        PMString description("", PMString::kDontTranslateDuringCall);
        report->AppendDescription(&description);
        EXPECT_EQ(description.GetPlatformString(), c.text);
        EXPECT_EQ(report->IsStyleAttribute(), c.cls != kBGStrokesAttrBoss);
        EXPECT_EQ(report->GetReportKind(), 2);
    }
}

} // namespace
