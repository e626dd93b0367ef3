// The text model's part in copying page items: a copied text frame shows
// text as its original did. The copies of one story's frames made within one
// copied item (a group and its descendants) are threaded, in the story's frame
// order, into a new story that holds a copy of the story's text; each item
// copied on its own starts a story of its own.

#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextStoryOps.h"
#include "host/text/table/TextClipping.h"
#include "host/text/threads/TextThreadOps.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace qhost::text {

namespace {

// One story's copy inside one copied item tree.
struct CopiedThread {
    IDataBase* db = nullptr;
    UID top;                                   // the copied tree's root
    UID source;                                // the original story
    UID story;                                 // its copy
    std::vector<std::pair<int32, UID>> frames; // (original frame index, frame object)
};

std::vector<CopiedThread>& CopiedThreads() {
    static std::vector<CopiedThread> threads;
    return threads;
}

bool IsInItsParent(IDataBase* db, UID item) {
    InterfacePtr<IHierarchy> h(db, item, IID_IHIERARCHY);
    if (!h) return true;
    InterfacePtr<IHierarchy> parent(db, h->GetParentUID(), IID_IHIERARCHY);
    return !parent || parent->GetChildIndex(item) >= 0;
}

// A copy joins its parent only once its whole tree is made, so the tree being
// copied is the chain of items not yet among their parents' children.
UID CopiedTreeRoot(IDataBase* db, UID copy) {
    UID root = copy;
    for (UID at = copy; at.IsValid() && !IsInItsParent(db, at);) {
        root = at;
        InterfacePtr<IHierarchy> h(db, at, IID_IHIERARCHY);
        at = h->GetParentUID();
    }
    return root;
}

// Copies whose trees are complete, or that were made in another database (a
// copy is made in one database at a time), take no more frames.
void ForgetFinishedCopies(IDataBase* db) {
    std::erase_if(CopiedThreads(), [db](const CopiedThread& t) {
        return t.db != db || !db->IsValidUID(t.top) || !db->IsValidUID(t.story) ||
               IsInItsParent(db, t.top);
    });
}

// The story's final paragraph end stays behind when its text is copied: the
// copy's last paragraph takes that paragraph's attributes from it, so that a
// copied frame, empty or not, sets new text as its original does.
void KeepLastParagraphLook(const ITextModel& from, ITextModel& into) {
    InterfacePtr<IAttributeStrand> source(static_cast<IAttributeStrand*>(
        from.QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    InterfacePtr<IAttributeStrand> target(static_cast<IAttributeStrand*>(
        into.QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!source || !target) return;
    const AttributeRun last = source->GetRunAt(from.GetPrimaryStoryThreadSpan() - 1);
    if (!last.value) return;
    const int32 end = into.GetPrimaryStoryThreadSpan();
    const std::u16string& units = into.GetText().Units();
    int32 start = end - 1;
    while (start > 0 && units[static_cast<size_t>(start - 1)] != u'\r')
        --start;
    target->SetRuns(start, end - start, *last.value);
}

UID CopyStory(const UIDRef& source, IDataBase* to) {
    InterfacePtr<ITextModel> from(source, IID_ITEXTMODEL);
    InterfacePtr<IStoryOrientation> orientation(source, IID_ISTORYORIENTATION);
    if (!from) return kInvalidUID;
    const UID story = NewStory(to, orientation ? orientation->GetOrientation() : 0);
    InterfacePtr<ITextModel> into(to, story, IID_ITEXTMODEL);
    if (!into) return story;
    // Attributes name styles of their own document: across documents the text goes plain.
    const bool sameDocument = source.GetDataBase() == to;
    TextClipping clip;
    if (CopyText(from, {0, from->GetPrimaryStoryThreadSpan() - 1}, clip) == kSuccess) {
        if (!sameDocument) clip.chars = clip.paras = clip.ruby = RunList();
        // As when the copy fails, the story keeps what it got.
        std::ignore = PasteText(into, 0, clip);
    }
    if (sameDocument) KeepLastParagraphLook(*from, *into);
    return story;
}

void CopyTextFrame(const UIDRef& source, const UIDRef& copy) {
    IDataBase* from = source.GetDataBase();
    IDataBase* to = copy.GetDataBase();
    InterfacePtr<IGraphicFrameData> data(source, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return;
    InterfacePtr<ITextFrameColumn> column(from, data->GetTextContentUID(), IID_ITEXTFRAMECOLUMN);
    if (!column) return;
    const UID sourceStory = column->GetStoryUID();
    const int32 index = column->GetFrameIndex();

    ForgetFinishedCopies(to);
    const UID top = CopiedTreeRoot(to, copy.GetUID());
    auto& threads = CopiedThreads();
    auto it = std::find_if(threads.begin(), threads.end(), [&](const CopiedThread& t) {
        return t.db == to && t.top == top && t.source == sourceStory;
    });
    if (it == threads.end()) {
        const UID story = CopyStory(UIDRef(from, sourceStory), to);
        if (!story.IsValid()) return;
        threads.push_back({to, top, sourceStory, story, {}});
        it = threads.end() - 1;
    }
    // In the original's order, whatever order the copies are made in.
    const auto at = std::count_if(it->frames.begin(), it->frames.end(),
                                  [&](const auto& f) { return f.first < index; });
    const UID frame = AttachTextFrame(copy, UIDRef(to, it->story), static_cast<int32>(at));
    if (!frame.IsValid()) return;
    it->frames.emplace_back(index, frame);
    // The copy keeps the original's columns.
    InterfacePtr<ITextFrameColumn> copied(to, frame, IID_ITEXTFRAMECOLUMN);
    if (copied && (column->GetColumnCount() != copied->GetColumnCount() ||
                   column->GetColumnGutter() != copied->GetColumnGutter()))
        copied->SetColumns(column->GetColumnCount(), column->GetColumnGutter());
}

struct CopyHookRegistrar {
    CopyHookRegistrar() { qhost::model::ItemCopyHooks().push_back(CopyTextFrame); }
} copyHookRegistrar;

} // namespace

} // namespace qhost::text
