// Text edits record their own undo: undo and redo give back the document
// byte for byte, mixed with imaged changes in one sequence and with roll-back,
// keep no copy of the story, and recompose only what changed.

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/object/UndoDelta.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModelCmds.h"
#include "support/Sanitizer.h"
#include "support/TextFixture.h"

#include <functional>
#include <malloc.h>

namespace {

using qtest::W;

class TextEditUndoTest : public qtest::TextFixture {
protected:
    // Three paragraphs with character and paragraph styles, local values and ruby.
    UIDRef StyledStory() {
        const UIDRef story = t->Story("甲乙丙丁\r戊己庚辛\r壬癸");
        t->ApplyCharStyle(story, 1, 6, t->CharStyle("Em", 14));
        t->ApplyParaStyle(story, 5, 6, t->ParaStyle("Body", 11));
        t->PointSize(story, 11, 13, 20);
        t->ApplyAttributes(story, 0, 2,
                           {{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, W("jia yi")}});
        return story;
    }
    ErrorCode Run(const UIDRef& story,
                  const std::function<ITextModelCmds::Cmd(ITextModelCmds&)>& make) {
        InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
        auto cmd = make(*cmds);
        return CmdUtils::ProcessCommand(cmd.get());
    }
    const CommandProcessor::Step& LastStep() const { return app->Processor().UndoSteps(db).back(); }
    // Bytes of object images the step keeps: a text edit keeps none.
    static std::size_t ImageBytes(const CommandProcessor::Step& step) {
        std::size_t bytes = 0;
        for (const auto& record : step.before)
            for (const auto& part : record.second.data)
                bytes += part.bytes.size();
        return bytes;
    }
    InterfacePtr<IComposedLineStrand> Wax(const UIDRef& story) {
        return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
            t->Model(story)->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    }
};

TEST_F(TextEditUndoTest, EveryEditUndoesAndRedoesToTheSameBytesWithoutImagingTheStory) {
    const UIDRef story = StyledStory();
    struct Case {
        const char* what;
        std::function<ITextModelCmds::Cmd(ITextModelCmds&)> make;
        const char* text; // the story's text after the edit
    } cases[] = {
        {"insert in a styled run", [](ITextModelCmds& c) { return c.InsertCmd(2, W("子")); },
         "甲乙子丙丁\r戊己庚辛\r壬癸\r"},
        {"insert a paragraph end", [](ITextModelCmds& c) { return c.InsertCmd(7, W("\r")); },
         "甲乙丙丁\r戊己\r庚辛\r壬癸\r"},
        {"insert with local values",
         [](ITextModelCmds& c) {
             AttributeBossList big{{kTextAttrPointSizeBoss, PMReal(30)}};
             return c.InsertCmd(0, W("丑寅"), &big);
         },
         "丑寅甲乙丙丁\r戊己庚辛\r壬癸\r"},
        {"delete joining two paragraphs", [](ITextModelCmds& c) { return c.DeleteCmd(3, 3); },
         "甲乙丙己庚辛\r壬癸\r"},
        {"delete across a ruby group's end", [](ITextModelCmds& c) { return c.DeleteCmd(1, 2); },
         "甲丁\r戊己庚辛\r壬癸\r"},
        {"delete the story's last units", [](ITextModelCmds& c) { return c.DeleteCmd(10, 2); },
         "甲乙丙丁\r戊己庚辛\r\r"},
        {"replace across paragraphs", [](ITextModelCmds& c) { return c.ReplaceCmd(2, 5, W("卯")); },
         "甲乙卯庚辛\r壬癸\r"},
        // Attributes alone record the runs they replace: the strand's last
        // ruby group comes back with them.
        {"local values across styled runs",
         [](ITextModelCmds& c) {
             return c.ApplyAttributesCmd(2, 8,
                                         std::make_shared<AttributeBossList>(AttributeBossList{
                                             {kTextAttrTrackingBoss, PMReal(50)}}),
                                         kCharAttrStrandBoss);
         },
         "甲乙丙丁\r戊己庚辛\r壬癸\r"},
        {"paragraph values from inside a paragraph",
         [](ITextModelCmds& c) {
             return c.ApplyAttributesCmd(6, 1,
                                         std::make_shared<AttributeBossList>(
                                             AttributeBossList{{kTextAttrLeadingBoss, PMReal(24)}}),
                                         kParaAttrStrandBoss);
         },
         "甲乙丙丁\r戊己庚辛\r壬癸\r"},
        {"a paragraph style clearing character values",
         [](ITextModelCmds& c) {
             return c.ApplyStyleCmd(3, 3, kInvalidUID, kParaAttrStrandBoss, kTrue, kTrue);
         },
         "甲乙丙丁\r戊己庚辛\r壬癸\r"},
        {"ruby over a group's end, with a point size",
         [](ITextModelCmds& c) {
             return c.ApplyAttributesCmd(1, 3,
                                         std::make_shared<AttributeBossList>(AttributeBossList{
                                             {kTextAttrRubyFlagBoss, true},
                                             {kTextAttrRubyStringBoss, W("yi bing ding")},
                                             {kTextAttrPointSizeBoss, PMReal(12)}}),
                                         kCharAttrStrandBoss);
         },
         "甲乙丙丁\r戊己庚辛\r壬癸\r"},
    };
    const std::string before = Saved();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Run(story, c.make), kSuccess);
        EXPECT_EQ(t->Text(story), c.text);
        EXPECT_EQ(ImageBytes(LastStep()), 0u);
        std::string after;
        ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        ASSERT_EQ(Saved(), before);
    }
}

