// The index's persistent objects, the session's index utility, and their
// boss classes.

#include "host/text/index/IndexInterfaces.h"

#include "host/command/ISubject.h"
#include "host/model/ModelStream.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/Resources.h"
#include "host/session/SessionIDs.h"

#include <algorithm>
#include <tuple>

using qhost::model::XferUID;
using qhost::model::XferUIDs;

namespace {

// UTF-16 units in code point order: surrogates sort above the rest of the
// Basic Multilingual Plane. Latin letters compare without case, so that
// entries without ideographs (sorted by their display text) fall among the
// pinyin sort texts in alphabetical order.
uint32 OrderUnit(char16_t u) {
    if (u >= u'a' && u <= u'z') return u - (u'a' - u'A');
    // The two ranges trade places without meeting: surrogates move up to 0xF800–0xFFFF, and
    // 0xE000–0xFFFF drops to 0xD800–0xF7FF. So 0xD800 becomes 0xF800 and sorts after 0xFF01, which
    // becomes 0xF701.
    if (u >= 0xD800 && u <= 0xDFFF) return u + 0x2000u;
    if (u >= 0xE000) return u - 0x800u;
    return u;
}

int32 CompareFolded(const WideString& a, const WideString& b) {
    const std::u16string& x = a.Units();
    const std::u16string& y = b.Units();
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        const uint32 p = OrderUnit(x[i]), q = OrderUnit(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    // When one text begins with the whole of the other, the shorter comes first: "Map" before
    // "Maps".
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return 0;
}

// The sort text decides when there is one; otherwise the display text stands in for it.
const WideString& OrderKey(const IndexTopicEntryNode& n) {
    return n.sortString.Length() > 0 ? n.sortString : n.displayString;
}

// Index order of two topics: level by level, a parent before its children.
bool Precedes(const IndexTopicEntry& a, const IndexTopicEntry& b) {
    const int32 common = std::min(a.numNodes, b.numNodes);
    for (int32 i = 0; i < common; ++i) {
        const int32 c =
            CompareIndexNodes(a.nodes[static_cast<size_t>(i)], b.nodes[static_cast<size_t>(i)]);
        if (c != 0) return c < 0;
    }
    // All shared levels are equal in order here, so the shorter path, the parent, goes first.
    // Equal depth gives false, which the binary searches need from a strict ordering.
    return a.numNodes < b.numNodes;
}

// The same code reads and writes, so the order of these calls is the stored format.
void XferEntry(IPMStream* s, IndexTopicEntry& e) {
    s->XferInt32(e.numNodes);
    // The count just read is about to index nodes. An entry that is not valid becomes an empty one
    // here, and no strings are read for it.
    if (s->IsReading() && !e.IsValid()) e.numNodes = 0;
    for (int32 i = 0; i < e.numNodes; ++i) {
        e.nodes[static_cast<size_t>(i)].displayString.ReadWrite(s);
        e.nodes[static_cast<size_t>(i)].sortString.ReadWrite(s);
    }
    // Levels past the count are cleared, so an entry object that held a deeper topic before keeps
    // none of its strings.
    if (s->IsReading())
        for (int32 i = e.numNodes; i < IndexTopicEntry::kMaxLevels; ++i)
            e.nodes[static_cast<size_t>(i)] = {};
}

class IndexUtils : public IIndexUtils {
public:
    UIDRef GetTopicListRef(const UIDRef& document) const override {
        InterfacePtr<ITopicListList> lists(document, IID_ITOPICLISTLIST);
        if (!lists || lists->GetNumTopicLists() == 0) return kInvalidUIDRef;
        // The stored UID can outlast the object it names, so its existence is checked before it is
        // handed out.
        const UIDRef list(document.GetDataBase(), lists->GetNthTopicList(0));
        return list.ExistsInDB() ? list : kInvalidUIDRef;
    }

    void NotifyIndexChanged(int32 code, const UIDRef& topicList, bool16 final) override {
        // Recorded before the subject is told, so an observer that asks for the last notification
        // during Change gets this one. The count grows even when the topic list has no subject.
        last_ = {code, topicList, final, last_.count + 1};
        InterfacePtr<ISubject> subject(topicList, IID_ISUBJECT);
        if (subject) subject->Change(kIndexChangedMessage, IID_ITOPICLIST, this);
    }

    Notification GetLastNotification() const override { return last_; }

private:
    Notification last_;
};

void InstallIndex(ObjectModel& model) {
    // These two add an interface to classes defined elsewhere, while the topic list and page entry
    // classes below are defined here from scratch.
    model.classes.AddIn(kDocBoss, IID_ITOPICLISTLIST, kTopicListListImpl);
    model.classes.AddIn(kSessionBoss, IID_IINDEXUTILS, kIndexUtilsImpl);
    // The host's own classes, under IDs of their own: they cannot clash.
    std::ignore =
        model.classes.Define({kTopicListBoss,
                              {},
                              "kTopicListBoss",
                              {{IID_ITOPICLIST, kTopicListImpl}, {IID_ISUBJECT, kSubjectImpl}}});
    std::ignore = model.classes.Define(
        {kPageEntryBoss, {}, "kPageEntryBoss", {{IID_IPAGEENTRYDATA, kPageEntryDataImpl}}});
    for (auto [name, id] : std::initializer_list<std::pair<const char*, uint32>>{
             {"kTopicListBoss", kTopicListBoss.Get()},
             {"kPageEntryBoss", kPageEntryBoss.Get()},
             {"IID_ITOPICLISTLIST", IID_ITOPICLISTLIST.Get()},
             {"IID_ITOPICLIST", IID_ITOPICLIST.Get()},
             {"IID_IPAGEENTRYDATA", IID_IPAGEENTRYDATA.Get()},
             {"IID_IINDEXUTILS", IID_IINDEXUTILS.Get()}})
        qhost::RegisterNamedID(name, id);
}

} // namespace

bool IndexTopicEntry::SameTopic(const IndexTopicEntry& other) const {
    if (numNodes != other.numNodes) return false;
    for (int32 i = 0; i < numNodes && i < kMaxLevels; ++i)
        if (!(nodes[static_cast<size_t>(i)] == other.nodes[static_cast<size_t>(i)])) return false;
    return true;
}

IndexTopicEntry IndexTopicEntry::Prefix(int32 levels) const {
    IndexTopicEntry out;
    // Asking for more levels than the topic has gives the whole topic, and a negative number gives
    // an empty entry, so callers need not check the depth first.
    out.numNodes = std::clamp(levels, 0, std::min(numNodes, kMaxLevels));
    for (int32 i = 0; i < out.numNodes; ++i)
        out.nodes[static_cast<size_t>(i)] = nodes[static_cast<size_t>(i)];
    return out;
}

int32 CompareIndexNodes(const IndexTopicEntryNode& a, const IndexTopicEntryNode& b) {
    const int32 byKey = CompareFolded(OrderKey(a), OrderKey(b));
    if (byKey != 0) return byKey;
    // Different display texts may share a sort text; this gives them a fixed order. A result of 0
    // still does not mean identical texts, since Latin case is ignored.
    return CompareFolded(a.displayString, b.displayString);
}

void ITopicListList::AddTopicList(UID list) {
    PreDirty();
    // A list already present keeps its place, so GetNthTopicList(0) goes on naming the same one.
    if (lists_.Location(list) < 0) lists_.push_back(list);
}

void ITopicListList::RemoveTopicList(UID list) {
    PreDirty();
    lists_.erase(std::remove(lists_.begin(), lists_.end(), list), lists_.end());
}

void ITopicListList::ReadWrite(IPMStream* s, ImplementationID) {
    XferUIDs(s, lists_);
}

IndexTopicEntry ITopicList::GetTopicEntry(int32 position, int32 subPosition) const {
    // Topics are held in one flat sorted list, so there is nothing to find under a subPosition
    // other than 0, and the caller gets an empty entry.
    if (subPosition != 0 || position < 0 || position >= GetNumTopics()) return {};
    return topics_[static_cast<size_t>(position)];
}

int32 ITopicList::FindTopic(const IndexTopicEntry& entry) const {
    // Topics equal in index order sit together; only they can be the same topic.
    auto at = std::lower_bound(
        topics_.begin(), topics_.end(), entry,
        [](const IndexTopicEntry& t, const IndexTopicEntry& e) { return Precedes(t, e); });
    // The search lands on the first topic that does not precede the entry, and the loop covers the
    // run that is equal to it in order. "Map" and "map" fall into one such run because case is
    // folded, so SameTopic has to decide.
    for (; at != topics_.end() && !Precedes(entry, *at); ++at)
        if (at->SameTopic(entry)) return static_cast<int32>(at - topics_.begin());
    return -1;
}

bool ITopicList::AddTopic(const IndexTopicEntry& entry) {
    if (!entry.IsValid()) return false;
    // For A > B > C this tries A, then A > B, then the full path. Levels already there are passed
    // over, and PreDirty is called only when something is inserted. Inserting at upper_bound keeps
    // the list in the order that the binary search in FindTopic relies on.
    for (int32 levels = 1; levels <= entry.numNodes; ++levels) {
        const IndexTopicEntry topic = entry.Prefix(levels);
        if (FindTopic(topic) >= 0) continue;
        PreDirty();
        topics_.insert(std::upper_bound(topics_.begin(), topics_.end(), topic, Precedes), topic);
    }
    return true;
}

bool ITopicList::RemoveTopic(const IndexTopicEntry& entry) {
    if (FindTopic(entry) < 0) return false;
    PreDirty();
    // Removing A > B also drops A > B > C but leaves A. Page entries are not touched here;
    // DeleteTopicCmd deletes them before it calls this.
    std::erase_if(topics_, [&entry](const IndexTopicEntry& t) {
        return t.numNodes >= entry.numNodes && t.Prefix(entry.numNodes).SameTopic(entry);
    });
    return true;
}

void ITopicList::SetGeneratedStory(UID story) {
    PreDirty();
    generated_ = story;
}

void ITopicList::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, generated_);
    // Each topic takes at least its level count.
    const int32 n = s->XferCount(static_cast<int32>(topics_.size()), sizeof(int32));
    // Topics are taken in the order they were written and are not sorted again. A change to the
    // comparison would therefore leave stored lists out of order for FindTopic.
    if (s->IsReading()) topics_.assign(static_cast<size_t>(n), IndexTopicEntry{});
    for (auto& t : topics_)
        XferEntry(s, t);
}

