#pragma once
// What the Chinese tools offer the rest of the plug-in: to the frame, the
// Chinese index, made from text in chosen character or paragraph styles with
// the options of the Chinese index dialog's widgets, and what the document
// observer needs of vertical ruby; to the stroke-order tools, the stroke
// count of the pronunciation table. Both operations that change the index
// run inside the caller's sequence and return 0 on success, 1 on any
// failure, refusal or cancel (the caller rolls back).

#include "frame/FrameIDs.h"
#include "host/base/Types.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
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

// The number of strokes of an ideograph, as the pronunciation table gives it.
// The stroke-order fonts and the stroke-order tool count on the same number to
// find a character's stroke and stage glyphs. Defined for U+4E00..U+9FA5; 0
// outside that range, where the table has no entry.
int32 GetStrokeCount(const UTF32TextChar& c);
