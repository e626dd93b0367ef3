#pragma once
// The document index. A document holds at most one topic list (a
// kTopicListBoss listed by the workspace's ITopicListList). Topics form a tree
// of up to four levels, each level named by a display text and a sort text;
// the list keeps them in index order (by sort text, or by display text where
// the sort text is empty). A page entry (kPageEntryBoss) ties a page
// reference, a place in a story, to a topic, with the reference's options.
//
// Index objects change only through the commands of IndexCommands.h. The
// session's IIndexUtils finds a document's topic list; GenerateIndexCmd writes
// the index into a story, so that it can be composed and drawn.

#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/model/ModelIDs.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/TextTypes.h"

#include <array>
#include <vector>

// Index objects take M + 0xC0 .. M + 0xDF.
constexpr ClassID kTopicListBoss = qhost::ids::M + 0xC0;
constexpr ClassID kPageEntryBoss = qhost::ids::M + 0xC1;

constexpr PMIID IID_ITOPICLISTLIST = qhost::ids::M + 0xC0; // on the workspace
constexpr PMIID IID_ITOPICLIST = qhost::ids::M + 0xC1;     // on kTopicListBoss
constexpr PMIID IID_IPAGEENTRYDATA = qhost::ids::M + 0xC2; // on kPageEntryBoss
constexpr PMIID IID_IINDEXUTILS = qhost::ids::M + 0xC3;    // on the session

constexpr ImplementationID kTopicListListImpl = qhost::ids::M + 0xC0;
constexpr ImplementationID kTopicListImpl = qhost::ids::M + 0xC1;
constexpr ImplementationID kPageEntryDataImpl = qhost::ids::M + 0xC2;
constexpr ImplementationID kIndexUtilsImpl = qhost::ids::M + 0xC3;

constexpr ClassID kCreateTopicListCmdBoss = qhost::ids::M + 0xC8;
constexpr ClassID kCreateTopicCmdBoss = qhost::ids::M + 0xC9;
constexpr ClassID kCreatePageEntryCmdBoss = qhost::ids::M + 0xCA;
constexpr ClassID kPlacePageReferenceCmdBoss = qhost::ids::M + 0xCB;
constexpr ClassID kPageEntryCmdBoss = qhost::ids::M + 0xCC;
constexpr ClassID kDeleteTopicCmdBoss = qhost::ids::M + 0xCD;
constexpr ClassID kGenerateIndexCmdBoss = qhost::ids::M + 0xCE;
// The change the index utility's notification sends on the topic list's subject.
constexpr ClassID kIndexChangedMessage = qhost::ids::M + 0xCF;

// One level of a topic's name.
struct IndexTopicEntryNode {
    WideString displayString;
    WideString sortString;
    bool operator==(const IndexTopicEntryNode&) const = default;
};

// Names a topic: its number of levels (1 to 4) and the name of each level.
// A fresh entry has no levels.
struct IndexTopicEntry {
    static constexpr int32 kMaxLevels = 4;
    int32 numNodes = 0;
    std::array<IndexTopicEntryNode, kMaxLevels> nodes;

    bool IsValid() const { return numNodes >= 1 && numNodes <= kMaxLevels; }
    // The same topic: same levels, same texts (levels past numNodes ignored).
    bool SameTopic(const IndexTopicEntry& other) const;
    // The entry of the first `levels` levels (its parent topic and above).
    IndexTopicEntry Prefix(int32 levels) const;
};

// How far a page reference reaches; the reference prints the pages of that span.
enum class PageReferenceType : int32 {
    kCurrentPage = 0,
    kSuppressPageNumbers = 1,
    kToNextStyleChange = 2,
    kToNextUseOfStyle = 3, // until the next paragraph in the reference's paragraph style
    kToEndOfStory = 4,
    kToEndOfDocument = 5,
    kToEndOfSection = 6, // the document has one section
    kForNextNParagraphs = 7,
    kForNextNPages = 8,
};

