#include "host/text/find/FindService.h"

#include "host/command/CmdUtils.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/ISession.h"
#include "host/text/IAttributeStrand.h"
#include "host/text/ITextModel.h"
#include "host/text/ITextModelCmds.h"
#include "host/text/find/FindCommands.h"
#include "host/text/find/FindMatcher.h"

#include <algorithm>
#include <optional>

using namespace qhost::find;

namespace {

bool IsObjectAnchor(char16_t u) {
    return u == kTextChar_Table || u == kTextChar_FootnoteMarker;
}

// Every unit of [start, end) carries the style on that strand (kInvalidUID: any).
bool CarriesStyle(ITextModel* model, ClassID strandClass, UID style, int32 start, int32 end) {
    if (!style.IsValid()) return true;
    InterfacePtr<IAttributeStrand> strand(
        static_cast<IAttributeStrand*>(model->QueryStrand(strandClass, IID_IATTRIBUTESTRAND)));
    if (!strand) return false;
    for (int32 i = start; i < end;) {
        int32 run = 0;
        if (strand->GetStyleUID(i, &run) != style) return false;
        i += std::max(run, 1);
    }
    return true;
}

class FindService : public IFindService {
public:
    int32 IsSearchUnderway() const override { return matcher_ ? 1 : 0; }

    [[nodiscard]] ErrorCode StartSearch(const FindChangeScopePtr& scope,
                                        const IFindChangeOptions* options, int32) override {
        EndSearch();
        error_.clear();
        if (!scope || !options) {
            error_ = "there is nothing to search";
            return kFailure;
        }
        const FindChangeSettings settings = options->GetSettings();
        options_ = settings.Of(settings.mode);
        matcher_ = FindMatcher::Create(settings.mode, options_, &error_);
        if (!matcher_) return kFailure;
        scope_ = *scope;
        chars_.reset(); // folded as this search's options ask
        segment_ = 0;
        position_ = -1;
        return kSuccess;
    }

    void EndSearch() override {
        matcher_.reset();
        scope_ = {};
        hit_.reset();
    }

    const std::string& GetLastError() const override { return error_; }

    int32 FindNext(UIDRef* story, TextRange* range) override {
        hit_.reset();
        if (!matcher_) {
            error_ = "no search is under way";
            return kFindStepFailed;
        }
        while (segment_ < scope_.segments.size()) {
            FindChangeScopeSegment& seg = scope_.segments[segment_];
            InterfacePtr<ITextModel> model(scope_.db, seg.story, IID_ITEXTMODEL);
            FindHit hit;
            const int32 result = model ? SearchSegment(model, seg, position_, &hit) : 0;
            if (result < 0) return Fail();
            if (result > 0) {
                position_ = hit.end;
                hit_ = {seg.story, hit};
                if (story) *story = UIDRef(scope_.db, seg.story);
                if (range) *range = TextRange(hit.start, hit.end);
                return kFindStepHit;
            }
            ++segment_;
            position_ = -1;
        }
        EndSearch();
        return kFindStepDone;
    }

    [[nodiscard]] ErrorCode ChangeLastHit(UIDRef* story, TextRange* changed) override {
        if (!matcher_ || !hit_) {
            error_ = "there is no hit to change";
            return kFailure;
        }
        const auto [storyUID, hit] = *hit_;
        hit_.reset();
        InterfacePtr<ITextModel> model(scope_.db, storyUID, IID_ITEXTMODEL);
        if (!model || hit.end > model->TotalLength()) {
            error_ = "the text of the hit has gone";
            return kFailure;
        }
        const WideString replacement = matcher_->Expand(hit, model->GetText());
        TextRange result;
        if (ErrorCode e = Replace(model, hit.start, hit.end, replacement, &result); e != kSuccess)
            return e;
        Shift(storyUID, segment_, result.end - hit.end);
        position_ = result.end;
        if (story) *story = UIDRef(scope_.db, storyUID);
        if (changed) *changed = result;
        return kSuccess;
    }

    [[nodiscard]] ErrorCode ChangeAll(int32* changes) override {
        int32 count = 0;
        if (changes) *changes = 0;
        if (!matcher_) {
            error_ = "no search is under way";
            return kFailure;
        }
        hit_.reset();
        for (; segment_ < scope_.segments.size(); ++segment_, position_ = -1) {
            FindChangeScopeSegment seg = scope_.segments[segment_];
            InterfacePtr<ITextModel> model(scope_.db, seg.story, IID_ITEXTMODEL);
            if (!model) continue;
            // Every hit of the stretch first, then the changes from the last
            // to the first, so that no change moves a hit still to come.
            std::vector<std::pair<FindHit, WideString>> hits;
            FindHit hit;
            int32 from = position_;
            int32 result;
            while ((result = SearchSegment(model, seg, from, &hit)) > 0) {
                hits.emplace_back(hit, matcher_->Expand(hit, model->GetText()));
                from = hit.end;
            }
            if (result < 0) return Fail();
            int32 delta = 0;
            for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
                TextRange done;
                if (ErrorCode e = Replace(model, it->first.start, it->first.end, it->second, &done);
                    e != kSuccess) {
                    if (changes) *changes = count;
                    return e;
                }
                delta += done.end - it->first.end;
                ++count;
            }
            Shift(seg.story, segment_, delta);
        }
        EndSearch();
        if (changes) *changes = count;
        return kSuccess;
    }

private:
    int32 Fail() {
        EndSearch();
        return kFindStepFailed;
    }

