#pragma once
// The index's commands. Each is created, given its data, and processed with
// CmdUtils::ProcessCommand inside the caller's sequence. Failures:
// kInvalidParameterError for missing or unsuitable objects.

#include "host/command/ICommand.h"
#include "host/text/index/IndexInterfaces.h"

class IndexCommand : public ICommand {
public:
    IndexCommand(const char* name, ClassID kind)
        : ICommand(PMString(name, PMString::kDontTranslateDuringCall), kind) {}
};

// Gives the workspace a topic list when it has none. Data and item list: the
// workspace; afterwards the item list holds the topic list.
class CreateTopicListCmd : public IndexCommand {
public:
    explicit CreateTopicListCmd(const UIDRef& workspace)
        : IndexCommand("Create Topic List", kCreateTopicListCmdBoss), workspace_(workspace) {
        SetItemList(UIDList(workspace));
    }
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef workspace_;
};

// Adds a topic, and the parents it lacks, to the topic list. An equal topic
// already there is reused, not made twice.
class CreateTopicCmd : public IndexCommand {
public:
    CreateTopicCmd(const UIDRef& topicList, const IndexTopicEntry& entry)
        : IndexCommand("Create Topic", kCreateTopicCmdBoss), list_(topicList), entry_(entry) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef list_;
    IndexTopicEntry entry_;
};

// Makes a page entry for an existing topic. Item list afterwards: the entry.
class CreatePageEntryCmd : public IndexCommand {
public:
    CreatePageEntryCmd(const IndexTopicEntry& entry, const UIDRef& topicList)
        : IndexCommand("Create Page Entry", kCreatePageEntryCmdBoss), entry_(entry),
          list_(topicList) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    IndexTopicEntry entry_;
    UIDRef list_;
};

// Places a page entry's reference on a range of a story's primary thread.
class PlacePageReferenceCmd : public IndexCommand {
public:
    PlacePageReferenceCmd(const UIDRef& pageEntry, const UIDRef& story, const TextRange& range)
        : IndexCommand("Place Page Reference", kPlacePageReferenceCmdBoss), entry_(pageEntry),
          story_(story), range_(range) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef entry_, story_;
    TextRange range_;
};

// Lists the placed page entries of its item list under their topics; only
// listed references appear in the generated index.
class PageEntryCmd : public IndexCommand {
public:
    PageEntryCmd() : IndexCommand("Page Entry", kPageEntryCmdBoss) {}
    [[nodiscard]] ErrorCode Do() override;
};

// Deletes a topic, the topics below it and their page entries.
class DeleteTopicCmd : public IndexCommand {
public:
    DeleteTopicCmd(const UIDRef& topicList, const IndexTopicEntry& entry)
        : IndexCommand("Delete Topic", kDeleteTopicCmdBoss), list_(topicList), entry_(entry) {}
    [[nodiscard]] ErrorCode Do() override;

private:
    UIDRef list_;
    IndexTopicEntry entry_;
};
