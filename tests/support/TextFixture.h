#pragma once
// A running host with one new front document and a text builder on it.

#include "support/ModelFixture.h"
#include "support/TextBuilder.h"

namespace qtest {

class TextFixture : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        t = std::make_unique<TextBuilder>(doc);
    }
    void TearDown() override {
        t.reset();
        ModelFixture::TearDown();
    }
    // The document saved and loaded again, saved once more.
    std::string RoundTrip() const {
        auto loaded = qhost::ParseDataBase(Saved(), "document", app->Model(), nullptr);
        EXPECT_TRUE(loaded.db) << loaded.error;
        return loaded.db ? qhost::SerializeDataBase(*loaded.db, "document") : std::string();
    }
    // The step just done: the document, saved as `after`, loads as it was
    // saved; undone it is `before` again, redone `after` again. Fatal
    // failures stop the caller under ASSERT_NO_FATAL_FAILURE.
    void ExpectUndoneAndRedone(const std::string& before, std::string& after) {
        after = Saved();
        EXPECT_EQ(RoundTrip(), after);
        ASSERT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        ASSERT_EQ(app->Processor().Redo(db), kSuccess);
        EXPECT_EQ(Saved(), after);
    }
    std::unique_ptr<TextBuilder> t;
};

} // namespace qtest
