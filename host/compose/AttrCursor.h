#pragma once
// The attributes the composer needs for a stretch of text, resolved from the
// story's character, paragraph and ruby strands and their styles.

#include "host/compose/PlugInAttributes.h"
#include "host/compose/RubyLayout.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/IAttributeStrand.h"

#include <optional>

class IDataBase;
class ITextModel;

namespace qhost::compose {

constexpr PMReal kDefaultPointSize = 12;

// Resolved attributes of one stretch of text.
struct RunStyle {
    const Font* font = nullptr;
    PMReal pointSize = kDefaultPointSize;
    PMReal leading = 0; // 0: auto
    PMReal tracking = 0;
    // Fractions and degrees.
    PMReal xScale = 1, yScale = 1, skew = 0;
    // The swatch the glyphs are painted in (invalid: the default black).
    UID fillColor;
    RubyStyle ruby;
    // Null for text without plug-in attributes.
    std::shared_ptr<const RunAttributes> attributes;
};

// Walks the strands in text order and resolves the attributes once per run.
class AttrCursor {
public:
    AttrCursor(IDataBase* db, const ITextModel& model);
    // The ruby group at i (0: none), without moving the cursor.
    int32 RubyGroupAt(int32 i) const { return ruby_ ? RubyGroupOf(ruby_->GetRunAt(i)) : 0; }
    // The style at i; valid up to End().
    const RunStyle& At(int32 i);
    int32 End() const { return end_; }

private:
    void ResolveRuby(const AttributeRun& c, const AttributeRun& p, const AttributeRun& r);
    std::optional<AttrValue> Lookup(const AttributeRun& c, const AttributeRun& p, ClassID id);
    PMReal Real(const AttributeRun& c, const AttributeRun& p, ClassID id, PMReal fallback);
    WideString String(const AttributeRun& c, const AttributeRun& p, ClassID id);
    UID Swatch(const AttributeRun& c, const AttributeRun& p, ClassID id);

    IDataBase* db_;
    InterfacePtr<IAttributeStrand> chars_, paras_, ruby_;
    PlugInAttributeResolver plugIns_;
    RunStyle style_;
    int32 start_ = 0, end_ = 0;
};

} // namespace qhost::compose
