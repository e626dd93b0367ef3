/*
 * Makes and deletes stories and sets their orientation, each as one command run through ops::Run.
 * Making a story builds the object, its empty text and its attribute strands before entering it in
 * the document's story list. Deleting goes the other way: what hangs on the story goes first, the
 * story object last. An error code returned from a command's body becomes the operation's result.
 */
#include "host/text/story/TextStoryOps.h"

#include "host/object/InterfacePtr.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextInternal.h"
#include "host/text/story/TextOpsSupport.h"

#include <tuple>
#include <vector>

namespace qhost::text {

using ops::Run;

// The UID is assigned inside the command, so it may already be set when a later step fails. The
// final test on the error code keeps such a UID from reaching the caller, who gets kInvalidUID for
// a failure as for a null database.
UID NewStory(IDataBase* db, int32 orientation) {
    if (!db) return kInvalidUID;
    UID story;
    const ErrorCode e = Run("New Story", kTextChangedMessage, {}, [&]() {
        story = db->NewUID(kTextStoryBoss);
        TextModelImpl* m = GetTextModelImpl(db, story);
        if (!m) return kFailure;
        m->InitEmpty();
        // The ruby strand is not among those made here, so a story may lack one; DeleteStory
        // therefore tests each strand's UID before deleting it.
        for (ClassID cls : {kCharAttrStrandBoss, kParaAttrStrandBoss, kComposedLineStrandBoss})
            if (ErrorCode e = CreateStrandRaw(*m, cls); e != kSuccess) return e;
        // Zero is StoryOrientation::kHorizontal, and a new story is left as it is for that value.
        if (orientation != 0)
            if (InterfacePtr<IStoryOrientation> o(db, story, IID_ISTORYORIENTATION); o)
                o->SetOrientation(orientation);
        InterfacePtr<IStoryList> list(db, db->GetRootUID(), IID_ISTORYLIST);
        if (list) list->AddStory(story);
        return kSuccess;
    });
    return e == kSuccess ? story : kInvalidUID;
}

[[nodiscard]] ErrorCode DeleteStory(const UIDRef& story) {
    return Run("Delete Story", kTextChangedMessage, {}, [story]() {
        IDataBase* db = story.GetDataBase();
        TextModelImpl* m = GetTextModelImpl(db, story.GetUID());
        if (!m) return kInvalidParameterError;
        // The story's anchored items go with it.
        std::vector<UID> wrappers;
        // The UIDs are gathered into a list of their own first, so that deleting the items does
        // not disturb the walk that finds them.
        for (const AnchoredRecord& r : ListAnchoredItems(m, TextRange(0, m->TotalLength())))
            wrappers.push_back(r.inlineItem);
        if (ErrorCode e = DeleteWrappers(db, wrappers); e != kSuccess) return e;
        InterfacePtr<ITableList> tables(story, IID_ITABLELIST);
        for (int32 i = 0; tables && i < tables->GetModelCount(); ++i)
            std::ignore = db->DeleteUID(tables->GetNthModelUID(i));
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        // Frames outlive their story: they are detached by naming no story, a state the check at
        // load accepts. Left naming the deleted story, they would make a saved file fail that
        // check.
        for (int32 i = 0; frames && i < frames->GetFrameCount(); ++i)
            if (InterfacePtr<ITextFrameColumn> f(db, frames->GetFrameUID(i), IID_ITEXTFRAMECOLUMN);
                f)
                f->SetStoryUID(kInvalidUID);
        for (ClassID cls :
             {kCharAttrStrandBoss, kParaAttrStrandBoss, kRubyStrandBoss, kComposedLineStrandBoss})
            if (UID s = m->GetStrandUID(cls); s.IsValid()) std::ignore = db->DeleteUID(s);
        InterfacePtr<IStoryList> list(db, db->GetRootUID(), IID_ISTORYLIST);
        if (list) list->RemoveStory(story.GetUID());
        // The story goes last because the table list, the frame list and the strand UIDs above are
        // all read through it.
        return db->DeleteUID(story.GetUID());
    });
}

[[nodiscard]] ErrorCode SetStoryOrientation(const UIDRef& story, int32 orientation) {
    return Run("Story Orientation", kTextAttrChangedMessage, story, [=]() {
        InterfacePtr<IStoryOrientation> o(story, IID_ISTORYORIENTATION);
        if (!o) return kFailure;
        o->SetOrientation(orientation);
        return kSuccess;
    });
}

} // namespace qhost::text
