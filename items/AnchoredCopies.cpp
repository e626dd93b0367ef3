/*
 * Anchors duplicates of one page item in the text at the occurrences of a searched text, and
 * composes the short description of an item's style and size. A run collects the hits first, then
 * works through them from last to first. For each hit it duplicates the item, inserts a
 * one-character placeholder in the story and ties the copy to that character; a replacing run then
 * deletes the matched text. Hits that cannot take an anchor are passed over, while a failed step
 * or a cancel ends the run with kFailure. Copies anchored earlier in the run are not taken back
 * here.
 */
#include "items/AnchoredCopies.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IStoryNotes.h"
#include "host/text/story/ITextModel.h"
#include "host/ui/Alerts.h"
#include "items/AnchorTargets.h"

#include <tuple>

namespace {

// Exactly one character long. Abandon relies on that when it deletes a length of 1 to take the
// placeholder out again.
const WideString kPlaceholder(std::u16string(1, char16_t(kTextChar_AnchoredObject)));

// Marks the string as not to be translated, so that the literal is shown as it is written here.
PMString Text(const char* utf8) {
    return PMString(utf8, PMString::kDontTranslateDuringCall);
}

// Every placement but kBefore gives the end of the hit, replacing included. For a hit from 10 to
// 14, kBefore gives 10 and the others 14. With kReplace the matched text must stay in front of the
// new character, so that its range still holds when AnchorCopyAt deletes it afterwards.
int32 AnchorPosition(const AnchorTarget& hit, AnchorPlacement placement) {
    return placement == AnchorPlacement::kBefore ? hit.start : hit.end;
}

// Copies are anchored only in a story's own text, before its final
// paragraph end: not in a table cell's or a footnote's text.
bool CanAnchorAt(const ITextModel* model, int32 p) {
    // The bound is exclusive because the span counts the final paragraph end. With a span of 20
    // that character has index 19, so 19 is the last position allowed and an insertion there still
    // lands in front of it. An empty story has a span of 1 and accepts position 0.
    return p >= 0 && p < model->GetPrimaryStoryThreadSpan();
}

// Takes back what an occurrence left when it failed half-way; the failure
// reported is the one that came first.
void Abandon(ITextModel* model, int32 p, bool placeholder, const UIDRef& copy) {
    // The placeholder stands at p only if its insertion succeeded, so the caller says whether
    // there is one. Without that flag, a failed insertion would cost the story one character of
    // its own text. Both results are dropped, so the copy is deleted even when the character could
    // not be.
    if (placeholder) std::ignore = model->Delete(p, 1);
    std::ignore = DeleteItems(UIDList(copy));
}

// Handles one hit. The caller must already have checked the position with CanAnchorAt and must
// pass the model that belongs to the story. The order matters: the copy has to exist before it can
// be anchored, its character must stand in the text before AnchorItem is given the position, and
// the matched text goes last, so a failure up to the anchoring leaves it in place.
[[nodiscard]] ErrorCode AnchorCopyAt(const UIDRef& item, const UIDRef& story, ITextModel* model,
                                     const AnchorTarget& hit, AnchorPlacement placement) {
    const int32 p = AnchorPosition(hit, placement);
    UIDRef copy;
    // The copy is made in the story's database, since it is to be anchored in that story. Nothing
    // has been inserted yet, so a failure here needs no Abandon.
    if (DuplicatePageItem(item, story.GetDataBase(), &copy) != kSuccess) return kFailure;
    // From here on a failure has to remove the copy, which would otherwise stay behind as a loose
    // page item.
    if (model->Insert(p, &kPlaceholder) != kSuccess) {
        Abandon(model, p, false, copy);
        return kFailure;
    }
    // A story without the notes interface is treated like a failed anchoring: both the placeholder
    // and the copy are taken back.
    InterfacePtr<IStoryNotes> notes(story, IID_ISTORYNOTES);
    if (!notes || notes->AnchorItem(p, copy) != kSuccess) {
        Abandon(model, p, true, copy);
        return kFailure;
    }
    // The matched text lies wholly in front of the placeholder, so inserting that character did
    // not move it. For a hit from 10 to 14 the placeholder went in at 14; deleting 4 characters
    // from 10 leaves it at 10, where the text began. An empty hit has nothing to delete and counts
    // as done.
    if (placement == AnchorPlacement::kReplace && hit.end > hit.start)
        return model->Delete(hit.start, hit.end - hit.start) == kSuccess ? kSuccess : kFailure;
    return kSuccess;
}

} // namespace

