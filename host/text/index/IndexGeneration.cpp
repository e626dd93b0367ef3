/*
 * Turns the listed page entries of a topic list into the text of an index and puts that text into
 * a story. GenerateIndex checks the story, has BuildIndexText compose a paragraph for each valid
 * topic, then runs two commands: one replaces the text, the other records the story as the
 * generated one. On the way, GetReferencePages maps an entry's place in its story to pages through
 * StoryPages, and FormatPageSpans sorts, merges and prints the spans. Page numbers come from the
 * frames as they stand before the replacement.
 */
#include "host/text/index/IndexGeneration.h"

#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemUtils.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/index/IndexInterfaces.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/IComposeScanner.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"

#include <algorithm>
#include <string>

namespace qhost::index {
namespace {

constexpr char32_t kIdeographicSpace = 0x3000;
constexpr char32_t kEnDash = 0x2013;

// Where a story's text stands in the layout: the page number of any index
// the story's frames show.
class StoryPages {
public:
    // Records, for each frame that shows text on a page, the stretch of the story it holds. Page
    // indexes count from 0, so 1 is added, which leaves 0 free to mean "no page". The page count
    // is taken first and so holds even when the story has no frames.
    StoryPages(IDataBase* db, UID story) : story_(story) {
        InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
        pageCount_ = pages ? pages->GetPageCount() : 0;
        InterfacePtr<IFrameList> frames(db, story, IID_IFRAMELIST);
        if (!frames || !pages) return;
        for (int32 i = 0; i < frames->GetFrameCount(); ++i) {
            InterfacePtr<ITextFrameColumn> column(db, frames->GetFrameUID(i), IID_ITEXTFRAMECOLUMN);
            if (!column || column->TextSpan() <= 0) continue;
            const UID page = PageItemUtils::GetPageUnderItem(UIDRef(db, column->GetPageItemUID()));
            const int32 at = page.IsValid() ? pages->GetPageIndex(page) : -1;
            if (at >= 0) shown_.push_back({column->TextStart(), column->TextSpan(), at + 1});
        }
    }

    int32 PageCount() const { return pageCount_; }

    // The page showing the index; 0 when no frame on a page shows it.
    int32 PageOf(int32 index) const {
        for (const auto& s : shown_)
            if (index >= s.start && index < s.start + s.span) return s.page;
        return 0;
    }