    // 1 with a hit, 0 when the stretch holds none from `from` on, -1 when the
    // engine gave up (error_ says why).
    int32 SearchSegment(ITextModel* model, FindChangeScopeSegment& seg, int32 from, FindHit* hit) {
        const int32 total = model->TotalLength();
        seg.range.start = std::min(seg.range.start, total);
        seg.range.end = std::clamp(seg.range.end, seg.range.start, total);
        const StoryChars& chars = CharsOf(model);
        const std::u16string& units = chars.Source();
        int32 at = std::max(from, seg.range.start);
        std::string error;
        while (at < seg.range.end) {
            if (!matcher_->Search(chars, at, seg.range.start, seg.range.end, hit, &error)) {
                if (error.empty()) return 0;
                error_ = error;
                return -1;
            }
            const bool anchored =
                std::any_of(units.begin() + hit->start, units.begin() + hit->end, IsObjectAnchor);
            if (!anchored &&
                CarriesStyle(model, kParaAttrStrandBoss, options_.findParaStyle, hit->start,
                             hit->end) &&
                CarriesStyle(model, kCharAttrStrandBoss, options_.findCharStyle, hit->start,
                             hit->end))
                return 1;
            // Not a hit here: a shorter or later match may be one.
            at = hit->start +
                 (hit->start + 1 < total && (units[hit->start] & 0xFC00) == 0xD800 ? 2 : 1);
        }
        return 0;
    }

    const StoryChars& CharsOf(ITextModel* model) {
        const UID story = ::GetUID(model);
        const std::u16string& units = model->GetText().Units();
        if (!chars_ || charsStory_ != story || chars_->Source() != units) {
            chars_ = std::make_unique<StoryChars>(units, matcher_->Fold());
            charsStory_ = story;
        }
        return *chars_;
    }

    // Puts the replacement over [start, end) and applies the change styles. A
    // thread's final paragraph end cannot go: a hit that takes it in keeps it,
    // and a replacement's own closing return then stands for it.
    [[nodiscard]] ErrorCode Replace(ITextModel* model, int32 start, int32 end,
                                    WideString replacement, TextRange* done) {
        const TextRange thread = model->GetThreadRange(std::max(start, end - 1));
        if (end == thread.end && end > start) {
            --end;
            auto& u = replacement.Units();
            if (!u.empty() && u.back() == u'\r') u.pop_back();
        }
        InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
        if (!cmds) {
            error_ = "the story cannot be changed";
            return kFailure;
        }
        ErrorCode e = kSuccess;
        if (end > start || !replacement.empty()) {
            auto cmd = cmds->ReplaceCmd(start, end - start, replacement);
            e = cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
        }
        const int32 newEnd = start + replacement.Length();
        if (e == kSuccess && options_.changeParaStyle.IsValid()) {
            auto cmd = cmds->ApplyStyleCmd(start, newEnd - start, options_.changeParaStyle,
                                           kParaAttrStrandBoss, kFalse, kFalse);
            e = cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
        }
        if (e == kSuccess && options_.changeCharStyle.IsValid() && newEnd > start) {
            auto cmd = cmds->ApplyStyleCmd(start, newEnd - start, options_.changeCharStyle,
                                           kCharAttrStrandBoss, kFalse, kFalse);
            e = cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
        }
        if (e != kSuccess) {
            error_ = "the story refused the change";
            return e;
        }
        *done = TextRange(start, newEnd);
        return kSuccess;
    }

    // The stretch being searched and the later stretches of the same story
    // follow a change of `delta` units in it.
    void Shift(UID story, size_t current, int32 delta) {
        if (delta == 0 || current >= scope_.segments.size()) return;
        scope_.segments[current].range.end += delta;
        for (size_t i = current + 1; i < scope_.segments.size(); ++i) {
            FindChangeScopeSegment& s = scope_.segments[i];
            if (s.story != story) continue;
            s.range.start += delta;
            s.range.end += delta;
        }
    }

    FindChangeModeOptions options_;
    std::unique_ptr<FindMatcher> matcher_;
    FindChangeScope scope_;
    size_t segment_ = 0;
    int32 position_ = -1;
    std::optional<std::pair<UID, FindHit>> hit_;
    std::string error_;
    std::unique_ptr<StoryChars> chars_;
    UID charsStory_;
};

void InstallFindService(ObjectModel& model) {
    model.classes.AddIn(kSessionBoss, IID_IFINDSERVICE, kFindServiceImpl);
}

} // namespace

HOST_IMPLEMENTATION(FindService, kFindServiceImpl);
HOST_MODULE(findservice, InstallFindService);

namespace FindChangeUtils {

IFindService* QueryFindService() {
    ISession* session = GetExecutionContextSession();
    return session ? static_cast<IFindService*>(session->QueryInterface(IID_IFINDSERVICE))
                   : nullptr;
}

IFindChangeOptions* QuerySessionFindChangeOptions() {
    ISession* session = GetExecutionContextSession();
    return session
               ? static_cast<IFindChangeOptions*>(session->QueryInterface(IID_IFINDCHANGEOPTIONS))
               : nullptr;
}

} // namespace FindChangeUtils

ErrorCode FindNextCmd::Do() {
    if (!service_) return kFailure;
    result_ = service_->FindNext(&story_, &found_);
    return kSuccess;
}

ErrorCode ChangeTextCmd::Do() {
    if (!service_) return kFailure;
    return service_->ChangeLastHit(&story_, &changed_);
}

ErrorCode ChangeAllCmd::Do() {
    if (!service_) return kFailure;
    return service_->ChangeAll(&changes_);
}
