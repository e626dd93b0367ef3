#pragma once
// What the Chinese tools offer subsystem 1: the Chinese index, made from
// text in chosen character or paragraph styles with the options of the
// Chinese index dialog's widgets, and what the document observer needs of
// vertical ruby. Both operations that change the index run inside the
// caller's sequence and return 0 on success, 1 on any failure, refusal or
// cancel (the caller rolls back).

#include "frame/FrameIDs.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/TextTypes.h"

class IDocument;
class IObserver;
class IPanelControlData;

[[nodiscard]] int32 BuildChineseIndex(IPanelControlData* panel);

// Deletes every topic of the front document's index. `deleted` (optional)
// receives the number of topics deleted.
[[nodiscard]] int32 DeleteChineseIndex(int32* deleted = nullptr);

// The number of topics in the front document's index (0 without one).
int32 CountChineseIndexTopics();

// The vertical-ruby mode a story carries.
class IVRubyData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IVRUBYDATA;
    virtual bool16 IsMode0() const = 0;
    virtual bool16 IsMode1() const = 0;
    virtual bool16 IsMode2() const = 0;
    virtual void SetMode(const int32& mode) = 0;
};

// Lays the story's vertical ruby out again; detaches the observer from the
// story while it writes. 0 on success.
[[nodiscard]] int32 RelayoutVerticalRuby(IObserver* observer, const UIDRef& story);
// The same for the paragraphs an edit touched (the range of the changed text).
[[nodiscard]] int32 RelayoutVerticalRuby(IObserver* observer, const UIDRef& story,
                                         const TextRange& touched);
// Detaches the observer from every story of the document it watches.
void DetachFromRubyStories(IObserver* observer, IDocument* document);