// On the workspace: the document's topic lists (the host makes at most one).
class ITopicListList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITOPICLISTLIST;
    int32 GetNumTopicLists() const { return lists_.Length(); }
    UID GetNthTopicList(int32 i) const {
        return i >= 0 && i < lists_.Length() ? lists_[static_cast<size_t>(i)] : kInvalidUID;
    }
    void AddTopicList(UID list);
    void RemoveTopicList(UID list);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    K2Vector<UID> lists_;
};

class ITopicList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_ITOPICLIST;
    // Every topic, the parents of deeper topics included.
    int32 GetNumTopics() const { return static_cast<int32>(topics_.size()); }
    // Positions run over the topics in index order.
    int32 GetNumPositions() const { return GetNumTopics(); }
    // The entry at a position; an entry without levels outside the list.
    // Topics have no sub-positions: any other sub-position gives no levels.
    IndexTopicEntry GetTopicEntry(int32 position, int32 subPosition = 0) const;
    const std::vector<IndexTopicEntry>& Topics() const { return topics_; }
    // The position of the topic, or -1.
    int32 FindTopic(const IndexTopicEntry& entry) const;

    // Adds the topic and its missing parents in index order; an existing
    // topic is kept. False for an entry without levels.
    bool AddTopic(const IndexTopicEntry& entry);
    // Removes the topic and every topic below it (their page entries are the
    // caller's to delete).
    bool RemoveTopic(const IndexTopicEntry& entry);
    // The story the index was last generated into, which a new generation
    // may replace.
    UID GetGeneratedStory() const { return generated_; }
    void SetGeneratedStory(UID story);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    // Page entries name their topic; the list holds only the topics, so that
    // adding a reference never touches (and never images) the whole list.
    std::vector<IndexTopicEntry> topics_;
    UID generated_;
};

// What a page entry records: its topic, where its reference stands, and the
// options of the reference.
class IPageEntryData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IPAGEENTRYDATA;
    UID GetTopicList() const { return topicList_; }
    const IndexTopicEntry& GetTopic() const { return topic_; }
    void SetTopic(UID topicList, const IndexTopicEntry& topic);

    // The character style of the page numbers printed for this reference
    // (kInvalidUID: the index's own).
    UID GetStyleUID() const { return style_; }
    void SetStyleUID(UID style);
    PageReferenceType GetType() const { return type_; }
    UID GetTypeStyleUID() const { return typeStyle_; }
    int32 GetTypeCount() const { return count_; }
    void SetType(PageReferenceType type, UID style, int32 count);

    // The story and the text the reference marks; no story before placing.
    UID GetStory() const { return story_; }
    TextRange GetRange() const { return range_; }
    void SetReference(UID story, const TextRange& range);
    // Whether the page-entry command has listed it under its topic.
    bool IsListed() const { return listed_; }
    void SetListed(bool listed);
    void ReadWrite(IPMStream* s, ImplementationID) override;

private:
    UID topicList_;
    IndexTopicEntry topic_;
    UID style_;
    PageReferenceType type_ = PageReferenceType::kCurrentPage;
    UID typeStyle_;
    int32 count_ = 0;
    UID story_;
    TextRange range_;
    bool listed_ = false;
};

// On the session.
class IIndexUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IINDEXUTILS;
    // The document's topic list, or kInvalidUIDRef when it has none.
    virtual UIDRef GetTopicListRef(const UIDRef& document) const = 0;
    // Tells the topic list's observers that the index changed (kIndexChangedMessage
    // on IID_ITOPICLIST); `code` says what changed, `final` that a batch of
    // changes is complete. Observers read the code with GetLastNotification.
    virtual void NotifyIndexChanged(int32 code, const UIDRef& topicList, bool16 final) = 0;
    struct Notification {
        int32 code = 0;
        UIDRef topicList;
        bool16 final = kFalse;
        int32 count = 0; // notifications sent in this session
    };
    virtual Notification GetLastNotification() const = 0;
};

// Sort comparison of two levels of two topics, as the index orders them.
int32 CompareIndexNodes(const IndexTopicEntryNode& a, const IndexTopicEntryNode& b);

// The listed page entries of the topic list, by topic position, each list in
// the order the entries were made.
std::vector<K2Vector<UID>> CollectPageEntriesByTopic(const UIDRef& topicList);
