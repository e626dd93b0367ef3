#pragma once
// A running host with one new front document and a builder on it.

#include "host/command/CmdUtils.h"
#include "host/io/DocumentFile.h"
#include "host/session/IDocument.h"
#include "support/DocumentBuilder.h"
#include "support/HostFixture.h"

#include <memory>

namespace qtest {

class ModelFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        doc = app->NewDocument("doc");
        db = doc->GetDocDataBase();
        b = std::make_unique<DocumentBuilder>(doc);
    }
    void TearDown() override {
        b.reset();
        HostFixture::TearDown();
    }
    std::string Saved() const { return qhost::SerializeDataBase(*db, "document"); }

    IDocument* doc = nullptr;
    IDataBase* db = nullptr;
    std::unique_ptr<DocumentBuilder> b;
};

// Runs `f` inside one sequence and returns its result.
template <class F> auto InSequence(F f) {
    ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
    seq->SetName("Test");
    auto result = f();
    CmdUtils::EndCommandSequence(seq);
    return result;
}

} // namespace qtest
