// The find/change scope builders: what a scope takes in follows the scope
// options of the find/change options' current mode, and what they cannot
// build a scope from gives no scope.

#include "host/text/find/FindScope.h"
#include "host/model/LayoutInterfaces.h"
#include "host/text/find/FindService.h"
#include "host/text/story/ITextModel.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds find/change scopes from documents, frames, stories and text ranges, and checks which
// pieces of text come out. The fixture holds the session's options object, and tests change it
// before they call a builder, since the builder goes by the mode that is current at the time of
// the call. Scopes are mostly compared as strings, so a wrong story, range or order shows up in a
// single failure message.
class FindScopeTest : public qtest::TextFixture {
protected:
    void SetUp() override {
        // The override hides the base version, so it has to be called by name; the members t, db
        // and doc used by the tests come from the base fixture.
        qtest::TextFixture::SetUp();
        options =
            InterfacePtr<IFindChangeOptions>(FindChangeUtils::QuerySessionFindChangeOptions());
        // A fatal failure in SetUp keeps the test body from running with a null pointer.
        ASSERT_TRUE(options);
        options->Reset();
    }
    // The scope's segments as "story:start-end", in search order.
    static std::string Segments(const FindChangeScopePtr& scope) {
        // A null scope reads "none" while a scope without segments reads "", so the two stay
        // distinct.
        if (!scope) return "none";
        // Range 0-2 of story 5 followed by 0-3 of story 7 gives "5:0-2 7:0-3".
        std::string out;
        for (const FindChangeScopeSegment& s : scope->segments)
            out.append(out.empty() ? "" : " ")
                .append(std::to_string(s.story.Get()))
                .append(":")
                .append(std::to_string(s.range.start))
                .append("-")
                .append(std::to_string(s.range.end));
        return out;
    }
    // Spells one segment the way Segments does, so expected values can be joined with a blank.
    static std::string Segment(const UIDRef& story, int32 start, int32 end) {
        return std::to_string(story.GetUID().Get()) + ":" + std::to_string(start) + "-" +
               std::to_string(end);
    }
    InterfacePtr<IFindChangeOptions> options;
};

TEST_F(FindScopeTest, CellsAreTakenInByTheOptionsOfTheCurrentMode) {
    const UIDRef story = t->Story("ab");
    const UIDRef table = t->Table(story, 2, 1, 1);
    t->CellText(table, 0, 0, "cell");
    auto model = t->Model(story);
    // Cell text lies behind the story's body text, so the range has to run to TotalLength to reach
    // it.
    const TextRange whole(0, model->TotalLength());
    // The two modes get opposite values, so a builder that read the wrong mode's option would fail
    // below.
    options->SetIncludeTableCells(kTrue, kTextSearch);
    options->SetIncludeTableCells(kFalse, kGrepSearch);

    options->SetSearchMode(kGrepSearch);
    const FindChangeScopePtr withoutCells = FindChangeUtils::CreateScope(model, whole, options);
    options->SetSearchMode(kTextSearch);
    const FindChangeScopePtr withCells = FindChangeUtils::CreateScope(model, whole, options);

    ASSERT_TRUE(withoutCells && withCells);
    EXPECT_EQ(withCells->db, db);
    ASSERT_EQ(withoutCells->segments.size(), 1u);
    ASSERT_EQ(withCells->segments.size(), 2u);
    // The body comes first and the cell second. Only the four typed units are compared, because
    // the cell's text is closed by a return.
    const TextRange cell = withCells->segments[1].range;
    EXPECT_EQ(model->CopyText(cell.start, 4), qtest::W("cell"));
    // A range is cut to the story and normalised before it is split.
    EXPECT_EQ(Segments(FindChangeUtils::CreateScope(model, TextRange(1, 999), options)),
              Segments(FindChangeUtils::CreateScope(model, TextRange(1, whole.end), options)));
}

