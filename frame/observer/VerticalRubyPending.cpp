// The vertical-ruby layout is not built yet: a re-layout fails and changes
// nothing. Leaving a document still detaches from its stories.

#include "frame/observer/VerticalRubyHooks.h"

#include "frame/ui/WidgetUtils.h"
#include "host/command/ISubject.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/StoryInterfaces.h"
#include "host/text/TextIDs.h"

int32 RelayoutVerticalRuby(IObserver*, const UIDRef&) {
    return kFailure;
}

void DetachFromRubyStories(IObserver* observer, IDocument* document) {
    InterfacePtr<IStoryList> stories(document, IID_ISTORYLIST);
    if (!observer || !stories) return;
    for (int32 i = 0; i < stories->GetUserAccessibleStoryCount(); ++i) {
        InterfacePtr<ISubject> subject(stories->GetNthUserAccessibleStoryUID(i), IID_ISUBJECT);
        if (subject) DetachFromSubject(observer, subject, IID_ITEXTMODEL);
    }
}
