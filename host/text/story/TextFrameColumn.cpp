/*
 * Ties a text frame to its share of a story's text and cuts its box into columns. The object keeps
 * the UIDs of its story and page item rather than results, so the frame's index, text range and
 * box are looked up through the database at every call. A text range takes two steps: the story's
 * frame list turns this object's UID into an index, and the composed line strand answers for that
 * index. Setters call PreDirty before they touch a field.
 */
#include "host/model/ModelStream.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"

#include <algorithm>
#include <cmath>

namespace {
// Empty when the story has no text model or no composed line strand; TextStart and TextSpan test
// for that and answer 0.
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

bool ITextFrameColumn::ValidColumns(int32 count, PMReal gutter) {
    return count >= 1 && count <= kMaxFrameColumns && std::isfinite(gutter) && gutter >= 0 &&
           gutter <= kMaxColumnGutter;
}

bool ITextFrameColumn::ColumnsFit(const PMRect& content, bool vertical, int32 count,
                                  PMReal gutter) {
    if (!ValidColumns(count, gutter)) return false;
    const PMReal across = vertical ? content.Height() : content.Width();
    // The gutters alone must leave some room: 3 columns with a gutter of 50 in a width of 100
    // leave 0 and are refused, while a gutter of 12 leaves 76.
    return across - gutter * (count - 1) > 0;
}

PMRect ITextFrameColumn::GetColumnBounds(int32 i) const {
    const PMRect content = GetContentBounds();
    if (i < 0 || i >= columns_) return PMRect();
    if (columns_ == 1) return content;
    InterfacePtr<IStoryOrientation> orientation(::GetDataBase(this), story_, IID_ISTORYORIENTATION);
    const bool vertical = orientation && orientation->GetOrientation() != 0;
    const PMReal across = vertical ? content.Height() : content.Width();
    // Across 100 with 3 columns and a gutter of 8, the size is (100 - 16) / 3 = 28, so column 1
    // runs from 36 to 64. Across 20 with a gutter of 12 the size is held at 0 and the columns
    // stand at 0, 12 and 20.
    const PMReal size = std::max<PMReal>(0, (across - gutter_ * (columns_ - 1)) / columns_);
    // Columns of no size still stand in order, so that lines never cross.
    const PMReal from = std::min(across, (size + gutter_) * i);
    const PMReal to = std::min(across, from + size);
    if (vertical)
        return PMRect(content.Left(), content.Top() + from, content.Right(), content.Top() + to);
    return PMRect(content.Left() + from, content.Top(), content.Left() + to, content.Bottom());
}

// The pair is stored as given and must satisfy ValidColumns, since ReadWrite fails the stream when
// it reads one that does not.
void ITextFrameColumn::SetColumns(int32 count, PMReal gutter) {
    PreDirty();
    columns_ = count;
    gutter_ = gutter;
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
    PMReal l = fallback_.Left(), t = fallback_.Top(), r = fallback_.Right(), b = fallback_.Bottom();
    s->XferReal(l);
    s->XferReal(t);
    s->XferReal(r);
    s->XferReal(b);
    fallback_ = PMRect(l, t, r, b);
    // A single column with the default gutter writes nothing more, so that
    // files saved before frames had columns read and save as they were.
    const bool single = columns_ == 1 && gutter_ == kDefaultColumnGutter;
    if (s->IsWriting() && single) return;
    // A record that ends after the bounds is the short form. The defaults are set outright because
    // the object may hold other columns when it is read into.
    if (s->IsReading() && s->AtEnd()) {
        columns_ = 1;
        gutter_ = kDefaultColumnGutter;
        return;
    }
    s->XferInt32(columns_);
    s->XferReal(gutter_);
    if (s->IsReading() && !ValidColumns(columns_, gutter_)) s->SetFailed();
}

HOST_PERSISTENT_IMPLEMENTATION(ITextFrameColumn, kTextFrameColumnImpl);
