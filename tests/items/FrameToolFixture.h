#pragma once
// A document with text for the frame tools, and running a tool the way the
// menu does: inside a named abortable sequence that a non-zero result rolls back.
// Built-in font at 12 pt: Latin letters 6 pt wide, lines 14.4 pt apart, so a
// frame 60 wide and 30 high shows two lines of ten letters.

#include "frame/CommandSequenceRunner.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/ui/Alerts.h"
#include "support/TextFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace qtest {

class FrameToolFixture : public TextFixture {
protected:
    int32 RunTool(const std::function<int32()>& worker, const char* name) {
        int32 result = -1;
        RunInAbortableSequence(
            [&] {
                result = worker();
                return result;
            },
            PMString(name, PMString::kDontTranslateDuringCall));
        return result;
    }
    void CancelNextProgressAt(int32 position) {
        InterfacePtr<IUIServices> ui(qhost::ui::QueryUIServices());
        ui->PushProgressCancel(position);
    }
    // The story a text-frame page item shows.
    UIDRef StoryOf(const UIDRef& frameItem) const {
        InterfacePtr<ITextFrameColumn> column(t->FrameObject(frameItem), IID_ITEXTFRAMECOLUMN);
        return column ? column->GetTextModelRef() : UIDRef();
    }
    std::string TextOf(const UIDRef& frameItem) const { return t->Text(StoryOf(frameItem)); }
    // The text the frame shows.
    std::string Shown(const UIDRef& frameItem) const {
        InterfacePtr<ITextFrameColumn> column(t->FrameObject(frameItem), IID_ITEXTFRAMECOLUMN);
        InterfacePtr<ITextModel> model(column->GetTextModelRef(), IID_ITEXTMODEL);
        return model->CopyText(column->TextStart(), column->TextSpan()).ToUTF8();
    }
    int32 FrameCount(const UIDRef& story) const {
        InterfacePtr<IFrameList> frames(story, IID_IFRAMELIST);
        return frames ? frames->GetFrameCount() : -1;
    }
    // The texts of the distinct stories of the frames, in frame order, joined.
    std::string JoinedStories(const std::vector<UIDRef>& frames) const {
        std::string all;
        std::vector<UID> seen;
        for (const UIDRef& f : frames) {
            const UIDRef s = StoryOf(f);
            if (std::find(seen.begin(), seen.end(), s.GetUID()) != seen.end()) continue;
            seen.push_back(s.GetUID());
            all += t->Text(s);
        }
        return all;
    }
    int32 StoryCount() const {
        InterfacePtr<IStoryList> list(doc, IID_ISTORYLIST);
        return list->GetUserAccessibleStoryCount();
    }
};

} // namespace qtest
