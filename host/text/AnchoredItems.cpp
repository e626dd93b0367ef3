/*
 * Ties page items to characters in a story and finds, lists and deletes them again. The link runs
 * from the character's attribute to a wrapper's UID and from the wrapper to its first child, so
 * lookups read the attribute strand first and the hierarchy second. Changes run as commands on the
 * story. AnchorItem expects the anchored-object character to be in the text already; it does not
 * insert one.
 */
#include "host/text/AnchoredItems.h"

#include "host/command/CmdUtils.h"
#include "host/command/ICommand.h"
#include "host/model/ModelIDs.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/IAttributeStrand.h"
#include "host/text/ITextFrameColumn.h"
#include "host/text/ITextModelCmds.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextInternal.h"

#include <algorithm>
#include <functional>

namespace qhost::text {

// Each link must hold: the index lies in the primary thread, the character is U+FFFC, its run
// carries the attribute, and the UID still leads to an object with a hierarchy. A bare U+FFFC, or
// one whose wrapper is gone, gives kInvalidUID.
UID AnchoredInlineAt(const ITextModel* model, int32 index) {
    if (!model || index < 0 || index >= model->GetPrimaryStoryThreadSpan() ||
        model->GetText().UnitAt(index) != kTextChar_AnchoredObject)
        return kInvalidUID;
    InterfacePtr<IAttributeStrand> strand(static_cast<IAttributeStrand*>(
        model->QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    if (!strand) return kInvalidUID;
    const AttributeRun run = strand->GetRunAt(index);
    const UID* uid =
        run.value ? AttrAs<UID>(run.value->overrides.QueryByClassID(kTextAttrAnchoredItemBoss))
                  : nullptr;
    if (!uid) return kInvalidUID;
    InterfacePtr<IHierarchy> wrapper(::GetDataBase(model), *uid, IID_IHIERARCHY);
    return wrapper ? *uid : kInvalidUID;
}

std::vector<AnchoredRecord> ListAnchoredItems(const ITextModel* model, const TextRange& range) {
    std::vector<AnchoredRecord> records;
    if (!model) return records;
    // The range is clipped to the primary thread: with a span of 10, a range from -2 to 50 walks 0
    // to 9.
    const int32 end = std::min(range.end, model->GetPrimaryStoryThreadSpan());
    for (int32 i = std::max(range.start, 0); i < end; ++i)
        if (model->GetText().UnitAt(i) == kTextChar_AnchoredObject)
            if (const UID wrapper = AnchoredInlineAt(model, i); wrapper.IsValid())
                records.push_back({i, wrapper});
    return records;
}

UIDRef AnchoredItemOf(IDataBase* db, UID inlineItem) {
    InterfacePtr<IHierarchy> wrapper(db, inlineItem, IID_IHIERARCHY);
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
    // A missing column passes kInvalidUID on, so the item comes out null and the function returns
    // kInvalidUID.
    InterfacePtr<IHierarchy> item(db, column ? column->GetPageItemUID() : kInvalidUID,
                                  IID_IHIERARCHY);
    return item ? item->GetSpreadLayerUID() : kInvalidUID;
}

ErrorCode RunCommand(const char* name, const UIDRef& story, std::function<ErrorCode()> f) {
    // The command is a local object, processed before this function returns; its item list names
    // the story as what it changes.
    FunctionCommand cmd(PMString(name, PMString::kDontTranslateDuringCall), kAnchorItemCmdBoss,
                        std::move(f));
    cmd.SetItemList(UIDList(story));
    return CmdUtils::ProcessCommand(&cmd);
}

} // namespace

ErrorCode AnchorItem(const UIDRef& story, int32 at, const UIDRef& item) {
    return RunCommand("Anchor Item", story, [=]() -> ErrorCode {
        IDataBase* db = story.GetDataBase();
        TextModelImpl* m = GetTextModelImpl(db, story.GetUID());
        InterfacePtr<IHierarchy> itemNode(item, IID_IHIERARCHY);
        if (!m || !itemNode || item.GetDataBase() != db) return kInvalidParameterError;
        // The last character of the thread is refused, so with a span of 10 the index may be 0 to
        // 8. A character that already holds a wrapper is refused too, since a second attribute
        // would replace the link to the first.
        if (at < 0 || at >= m->GetPrimaryStoryThreadSpan() - 1 ||
            m->GetText().UnitAt(at) != kTextChar_AnchoredObject ||
            AnchoredInlineAt(m, at).IsValid())
            return kInvalidParameterError;
        UID layer = StorySpreadLayer(story);
        // A story without a frame has no layer to offer, so the item's present layer is used. It
        // is read before the item is moved.
        if (!layer.IsValid()) layer = itemNode->GetSpreadLayerUID();
        if (!layer.IsValid()) return kInvalidParameterError;
        const UID wrapper = qhost::model::CreatePageItem(db, kInlineBoss, layer, {});
        if (!wrapper.IsValid()) return kFailure;
        // The item moves into the wrapper before the character gets its attribute, so the text
        // never points to a wrapper that is still empty.
        if (ErrorCode e = qhost::model::Reparent(db, item.GetUID(), wrapper, -1); e != kSuccess)
            return e;
        AttributeBossList attrs;
        attrs.ApplyAttribute({kTextAttrAnchoredItemBoss, wrapper});
        return ApplyAttributesRaw(*m, at, 1, attrs, kCharAttrStrandBoss);
    });
}

ErrorCode DeleteAnchoredItem(const UIDRef& story, int32 at) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
    if (!model || !cmds) return kFailure;
    // The wrapper must be looked up before the text is deleted, because the character's attribute
    // is what leads to it.
    const UID wrapper = AnchoredInlineAt(model, at);
    if (!wrapper.IsValid()) return kInvalidParameterError;
    auto del = cmds->DeleteCmd(at, 1);
    if (!del) return kFailure;
    if (ErrorCode e = CmdUtils::ProcessCommand(del.get()); e != kSuccess) return e;
    // Runs only once the character is gone. If deleting the text fails, the wrapper and its item
    // are left alone.
    return RunCommand("Delete Anchored Item", story,
                      [=]() { return qhost::model::DeleteItemTree(story.GetDataBase(), wrapper); });
}

} // namespace qhost::text
