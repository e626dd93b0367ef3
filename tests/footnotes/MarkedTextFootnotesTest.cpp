// Text between two markers becomes footnotes and back, on real Chinese text:
// the round trip gives the original text back, markers are literal text, and
// a failure or a cancel leaves the saved document byte-identical.

#include "FootnoteFixture.h"
#include "frame/document/ItemCommands.h"
#include "host/text/story/IStoryNotes.h"
#include "styles/FindChangeSearch.h"
#include "styles/FootnoteConversions.h"
#include "styles/StoryTextOperations.h"

namespace {

using qtest::W;

class MarkedTextFootnotesTest : public qtest::FootnoteFixture {
protected:
    int32 ToNotes(const UIDRef& story, const std::string& open, const std::string& close,
                  bool16 keep = kFalse) {
        return RunInSequence([&] {
            return MarkedTextToFootnotesInStory(story, kInvalidUIDRef, kInvalidUIDRef, W(open),
                                                W(close), keep);
        });
    }
    int32 ToMarked(const UIDRef& story, const std::string& open, const std::string& close,
                   UID style = kInvalidUID) {
        return RunInSequence([&] {
            auto model = t->Model(story);
            return FootnotesToMarkedTextInRange(model, TextRange(0, model->TotalLength()), &style,
                                                W(open), W(close));
        });
    }
};

TEST_F(MarkedTextFootnotesTest, MarkedTextBecomesFootnotesAndComesBackUnchanged) {
    struct Case {
        const char* text;
        const char* open;
        const char* close;
        const char* notes; // after the first conversion
    };
    const Case cases[] = {
        // notes at the start and at the end of the story, two in one paragraph
        {"【注一】子曰：学而时习之【注二】。\r有朋自远方来【注三】", "【", "】",
         "[注一]子曰：学而时习之[注二]。\r有朋自远方来[注三]"},
        // markers made of GREP's own characters are matched as themselves
        {"温故而知新(*注.1*)，可以为师矣(*注$2*)。", "(*", "*)",
         "温故而知新[注.1]，可以为师矣[注$2]。"},
        {"三人行[[必有我师]]焉~~。", "[[", "]]", "三人行[必有我师]焉~~。"},
        // an empty closing marker takes the rest of the paragraph
        {"正文^^注释到段末\r下一段", "^^", "", "正文[注释到段末]\r下一段"},
        // an empty opening marker: from the paragraph's start to the closing one
        {"注在前||正文", "", "||", "[注在前]正文"},
        // a marker outside the basic plane is removed by its real length
        {"甲𠀀乙𠀀丙", "𠀀", "𠀀", "甲[乙]丙"},
        // characters outside the basic plane in the notes and between them
        {"甲【𠀀注】乙𠀀【丙𠀀】𠀀", "【", "】", "甲[𠀀注]乙𠀀[丙𠀀]𠀀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const UIDRef story = t->Story(c.text);
        const std::string original = t->Text(story);
        ASSERT_EQ(ToNotes(story, c.open, c.close), 0);
        EXPECT_EQ(Notes(story), c.notes);
        ASSERT_EQ(ToMarked(story, c.open, c.close), 0);
        EXPECT_EQ(t->Text(story), original);
    }
}

TEST_F(MarkedTextFootnotesTest, KeptMarkersStayInTheNoteAndComeBackDoubled) {
    const UIDRef story = t->Story("学而时习之〔注〕。");
    ASSERT_EQ(ToNotes(story, "〔", "〕", kTrue), 0);
    EXPECT_EQ(Notes(story), "学而时习之[〔注〕]。");
    // Empty markers on the way back put the note's text alone in place.
    ASSERT_EQ(ToMarked(story, "", ""), 0);
    EXPECT_EQ(t->Text(story), "学而时习之〔注〕。\r");
}

TEST_F(MarkedTextFootnotesTest, NotesOfAThreadedStoryAndEmptyNotes) {
    const UIDRef story = t->Story("第一框的文字〔甲〕\r第二框的文字〔乙〕");
    t->Frames(story, 2, 100, 40);
    ASSERT_EQ(ToNotes(story, "〔", "〕"), 0);
    EXPECT_EQ(Notes(story), "第一框的文字[甲]\r第二框的文字[乙]");
    // An empty note comes back as the two markers.
    const UIDRef empty = t->Story("空注");
    ASSERT_EQ(
        RunInSequence([&] { return InsertFootnoteWithText(WideString(), 1, t->Model(empty)); }), 0);
    ASSERT_EQ(ToMarked(empty, "〔", "〕"), 0);
    EXPECT_EQ(t->Text(empty), "空〔〕注\r");
}

TEST_F(MarkedTextFootnotesTest, ACharacterStyleCoversMarkersAndText) {
    const UIDRef story = t->Story("文");
    ASSERT_EQ(RunInSequence([&] { return InsertFootnoteWithText(W("注"), 1, t->Model(story)); }),
              0);
    const UID style = t->CharStyle("注文");
    ASSERT_EQ(ToMarked(story, "（", "）", style), 0);
    EXPECT_EQ(t->Text(story), "文（注）\r");
    K2Vector<TextRange> styled;
    ASSERT_EQ(FindGrepInRange(styled, W(".+"), t->Model(story), TextRange(0, 4), kInvalidUIDRef,
                              UIDRef(db, style), kMarkedTextSearchFlags),
              0);
    ASSERT_EQ(styled.size(), 1u); // markers and text, not the text before them
    EXPECT_EQ(styled[0], TextRange(1, 4));
}

TEST_F(MarkedTextFootnotesTest, RefusalsAndCancelsLeaveTheDocumentAsItWas) {
    const UIDRef story = t->Story("正文〔一〕正文〔二〕");
    ASSERT_EQ(
        RunInSequence([&] { return InsertFootnoteWithText(W("注中〔注〕"), 0, t->Model(story)); }),
        0);
    const std::string before = Saved();
    // Marked text selected inside a note cannot become a footnote: nothing
    // is kept, and the alert says why.
    auto model = t->Model(story);
    const TextRange note = model->GetThread(1).Range();
    EXPECT_EQ(RunInSequence([&] {
                  return MarkedTextToFootnotesInRange(story, note, kInvalidUIDRef, kInvalidUIDRef,
                                                      W("〔"), W("〕"), kFalse);
              }),
              1);
    EXPECT_TRUE(Saved() == before);
    EXPECT_TRUE(AlertShown("inside a footnote's text"));
    // No markers at all is refused.
    EXPECT_EQ(ToNotes(story, "", ""), 1);
    EXPECT_TRUE(Saved() == before);
    // A cancel on the progress bar after the first note rolls it back.
    const UIDRef plain = t->Story("一〔甲〕二〔乙〕");
    const std::string plainBefore = Saved();
    services->PushProgressCancel(1);
    EXPECT_EQ(ToNotes(plain, "〔", "〕"), 1);
    EXPECT_TRUE(Saved() == plainBefore);
    ASSERT_EQ(ToNotes(plain, "〔", "〕"), 0);
    const std::string notesBefore = Saved();
    services->PushProgressCancel(1);
    EXPECT_EQ(ToMarked(plain, "〔", "〕"), 1);
    EXPECT_TRUE(Saved() == notesBefore);
}

TEST_F(MarkedTextFootnotesTest, StoryOperationsCarryNotesAndTables) {
    const UIDRef story = t->Story("甲乙丙");
    auto model = t->Model(story);
    // Not past the story's end.
    EXPECT_FALSE(CanInsertFootnoteAt(model, model->TotalLength()));
    EXPECT_TRUE(CanInsertFootnoteAt(model, 0));
    int32 end = 0;
    ASSERT_EQ(RunInSequence([&] { return ConvertRangeToFootnote(model, TextRange(0, 1), &end); }),
              0);
    EXPECT_EQ(Notes(story), "[甲]乙丙");
    EXPECT_EQ(model->GetText().UnitAt(end - 1), u'\r');
    EXPECT_EQ(model->GetText().UnitAt(end - 2), u'甲');
    // A copied range takes its note along as a note of its own.
    const UIDRef target = t->Story("目标");
    ASSERT_EQ(RunInSequence([&] {
                  return CopyStoryRange(story, target, TextRange(0, 2), TextRange(2, 2), kFalse);
              }),
              0);
    EXPECT_EQ(Notes(target), "目标[甲]乙");
    EXPECT_EQ(Notes(story), "[甲]乙丙");
}

// The notes of a story's own text are made in one change; made one by one,
// as a conversion note after note does, they must come out the same: text,
// threads, the attributes of references, note texts and closing paragraph
// ends, older notes and a table's cells and notes among the new ones.
class NotesAtOnceTest : public MarkedTextFootnotesTest {
protected:
    void SetUp() override {
        MarkedTextFootnotesTest::SetUp();
        emphasis = t->CharStyle("着重");
        quotation = t->ParaStyle("引文");
    }
    // An older note, a table with a marked note in a cell, a character style
    // up to an opening marker, a paragraph style, a point size across a
    // closing marker, a note at the story's start and two side by side.
    UIDRef Fixture() {
        const UIDRef story =
            t->Story("〔甲〕开头正文〔乙〕〔丙〕中段\r第二段〔丁注〕\r\r后文〔戊〕末");
        const auto at = [&](const char* piece) {
            const std::u16string& units = t->Model(story)->GetText().Units();
            return static_cast<int32>(units.find(W(piece).Units()));
        };
        EXPECT_EQ(RunInSequence([&] {
                      return InsertFootnoteWithText(W("旧注"), at("段\r"), t->Model(story));
                  }),
                  0);
        const UIDRef table = t->Table(story, at("\r\r") + 1, 1, 2);
        t->CellText(table, 0, 1, "格〔己〕");
        t->ApplyCharStyle(story, at("正文〔乙"), at("〔乙"), emphasis);
        t->ApplyParaStyle(story, at("第二段"), at("后文"), quotation);
        t->PointSize(story, at("丙〕"), at("丙〕") + 2, 9);
        return story;
    }
    // The notes made one after another, last first, each by moving the
    // marked text into a new note and taking out its markers.
    int32 NoteByNote(const UIDRef& story, const char* open, const char* close, bool16 keep) {
        return RunInSequence([&] {
            auto model = t->Model(story);
            K2Vector<TextRange> hits;
            if (ResetFindChangeOptions() != 0) return 1;
            if (FindGrepInRange(hits, MarkedTextPattern(W(open), W(close)), model,
                                TextRange(0, model->TotalLength()), kInvalidUIDRef, kInvalidUIDRef,
                                kMarkedTextSearchFlags) != 0)
                return 1;
            const int32 opening = W(open).Length(), closing = W(close).Length();
            for (size_t i = hits.size(); i-- > 0;) {
                int32 end = 0;
                if (ConvertRangeToFootnote(model, hits[i], &end) != kSuccess) return 1;
                if (keep) continue;
                if (closing > 0 && model->Delete(end - 1 - closing, closing) != kSuccess) return 1;
                if (opening > 0 && model->Delete(end - 1 - hits[i].Length(), opening) != kSuccess)
                    return 1;
            }
            return 0;
        });
    }
    // The notes back to marked text one after another, last first: markers
    // into the note, its text moved before the reference, the reference
    // deleted, a character style over markers and text.
    int32 BackOneByOne(const UIDRef& story, const char* open, const char* close, UID style) {
        return RunInSequence([&] {
            auto model = t->Model(story);
            InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
            const WideString opening = W(open), closing = W(close);
            const auto list = notes->ListFootnotes(TextRange(0, model->TotalLength()));
            for (size_t k = list.size(); k-- > 0;) {
                const int32 anchor = list[k].anchor;
                const auto text = [&] {
                    const TextRange r = model->GetThread(notes->GetFootnoteThread(anchor)).Range();
                    return TextRange(r.start, r.end - 1);
                };
                if (!opening.IsEmpty() && model->Insert(text().start, &opening) != kSuccess)
                    return 1;
                if (!closing.IsEmpty() && model->Insert(text().end, &closing) != kSuccess) return 1;
                const TextRange source = text();
                if (TransferStoryText(story, story, source, TextRange(anchor, anchor), kTrue) !=
                    kSuccess)
                    return 1;
                const int32 reference = anchor + source.Length();
                if (model->Delete(reference, 1) != kSuccess) return 1;
                if (style.IsValid() && !source.IsEmpty() &&
                    ApplyStyleToRange(model, style, TextRange(anchor, reference),
                                      kCharAttrStrandBoss) != kSuccess)
                    return 1;
            }
            return 0;
        });
    }
    UID emphasis, quotation;
};

TEST_F(NotesAtOnceTest, MatchTheNotesMadeOneByOneAndUndoWhole) {
    struct Case {
        const char* open;
        const char* close;
        bool16 keep;
        const char* notes;
    };
    const Case cases[] = {
        {"〔", "〕", kFalse, "[甲]开头正文[乙][丙]中[旧注]段\r第二段[丁注]\r\x16\r后文[戊]末"},
        {"〔", "〕", kTrue,
         "[〔甲〕]开头正文[〔乙〕][〔丙〕]中[旧注]段\r第二段[〔丁注〕]\r\x16\r后文[〔戊〕]末"},
        // no opening marker: from where the search stands to the nearest closing one
        {"", "〕", kFalse,
         "[〔甲][开头正文〔乙][〔丙]中[旧注]段\r[第二段〔丁注]\r\x16\r[后文〔戊]末"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open) + c.close + (c.keep ? " kept" : ""));
        const UIDRef story = Fixture();
        const std::string before = Saved();
        ASSERT_EQ(ToNotes(story, c.open, c.close, c.keep), 0);
        EXPECT_EQ(Notes(story), c.notes);
        const std::string atOnce = Saved();
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_TRUE(Saved() == before);
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_TRUE(Saved() == atOnce);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        ASSERT_EQ(NoteByNote(story, c.open, c.close, c.keep), 0);
        EXPECT_TRUE(Saved() == atOnce);
    }
}

TEST_F(NotesAtOnceTest, PiecesTheStoryCannotTakeAtOnceChangeNothing) {
    const UIDRef story = t->Story("甲〔一〕乙〔二〕\r丙");
    ASSERT_EQ(RunInSequence([&] { return InsertFootnoteWithText(W("旧"), 0, t->Model(story)); }),
              0);
    const std::string before = Saved();
    using Piece = IStoryNotes::NoteFromText;
    const std::vector<std::vector<Piece>> refused = {
        {{TextRange(6, 9), TextRange(6, 9)}, {TextRange(2, 5), TextRange(3, 4)}}, // out of order
        {{TextRange(2, 5), TextRange(3, 4)}, {TextRange(4, 6), TextRange(4, 6)}}, // overlapping
        {{TextRange(7, 10), TextRange(7, 10)}},                                   // a paragraph end
        {{TextRange(0, 2), TextRange(0, 2)}},     // an older note's reference
        {{TextRange(2, 5), TextRange(1, 5)}},     // text outside its cut
        {{TextRange(11, 12), TextRange(11, 12)}}, // the final paragraph end
        {{TextRange(3, 3), TextRange(3, 3)}},     // nothing to cut
    };
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    ASSERT_TRUE(notes);
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RunInSequence([&] { return notes->InsertFootnotesFromText(refused[i]); }),
                  kInvalidParameterError);
        EXPECT_TRUE(Saved() == before);
    }
}

