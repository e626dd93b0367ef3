#pragma once
// A running host with one new front document and a builder on it.

#include "host/command/CmdUtils.h"
#include "host/io/DocumentFile.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/ui/Alerts.h"
#include "support/DocumentBuilder.h"
#include "support/HostFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qtest {

// Runs `f` inside one sequence and returns its result.
template <class F> auto InSequence(F f) {
    ICommandSequence* seq = CmdUtils::BeginAbortableCmdSeq();
    seq->SetName("Test");
    auto result = f();
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    return result;
}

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

    // Processes the command in a sequence of its own.
    ErrorCode Process(ICommand& cmd) {
        return InSequence([&] { return CmdUtils::ProcessCommand(&cmd); });
    }
    // Processes the command; on success undo must give back the bytes it began with.
    ErrorCode ProcessAndUndo(ICommand& cmd, const std::function<void()>& checkDone) {
        const std::string before = Saved();
        const ErrorCode e = Process(cmd);
        if (e != kSuccess) return e;
        checkDone();
        EXPECT_EQ(app->Processor().Undo(db), kSuccess);
        EXPECT_EQ(Saved(), before);
        return e;
    }

    IDocument* doc = nullptr;
    IDataBase* db = nullptr;
    std::unique_ptr<DocumentBuilder> b;
};

// The messages of the information alerts shown so far, oldest first.
inline std::vector<std::string> InformationAlerts() {
    InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
    std::vector<std::string> texts;
    for (const auto& shown : ui->Record())
        if (shown.kind == IUIServices::kInformation) texts.push_back(shown.message);
    return texts;
}

} // namespace qtest