void IPageEntryData::SetTopic(UID topicList, const IndexTopicEntry& topic) {
    PreDirty();
    topicList_ = topicList;
    topic_ = topic;
}

void IPageEntryData::SetStyleUID(UID style) {
    PreDirty();
    style_ = style;
}

// Style and count are stored whatever the type. GetReferencePages uses the style for
// kToNextUseOfStyle and the count for the two "next N" types, and ignores them otherwise.
void IPageEntryData::SetType(PageReferenceType type, UID style, int32 count) {
    PreDirty();
    type_ = type;
    typeStyle_ = style;
    count_ = count;
}

void IPageEntryData::SetReference(UID story, const TextRange& range) {
    PreDirty();
    story_ = story;
    range_ = range;
}

void IPageEntryData::SetListed(bool listed) {
    PreDirty();
    listed_ = listed;
}

void IPageEntryData::ReadWrite(IPMStream* s, ImplementationID) {
    XferUID(s, topicList_);
    XferEntry(s, topic_);
    XferUID(s, style_);
    int32 type = static_cast<int32>(type_);
    s->XferInt32(type);
    // A stored number outside 0 to kForNextNPages is read as kCurrentPage instead of being cast to
    // a value the enum may not have.
    type_ = type >= 0 && type <= static_cast<int32>(PageReferenceType::kForNextNPages)
                ? static_cast<PageReferenceType>(type)
                : PageReferenceType::kCurrentPage;
    XferUID(s, typeStyle_);
    s->XferInt32(count_);
    XferUID(s, story_);
    s->XferInt32(range_.start);
    s->XferInt32(range_.end);
    s->XferBool(listed_);
}

