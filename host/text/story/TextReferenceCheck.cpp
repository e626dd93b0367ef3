// A loaded document's text objects must name objects that are there and of
// the right kind: the composer, the renderer and every text walk follow these
// references without asking again. A file whose story list, frame lists,
// frame objects, text frames or table lists name a missing or wrong object is
// refused at load, naming the objects.

#include "host/io/DocumentFile.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/SessionIDs.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"

#include <string>

namespace {

std::string Name(UID uid) {
    return "object " + std::to_string(uid.Get());
}

// The validity test comes first and short-circuits, so the interface is asked for only on an
// object the database knows. One answer covers both a missing object and one of another kind.
template <class I> bool Has(IDataBase& db, UID uid, PMIID iid) {
    return db.IsValidUID(uid) && InterfacePtr<I>(&db, uid, iid) != nullptr;
}

// Returns an empty string for a sound story, else the text of the first problem met; later
// problems of the same story go unreported. The story itself is tested before its frame list and
// table list are read.
std::string CheckStory(IDataBase& db, UID story) {
    if (!Has<ITextModel>(db, story, IID_ITEXTMODEL))
        return "the story list names " + Name(story) + ", which is not a story";
    InterfacePtr<IFrameList> frames(&db, story, IID_IFRAMELIST);
    for (int32 i = 0; frames && i < frames->GetFrameCount(); ++i) {
        const UID frame = frames->GetFrameUID(i);
        // A UID the database does not know is swapped for kInvalidUID before the lookup, so a
        // missing frame and an object of another kind share the message below.
        InterfacePtr<ITextFrameColumn> column(&db, db.IsValidUID(frame) ? frame : kInvalidUID,
                                              IID_ITEXTFRAMECOLUMN);
        if (!column)
            return "story " + std::to_string(story.Get()) + " flows into " + Name(frame) +
                   ", which is not a text frame";
        // The link runs both ways and must agree: if story 10 lists a frame that names story 12,
        // the file is refused although both stories may exist.
        if (column->GetStoryUID() != story)
            return Name(frame) + " is in the frames of story " + std::to_string(story.Get()) +
                   " but names story " + std::to_string(column->GetStoryUID().Get());
    }
    InterfacePtr<ITableList> tables(&db, story, IID_ITABLELIST);
    for (int32 i = 0; tables && i < tables->GetModelCount(); ++i)
        if (!db.IsValidUID(tables->GetNthModelUID(i)))
            return "story " + std::to_string(story.Get()) + " lists table " +
                   std::to_string(tables->GetNthModelUID(i).Get()) + ", which is missing";
    return {};
}

// Checks from both ends: first down from the story list, then over every object in the database,
// which also reaches frames that no story lists. The first error ends the check; an empty string
// lets the file load.
std::string CheckTextReferences(IDataBase& db) {
    InterfacePtr<IStoryList> stories(&db, db.GetRootUID(), IID_ISTORYLIST);
    for (int32 i = 0; stories && i < stories->GetAllTextModelCount(); ++i)
        if (std::string error = CheckStory(db, stories->GetNthTextModelUID(i).GetUID());
            !error.empty())
            return error;
    for (UID uid : db.AllUIDs()) {
        InterfacePtr<ITextFrameColumn> column(&db, uid, IID_ITEXTFRAMECOLUMN);
        // A text frame that names no story passes. DeleteStory leaves frames in that state when it
        // detaches them.
        if (column && column->GetStoryUID().IsValid() &&
            !Has<ITextModel>(db, column->GetStoryUID(), IID_ITEXTMODEL))
            return Name(uid) + " names story " + std::to_string(column->GetStoryUID().Get()) +
                   ", which is not there";
        InterfacePtr<IGraphicFrameData> frame(&db, uid, IID_IGRAPHICFRAMEDATA);
        if (frame && frame->GetTextContentUID().IsValid() &&
            !Has<ITextFrameColumn>(db, frame->GetTextContentUID(), IID_ITEXTFRAMECOLUMN))
            return Name(uid) + " shows the text of " + Name(frame->GetTextContentUID()) +
                   ", which is not a text frame object";
    }
    return {};
}

// Constructed during static initialization, which is how the check gets registered; no call to it
// by name is needed.
const qhost::ObjectGraphCheckRegistrar kTextReferenceCheck(CheckTextReferences);

} // namespace
