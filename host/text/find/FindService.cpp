#include "host/text/find/FindService.h"

#include "host/command/CmdUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/ISession.h"
#include "host/text/find/FindCommands.h"
#include "host/text/find/FindMatcher.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"

#include <algorithm>
#include <optional>

using namespace qhost::find;

namespace {

bool IsObjectAnchor(char16_t u) {
    return u == kTextChar_Table || u == kTextChar_FootnoteMarker;
}

// Cuts `stretches` where the strand's style is not `style` (kInvalidUID: any).
std::vector<TextRange> WithStyle(ITextModel* model, ClassID strandClass, UID style,
                                 const std::vector<TextRange>& stretches) {
    if (!style.IsValid()) return stretches;
    InterfacePtr<IAttributeStrand> strand(
        static_cast<IAttributeStrand*>(model->QueryStrand(strandClass, IID_IATTRIBUTESTRAND)));
    std::vector<TextRange> kept;
    if (!strand) return kept;
    for (const TextRange& r : stretches)
        for (int32 i = r.start; i < r.end;) {
            int32 run = 0;
            const bool carries = strand->GetStyleUID(i, &run) == style;
            const int32 next = std::min(r.end, i + std::max(run, 1));
            if (carries) {
                if (!kept.empty() && kept.back().end == i)
                    kept.back().end = next;
                else
                    kept.emplace_back(i, next);
            }
            i = next;
        }
    return kept;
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
        stretches_.reset();
        segment_ = 0;
        position_ = -1;
        return kSuccess;
    }

