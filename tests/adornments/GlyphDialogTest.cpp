// The glyph dialog as a user works it from the tool panel's "Backgly Tools"
// button: four modes, each writing its adornment's attributes into the
// chosen style at once, all edits held in one sequence "stylegly".

#include "adornments/AdornmentsIDs.h"
#include "adornments/GlyphSettings.h"
#include "adornments/StyleAttributes.h"
#include "frame/FrameIDs.h"
#include "frame/ui/WidgetUtils.h"
#include "host/model/StyleInterfaces.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"
#include "toolpanel/ToolDispatch.h"

#include <gtest/gtest.h>

namespace {

using qhost::ui::Click;
using qhost::ui::TypeText;

// Drives the glyph dialog through its widgets and checks what reaches the chosen style, the undo
// list and the saved bytes. A test opens the dialog with Open, picks a mode if it needs another
// than the first one, then a style, and then edits; that order matters because a mode keeps a
// style of its own. Edits reach the style while the dialog is still open, and OK, Apply, Cancel or
// a plain close decides whether they stay. Comparing Saved() before and after catches changes that
// the attribute checks would not look for.
class GlyphDialogTest : public qtest::TextFixture {
protected:
    // The base SetUp has to run first, since the lines after it build the story, styles and swatch
    // through t and b.
    void SetUp() override {
        TextFixture::SetUp();
        story = t->Story("春眠不觉晓");
        t->Frame(story, PMRect(72, 72, 300, 120));
        para = t->ParaStyle("Poem", 20);
        chars = t->CharStyle("Mark", 20);
        // The range is 6 for a text of five characters: it takes in the paragraph end that closes
        // the story as well.
        t->ApplyParaStyle(story, 0, 6, para);
        red = b->RgbSwatch("Red", 1, 0, 0);
    }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. If no
    // dialog came up, the caller still gets the null pointer.
    IDialog* Open() {
        DispatchToolClick(kBackglyToolsToolID, false, false);
        IDialog* dialog = qhost::ui::FrontDialog();
        EXPECT_TRUE(dialog);
        return dialog;
    }
    InterfacePtr<IPanelControlData> Panel(IDialog* dialog) {
        return InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    }
    void ChooseStyle(IDialog* dialog, UID style) {
        InterfacePtr<IStyleDropDown> list(
            qhost::ui::FindWidget(dialog->GetDialogPanel(), kGlyStyleWidgetID), IID_ISTYLEDROPDOWN);
        // A fatal assertion leaves this helper only; the calling test runs on, so a later check
        // may fail as a consequence of this one.
        ASSERT_TRUE(list);
        list->SelectStyle(style, kTrue, kTrue);
    }
    void ChooseSwatch(IDialog* dialog, UID swatch) {
        InterfacePtr<ISwatchDropDown> list(
            qhost::ui::FindWidget(dialog->GetDialogPanel(), kGlyColorWidgetID),
            IID_ISWATCHDROPDOWN);
        ASSERT_TRUE(list);
        list->SelectSwatch(swatch, kTrue, kTrue); // a pick by the user tells the observer
    }
    // Turns the adornment on and gives it a glyph, a size and a colour.
    void Fill(IDialog* dialog) {
        // The switch is a toggle, so Fill expects a style whose adornment is off; on a style that
        // has it on, this click would turn it off.
        ASSERT_TRUE(Click(dialog, kGlyOnOffWidgetID));
        ASSERT_TRUE(TypeText(dialog, kGlyFamily1WidgetID, "WenQuanYi Micro Hei"));
        ASSERT_TRUE(TypeText(dialog, kGlyString1WidgetID, "〇"));
        ASSERT_TRUE(TypeText(dialog, kGlyXscalWidgetID, "90"));
        ASSERT_TRUE(TypeText(dialog, kGlyYscalWidgetID, "80"));
        ASSERT_TRUE(TypeText(dialog, kGlyTintWidgetID, "40"));
        ChooseSwatch(dialog, red);
    }
    // Edits of an open dialog are not counted until OK or Apply turns them into a step, so when a
    // test takes this number matters.
    size_t Steps() const { return app->Processor().UndoSteps(db).size(); }
    // Needs at least one step in the list, as back() of an empty list is undefined.
    PMString LastStep() const { return app->Processor().UndoSteps(db).back().name; }
    // Counts the attributes of the set that the style holds, whatever their values: one that is
    // present but false or 0 counts too.
    int32 Listed(UID style, const GlyphAttrClasses& classes) {
        int32 n = 0;
        for (ClassID cls : classes.All())
            n += StyleHasAttr(UIDRef(db, style), cls) ? 1 : 0;
        return n;
    }