    // The page of the index, or of the last text shown before it when the
    // index itself is overset.
    int32 PageUpTo(int32 index) const {
        int32 page = 0;
        // With frames showing 0 to 99 on page 4 and 100 to 149 on page 5, an overset index 170 is
        // cut back to 99 and to 149, and the higher page, 5, wins. Taking the maximum makes the
        // result independent of the order of the frames.
        for (const auto& s : shown_)
            if (s.start <= index)
                page = std::max(page, PageOf(std::min(index, s.start + s.span - 1)));
        return page;
    }

private:
    struct Shown {
        int32 start, span, page;
    };
    UID story_;
    int32 pageCount_ = 0;
    std::vector<Shown> shown_;
};

// Without the strand the answer is kInvalidUID for any index, so all styles compare equal and a
// run to the next style change goes on to the end of the story.
UID ParagraphStyleAt(ITextModel* model, int32 index) {
    InterfacePtr<IAttributeStrand> paras(static_cast<IAttributeStrand*>(
        model->QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    return paras ? paras->GetStyleUID(index) : kInvalidUID;
}

// The last index of the run of paragraphs that the reference reaches.
int32 EndOfParagraphRun(ITextModel* model, const IPageEntryData& data, int32 index) {
    InterfacePtr<IComposeScanner> scanner(model, IID_ICOMPOSESCANNER);
    const int32 primary = model->GetPrimaryStoryThreadSpan();
    if (!scanner) return primary - 1;
    int32 length = 0;
    int32 start = scanner->FindParagraphStart(index, &length);
    const UID firstStyle = ParagraphStyleAt(model, index);
    int32 paragraphs = 1;
    // next is the first index after the current paragraph, so next - 1 is that paragraph's last. A
    // lookup that yields no start or no length ends the walk, and the run then reaches the end of
    // the primary thread.
    for (int32 next = start + length; start >= 0 && length > 0 && next < primary;
         next = start + length) {
        switch (data.GetType()) {
        case PageReferenceType::kToNextStyleChange:
            if (ParagraphStyleAt(model, next) != firstStyle) return next - 1;
            break;
        case PageReferenceType::kToNextUseOfStyle:
            if (ParagraphStyleAt(model, next) == data.GetTypeStyleUID()) return next - 1;
            break;
        case PageReferenceType::kForNextNParagraphs:
            // The reference's own paragraph counts as the first. For a count of 2, paragraphs is 1
            // at the first boundary and the walk goes on; at the second it is 2 and the walk
            // stops. A count below 1 acts as 1.
            if (paragraphs >= std::max(data.GetTypeCount(), 1)) return next - 1;
            break;
        default:
            return next - 1;
        }
        ++paragraphs;
        start = scanner->FindParagraphStart(next, &length);
    }
    return primary - 1;
}

WideString Number(int32 n) {
    return WideString::FromUTF8(std::to_string(n));
}

} // namespace

PageSpan GetReferencePages(IDataBase* db, UID pageEntry) {
    InterfacePtr<IPageEntryData> data(db, pageEntry, IID_IPAGEENTRYDATA);
    if (!data || data->GetType() == PageReferenceType::kSuppressPageNumbers) return {};
    InterfacePtr<ITextModel> model(db, data->GetStory(), IID_ITEXTMODEL);
    if (!model) return {};
    const StoryPages pages(db, data->GetStory());
    // Only the start of the range decides the first page; its end plays no part in the span.
    const int32 at = data->GetRange().start;
    const int32 first = pages.PageOf(at);
    if (first <= 0) return {};
    int32 last = first;
    switch (data->GetType()) {
    case PageReferenceType::kToEndOfDocument:
    case PageReferenceType::kToEndOfSection:
        last = pages.PageCount();
        break;
    case PageReferenceType::kForNextNPages:
        // The first page is one of the N: 3 pages from page 5 give 5 + 3 - 1 = 7, cut off at the
        // document's last page.
        last = std::min(pages.PageCount(), first + std::max(data->GetTypeCount(), 1) - 1);
        break;
    case PageReferenceType::kToEndOfStory:
        last = pages.PageUpTo(model->GetPrimaryStoryThreadSpan() - 1);
        break;
    case PageReferenceType::kToNextStyleChange:
    case PageReferenceType::kToNextUseOfStyle:
    case PageReferenceType::kForNextNParagraphs:
        last = pages.PageUpTo(EndOfParagraphRun(model, *data, at));
        break;
    default:
        break;
    }
    // A span never runs backwards, so testing first alone is enough to tell an empty one.
    return {first, std::max(first, last)};
}

WideString FormatPageSpans(std::vector<PageSpan> spans) {
    spans.erase(std::remove_if(spans.begin(), spans.end(), [](auto& s) { return s.IsEmpty(); }),
                spans.end());
    // Sorting by first page lets the merge below look at the last kept span alone. The spans 7–8,
    // 3 and 8–9 sort to 3, 7–8, 8–9; the last two share page 8 and join, which prints as "3, 7–9".
    std::sort(spans.begin(), spans.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
    std::vector<PageSpan> merged;
    for (const auto& s : spans) {
        // The maximum keeps a span that lies inside the one before from shortening it: 2–9
        // followed by 3–4 stays 2–9.
        if (!merged.empty() && s.first <= merged.back().last)
            merged.back().last = std::max(merged.back().last, s.last);
        else
            merged.push_back(s);
    }
    WideString out;
    for (size_t i = 0; i < merged.size(); ++i) {
        if (i > 0) out.Append(WideString::FromUTF8(", "));
        out.Append(Number(merged[i].first));
        if (merged[i].last > merged[i].first) {
            out.Append(kEnDash);
            out.Append(Number(merged[i].last));
        }
    }
    return out;
}

WideString BuildIndexText(const UIDRef& topicList) {
    InterfacePtr<ITopicList> list(topicList, IID_ITOPICLIST);
    WideString out;
    if (!list) return out;
    // entries[i] belongs to Topics()[i], so the topic list must not change until the loop is done.
    const auto entries = CollectPageEntriesByTopic(topicList);
    for (size_t i = 0; i < list->Topics().size(); ++i) {
        const IndexTopicEntry& topic = list->Topics()[i];
        if (!topic.IsValid()) continue;
        if (i > 0) out.Append(kTextChar_CR);
        for (int32 level = 1; level < topic.numNodes; ++level)
            out.Append(kIdeographicSpace);
        out.Append(topic.nodes[static_cast<size_t>(topic.numNodes - 1)].displayString);
        std::vector<PageSpan> spans;
        for (UID entry : entries[i])
            spans.push_back(GetReferencePages(topicList.GetDataBase(), entry));
        const WideString pages = FormatPageSpans(std::move(spans));
        // A topic without page numbers, such as a parent that only groups others, still keeps its
        // paragraph.
        if (pages.Length() > 0) {
            out.Append(kIdeographicSpace);
            out.Append(pages);
        }
    }
    return out;
}

[[nodiscard]] ErrorCode GenerateIndex(const UIDRef& topicList, const UIDRef& story) {
    InterfacePtr<ITopicList> list(topicList, IID_ITOPICLIST);
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!list || !cmds || !model || topicList.GetDataBase() != story.GetDataBase())
        return kInvalidParameterError;
    // The span counts the final paragraph end, so an empty story gives 0 and is accepted whichever
    // story was generated last.
    const int32 length = model->GetPrimaryStoryThreadSpan() - 1;
    if (length > 0 && list->GetGeneratedStory() != story.GetUID()) return kInvalidParameterError;
    const WideString text = BuildIndexText(topicList);
    // The story's final paragraph end stays; everything before it is replaced.
    auto cmd = cmds->ReplaceCmd(0, length, text);
    if (!cmd) return kFailure;
    if (const ErrorCode e = CmdUtils::ProcessCommand(cmd.get()); e != kSuccess) return e;
    // Runs only once the text is in place, so a failed replacement leaves the recorded story as it
    // was. The lambda holds references to this function's parameters and must therefore run before
    // the function returns.
    FunctionCommand remember(PMString("Generate Index", PMString::kDontTranslateDuringCall),
                             kGenerateIndexCmdBoss, [&topicList, &story]() {
                                 InterfacePtr<ITopicList> l(topicList, IID_ITOPICLIST);
                                 if (!l) return kInvalidParameterError;
                                 l->SetGeneratedStory(story.GetUID());
                                 return kSuccess;
                             });
    remember.SetItemList(UIDList(topicList));
    return CmdUtils::ProcessCommand(&remember);
}

} // namespace qhost::index
