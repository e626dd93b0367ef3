// The story's notes interface over the host's footnote and anchored-item
// operations.

#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/footnotes/Footnotes.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/story/AnchoredItems.h"
#include "host/text/story/IStoryNotes.h"

namespace {

// Keeps no state of its own: queries fetch the text model from the same object on each call, and
// edits pass the story's UIDRef on. Calls are qualified with qhost::text because a member of the
// same name would otherwise hide the free function.
class StoryNotes : public IStoryNotes {
public:
    std::vector<FootnoteRecord> ListFootnotes(const TextRange& range) const override {
        return qhost::text::ListFootnotes(Model().get(), range);
    }
    int32 GetFootnoteThread(int32 anchor) const override {
        return qhost::text::FootnoteThreadAt(Model().get(), anchor);
    }
    int32 GetFootnotePrefixLength(int32 thread) const override {
        return qhost::text::FootnotePrefixLength(Model().get(), thread);
    }
    int32 GetFootnoteNumber(int32 anchor) const override {
        return qhost::text::FootnoteNumber(Model().get(), anchor);
    }
    // The closing paragraph end is added to `text`, so four units make a thread of five. Text
    // holding an anchor character is refused.
    [[nodiscard]] ErrorCode InsertFootnote(int32 at, const WideString& text) override {
        return qhost::text::InsertFootnote(::GetUIDRef(this), at, text);
    }
    // Cuts must be in ascending order, apart, and before the primary thread's final paragraph end;
    // one bad cut refuses the whole list. A cut of [10, 20) with text [12, 18) leaves one
    // reference unit and a note thread of seven.
    [[nodiscard]] ErrorCode
    InsertFootnotesFromText(const std::vector<NoteFromText>& notes) override {
        return qhost::text::InsertFootnotesFromText(::GetUIDRef(this), notes);
    }
    // Anchors must be strictly ascending references in the primary thread, and one unfit note
    // refuses them all. With one-unit markers, a six-unit note puts eight units in place of its
    // reference. An invalid `characterStyle` leaves the character attributes as they were.
    [[nodiscard]] ErrorCode ReplaceFootnotesWithText(const std::vector<int32>& anchors,
                                                     const WideString& opening,
                                                     const WideString& closing,
                                                     UID characterStyle) override {
        return qhost::text::ReplaceFootnotesWithText(::GetUIDRef(this), anchors, opening, closing,
                                                     characterStyle);
    }
    std::vector<AnchoredRecord> ListAnchoredItems(const TextRange& range) const override {
        return qhost::text::ListAnchoredItems(Model().get(), range);
    }
    // The UID is looked up in this story's own database.
    UIDRef GetAnchoredItem(UID inlineItem) const override {
        return qhost::text::AnchoredItemOf(::GetDataBase(this), inlineItem);
    }
    AnchorPlacement GetAnchorPlacement(int32 at) const override {
        return qhost::text::AnchoredPlacementAt(Model().get(), at);
    }
    [[nodiscard]] ErrorCode AnchorItem(int32 at, const UIDRef& item,
                                       const AnchorPlacement& placement) override {
        return qhost::text::AnchorItem(::GetUIDRef(this), at, item, placement);
    }
    [[nodiscard]] ErrorCode DeleteAnchoredItem(int32 at) override {
        return qhost::text::DeleteAnchoredItem(::GetUIDRef(this), at);
    }
    [[nodiscard]] ErrorCode DeleteAnchoredItems(std::vector<int32> at) override {
        return qhost::text::DeleteAnchoredItems(::GetUIDRef(this), std::move(at));
    }
    [[nodiscard]] ErrorCode CopyTextTo(const TextRange& range, const UIDRef& destination,
                                       int32 at) override {
        return qhost::text::CopyTextTo(::GetUIDRef(this), range, destination, at);
    }
    [[nodiscard]] ErrorCode MoveTextTo(const TextRange& range, const UIDRef& destination,
                                       int32 at) override {
        return qhost::text::MoveText(::GetUIDRef(this), range, destination, at);
    }

private:
    // The returned pointer is a temporary that lives until the calling expression ends, so the raw
    // pointer from get() must not be kept beyond it.
    InterfacePtr<ITextModel> Model() const {
        return InterfacePtr<ITextModel>(this, IID_ITEXTMODEL);
    }
};

} // namespace

HOST_IMPLEMENTATION(StoryNotes, kStoryNotesImpl);