// A replacement inside one paragraph is made in one splice: the new text
// takes the character values of the first unit it replaces, the units after
// it and the paragraph keep theirs, and undo and redo give the same bytes.
TEST_F(TextEditUndoTest, AReplacementInsideAParagraphKeepsTheValuesOfItsNeighbours) {
    const UIDRef story = StyledStory();
    struct Case {
        const char* what;
        int32 at, length;
        const char* with;
        const char* text;
    } cases[] = {
        {"same length inside a styled run", 2, 1, "子", "甲乙子丁\r戊己庚辛\r壬癸\r"},
        {"longer, over a styled run's start", 0, 2, "子丑寅", "子丑寅丙丁\r戊己庚辛\r壬癸\r"},
        {"shorter, at a paragraph's start", 5, 3, "子", "甲乙丙丁\r子辛\r壬癸\r"},
        {"longer, over a local point size", 11, 1, "子丑", "甲乙丙丁\r戊己庚辛\r壬子丑\r"},
    };
    auto chars = [&] {
        return InterfacePtr<IAttributeStrand>(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    };
    auto paras = [&] {
        return InterfacePtr<IAttributeStrand>(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    };
    auto valueAt = [](const InterfacePtr<IAttributeStrand>& strand, int32 at) {
        const AttributeRun run = strand->GetRunAt(at);
        return run.value ? *run.value : TextAttributes{};
    };
    const std::string before = Saved();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextAttributes replaced = valueAt(chars(), c.at);
        const TextAttributes following = valueAt(chars(), c.at + c.length);
        const TextAttributes paragraph = valueAt(paras(), c.at);
        const WideString with = W(c.with);
        ASSERT_EQ(Run(story, [&](ITextModelCmds& m) { return m.ReplaceCmd(c.at, c.length, with); }),
                  kSuccess);
        EXPECT_EQ(t->Text(story), c.text);
        EXPECT_EQ(ImageBytes(LastStep()), 0u);
        for (int32 i = 0; i < with.Length(); ++i)
            EXPECT_TRUE(valueAt(chars(), c.at + i) == replaced) << i;
        EXPECT_TRUE(valueAt(chars(), c.at + with.Length()) == following);
        EXPECT_TRUE(valueAt(paras(), c.at) == paragraph);
        std::string after;
        ASSERT_NO_FATAL_FAILURE(ExpectUndoneAndRedone(before, after));
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        ASSERT_EQ(Saved(), before);
    }
}

// Imaged changes and recorded edits of the same story in one sequence: undo,
// redo and roll-back to a mark between them each give back the exact state.
TEST_F(TextEditUndoTest, RecordedEditsMixWithImagedChangesAndRollBack) {
    const UIDRef story = StyledStory();
    auto model = t->Model(story);
    const std::string before = Saved();
    const WideString one = W("一"), two = W("二三");

    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    seq->SetName("Mixed");
    t->PointSize(story, 0, 3, 9); // images the character strand
    ASSERT_EQ(model->Insert(1, &one), kSuccess);
    t->PointSize(story, 0, 4, 10); // the strand changed since its image: imaged again
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    const std::string atMark = Saved();
    ASSERT_EQ(model->Insert(5, &two), kSuccess);
    ASSERT_EQ(model->Delete(0, 2), kSuccess);
    // A command that fails after an edit of its own leaves nothing of it.
    const std::string beforeFailure = Saved();
    FunctionCommand broken("Broken", {}, [&] {
        EXPECT_EQ(model->Insert(0, &one), kSuccess);
        return kFailure;
    });
    EXPECT_EQ(CmdUtils::ProcessCommand(&broken), kFailure);
    EXPECT_EQ(Saved(), beforeFailure);
    CmdUtils::RollBackCommandSequence(seq, mark);
    EXPECT_EQ(Saved(), atMark);
    ASSERT_EQ(model->Replace(0, 3, &two), kSuccess);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    const std::string after = Saved();

    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), after);
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

