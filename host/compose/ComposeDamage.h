#pragma once
// What changed in a story since the composer last ran. The composer sets
// lines again from the paragraph of the first change and takes over the old
// lines after the last one when they come out at the same place; these
// records say how much of that it may do.

#include "host/base/Types.h"

namespace qhost::compose {

enum class DamageFlag : uint8 {
    // Something changed since the last pass.
    kPending = 1u << 0,
    // Nothing composed can be kept: a new or read story, or its orientation changed.
    kWholeStory = 1u << 1,
    // The old lines after the change cannot be taken over, though the ones
    // before it stay: frames moved, or a table's cells changed.
    kNoReuse = 1u << 2,
};

class DamageFlags {
public:
    constexpr DamageFlags() = default;
    constexpr DamageFlags(DamageFlag flag) : bits_(static_cast<uint8>(flag)) {}
    constexpr bool Has(DamageFlag flag) const { return (bits_ & static_cast<uint8>(flag)) != 0; }
    constexpr void Set(DamageFlag flag) { bits_ |= static_cast<uint8>(flag); }
    constexpr DamageFlags operator|(DamageFlag flag) const {
        DamageFlags f = *this;
        f.Set(flag);
        return f;
    }

private:
    uint8 bits_ = 0;
};

constexpr DamageFlags operator|(DamageFlag a, DamageFlag b) {
    return DamageFlags(a) | b;
}

// Text positions are those of the text as it is now, except where noted.
class ComposeDamage {
public:
    bool Pending() const { return flags_.Has(DamageFlag::kPending); }
    bool WholeStory() const { return flags_.Has(DamageFlag::kWholeStory); }
    // Whether old lines after the change may be taken over.
    bool MayReuse() const { return !WholeStory() && !flags_.Has(DamageFlag::kNoReuse); }
    // The first index a change touched.
    int32 First() const { return first_; }
    // The end of the changed text.
    int32 LastNew() const { return lastNew_; }
    // How far the text after the changes moved.
    int32 Delta() const { return delta_; }

    void TextInserted(int32 at, int32 length);
    void TextDeleted(int32 at, int32 length);
    // Attributes changed over [start, end).
    void Range(int32 start, int32 end);
    // Frames changed from the one that started at `from`.
    void FramesChanged(int32 from);
    // A change reaching past what the strand tracks: set everything again.
    void WholeStoryChanged() {
        flags_.Set(DamageFlag::kPending);
        flags_.Set(DamageFlag::kWholeStory);
    }
    // A table's cells changed: lines from its paragraph are set again.
    void CellsChanged() { flags_.Set(DamageFlag::kNoReuse); }
    void Reset() { *this = ComposeDamage{}; }
    void Clear() { *this = Clean(); }

private:
    static ComposeDamage Clean();
    static ComposeDamage StartingAt(int32 first, int32 lastNew, int32 delta,
                                    DamageFlags flags = DamageFlag::kPending);

    // A new strand has composed nothing yet.
    DamageFlags flags_ = DamageFlag::kPending | DamageFlag::kWholeStory;
    int32 first_ = 0;
    int32 lastNew_ = 0;
    int32 delta_ = 0;
};

} // namespace qhost::compose
