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
    std::unique_ptr<TextBuilder> t;
};

} // namespace qtest
