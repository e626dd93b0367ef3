#pragma once
// A text fixture with the footnote conversions' helpers: a run in one
// abortable sequence that rolls back on failure, as the dialog does, the
// recorded alerts, and each story shown with its notes in place.

#include "host/command/CmdUtils.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/ui/Alerts.h"
#include "host/ui/UIDriver.h"
#include "support/TextFixture.h"

#include <gtest/gtest.h>

namespace qtest {

class FootnoteFixture : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        services = InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
        ASSERT_TRUE(services);
    }
    void TearDown() override {
        services.reset();
        TextFixture::TearDown();
    }
    template <class Run> int32 RunInSequence(Run run) {
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        seq->SetName("Footnotes OP");
        const int32 result = run();
        EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        if (result != 0) CmdUtils::RollBackCommandSequence(seq, SequenceMark(mark));
        return result;
    }
    bool AlertShown(const std::string& part) const {
        for (const auto& shown : services->Record())
            if (shown.kind == IUIServices::kInformation &&
                shown.message.find(part) != std::string::npos)
                return true;
        return false;
    }
    // The primary thread with each note's text in [brackets] at its reference.
    std::string Notes(const UIDRef& story) const {
        auto model = t->Model(story);
        const WideString& text = model->GetText();
        std::string out;
        std::u16string plain; // encoded a stretch at a time: surrogate pairs stay whole
        const auto flush = [&] {
            out += WideString(plain).ToUTF8();
            plain.clear();
        };
        for (int32 i = 0; i < model->GetPrimaryStoryThreadSpan() - 1; ++i) {
            const char16_t u = text.UnitAt(i);
            if (u == kTextChar_FootnoteMarker) {
                flush();
                const TextRange r =
                    model->GetThread(qhost::text::FootnoteThreadAt(model, i)).Range();
                out.append("[")
                    .append(model->CopyText(r.start, r.Length() - 1).ToUTF8())
                    .append("]");
            } else {
                plain += u;
            }
        }
        flush();
        return out;
    }
    InterfacePtr<IUIServices> services;
};

} // namespace qtest
