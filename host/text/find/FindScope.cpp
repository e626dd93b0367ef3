/*
 * Turns a story range, a single item or a document into an ordered list of text stretches to
 * search. Both CreateScope functions copy the current mode's options, then hand each story to
 * AddRange, which cuts it along its threads and drops footnote and cell threads that are switched
 * off. Only the document path and IsStoryInScope also weigh where a story's frames lie, through
 * StoryIncluded. A scope holds UIDs and positions, not text, so it describes the stories as they
 * were when it was built.
 */
#include "host/text/find/FindScope.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelIDs.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/find/FindChangePrefs.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"

#include <algorithm>
#include <optional>

namespace {

// The scope options of the options' current mode.
std::optional<FindChangeModeOptions> ScopeOptionsOf(const IFindChangeOptions* options) {
    if (!options) return std::nullopt;
    const FindChangeSettings settings = options->GetSettings();
    // Returned as a copy, because the set belongs to the local settings and would end with them.
    return settings.Of(settings.mode);
}

bool ThreadIncluded(const TextThread& thread, const FindChangeModeOptions& options) {
    if (thread.kind == TextThread::kFootnote) return options.includeFootnotes != 0;
    if (thread.kind == TextThread::kCell) return options.includeTableCells != 0;
    // Threads of other kinds have no option and are always taken.
    return true;
}

void AddRange(FindChangeScope& scope, ITextModel* model, TextRange range,
              const FindChangeModeOptions& options) {
    const int32 total = model->TotalLength();
    // The start is clamped first so that the bounds of the second clamp are in order, as
    // std::clamp requires. With a total of 100, a range of -5 to 130 becomes 0 to 100.
    range.start = std::clamp(range.start, 0, total);
    range.end = std::clamp(range.end, range.start, total);
    const UID story = ::GetUID(model);
    // One segment per overlapping thread keeps each segment inside a single thread. With threads 0
    // to 80 and 80 to 100, the range 70 to 90 gives 70 to 80 and 80 to 90; a thread that only
    // touches the range gives s >= e and is skipped.
    for (int32 i = 0; i < model->GetThreadCount(); ++i) {
        const TextThread thread = model->GetThread(i);
        const int32 s = std::max(range.start, thread.start);
        const int32 e = std::min(range.end, thread.start + thread.span);
        if (s >= e || !ThreadIncluded(thread, options)) continue;
        scope.segments.push_back({story, TextRange(s, e)});
    }
}

// Where a story's frames lie, for the story filters of a document search.
struct Placement {
    // The other counters are subsets of this one and may overlap: a locked frame on a hidden layer
    // adds to both.
    int32 frames = 0;
    int32 hidden = 0;
    int32 lockedLayer = 0;
    int32 lockedItem = 0;
    int32 master = 0;
};

Placement PlacementOf(IDataBase* db, UID story) {
    Placement p;
    InterfacePtr<IFrameList> frames(db, story, IID_IFRAMELIST);
    if (!frames) return p;
    for (UID frame : frames->GetFrames()) {
        InterfacePtr<ITextFrameColumn> column(db, frame, IID_ITEXTFRAMECOLUMN);
        const UID item = column ? column->GetPageItemUID() : kInvalidUID;
        InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
        // A frame whose page item has no hierarchy is left out of the total too; counted there
        // alone, it would keep the other counters from ever reaching it.
        if (!hierarchy) continue;
        ++p.frames;
        InterfacePtr<ILockPosition> lock(db, item, IID_ILOCKPOSITION);
        if (lock && lock->IsLocked()) ++p.lockedItem;
        InterfacePtr<ISpreadLayer> spreadLayer(db, hierarchy->GetSpreadLayerUID(),
                                               IID_ISPREADLAYER);
        InterfacePtr<IDocumentLayer> layer(
            db, spreadLayer ? spreadLayer->GetDocLayerUID() : kInvalidUID, IID_IDOCUMENTLAYER);
        // A frame whose document layer can't be found counts as neither hidden nor locked, which
        // leans towards searching the story.
        if (layer && !layer->IsVisible()) ++p.hidden;
        if (layer && layer->IsLocked()) ++p.lockedLayer;
        if (db->GetClass(hierarchy->GetSpreadUID()) == kMasterSpreadBoss) ++p.master;
    }
    return p;
}

// A story laid out nowhere is always searched; one laid out somewhere is left
// out when all its frames are where an option that is off excludes them.
bool StoryIncluded(IDataBase* db, UID story, const FindChangeModeOptions& options) {
    const Placement p = PlacementOf(db, story);
    // Must come before the tests below: with no frames every counter equals the total, 0 == 0, and
    // any option that is off would exclude the story.
    if (p.frames == 0) return true;
    // Each reason has to cover all frames by itself. Of three frames, two on hidden layers and one
    // on a locked layer give 2 and 1 against 3, so the story stays in even with both options off.
    const auto all = [&](int32 n) { return n == p.frames; };
    if (!options.includeHiddenLayers && all(p.hidden)) return false;
    if (!options.includeLockedLayers && all(p.lockedLayer)) return false;
    if (!options.includeLockedStories && all(p.lockedItem)) return false;
    if (!options.includeMasterPages && all(p.master)) return false;
    return true;
}

UID StoryOfItem(IDataBase* db, UID item) {
    // Tried from the most direct case to the least: the item is a story, then a frame object, then
    // a page item holding one. Anything else ends as kInvalidUID.
    if (InterfacePtr<ITextModel> model(db, item, IID_ITEXTMODEL); model) return item;
    if (InterfacePtr<ITextFrameColumn> column(db, item, IID_ITEXTFRAMECOLUMN); column)
        return column->GetStoryUID();
    // A text-frame page item: the frame object it holds as its content.
    InterfacePtr<IGraphicFrameData> data(db, item, IID_IGRAPHICFRAMEDATA);
    InterfacePtr<ITextFrameColumn> column(db, data ? data->GetTextContentUID() : kInvalidUID,
                                          IID_ITEXTFRAMECOLUMN);
    return column ? column->GetStoryUID() : kInvalidUID;
}

} // namespace