    void EndSearch() override {
        matcher_.reset();
        scope_ = {};
        hit_.reset();
        stretches_.reset();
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
            const SearchOutcome result =
                model ? SearchSegment(model, position_, &hit) : SearchOutcome::kNoHit;
            if (result == SearchOutcome::kGaveUp) return Fail();
            if (result == SearchOutcome::kHit) {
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
        ITextModelCmds::Replacements list;
        AddReplacement(model, hit, list);
        const auto& piece = list.pieces.front();
        const int32 delta = piece.length - (piece.end - piece.start);
        if (ErrorCode e = Replace(model, std::move(list)); e != kSuccess) return e;
        const TextRange result(hit.start, hit.end + delta);
        Shift(storyUID, segment_, result.end - hit.end);
        position_ = result.end;
        if (story) *story = UIDRef(scope_.db, storyUID);
        if (changed) *changed = result;
        return kSuccess;
    }

    // Every hit of a story's stretches is found first, then each stretch is
    // changed in one edit, from the last stretch to the first so that no edit
    // moves hits still to be changed: the cost grows with the text and the
    // hits, not with the text times the hits.
    [[nodiscard]] ErrorCode ChangeAll(int32* changes) override {
        if (changes) *changes = 0;
        if (!matcher_) {
            error_ = "no search is under way";
            return kFailure;
        }
        hit_.reset();
        int32 count = 0;
        while (segment_ < scope_.segments.size()) {
            const UID story = scope_.segments[segment_].story;
            const size_t first = segment_;
            std::vector<ITextModelCmds::Replacements> lists;
            InterfacePtr<ITextModel> model(scope_.db, story, IID_ITEXTMODEL);
            for (; segment_ < scope_.segments.size() && scope_.segments[segment_].story == story;
                 ++segment_, position_ = -1) {
                auto& list = lists.emplace_back();
                if (!model) continue;
                FindHit hit;
                int32 from = position_;
                SearchOutcome result;
                while ((result = SearchSegment(model, from, &hit)) == SearchOutcome::kHit) {
                    AddReplacement(model, hit, list);
                    from = hit.end;
                }
                if (result == SearchOutcome::kGaveUp) {
                    Fail();
                    if (changes) *changes = count;
                    return kFailure;
                }
            }
            for (size_t k = lists.size(); k-- > 0;) {
                auto& list = lists[k];
                if (list.empty()) continue;
                int32 delta = 0;
                for (const auto& r : list.pieces)
                    delta += r.length - (r.end - r.start);
                const auto found = static_cast<int32>(list.pieces.size());
                if (ErrorCode e = Replace(model, std::move(list)); e != kSuccess) {
                    if (changes) *changes = count;
                    return e;
                }
                count += found;
                Shift(story, first + k, delta);
            }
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

    // The first hit of the current stretch at or after `from`. Matches run
    // only inside the parts of the stretch that hold no table or note anchor
    // and carry the find styles: the pattern matches there as it would in
    // that part alone (the text around it is context for look-behinds, \b
    // and ^), and each part is searched once from start to end.
    SearchOutcome SearchSegment(ITextModel* model, int32 from, FindHit* hit) {
        const StoryChars& chars = CharsOf(model);
        const FindChangeScopeSegment& seg = scope_.segments[segment_];
        const std::vector<TextRange>& parts = PartsOf(model);
        auto it = std::upper_bound(parts.begin(), parts.end(), from,
                                   [](int32 at, const TextRange& r) { return at < r.end; });
        std::string error;
        for (; it != parts.end(); ++it) {
            const SearchOutcome result = matcher_->Search(chars, std::max(from, it->start),
                                                          seg.range.start, it->end, hit, &error);
            if (result == SearchOutcome::kGaveUp) error_ = error;
            if (result != SearchOutcome::kNoHit) return result;
        }
        return SearchOutcome::kNoHit;
    }

    // The current stretch, kept to the story's text as it is now, cut at
    // object anchors and to the find styles. Kept until the document changes.
    const std::vector<TextRange>& PartsOf(ITextModel* model) {
        const uint64 version = scope_.db->ChangeCount();
        if (stretches_ && stretchesSegment_ == segment_ && stretchesVersion_ == version)
            return *stretches_;
        FindChangeScopeSegment& seg = scope_.segments[segment_];
        const int32 total = model->TotalLength();
        seg.range.start = std::min(seg.range.start, total);
        seg.range.end = std::clamp(seg.range.end, seg.range.start, total);
        const auto& units = model->GetText().Units();
        std::vector<TextRange> parts;
        for (int32 i = seg.range.start; i < seg.range.end;) {
            int32 end = i;
            while (end < seg.range.end && !IsObjectAnchor(units[static_cast<size_t>(end)]))
                ++end;
            if (end > i) parts.emplace_back(i, end);
            i = end + 1;
        }
        parts = WithStyle(model, kParaAttrStrandBoss, options_.findParaStyle, parts);
        parts = WithStyle(model, kCharAttrStrandBoss, options_.findCharStyle, parts);
        stretches_ = std::make_unique<std::vector<TextRange>>(std::move(parts));
        stretchesSegment_ = segment_;
        stretchesVersion_ = version;
        return *stretches_;
    }

    // The story's text as the matcher reads it, looked at again only when the
    // document has changed since or the folding differs: finding whether the
    // story holds surrogates reads the whole story, which must not happen at
    // every hit. The view is kept to the text's own buffer, so a buffer that
    // moved or changed length is looked at again whatever the document says.
    const StoryChars& CharsOf(ITextModel* model) {
        const std::u16string& units = model->GetText().Units();
        const CharsKey key{scope_.db,    ::GetUID(model), scope_.db->ChangeCount(),
                           units.data(), units.size(),    matcher_->Fold()};
        if (!chars_ || !(charsKey_ == key)) {
            chars_ = std::make_unique<StoryChars>(units, matcher_->Fold());
            charsKey_ = key;
        }
        return *chars_;
    }

    // The hit's change text in place of the hit. A thread's final paragraph
    // end cannot go: a hit that takes it in keeps it, and a replacement's own
    // closing return then stands for it.
    void AddReplacement(ITextModel* model, const FindHit& hit,
                        ITextModelCmds::Replacements& list) const {
        const size_t before = list.texts.size();
        matcher_->AppendExpansion(hit, model->GetText(), list.texts);
        int32 end = hit.end;
        const TextRange thread = model->GetThreadRange(std::max(hit.start, hit.end - 1));
        if (hit.end == thread.end && hit.end > hit.start) {
            --end;
            if (list.texts.size() > before && list.texts.back() == u'\r') list.texts.pop_back();
        }
        list.Add(hit.start, end, before);
    }

    // The replacements, with the change styles, as one edit of the story.
    [[nodiscard]] ErrorCode Replace(ITextModel* model, ITextModelCmds::Replacements list) {
        InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
        auto cmd = cmds ? cmds->ReplaceRangesCmd(std::move(list), options_.changeParaStyle,
                                                 options_.changeCharStyle)
                        : nullptr;
        const ErrorCode e = cmd ? CmdUtils::ProcessCommand(cmd.get()) : kFailure;
        if (e != kSuccess) error_ = "the story refused the change";
        return e;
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
    struct CharsKey {
        IDataBase* db = nullptr;
        UID story;
        uint64 version = 0;
        const char16_t* units = nullptr;
        size_t length = 0;
        TextFold fold;
        bool operator==(const CharsKey&) const = default;
    };
    std::unique_ptr<StoryChars> chars_;
    CharsKey charsKey_;
    std::unique_ptr<std::vector<TextRange>> stretches_;
    size_t stretchesSegment_ = 0;
    uint64 stretchesVersion_ = 0;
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
