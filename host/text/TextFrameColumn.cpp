/*
 * Answers for one text frame by asking other objects: its index comes from the story's frame list,
 * its text range from the composed line strand, and its area from the page item. The frame itself
 * stores two UIDs and the fallback bounds, and each setter calls PreDirty before it changes a
 * field.
 */
#include "host/model/ModelStream.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/IComposedLineStrand.h"
#include "host/text/ITextFrameColumn.h"
#include "host/text/ITextModel.h"
#include "host/text/StoryInterfaces.h"

namespace {
// Gives an empty pointer when the story has no text model, so callers test the result before use.
InterfacePtr<IComposedLineStrand> Wax(IDataBase* db, UID story) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    if (!model) return {};
    return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
}
} // namespace

int32 ITextFrameColumn::GetFrameIndex() const {
    InterfacePtr<IFrameList> frames(::GetDataBase(this), story_, IID_IFRAMELIST);
    return frames ? frames->GetFrameIndex(::GetUID(this)) : -1;
}

int32 ITextFrameColumn::TextStart() const {
    // The strand is asked by frame index, so a frame outside the list (-1) reports 0.
    const int32 i = GetFrameIndex();
    auto wax = Wax(::GetDataBase(this), story_);
    return i < 0 || !wax ? 0 : wax->GetFrameTextStart(i);
}

int32 ITextFrameColumn::TextSpan() const {
    const int32 i = GetFrameIndex();
    auto wax = Wax(::GetDataBase(this), story_);
    return i < 0 || !wax ? 0 : wax->GetFrameTextSpan(i);
}

PMRect ITextFrameColumn::GetContentBounds() const {
    InterfacePtr<IGeometry> geometry(::GetDataBase(this), item_, IID_IGEOMETRY);
    return geometry ? geometry->GetInnerBounds() : fallback_;
}

void ITextFrameColumn::SetStoryUID(UID story) {
    PreDirty();
    story_ = story;
}

void ITextFrameColumn::SetPageItemUID(UID item) {
    PreDirty();
    item_ = item;
}

void ITextFrameColumn::SetFallbackBounds(const PMRect& r) {
    PreDirty();
    fallback_ = r;
}

void ITextFrameColumn::ReadWrite(IPMStream* s, ImplementationID) {
    qhost::model::XferUID(s, story_);
    qhost::model::XferUID(s, item_);
    // The same calls serve reading and writing: the locals carry the old values in and the
    // transferred ones out. Their order fixes the stored layout.
    PMReal l = fallback_.Left(), t = fallback_.Top(), r = fallback_.Right(), b = fallback_.Bottom();
    s->XferReal(l);
    s->XferReal(t);
    s->XferReal(r);
    s->XferReal(b);
    fallback_ = PMRect(l, t, r, b);
}

HOST_PERSISTENT_IMPLEMENTATION(ITextFrameColumn, kTextFrameColumnImpl);
