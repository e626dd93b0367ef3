/*
 * Ties page items to anchored-object characters: the character's attribute names an inline
 * wrapper, and the wrapper's first child is the item. Lookups start from the character and trust
 * the attribute only when the wrapper can still be opened. Anchoring and copying build the wrapper
 * first and write the attribute last, as a recorded edit. Deletion works in two phases: while a
 * text change runs, removed characters have their wrappers noted in a per-application list, and
 * once the change succeeds, the noted wrappers that no character of their story names are deleted.
 * That list and its two counters are shared by nested commands, so notes count only inside
 * RunDeletingUnanchoredItems and outside KeepAnchoredItems.
 */
#include "host/text/story/AnchoredItems.h"

#include "host/command/CmdUtils.h"
#include "host/command/CommandProcessor.h"
#include "host/command/ICommand.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelIDs.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextEditDelta.h"
#include "host/text/story/TextInternal.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace qhost::text {

namespace {

// Items stand in the story's own text and in table cells, not in notes.
bool InItemThread(const ITextModel& model, int32 index) {
    // The thread index is tested first, because a position that belongs to no thread gives a
    // negative index that GetThread must not receive.
    const int32 t = model.FindThread(index);
    return t >= 0 && model.GetThread(t).kind != TextThread::kFootnote;
}

} // namespace

