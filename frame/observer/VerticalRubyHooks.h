#pragma once
// What the document observer needs of vertical ruby: the mode a story
// carries and the re-layout of a story's ruby. The vertical-ruby panel owns
// them (chinese/VerticalRuby.cpp).

#include "frame/FrameIDs.h"
#include "host/base/UID.h"
#include "host/object/IPMUnknown.h"
#include "host/text/TextTypes.h"

class IDocument;
class IObserver;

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
int32 RelayoutVerticalRuby(IObserver* observer, const UIDRef& story);
// The same for the paragraphs an edit touched (the range of the changed text).
int32 RelayoutVerticalRuby(IObserver* observer, const UIDRef& story, const TextRange& touched);
// Detaches the observer from every story of the document it watches.
void DetachFromRubyStories(IObserver* observer, IDocument* document);