    UIDRef story;
    UID para, chars, red;
};

TEST_F(GlyphDialogTest, EachModeWritesItsAdornmentIntoItsStyleAndOKKeepsOneStep) {
    struct Mode {
        WidgetID widget;
        bool paragraph;
        // The set the mode must fill; the one below it must stay empty, which shows a mode that
        // writes to the wrong adornment.
        const GlyphAttrClasses& classes;
        const GlyphAttrClasses& others;
    };
    const Mode modes[] = {
        {kGlyModeFtParaWidgetID, true, ForegroundGlyphAttrs(), BackgroundGlyphAttrs()},
        {kGlyModeFtCharWidgetID, false, ForegroundGlyphAttrs(), BackgroundGlyphAttrs()},
        {kGlyModeBgParaWidgetID, true, BackgroundGlyphAttrs(), ForegroundGlyphAttrs()},
        {kGlyModeBgCharWidgetID, false, BackgroundGlyphAttrs(), ForegroundGlyphAttrs()}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.widget.Get());
        // The widget number makes the name differ from mode to mode, so each round starts with a
        // new style that has no glyph attributes.
        const std::string name = "Glyphs " + std::to_string(m.widget.Get());
        const UID style = m.paragraph ? t->ParaStyle(name.c_str()) : t->CharStyle(name.c_str());
        // Taken after the style is made, so that a step from making it is not counted as the
        // dialog's.
        const size_t before = Steps();
        IDialog* dialog = Open();
        // The mode comes before the style: a style picked first would belong to the mode shown at
        // that moment.
        ASSERT_TRUE(Click(dialog, m.widget));
        ChooseStyle(dialog, style);
        Fill(dialog);
        // The two radio pairs are groups of their own: one leaves the other alone.
        ASSERT_TRUE(Click(dialog, kGlyABCOnWidgetID));
        ASSERT_TRUE(Click(dialog, kGlySameSizeOnWidgetID));
        ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
        EXPECT_FALSE(dialog->IsOpen());
        // Seven edits in Fill and two radio clicks come out as a single step.
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_EQ(LastStep().GetPlatformString(), "stylegly");
        const GlyphSettings s = ReadGlyphSettings(UIDRef(db, style), m.classes);
        EXPECT_TRUE(s.on);
        EXPECT_TRUE(s.abc);
        EXPECT_TRUE(s.samesize);
        EXPECT_EQ(s.families[0].ToUTF8(), "WenQuanYi Micro Hei");
        EXPECT_EQ(s.strings[0].ToUTF8(), "〇");
        EXPECT_EQ(s.xScale, 90);
        EXPECT_EQ(s.yScale, 80);
        EXPECT_EQ(s.tint, 40);
        EXPECT_EQ(s.color, red);
        // Far fewer attributes were edited than the 21 found here, because switching the adornment
        // on writes the full set.
        EXPECT_EQ(Listed(style, m.classes), 21);
        EXPECT_EQ(Listed(style, m.others), 0) << "the other adornment is left alone";
    }
}