// Ruby per character as one command over a story without ruby: neither the
// story nor its new ruby strand is imaged for it, characters of one reading
// share their values, and a change of one character's ruby shows at no other
// one, through roll-back, undo and redo.
TEST_F(TextEditUndoTest, RubyPerCharacterRecordsItselfAndAChangeOfOneCharacterStaysThere) {
    const UIDRef story = t->Story("汉字汉字汉字\r文章");
    const std::string before = Saved();
    std::vector<ITextModelCmds::RubyGroup> groups;
    for (int32 i = 0; i < 6; ++i)
        groups.push_back({{i, i + 1}, W(i % 2 ? "zì" : "hàn")});
    groups.push_back({{7, 8}, W("wén")});
    groups.push_back({{8, 9}, W("zhāng")});
    auto applyGroups = [&] {
        return Run(story, [&](ITextModelCmds& c) { return c.ApplyRubyGroupsCmd(groups); });
    };
    auto setRuby = [&](int32 at, AttributeBossList attrs) {
        return Run(story, [&](ITextModelCmds& c) {
            return c.ApplyAttributesCmd(at, 1, std::make_shared<AttributeBossList>(attrs),
                                        kCharAttrStrandBoss);
        });
    };
    auto ruby = [&] {
        return InterfacePtr<IAttributeStrand>(static_cast<IAttributeStrand*>(
            t->Model(story)->QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND)));
    };
    auto reading = [&](int32 at) {
        const auto* w = AttrAs<WideString>(ruby()->GetLocalValue(at, kTextAttrRubyStringBoss));
        return w ? w->ToUTF8() : std::string("-");
    };
    auto on = [&](int32 at) {
        const bool* b = AttrAs<bool>(ruby()->GetLocalValue(at, kTextAttrRubyFlagBoss));
        return b && *b;
    };

    ASSERT_EQ(applyGroups(), kSuccess);
    EXPECT_EQ(ImageBytes(LastStep()), 0u);
    ASSERT_TRUE(ruby());
    EXPECT_EQ(&ruby()->GetRunAt(0).value->overrides.At(0),
              &ruby()->GetRunAt(4).value->overrides.At(0));
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);

    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    ASSERT_EQ(applyGroups(), kSuccess);
    EXPECT_EQ(reading(2), "hàn");
    EXPECT_EQ(reading(8), "zhāng");
    CmdUtils::RollBackCommandSequence(seq, mark);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(applyGroups(), kSuccess);
    ASSERT_EQ(setRuby(2, {{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, W("x")}}),
              kSuccess);
    ASSERT_EQ(setRuby(4, {{kTextAttrRubyFlagBoss, false}}), kSuccess);
    ASSERT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    const std::string after = Saved();
    auto expectChangedAlone = [&] {
        EXPECT_EQ(reading(0), "hàn");
        EXPECT_EQ(reading(2), "x");
        EXPECT_EQ(reading(4), "hàn");
        EXPECT_TRUE(on(0) && on(2) && on(5));
        EXPECT_FALSE(on(4));
    };
    expectChangedAlone();

    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), after);
    expectChangedAlone();
    EXPECT_EQ(RoundTrip(), after);
}