// The invalid UID names no parent, which leaves the place of the copy to the database. The result
// is written only on success, so after a failure the caller's reference is unchanged. Callers that
// do not need the reference may pass null.
[[nodiscard]] ErrorCode DuplicatePageItem(const UIDRef& item, IDataBase* db, UIDRef* copy) {
    UIDRef made;
    // A reported success that comes without a valid reference counts as a failure, so kSuccess
    // here guarantees a copy that can be used.
    if (DuplicateItemInto(item, UIDRef(db, kInvalidUID), &made) != kSuccess || !made.IsValid())
        return kFailure;
    if (copy) *copy = made;
    return kSuccess;
}

// Returns kSuccess when there is no hit or when hits were skipped, so success does not mean that a
// copy was made. A cancel gives the same kFailure as a failed step.
[[nodiscard]] ErrorCode AnchorCopiesAtOccurrences(const UIDRef& item,
                                                  const AnchorRequest& request) {
    K2Vector<AnchorTarget> hits;
    // A search that stopped early still found what it found.
    std::ignore =
        FindAnchorTargets(hits, request.text, request.paragraphStyle, request.characterStyle);
    const auto count = static_cast<int32>(hits.size());
    // The positions match the step counter below: with 5 hits, step runs from 0 to 4 while k runs
    // from 4 down to 0.
    RangeProgressBar bar(Text("Creating"), 0, count - 1);
    IDataBase* db = GetDatabaseOrFront(nullptr);
    // The geometry is not read; it serves as a test that the item can be placed at all.
    InterfacePtr<IGeometry> geometry(item, IID_IGEOMETRY);
    // Goes backwards because each insertion or deletion shifts the text behind it. With hits at 5
    // and 20 and kBefore, anchoring at 5 first would push the second hit to 21, while starting at
    // 20 leaves 5 valid. This depends on FindAnchorTargets listing the hits of a story in
    // ascending order.
    for (int32 k = count - 1, step = 0; k >= 0; --k, ++step) {
        bar.SetPosition(step);
        // Asked before the hit is touched, so a cancel falls between two occurrences and leaves
        // none half done.
        if (bar.WasCancelled()) return kFailure;
        const AnchorTarget& hit = hits[static_cast<size_t>(k)];
        const UIDRef story(db, hit.story);
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        // Skips the hit instead of failing. The database, the item and its geometry are the same
        // for all hits, so if one of these is missing every hit is skipped; a missing model
        // concerns just the hits of that story.
        if (!db || !model || !item.GetDataBase() || !geometry) continue;
        // A hit in a table cell or a footnote is passed over, and the run goes on with the
        // remaining ones.
        if (!CanAnchorAt(model, AnchorPosition(hit, request.placement))) continue;
        if (AnchorCopyAt(item, story, model, hit, request.placement) != kSuccess) return kFailure;
    }
    return kSuccess;
}

// Builds the text in a local string and assigns it at the very end, so when this returns false the
// caller's summary keeps its former content. It returns false when the item lacks a style
// reference or a geometry, or when the applied style cannot be opened.
bool DescribeAnchorItem(const UIDRef& item, PMString& summary) {
    InterfacePtr<IObjectStyleRef> applied(item, IID_IOBJECTSTYLEREF);
    if (!applied) return false;
    InterfacePtr<IStyleInfo> style(item.GetDataBase(), applied->GetAppliedStyle(), IID_ISTYLEINFO);
    if (!style) return false;
    PMString name = style->GetName();
    // A translatable name is taken as the mark of a style supplied by the host. The answer is kept
    // from before Translate because it is needed again below, to decide on the hint.
    const bool hostStyle = name.IsTranslatable();
    if (hostStyle) name.Translate();
    InterfacePtr<IGeometry> geometry(item, IID_IGEOMETRY);
    if (!geometry) return false;
    // The default matrix is the identity, so the box is not mapped into another coordinate system
    // before its width and height are taken.
    const PMRect box = geometry->GetBoundingBox(PMMatrix());
    // The labels are Chinese: the applied style with its name on an indented line of its own, then
    // the size. A carriage return separates the lines.
    PMString text = Text("应用样式：\r    ");
    text += name;
    // For a host style, an extra line recommends using a custom object style instead.
    if (hostStyle) text += Text("\r    (建议使用自定义对象样式）");
    text += Text("\r大小：");
    // Width and height are the differences of opposite edges, written in points with 2 as the
    // number of decimals. A box from 10 to 110 across and from 20 to 70 down is 100 wide and 50
    // high.
    text.AppendNumber(box.Right() - box.Left(), 2, kFalse, kFalse);
    text += Text("pt × ");
    text.AppendNumber(box.Bottom() - box.Top(), 2, kFalse, kFalse);
    text += Text("pt");
    summary = text;
    return true;
}