TEST_F(GlyphDialogTest, CancelAndEveryOtherWayOfClosingLeaveTheDocumentAsItWas) {
    const std::string before = Saved();
    const size_t steps = Steps();
    {
        // No mode is clicked here, yet the check below reads a foreground attribute of a paragraph
        // style: that is the mode the dialog opens in.
        IDialog* dialog = Open();
        ChooseStyle(dialog, para);
        Fill(dialog);
        // Read before Cancel, to prove that the document really was changed and that Cancel has
        // something to take back.
        EXPECT_TRUE(GetStyleBoolAttr(UIDRef(db, para), kFTglyboolAttrBoss)) << "shown at once";
        ASSERT_TRUE(Click(dialog, kCancelButton_WidgetID));
    }
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Steps(), steps);
    {
        // The second round relies on the first having been undone: with the switch still on, Fill
        // would turn it off.
        IDialog* dialog = Open();
        ChooseStyle(dialog, para);
        Fill(dialog);
        dialog->Close(); // the window closed without a button
    }
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(GlyphDialogTest, ApplyKeepsWhatWasDoneSoFarAndCancelUndoesOnlyWhatFollows) {
    IDialog* dialog = Open();
    ChooseStyle(dialog, para);
    Fill(dialog);
    // Taken after the edits and still one short of the count after Apply, since the open sequence
    // is not a step yet.
    const size_t steps = Steps();
    ASSERT_TRUE(Click(dialog, kGlyApplyWidgetID));
    EXPECT_EQ(Steps(), steps + 1);
    // The state Cancel must return to: the one at Apply, not the one at opening.
    const std::string applied = Saved();
    ASSERT_TRUE(TypeText(dialog, kGlyString1WidgetID, "●"));
    EXPECT_EQ(GetStyleWideStringAttr(UIDRef(db, para), kFTGlyString1AttrBoss).ToUTF8(), "●");
    ASSERT_TRUE(Click(dialog, kCancelButton_WidgetID));
    EXPECT_EQ(Saved(), applied);
    EXPECT_EQ(GetStyleWideStringAttr(UIDRef(db, para), kFTGlyString1AttrBoss).ToUTF8(), "〇");
}

TEST_F(GlyphDialogTest, ShowingAStyleWritesNothingAndEachModeRemembersItsStyle) {
    // A style that has the foreground glyphs already.
    qtest::InSequence([&] {
        // Three foreground attributes are enough to tell this style from an empty one. The
        // background set is left out, so the background mode must show the switch off.
        SetStyleBoolAttr(UIDRef(db, para), kFTglyboolAttrBoss, kTrue);
        SetStyleRealAttr(UIDRef(db, para), kFTGlyXscalAttrBoss, 150);
        SetStyleWideStringAttr(UIDRef(db, para), kFTGlyString1AttrBoss, WideString::FromUTF8("◎"));
        return 0;
    });
    const UID other = t->ParaStyle("Other");
    // Taken once both styles are ready, so that any difference later comes from the dialog.
    const std::string before = Saved();
    IDialog* dialog = Open();
    auto panel = Panel(dialog);
    // The empty style is shown first, so the values of the second must replace 0 and an unselected
    // switch to pass.
    ChooseStyle(dialog, other);
    EXPECT_FALSE(IsWidgetSelected(panel, kGlyOnOffWidgetID)) << "a style without them";
    EXPECT_EQ(GetWidgetValue(panel, kGlyXscalWidgetID), 0);
    ChooseStyle(dialog, para);
    EXPECT_TRUE(IsWidgetSelected(panel, kGlyOnOffWidgetID));
    EXPECT_EQ(GetWidgetValue(panel, kGlyXscalWidgetID), 150);
    EXPECT_EQ(GetWidgetText(panel, kGlyString1WidgetID).GetPlatformString(), "◎");
    ASSERT_TRUE(Click(dialog, kGlyModeBgParaWidgetID));
    EXPECT_FALSE(IsWidgetSelected(panel, kGlyOnOffWidgetID)) << "the background has none";
    ASSERT_TRUE(Click(dialog, kGlyModeFtParaWidgetID));
    EXPECT_EQ(GetStyleDropDownSelection(panel, kGlyStyleWidgetID), para) << "remembered";
    EXPECT_EQ(GetWidgetValue(panel, kGlyXscalWidgetID), 150);
    // Filling the widgets from a style must not count as editing them; otherwise looking at a
    // style without glyphs would write zeros into it.
    EXPECT_EQ(Saved(), before) << "showing styles wrote nothing into them";
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
}