// The way back deletes each note's reference with its thread as recorded
// changes: undo and redo give the saved document byte for byte, a table's
// cell note included.
TEST_F(NotesAtOnceTest, TheWayBackUndoesAndRedoesByteForByte) {
    const UIDRef story = Fixture();
    ASSERT_EQ(ToNotes(story, "〔", "〕"), 0);
    const std::string notes = Saved();
    ASSERT_EQ(ToMarked(story, "〔", "〕", emphasis), 0);
    EXPECT_EQ(Notes(story),
              "〔甲〕开头正文〔乙〕〔丙〕中〔旧注〕段\r第二段〔丁注〕\r\x16\r后文〔戊〕末");
    const std::string marked = Saved();
    ASSERT_EQ(app->Processor().Undo(db), kSuccess);
    EXPECT_TRUE(Saved() == notes);
    ASSERT_EQ(app->Processor().Redo(db), kSuccess);
    EXPECT_TRUE(Saved() == marked);
    EXPECT_EQ(RoundTrip(), marked);
}

TEST_F(NotesAtOnceTest, TheWayBackMatchesNotesGoingBackOneByOne) {
    struct Case {
        const char* open;
        const char* close;
        bool styled;
        const char* text;
    };
    const Case cases[] = {
        {"〔", "〕", false,
         "〔〔甲〕〔开头正文〔乙〕〔〔丙〕中〔旧注〕段\r〔第二段〔丁注〕\r\x16\r〔后文〔戊〕末"},
        {"（", "）", true,
         "（〔甲）（开头正文〔乙）（〔丙）中（旧注）段\r（第二段〔丁注）\r\x16\r（后文〔戊）末"},
        {"", "", true, "〔甲开头正文〔乙〔丙中旧注段\r第二段〔丁注\r\x16\r后文〔戊末"},
    };
    // Notes whose first and last units differ, one at a paragraph's start.
    const UIDRef story = Fixture();
    ASSERT_EQ(ToNotes(story, "", "〕"), 0);
    const std::string notes = Saved();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open) + c.close + (c.styled ? " styled" : ""));
        const UID style = c.styled ? emphasis : kInvalidUID;
        ASSERT_EQ(ToMarked(story, c.open, c.close, style), 0);
        EXPECT_EQ(Notes(story), c.text);
        const std::string atOnce = Saved();
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_TRUE(Saved() == notes);
        ASSERT_EQ(BackOneByOne(story, c.open, c.close, style), 0);
        EXPECT_TRUE(Saved() == atOnce);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        ASSERT_TRUE(Saved() == notes);
    }
}

} // namespace
