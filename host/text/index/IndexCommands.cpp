/*
 * Carries out the index commands on the topic list and page entry objects of a database. A
 * reference takes shape in order: its topic is added, a page entry is made for it, a story range
 * is set on that entry, and the entry is then listed. Later steps check for the objects they need
 * and refuse with kInvalidParameterError when one is missing. Newly made objects are handed on
 * through the command's item list.
 */
#include "host/text/index/IndexCommands.h"

#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"

namespace {

InterfacePtr<ITopicList> TopicListOf(const UIDRef& list) {
    return InterfacePtr<ITopicList>(list, IID_ITOPICLIST);
}

} // namespace

// A list that is already there is reported in the item list just like a new one, so the caller
// reads the result the same way in both cases.
ErrorCode CreateTopicListCmd::Do() {
    InterfacePtr<ITopicListList> lists(workspace_, IID_ITOPICLISTLIST);
    IDataBase* db = workspace_.GetDataBase();
    if (!lists || !db) return kInvalidParameterError;
    UID list = lists->GetNthTopicList(0);
    if (!list.IsValid()) {
        list = db->NewUID(kTopicListBoss);
        lists->AddTopicList(list);
    }
    SetItemList(UIDList(UIDRef(db, list)));
    return kSuccess;
}

ErrorCode CreateTopicCmd::Do() {
    auto list = TopicListOf(list_);
    if (!list || !entry_.IsValid()) return kInvalidParameterError;
    return list->AddTopic(entry_) ? kSuccess : kInvalidParameterError;
}

ErrorCode CreatePageEntryCmd::Do() {
    auto list = TopicListOf(list_);
    if (!list || list->FindTopic(entry_) < 0) return kInvalidParameterError;
    IDataBase* db = list_.GetDataBase();
    const UID made = db->NewUID(kPageEntryBoss);
    InterfacePtr<IPageEntryData> data(db, made, IID_IPAGEENTRYDATA);
    if (!data) return kInvalidParameterError;
    // The entry keeps the topic's whole path, not its position, so topics inserted later do not
    // shift it.
    data->SetTopic(list_.GetUID(), entry_);
    SetItemList(UIDList(UIDRef(db, made)));
    return kSuccess;
}

ErrorCode PlacePageReferenceCmd::Do() {
    InterfacePtr<IPageEntryData> data(entry_, IID_IPAGEENTRYDATA);
    InterfacePtr<ITextModel> model(story_, IID_ITEXTMODEL);
    // Both objects must live in one database, because the entry stores only the story's UID.
    if (!data || !model || story_.GetDataBase() != entry_.GetDataBase())
        return kInvalidParameterError;
    // References mark text of the story's own flow, never a cell or a note.
    const int32 primary = model->GetPrimaryStoryThreadSpan();
    // With a span of 10, the range 10 to 10 passes as empty and 10 to 11 is refused.
    if (range_.start < 0 || range_.end < range_.start || range_.end > primary)
        return kInvalidParameterError;
    data->SetReference(story_.GetUID(), range_);
    return kSuccess;
}

ErrorCode PageEntryCmd::Do() {
    const UIDList& items = GetItemList();
    if (items.Length() == 0) return kInvalidParameterError;
    for (int32 i = 0; i < items.Length(); ++i) {
        const UIDRef ref = items.GetRef(i);
        InterfacePtr<IPageEntryData> data(ref, IID_IPAGEENTRYDATA);
        if (!data || !data->GetStory().IsValid()) return kInvalidParameterError;
        auto list = TopicListOf(UIDRef(ref.GetDataBase(), data->GetTopicList()));
        if (!list || list->FindTopic(data->GetTopic()) < 0) return kInvalidParameterError;
        data->SetListed(true);
    }
    return kSuccess;
}

ErrorCode DeleteTopicCmd::Do() {
    auto list = TopicListOf(list_);
    if (!list) return kInvalidParameterError;
    if (list->FindTopic(entry_) < 0) return kInvalidParameterError;
    // The page entries of the topic and of every topic below it go with it.
    IDataBase* db = list_.GetDataBase();
    for (UID uid : db->AllUIDs()) {
        if (db->GetClass(uid) != kPageEntryBoss) continue;
        InterfacePtr<IPageEntryData> data(db, uid, IID_IPAGEENTRYDATA);
        if (!data || data->GetTopicList() != list_.GetUID()) continue;
        const IndexTopicEntry& topic = data->GetTopic();
        // Deleting A > B passes over an entry on A, which has fewer levels, and takes one on A > B
        // > C, whose first two levels match.
        if (topic.numNodes < entry_.numNodes || !topic.Prefix(entry_.numNodes).SameTopic(entry_))
            continue;
        // topic refers into data, so it must not be used past this line.
        data.reset();
        if (db->DeleteUID(uid) != kSuccess) return kInvalidParameterError;
    }
    return list->RemoveTopic(entry_) ? kSuccess : kInvalidParameterError;
}