// The tests run from cheap to costly: bounds, then the character itself, then its thread, and only
// then the attribute strand. The bounds test must stay first, since UnitAt is called with the
// index right after it.
UID AnchoredInlineAt(const ITextModel* model, int32 index) {
    if (!model || index < 0 || index >= model->TotalLength() ||
        model->GetText().UnitAt(index) != kTextChar_AnchoredObject || !InItemThread(*model, index))
        return kInvalidUID;
    InterfacePtr<IAttributeStrand> strand(static_cast<IAttributeStrand*>(
        model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!strand) return kInvalidUID;
    const AttributeRun run = strand->GetRunAt(index);
    const UID* uid =
        run.value ? AttrAs<UID>(run.value->overrides.QueryByClassID(kTextAttrAnchoredItemBoss))
                  : nullptr;
    if (!uid) return kInvalidUID;
    // The attribute can outlast its wrapper, so the UID is returned only if its hierarchy opens.
    // Callers may therefore treat a valid result as an existing wrapper.
    InterfacePtr<IHierarchy> wrapper(::GetDataBase(model), *uid, IID_IHIERARCHY);
    return wrapper ? *uid : kInvalidUID;
}

std::vector<AnchoredRecord> ListAnchoredItems(const ITextModel* model, const TextRange& range) {
    std::vector<AnchoredRecord> records;
    if (!model) return records;
    // The range is clipped to the text: for a story of 20 units, a range of -3 to 500 scans 0 to
    // 19. Characters without a usable wrapper are left out, so there may be fewer records than
    // anchored-object characters.
    const int32 end = std::min(range.end, model->TotalLength());
    for (int32 i = std::max(range.start, 0); i < end; ++i)
        if (model->GetText().UnitAt(i) == kTextChar_AnchoredObject)
            if (const UID wrapper = AnchoredInlineAt(model, i); wrapper.IsValid())
                records.push_back({i, wrapper});
    return records;
}

// Offsets are read only when the stored kind is kCustom; in the other cases the default placement
// is returned, even if offsets are stored. A custom placement that lacks one offset keeps the
// default for that axis.
AnchorPlacement AnchoredPlacementAt(const ITextModel* model, int32 index) {
    AnchorPlacement placement;
    if (!AnchoredInlineAt(model, index).IsValid()) return placement;
    InterfacePtr<IAttributeStrand> strand(static_cast<IAttributeStrand*>(
        model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    const AttributeRun run = strand ? strand->GetRunAt(index) : AttributeRun{};
    if (!run.value) return placement;
    const AttributeBossList& a = run.value->overrides;
    const int32* kind = AttrAs<int32>(a.QueryByClassID(kTextAttrAnchorPlacementBoss));
    if (!kind || *kind != AnchorPlacement::kCustom) return placement;
    placement.kind = AnchorPlacement::kCustom;
    if (const PMReal* x = AttrAs<PMReal>(a.QueryByClassID(kTextAttrAnchorXOffsetBoss)))
        placement.x = *x;
    if (const PMReal* y = AttrAs<PMReal>(a.QueryByClassID(kTextAttrAnchorYOffsetBoss)))
        placement.y = *y;
    return placement;
}

UIDRef AnchoredItemOf(IDataBase* db, UID inlineItem) {
    InterfacePtr<IHierarchy> wrapper(db, inlineItem, IID_IHIERARCHY);
    // An empty wrapper is possible here, so the child count is tested before child 0 is taken.
    if (!wrapper || wrapper->GetChildCount() == 0) return kInvalidUIDRef;
    return UIDRef(db, wrapper->GetChildUID(0));
}

namespace {

// The spread layer that shows the story: its first frame's.
UID StorySpreadLayer(const UIDRef& story) {
    IDataBase* db = story.GetDataBase();
    InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
    if (!frames || frames->GetFrameCount() == 0) return kInvalidUID;
    InterfacePtr<ITextFrameColumn> column(db, frames->GetFrameUID(0), IID_ITEXTFRAMECOLUMN);
    InterfacePtr<IHierarchy> item(db, column ? column->GetPageItemUID() : kInvalidUID,
                                  IID_IHIERARCHY);
    return item ? item->GetSpreadLayerUID() : kInvalidUID;
}

// A spread layer of the document's first spread, for wrappers of a story that
// has no frame yet.
UID FirstSpreadLayer(IDataBase* db) {
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    // An invalid result means that no layer was found; AnchorCopyOfWrapper passes it on to
    // CopyItemTree and relies on the validity of the copy.
    if (!spreads || spreads->GetSpreadCount() == 0) return kInvalidUID;
    InterfacePtr<IHierarchy> spread(db, spreads->GetNthSpreadUID(0), IID_IHIERARCHY);
    // Child 0 is the pages' layer.
    return spread && spread->GetChildCount() > 1 ? spread->GetChildUID(1) : kInvalidUID;
}

// Tells whether the character can take an anchor, whether or not it has one already. The last unit
// of a thread is refused: in a thread covering 0 to 10 (end exclusive), position 8 passes and 9
// does not. The bounds are tested before GetThreadRange is asked about the position.
bool IsAnchoredObjectAt(const TextModelImpl& m, int32 at) {
    return at >= 0 && at < m.TotalLength() && at < m.GetThreadRange(at).end - 1 &&
           m.GetText().UnitAt(at) == kTextChar_AnchoredObject && InItemThread(m, at);
}

AttributeBossList PlacementAttributes(const AnchorPlacement& placement) {
    AttributeBossList attrs;
    // The kind is stored as int32 because AnchoredPlacementAt reads it back as that type. The
    // offsets are written for inline placements too, where the reader ignores them.
    attrs.ApplyAttribute({kTextAttrAnchorPlacementBoss, static_cast<int32>(placement.kind)});
    attrs.ApplyAttribute({kTextAttrAnchorXOffsetBoss, placement.x});
    attrs.ApplyAttribute({kTextAttrAnchorYOffsetBoss, placement.y});
    return attrs;
}

[[nodiscard]] ErrorCode RunCommand(const char* name, const UIDRef& story,
                                   std::function<ErrorCode()> f) {
    // The command lives on the stack, which is enough because it is processed before this function
    // returns.
    FunctionCommand cmd(PMString(name, PMString::kDontTranslateDuringCall), kAnchorItemCmdBoss,
                        std::move(f));
    cmd.SetItemList(UIDList(story));
    return CmdUtils::ProcessCommand(&cmd);
}

// The anchored-object character's attributes, as a change that records the
// character's runs alone: an image of the whole character strand at every
// anchor would make many anchors in one step cost their number squared.
[[nodiscard]] ErrorCode ApplyAnchorAttributes(TextModelImpl& m, int32 at,
                                              const AttributeBossList& attrs) {
    // The edit callback returns a number, not an error code, so the outcome is carried out through
    // this variable.
    ErrorCode result = kSuccess;
    RecordedEdit(m, at, 0, at, at + 1, [&] {
        result = ApplyAttributesRaw(m, at, 1, attrs, kCharAttrStrandBoss);
        return 0;
    });
    return result;
}

} // namespace

[[nodiscard]] ErrorCode AnchorItem(const UIDRef& story, int32 at, const UIDRef& item,
                                   const AnchorPlacement& placement) {
    // The arguments are captured by value, so the command's function holds its own copies.
    return RunCommand("Anchor Item", story, [=]() -> ErrorCode {
        IDataBase* db = story.GetDataBase();
        TextModelImpl* m = GetTextModelImpl(db, story.GetUID());
        InterfacePtr<IHierarchy> itemNode(item, IID_IHIERARCHY);
        if (!m || !itemNode || item.GetDataBase() != db) return kInvalidParameterError;
        // All arguments are checked before anything is created, so a refused call leaves the
        // document as it was. A character that already has a wrapper is refused, since overwriting
        // its attribute would leave the old wrapper with no character naming it.
        if (!IsAnchoredObjectAt(*m, at) || AnchoredInlineAt(m, at).IsValid() ||
            (placement.kind != AnchorPlacement::kInline &&
             placement.kind != AnchorPlacement::kCustom))
            return kInvalidParameterError;
        // A story without a frame has no layer of its own, so the wrapper then goes into the layer
        // the item is in now. This has to be read before Reparent moves the item.
        UID layer = StorySpreadLayer(story);
        if (!layer.IsValid()) layer = itemNode->GetSpreadLayerUID();
        if (!layer.IsValid()) return kInvalidParameterError;
        const UID wrapper = qhost::model::CreatePageItem(db, kInlineBoss, layer, {});
        if (!wrapper.IsValid()) return kFailure;
        if (ErrorCode e = qhost::model::Reparent(db, item.GetUID(), wrapper, -1); e != kSuccess)
            return e;
        // Placement and wrapper go into one list, so the character changes in a single recorded
        // edit.
        AttributeBossList attrs = PlacementAttributes(placement);
        attrs.ApplyAttribute({kTextAttrAnchoredItemBoss, wrapper});
        return ApplyAnchorAttributes(*m, at, attrs);
    });
}

[[nodiscard]] ErrorCode DeleteAnchoredItem(const UIDRef& story, int32 at) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    if (!model || !cmds) return kFailure;
    // Without this test an index on ordinary text would delete that character.
    if (!AnchoredInlineAt(model, at).IsValid()) return kInvalidParameterError;
    // The deletion takes the item along.
    auto del = cmds->DeleteCmd(at, 1);
    return del ? CmdUtils::ProcessCommand(del.get()) : kFailure;
}

[[nodiscard]] ErrorCode DeleteAnchoredItems(const UIDRef& story, std::vector<int32> at) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    // Sorting and removing duplicates matter because each index deletes one unit: {7, 3, 7}
    // becomes {3, 7}, and 7 is deleted before 3. A repeated 7 would otherwise also take the unit
    // that moved into its place.
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    if (at.empty()) return kInvalidParameterError;
    // Each index is checked before the command starts, so one bad index refuses the whole call
    // with nothing deleted.
    for (int32 index : at)
        if (!AnchoredInlineAt(model, index).IsValid()) return kInvalidParameterError;
    // One command, so that the items left without an anchor are looked for
    // once: a command per item reads the whole story per item.
    TextModelCommand cmd(
        PMString("Delete Anchored Items", PMString::kDontTranslateDuringCall), kTextChangedMessage,
        {at.front(), at.front()}, [&story, &at]() -> ErrorCode {
            // Only the characters are removed inside; the wrappers are deleted afterwards from the
            // notes made during the raw deletion.
            return RunDeletingUnanchoredItems([&]() -> ErrorCode {
                TextModelImpl* m = GetTextModelImpl(story.GetDataBase(), story.GetUID());
                if (!m) return kFailure;
                // The last first, so that the positions still to come stay put.
                for (auto index = at.rbegin(); index != at.rend(); ++index)
                    RecordedEdit(*m, *index, 1, *index, *index + 1, [&] {
                        m->RawDelete(*index, 1);
                        return 0;
                    });
                return kSuccess;
            });
        });
    cmd.SetItemList(UIDList(story));
    return CmdUtils::ProcessCommand(&cmd);
}

namespace {

// The story is kept with the wrapper because DeleteUnanchored searches that story for a character
// still naming it.
struct RemovedAnchor {
    IDataBase* db = nullptr;
    UID story, wrapper;
};
// The items noted by the text commands running (outermost first), and the
// moves keeping theirs. Per application: a document belongs to one.
struct RemovedAnchors {
    // Used as a stack: a nested change appends its notes after those of the outer one and removes
    // them when it ends. The other two fields are depth counters, not flags, so that nested scopes
    // can end without switching off the outer ones.
    std::vector<RemovedAnchor> noted;
    int32 running = 0, keeping = 0;
};
RemovedAnchors& Removed() {
    return qhost::CurrentRegistry<RemovedAnchors>();
}

// Deletes the noted items that no anchored-object character of their story
// names: those of a deleted story went with it.
[[nodiscard]] ErrorCode DeleteUnanchored(const std::vector<RemovedAnchor>& noted) {
    std::map<std::pair<IDataBase*, UID>, std::set<UID>> stillAnchored;
    for (const RemovedAnchor& r : noted) {
        // A wrapper may be gone by now, for instance when it was noted twice and the first note
        // deleted it. The class test keeps a UID that names some other object from being deleted.
        if (!r.db->IsValidUID(r.wrapper) || r.db->GetClass(r.wrapper) != kInlineBoss) continue;
        const auto key = std::make_pair(r.db, r.story);
        auto found = stillAnchored.find(key);
        // Each story is scanned once and its anchored wrappers are cached, however many notes it
        // has. If the story has no text model the set stays empty, so a wrapper of it that still
        // exists is deleted.
        if (found == stillAnchored.end()) {
            std::set<UID> anchored;
            InterfacePtr<ITextModel> model(r.db, r.story, IID_ITEXTMODEL);
            if (model)
                for (const AnchoredRecord& a :
                     ListAnchoredItems(model, TextRange(0, model->TotalLength())))
                    anchored.insert(a.inlineItem);
            found = stillAnchored.emplace(key, std::move(anchored)).first;
        }
        // This spares a character taken out and put back within the same change: removed at 5 and
        // reinserted at 12 with its attribute, its wrapper is in the set and stays.
        if (found->second.count(r.wrapper)) continue;
        if (ErrorCode e = qhost::model::DeleteItemTree(r.db, r.wrapper); e != kSuccess) return e;
    }
    return kSuccess;
}

} // namespace

// Must be called before the units are removed, as it reads both the characters and their
// attributes from the model.
void NoteRemovedAnchors(const ITextModel& model, int32 at, int32 length) {
    RemovedAnchors& removed = Removed();
    // Outside a running change nobody would collect the notes, so none are made.
    if (removed.running == 0 || removed.keeping > 0 || length <= 0) return;
    if (const CommandProcessor* p = CommandProcessor::Current(); p && p->Restoring()) return;
    const std::u16string& units = model.GetText().Units();
    const int32 end = std::min(at + length, model.TotalLength());
    for (int32 i = std::max(at, 0); i < end; ++i)
        if (units[static_cast<size_t>(i)] == kTextChar_AnchoredObject)
            if (const UID wrapper = AnchoredInlineAt(&model, i); wrapper.IsValid())
                removed.noted.push_back({::GetDataBase(&model), ::GetUID(&model), wrapper});
}

[[nodiscard]] ErrorCode RunDeletingUnanchoredItems(const std::function<ErrorCode()>& change) {
    RemovedAnchors& removed = Removed();
    // Marks where this change's notes begin. If an outer change has noted 2 items and this one
    // adds 1, the mark is 2: only the third is handled here, and the list shrinks back to 2 for
    // the outer change.
    const size_t mark = removed.noted.size();
    ErrorCode result = kFailure;
    {
        // The destructor lowers the counter even if the change throws. The scope closes before the
        // wrappers are deleted, so at the outermost level that deletion makes no notes of its own.
        struct Running {
            RemovedAnchors& r;
            explicit Running(RemovedAnchors& r) : r(r) { ++r.running; }
            ~Running() { --r.running; }
        } running(removed);
        result = change();
    }
    std::vector<RemovedAnchor> mine(removed.noted.begin() + static_cast<std::ptrdiff_t>(mark),
                                    removed.noted.end());
    removed.noted.resize(mark);
    // A change that failed is rolled back, its text and items with it.
    if (result != kSuccess || mine.empty()) return result;
    return DeleteUnanchored(mine);
}

// Suppresses the noting itself, so ending the scope does not bring the skipped items back for
// deletion.
KeepAnchoredItems::KeepAnchoredItems() {
    ++Removed().keeping;
}

KeepAnchoredItems::~KeepAnchoredItems() {
    --Removed().keeping;
}

[[nodiscard]] ErrorCode AnchorCopyOfWrapper(const UIDRef& story, int32 at, IDataBase* from,
                                            UID wrapper) {
    IDataBase* db = story.GetDataBase();
    TextModelImpl* m = GetTextModelImpl(db, story.GetUID());
    if (!m || !IsAnchoredObjectAt(*m, at)) return kInvalidParameterError;
    // Stays invalid unless a wrapper is copied, and is written to the character either way.
    UID copy;
    InterfacePtr<IHierarchy> source(from, wrapper, IID_IHIERARCHY);
    if (from && source && from->GetClass(wrapper) == kInlineBoss) {
        UID layer = StorySpreadLayer(story);
        // The source's parent serves as a layer only within the same database, because its UID has
        // no meaning in another one. The first spread's layer is the last resort.
        if (!layer.IsValid() && from == db) layer = source->GetParentUID();
        if (!layer.IsValid()) layer = FirstSpreadLayer(db);
        copy = qhost::model::CopyItemTree(from, wrapper, db, layer);
        if (!copy.IsValid()) return kFailure;
    }
    // Without a copy the character must not keep naming the source's wrapper:
    // in another database that UID is another object.
    AttributeBossList attrs;
    // Only the wrapper attribute is in this list; the placement attributes are not set here.
    attrs.ApplyAttribute({kTextAttrAnchoredItemBoss, copy});
    return ApplyAnchorAttributes(*m, at, attrs);
}

[[nodiscard]] ErrorCode DeleteWrappers(IDataBase* db, const std::vector<UID>& wrappers) {
    // The checks are repeated for each wrapper because deleting one tree may already have removed
    // a later one in the list. The first failure ends the loop with the remaining wrappers
    // untouched, and a null database deletes nothing and still reports success.
    for (UID wrapper : wrappers)
        if (db && db->IsValidUID(wrapper) && db->GetClass(wrapper) == kInlineBoss)
            if (ErrorCode e = qhost::model::DeleteItemTree(db, wrapper); e != kSuccess) return e;
    return kSuccess;
}

} // namespace qhost::text