TEST_F(FindScopeTest, ADocumentScopeLeavesOutStoriesOnlyOnHiddenLayersUnlessAsked) {
    const UIDRef shown = t->Story("x");
    t->Frame(shown, PMRect(72, 72, 200, 100));
    const UIDRef layer = t->Layout().AddLayer("Notes");
    // The second frame is meant for the new layer, so the layer is made active before that frame
    // is created.
    t->Layout().SetActiveLayer(layer);
    const UIDRef hidden = t->Story("yz");
    const UIDRef hiddenFrame = t->Frame(hidden, PMRect(72, 200, 200, 230));
    qtest::InSequence([&] {
        InterfacePtr<IDocumentLayer>(layer, IID_IDOCUMENTLAYER)->SetVisible(false);
        return 0;
    });
    const UIDRef document = ::GetUIDRef(doc);

    // No search mode is set in this test, so it relies on text search being current after Reset.
    options->SetIncludeHiddenLayers(kFalse, kTextSearch);
    // "x" and its closing return make 0-2; "yz" makes 0-3 in the same way.
    EXPECT_EQ(Segments(FindChangeUtils::CreateScope(document, options)), Segment(shown, 0, 2));
    EXPECT_TRUE(FindChangeUtils::IsStoryInScope(shown, options));
    EXPECT_FALSE(FindChangeUtils::IsStoryInScope(hidden, options));
    // A frame is searched for its story, whatever layer it is on.
    EXPECT_EQ(Segments(FindChangeUtils::CreateScope(hiddenFrame, options)), Segment(hidden, 0, 3));

    options->SetIncludeHiddenLayers(kTrue, kTextSearch);
    EXPECT_EQ(Segments(FindChangeUtils::CreateScope(document, options)),
              Segment(shown, 0, 2) + " " + Segment(hidden, 0, 3));
    EXPECT_TRUE(FindChangeUtils::IsStoryInScope(hidden, options));
}

TEST_F(FindScopeTest, WhatNoScopeCanBeBuiltFromGivesNone) {
    const UIDRef story = t->Story("abc");
    const UIDRef box = t->Layout().Rect(PMRect(300, 300, 350, 350));
    auto model = t->Model(story);
    struct Case {
        const char* what;
        // Held as a function so that the scope is built inside the loop, under the trace that
        // names its row.
        std::function<FindChangeScopePtr()> make;
        bool built;
    };
    // The two rows that succeed are controls: most failing rows repeat one of them with a single
    // argument spoiled, so the failure comes from that argument.
    const Case cases[] = {
        {"a story's range",
         [&] {
             return FindChangeUtils::CreateScope(model, {0, 2}, options);
         },
         true},
        {"a story", [&] { return FindChangeUtils::CreateScope(story, options); }, true},
        {"a range without options",
         [&] {
             return FindChangeUtils::CreateScope(model, {0, 2}, nullptr);
         },
         false},
        {"a story without options", [&] { return FindChangeUtils::CreateScope(story, nullptr); },
         false},
        {"no story",
         [&] {
             return FindChangeUtils::CreateScope(nullptr, {0, 2}, options);
         },
         false},
        {"an item of no database",
         [&] { return FindChangeUtils::CreateScope(UIDRef(nullptr, story.GetUID()), options); },
         false},
        {"a UID the database does not hold",
         [&] { return FindChangeUtils::CreateScope(UIDRef(db, UID(99999)), options); }, false},
        {"an item holding no text", [&] { return FindChangeUtils::CreateScope(box, options); },
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // A non-fatal check, so one wrong row does not hide the rows after it.
        EXPECT_EQ(row.make() != nullptr, row.built);
    }
    // The yes/no query has no null scope to return, so missing options or an invalid story must
    // read as false.
    EXPECT_FALSE(FindChangeUtils::IsStoryInScope(story, nullptr));
    EXPECT_FALSE(FindChangeUtils::IsStoryInScope(UIDRef(), options));
}

} // namespace
