/*
 * Merges the edits made since the last pass into one stretch, from the first index touched to the
 * end of the new text, plus the net shift of the text behind it. The first edit sets the stretch
 * and later ones widen it, each moving the end into the text's new positions. Once the whole story
 * is due, text and range edits are dropped.
 */
#include "host/compose/ComposeDamage.h"

#include <algorithm>

namespace qhost::compose {

ComposeDamage ComposeDamage::Clean() {
    ComposeDamage d;
    d.flags_ = DamageFlags();
    return d;
}

ComposeDamage ComposeDamage::StartingAt(int32 first, int32 lastNew, int32 delta,
                                        DamageFlags flags) {
    ComposeDamage d;
    d.flags_ = flags;
    d.first_ = first;
    d.lastNew_ = lastNew;
    d.delta_ = delta;
    return d;
}

void ComposeDamage::TextInserted(int32 at, int32 length) {
    if (WholeStory()) return;
    if (!Pending()) {
        *this = StartingAt(at, at + length, length);
        return;
    }
    first_ = std::min(first_, at);
    if (lastNew_ > at) lastNew_ += length;
    lastNew_ = std::max(lastNew_, at + length);
    delta_ += length;
}

void ComposeDamage::TextDeleted(int32 at, int32 length) {
    if (WholeStory()) return;
    if (!Pending()) {
        *this = StartingAt(at, at, -length);
        return;
    }
    first_ = std::min(first_, at);
    // With lastNew_ at 10, deleting 4 units at 2 gives 6; deleting 4 at 8 cuts through the end and
    // gives 8.
    if (lastNew_ >= at + length)
        lastNew_ -= length;
    else if (lastNew_ > at)
        lastNew_ = at;
    lastNew_ = std::max(lastNew_, at);
    delta_ -= length;
}

void ComposeDamage::Range(int32 start, int32 end) {
    if (WholeStory()) return;
    if (!Pending()) {
        *this = StartingAt(start, end, 0);
        return;
    }
    first_ = std::min(first_, start);
    lastNew_ = std::max(lastNew_, end);
}

void ComposeDamage::FramesChanged(int32 from) {
    if (!Pending()) *this = StartingAt(from, from, 0, DamageFlag::kPending | DamageFlag::kNoReuse);
    first_ = std::min(first_, from);
    flags_.Set(DamageFlag::kNoReuse);
}

} // namespace qhost::compose
