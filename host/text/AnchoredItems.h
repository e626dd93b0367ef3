#pragma once
// Page items anchored in text. An anchored item stands at an anchored-object
// character (U+FFFC) of a story's own text: the character carries, as a
// character attribute, the inline wrapper (kInlineBoss) whose only child is
// the item. The wrapper sits in the spread layer of the story's first frame,
// so the item is drawn with the page, where it stood when it was anchored.

#include "host/base/UID.h"
#include "host/object/HostIDs.h"
#include "host/text/ITextModel.h"
#include "host/text/TextIDs.h"

#include <vector>

constexpr char32_t kTextChar_AnchoredObject = 0xFFFC;
// Character attribute (UID): the inline wrapper anchored at the character.
constexpr ClassID kTextAttrAnchoredItemBoss = qhost::ids::T + 0x48;
constexpr ClassID kAnchorItemCmdBoss = qhost::ids::T + 0x74;

namespace qhost::text {

struct AnchoredRecord {
    int32 index = -1; // of the anchored-object character
    UID inlineItem;   // the wrapper (class kInlineBoss)
};

// The anchored items whose characters lie in the range, in text order.
std::vector<AnchoredRecord> ListAnchoredItems(const ITextModel* model, const TextRange& range);
// The wrapper anchored at the index, or kInvalidUID.
UID AnchoredInlineAt(const ITextModel* model, int32 index);
// The item a wrapper holds, or an invalid reference.
UIDRef AnchoredItemOf(IDataBase* db, UID inlineItem);

// Anchors `item` at the anchored-object character at `at` of the story's own
// text; the item leaves the place it had. One command in the caller's sequence.
ErrorCode AnchorItem(const UIDRef& story, int32 at, const UIDRef& item);
// Deletes the anchored-object character at `at` and the item anchored there.
ErrorCode DeleteAnchoredItem(const UIDRef& story, int32 at);

} // namespace qhost::text