TEST_F(TextEditUndoTest, TypingKeepsLittleHistoryAndUndoRecomposesOnlyTheEditedParagraph) {
    std::string text;
    for (int32 p = 0; p < 40; ++p)
        text += std::string(70, 'x') + "\r";
    const UIDRef story = t->Story(text);
    t->Frames(story, 10, 60, 600);
    auto wax = Wax(story);
    wax->Recompose();
    const int32 full = wax->GetLastComposedUnits();
    const std::string before = Saved();

    auto model = t->Model(story);
    const int32 at = model->TotalLength() - 40;
    const WideString y = W("y");
    for (int32 i = 0; i < 20; ++i) {
        ASSERT_EQ(model->Insert(at + i, &y), kSuccess);
        EXPECT_EQ(ImageBytes(LastStep()), 0u);
    }
    wax->Recompose();
    for (int32 i = 0; i < 20; ++i) {
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        wax->Recompose();
        EXPECT_LE(wax->GetLastComposedUnits(), 2 * 71) << i;
    }
    EXPECT_EQ(full, 40 * 71 + 1); // and the final paragraph end
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(wax->GetLineEnds().back(), model->GetPrimaryStoryThreadSpan());
}

// Heap in use, blocks mapped on their own included: whether a large block is
// mapped or taken from the heap depends on what was freed before.
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The story holds what an insert put in: its undo record keeps no second
// copy for redo, and undo, redo and undo still give back the same bytes.
TEST_F(TextEditUndoTest, ALongInsertKeepsNoSecondCopyOfItsText) {
    if (qtest::UnderAddressSanitizer())
        GTEST_SKIP() << "the sanitizer's allocator keeps no C library heap figures";
    const UIDRef story = t->Story("甲\r");
    auto model = t->Model(story);
    const WideString text(std::u16string(200000, u'\u5B57'));
    const double textBytes = 2.0 * text.Length();
    const std::string before = Saved();
    const double heap = HeapInUse();
    ASSERT_EQ(model->Insert(1, &text), kSuccess);
    const double grown = HeapInUse() - heap;
    EXPECT_GT(grown, 0.9 * textBytes); // the story's own copy, less what the edit freed
    EXPECT_LT(grown, 1.5 * textBytes); // and no other
    const std::string after = Saved();
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_EQ(Saved(), after);
    }
}

// Threading frames into a story and making items on a layer record the list
// entries they add: neither the story's text nor the layer is copied into the
// history, and undo and redo still give back the document byte for byte.
TEST_F(TextEditUndoTest, ThreadingFramesAndMakingItemsImageNeitherStoryNorLayer) {
    const UIDRef story = StyledStory();
    const std::string before = Saved();
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    seq->SetName("Frames");
    for (int32 i = 0; i < 3; ++i)
        t->Frame(story, PMRect(0, i * 100, 80, i * 100 + 90));
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    const std::string after = Saved();
    const UID layer = t->Layout().SpreadLayer().GetUID();
    for (const auto& record : LastStep().before) {
        const bool listOwner = record.second.uid == story.GetUID() || record.second.uid == layer;
        EXPECT_FALSE(listOwner && !record.second.data.empty()) << record.second.uid.Get();
    }
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_EQ(Saved(), after);
    EXPECT_EQ(Wax(story)->GetFrameTextSpan(0) + Wax(story)->GetFrameTextSpan(1) +
                  Wax(story)->GetFrameTextSpan(2),
              t->Model(story)->GetPrimaryStoryThreadSpan());
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_EQ(Saved(), before);
}

} // namespace