TEST_F(GlyphDialogTest, TheCharacterStyleModesCompleteOrClearTheStyle) {
    // The style has two of the foreground attributes of its own.
    qtest::InSequence([&] {
        // An offset and a third family, set without the other 19 attributes, give a style that is
        // only partly filled.
        SetStyleRealAttr(UIDRef(db, chars), kFTGlyXoffsetAttrBoss, 7);
        SetStyleWideStringAttr(UIDRef(db, chars), kFTGlyFontUID3AttrBoss,
                               WideString::FromUTF8("Kai"));
        return 0;
    });
    IDialog* dialog = Open();
    ASSERT_TRUE(Click(dialog, kGlyModeFtCharWidgetID));
    ChooseStyle(dialog, chars);
    ASSERT_TRUE(Click(dialog, kGlyOnOffWidgetID));
    // The click adds the 19 absent attributes and leaves the two present ones with their values,
    // as the next checks show.
    EXPECT_EQ(Listed(chars, ForegroundGlyphAttrs()), 21);
    EXPECT_EQ(GetStyleRealAttr(UIDRef(db, chars), kFTGlyXoffsetAttrBoss), 7) << "kept";
    EXPECT_EQ(GetStyleWideStringAttr(UIDRef(db, chars), kFTGlyFontUID3AttrBoss).ToUTF8(), "Kai");
    ASSERT_TRUE(Click(dialog, kGlyOnOffWidgetID)); // cleared again
    // Switching off in a character style removes the whole set, including the two attributes the
    // style had before the dialog opened.
    EXPECT_EQ(Listed(chars, ForegroundGlyphAttrs()), 0);
    // A paragraph style keeps its attributes with the switch off.
    ASSERT_TRUE(Click(dialog, kGlyModeFtParaWidgetID));
    ChooseStyle(dialog, para);
    // The first click writes the full set, the second turns only the switch to false; the 21
    // attributes stay listed.
    ASSERT_TRUE(Click(dialog, kGlyOnOffWidgetID));
    ASSERT_TRUE(Click(dialog, kGlyOnOffWidgetID));
    EXPECT_EQ(Listed(para, ForegroundGlyphAttrs()), 21);
    EXPECT_FALSE(GetStyleBoolAttr(UIDRef(db, para), kFTglyboolAttrBoss));
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
}

TEST_F(GlyphDialogTest, ATypedFamilyFillsItsFaceList) {
    IDialog* dialog = Open();
    auto panel = Panel(dialog);
    ChooseStyle(dialog, para);
    // The two trailing blanks are part of the test: the family must be found in spite of them.
    ASSERT_TRUE(TypeText(dialog, kGlyFamily1WidgetID, "DejaVu Sans  "));
    // The same list is read again after the second family is typed, so it must be refilled in
    // place.
    InterfacePtr<IStringListControlData> faces(
        qhost::ui::FindWidget(dialog->GetDialogPanel(), kGlyFace1WidgetID),
        IID_ISTRINGLISTCONTROLDATA);
    ASSERT_TRUE(faces);
    EXPECT_GT(faces->Length(), 1) << "DejaVu Sans has several faces (fonts-dejavu-core)";
    EXPECT_EQ(GetWidgetText(panel, kGlyFace1WidgetID), faces->GetString(0));
    EXPECT_EQ(GetStyleWideStringAttr(UIDRef(db, para), kFTGlyFontstyle1AttrBoss).ToUTF8(),
              faces->GetString(0).GetPlatformString())
        << "the first face is written with the family";
    ASSERT_TRUE(TypeText(dialog, kGlyFamily1WidgetID, "No Such Family"));
    // An unknown family has to empty both the list and the shown face, or a face of the previous
    // family would stay beside it.
    EXPECT_EQ(faces->Length(), 0);
    EXPECT_EQ(GetWidgetText(panel, kGlyFace1WidgetID).GetPlatformString(), "");
    ASSERT_TRUE(Click(dialog, kCancelButton_WidgetID));
}

TEST_F(GlyphDialogTest, SavedReopenedAndUndoneDocumentsKeepTheAttributesExactly) {
    const std::string before = Saved();
    IDialog* dialog = Open();
    ChooseStyle(dialog, para);
    Fill(dialog);
    // 12.25 has an exact binary form, so the rotation can be compared for equality after it is
    // written and read.
    ASSERT_TRUE(TypeText(dialog, kGlyRorationWidgetID, "12.25"));
    ASSERT_TRUE(Click(dialog, kOKButtonWidgetID));
    const GlyphSettings written = ReadFtGlyphSettings(UIDRef(db, para));
    EXPECT_EQ(written.rotation, 12.25);
    const std::string after = Saved();
    EXPECT_EQ(RoundTrip(), after) << "saved and read back byte for byte";
    // One Undo is enough to get back to the first bytes because OK left all the edits as one step.
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), after);
}

} // namespace