// The result runs parallel to the list's topics, one group for each, empty where a topic has no
// entries. Entries that are not listed, belong to another topic list or name a topic no longer
// there are left out. Without a topic list the result is empty.
std::vector<K2Vector<UID>> CollectPageEntriesByTopic(const UIDRef& topicList) {
    InterfacePtr<ITopicList> list(topicList, IID_ITOPICLIST);
    IDataBase* db = topicList.GetDataBase();
    std::vector<K2Vector<UID>> out(list ? static_cast<size_t>(list->GetNumTopics()) : 0);
    if (!list) return out;
    // Entries point to their topic but the list stores no links back, so each call goes through
    // all the UIDs of the database. Better to call this once and keep the result than to call it
    // per topic.
    for (UID uid : db->AllUIDs()) {
        if (db->GetClass(uid) != kPageEntryBoss) continue;
        InterfacePtr<IPageEntryData> data(db, uid, IID_IPAGEENTRYDATA);
        if (!data || !data->IsListed() || data->GetTopicList() != topicList.GetUID()) continue;
        const int32 at = list->FindTopic(data->GetTopic());
        if (at >= 0) out[static_cast<size_t>(at)].push_back(uid);
    }
    return out;
}

HOST_PERSISTENT_IMPLEMENTATION(ITopicListList, kTopicListListImpl);
HOST_PERSISTENT_IMPLEMENTATION(ITopicList, kTopicListImpl);
HOST_PERSISTENT_IMPLEMENTATION(IPageEntryData, kPageEntryDataImpl);
HOST_IMPLEMENTATION(IndexUtils, kIndexUtilsImpl);
HOST_MODULE(index, InstallIndex);
