#pragma once
// Page items anchored in text. An anchored item stands at an anchored-object
// character (U+FFFC) of a story's own text or of a table cell's: the character
// carries, as a character attribute, the inline wrapper (kInlineBoss) whose
// only child is the item, and where the item stands relative to its line.
// The wrapper sits in the spread layer of the story's first frame; the
// composer places the item at its character and the frame showing that line
// draws it there, so an item whose character is overset is not drawn. The
// plug-in reaches these through the story's IStoryNotes.

#include "host/base/PMRect.h"
#include "host/base/UID.h"
#include "host/object/HostIDs.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextIDs.h"

#include <functional>
#include <vector>

// Character attribute (UID): the inline wrapper anchored at the character.
constexpr ClassID kTextAttrAnchoredItemBoss = qhost::ids::T + 0x48;
constexpr ClassID kAnchorItemCmdBoss = qhost::ids::T + 0x74;
// Character attributes of the anchored-object character: how the item stands
// (int32, an AnchorPlacement::Kind) and, when custom, its offsets (PMReal).
constexpr ClassID kTextAttrAnchorPlacementBoss = qhost::ids::T + 0x49;
constexpr ClassID kTextAttrAnchorXOffsetBoss = qhost::ids::T + 0x4A;
constexpr ClassID kTextAttrAnchorYOffsetBoss = qhost::ids::T + 0x4B;

namespace qhost::text {

// The anchored items whose characters lie in the range, in text order.
std::vector<AnchoredRecord> ListAnchoredItems(const ITextModel* model, const TextRange& range);
// The wrapper anchored at the index, or kInvalidUID.
UID AnchoredInlineAt(const ITextModel* model, int32 index);
// The item a wrapper holds, or an invalid reference.
UIDRef AnchoredItemOf(IDataBase* db, UID inlineItem);

// How the item anchored at the index stands (inline when nothing is set).
AnchorPlacement AnchoredPlacementAt(const ITextModel* model, int32 index);

// Anchors `item` at the anchored-object character at `at` of the story's own
// text or a cell's; the item leaves the place it had. One command in the caller's sequence.
[[nodiscard]] ErrorCode AnchorItem(const UIDRef& story, int32 at, const UIDRef& item,
                                   const AnchorPlacement& placement = {});
// Deletes the anchored-object character at `at` and the item anchored there.
[[nodiscard]] ErrorCode DeleteAnchoredItem(const UIDRef& story, int32 at);
// Deletes the anchored-object characters at the indices (as the text stands
// before the change) and their items, as one command.
[[nodiscard]] ErrorCode DeleteAnchoredItems(const UIDRef& story, std::vector<int32> at);

// An item goes with the anchored-object character it stands at. The raw
// edits that take units out of a story note the items anchored there (not
// while undo or redo puts a story back); a text command that succeeded then
// deletes, in its own step, each noted item that no anchored-object character
// of its story names any more. A move that takes the character out and puts
// it back in the same command keeps its item.
void NoteRemovedAnchors(const ITextModel& model, int32 at, int32 length);
// Runs a text command's change, then deletes the items it left without an anchor.
[[nodiscard]] ErrorCode RunDeletingUnanchoredItems(const std::function<ErrorCode()>& change);
// While one lives, deleted text keeps its items: a move that deletes the text
// before pasting its copy deletes them itself, once the copy has taken them.
class KeepAnchoredItems {
public:
    KeepAnchoredItems();
    ~KeepAnchoredItems();
    KeepAnchoredItems(const KeepAnchoredItems&) = delete;
    KeepAnchoredItems& operator=(const KeepAnchoredItems&) = delete;
};

// Raw steps, inside a command. A copy of the wrapper `wrapper` of database
// `from` (its item with it: a new UID, the same geometry and content) anchored
// at the anchored-object character at `at` (own text or a cell's); with no
// wrapper to copy the character is left with no item.
[[nodiscard]] ErrorCode AnchorCopyOfWrapper(const UIDRef& story, int32 at, IDataBase* from,
                                            UID wrapper);
// Deletes wrappers with their items (those already gone are skipped).
[[nodiscard]] ErrorCode DeleteWrappers(IDataBase* db, const std::vector<UID>& wrappers);

} // namespace qhost::text