namespace FindChangeUtils {

FindChangeScopePtr CreateScope(ITextModel* model, const TextRange& range,
                               const IFindChangeOptions* findChangeOptions) {
    const auto options = ScopeOptionsOf(findChangeOptions);
    if (!model || !options) return nullptr;
    auto scope = std::make_shared<FindChangeScope>();
    scope->db = ::GetDataBase(model);
    // The placement filters are not applied to an explicit range, only the thread options. The
    // scope may end up with no segments, yet it is not null.
    AddRange(*scope, model, range, *options);
    return scope;
}

FindChangeScopePtr CreateScope(const UIDRef& item, const IFindChangeOptions* findChangeOptions) {
    const auto found = ScopeOptionsOf(findChangeOptions);
    IDataBase* db = item.GetDataBase();
    if (!found || !db || !db->IsValidUID(item.GetUID())) return nullptr;
    const FindChangeModeOptions& options = *found;
    auto scope = std::make_shared<FindChangeScope>();
    scope->db = db;
    // An item with a story list is treated as a document, and this is the only branch that filters
    // whole stories. If every story is left out, the result is an empty scope rather than null.
    if (InterfacePtr<IStoryList> stories(item, IID_ISTORYLIST); stories) {
        for (int32 i = 0; i < stories->GetAllTextModelCount(); ++i) {
            const UIDRef story = stories->GetNthTextModelUID(i);
            InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
            if (!model || !StoryIncluded(db, story.GetUID(), options)) continue;
            AddRange(*scope, model, TextRange(0, model->TotalLength()), options);
        }
        return scope;
    }
    // A story or frame named directly is searched wherever it is laid out; null here means that no
    // story could be reached from the item.
    const UID story = StoryOfItem(db, item.GetUID());
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    if (!model) return nullptr;
    AddRange(*scope, model, TextRange(0, model->TotalLength()), options);
    return scope;
}

bool IsStoryInScope(const UIDRef& story, const IFindChangeOptions* findChangeOptions) {
    const auto options = ScopeOptionsOf(findChangeOptions);
    // Tests placement only: a story without frames passes, and the footnote and table cell options
    // play no part.
    return options && story.GetDataBase() &&
           StoryIncluded(story.GetDataBase(), story.GetUID(), *options);
}

} // namespace FindChangeUtils
