/*
 * Turns a text position into one resolved style and keeps it for the whole stretch it holds for.
 * At reads the run of each strand at the position, cuts the stretch at the nearest run end and
 * fills the style through Real, String and Swatch, which all rest on Lookup's order of precedence.
 * ResolveRuby runs last, because it falls back on the font and point size just found. The
 * reference handed out is to the cursor's own style, so a call outside the stretch overwrites it.
 */
#include "host/compose/AttrCursor.h"

#include "host/compose/FontManager.h"
#include "host/compose/TextAdornmentIDs.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryQueries.h"

#include <algorithm>

namespace qhost::compose {

namespace {

// A scale of 0 or less would set glyphs on top of each other: 100% instead.
PMReal ScaleFraction(PMReal percent) {
    return percent > 0 ? percent / 100 : 1;
}

} // namespace

AttrCursor::AttrCursor(IDataBase* db, const ITextModel& model) : db_(db), plugIns_(db) {
    chars_.reset(static_cast<IAttributeStrand*>(
        model.QueryStrand(kCharAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    paras_.reset(static_cast<IAttributeStrand*>(
        model.QueryStrand(kParaAttrStrandBoss, IID_IATTRIBUTESTRAND)));
    ruby_.reset(
        static_cast<IAttributeStrand*>(model.QueryStrand(kRubyStrandBoss, IID_IATTRIBUTESTRAND)));
}

const RunStyle& AttrCursor::At(int32 i) {
    // The stretch is half open and starts out as 0 to 0, so the first call always resolves.
    if (i >= start_ && i < end_) return style_;
    start_ = i;
    // Each run found can only shorten the stretch: character, paragraph and ruby runs ending at
    // 10, 40 and 25 give 10.
    end_ = INT32_MAX;
    AttributeRun c, p;
    if (chars_) {
        c = chars_->GetRunAt(i);
        if (c.value) end_ = std::min(end_, c.End());
    }
    if (paras_) {
        p = paras_->GetRunAt(i);
        if (p.value) end_ = std::min(end_, p.End());
    }
    AttributeRun r;
    if (ruby_) {
        r = ruby_->GetRunAt(i);
        if (r.value) end_ = std::min(end_, r.End());
    }
    // Keeps at least one character in the stretch, so that a caller stepping to End() moves on.
    if (end_ <= i) end_ = i + 1;
    style_.pointSize = Real(c, p, kTextAttrPointSizeBoss, kDefaultPointSize);
    // The fallback above covers only a missing size; a stored 0 or less is replaced here.
    if (style_.pointSize <= 0) style_.pointSize = kDefaultPointSize;
    style_.leading = Real(c, p, kTextAttrLeadingBoss, 0);
    style_.tracking = Real(c, p, kTextAttrTrackingBoss, 0);
    style_.xScale = ScaleFraction(Real(c, p, kTextAttrXScaleBoss, 100));
    style_.yScale = ScaleFraction(Real(c, p, kTextAttrYScaleBoss, 100));
    style_.skew = Real(c, p, kTextAttrSkewBoss, 0);
    style_.fillColor = Swatch(c, p, kTextAttrFillColorBoss);
    style_.attributes = plugIns_.Resolve(c, p, style_.attributes);
    const WideString family = String(c, p, kTextAttrFontFamilyBoss);
    const WideString face = String(c, p, kTextAttrFontStyleBoss);
    style_.font = &FontManager::Instance().GetFontOrDefault(family, face);
    ResolveRuby(c, p, r);
    return style_;
}

void AttrCursor::ResolveRuby(const AttributeRun& c, const AttributeRun& p, const AttributeRun& r) {
    RubyStyle& ruby = style_.ruby;
    ruby.group = RubyGroupOf(r);
    // The other ruby fields keep their values from an earlier run here, so group must be tested
    // before they are read.
    if (ruby.group == 0) return;
    ruby.groupStart = r.start;
    ruby.groupEnd = r.End();
    ruby.text = *AttrAs<WideString>(r.value->overrides.QueryByClassID(kTextAttrRubyStringBoss));
    const WideString family = String(c, p, kTextAttrRubyFontFamilyBoss);
    ruby.font = family.empty() ? style_.font
                               : &FontManager::Instance().GetFontOrDefault(
                                     family, String(c, p, kTextAttrRubyFontStyleBoss));
    ruby.pointSize = ResolveRubySize(Real(c, p, kTextAttrRubySizeBoss, -1), style_.pointSize);
    ruby.xScale = ResolveRubyScale(Real(c, p, kTextAttrRubyXScaleBoss, 100));
    ruby.yScale = ResolveRubyScale(Real(c, p, kTextAttrRubyYScaleBoss, 100));
    ruby.shift = Real(c, p, kTextAttrRubyOffsetBoss, 0);
}

// The character run's override wins, then its style, then the paragraph run's override and its
// style: 14 in a character style beats an override of 10 on the paragraph.
std::optional<AttrValue> AttrCursor::Lookup(const AttributeRun& c, const AttributeRun& p,
                                            ClassID id) {
    for (const AttributeRun* run : {&c, &p}) {
        if (!run->value) continue;
        if (const AttrValue* local = run->value->overrides.QueryByClassID(id)) return *local;
        if (auto v = qhost::text::StyleValue(db_, run->value->style, id)) return v;
    }
    return std::nullopt;
}

// Whole numbers are accepted too. A value of another type gives the fallback, without a further
// look at the paragraph run.
PMReal AttrCursor::Real(const AttributeRun& c, const AttributeRun& p, ClassID id, PMReal fallback) {
    auto v = Lookup(c, p, id);
    if (const PMReal* r = v ? std::get_if<PMReal>(&*v) : nullptr) return *r;
    if (const int32* n = v ? std::get_if<int32>(&*v) : nullptr) return *n;
    return fallback;
}

WideString AttrCursor::String(const AttributeRun& c, const AttributeRun& p, ClassID id) {
    auto v = Lookup(c, p, id);
    if (const WideString* w = v ? std::get_if<WideString>(&*v) : nullptr) return *w;
    return {};
}

// Without a UID value the result is kInvalidUID, which RunStyle takes as the default black.
UID AttrCursor::Swatch(const AttributeRun& c, const AttributeRun& p, ClassID id) {
    auto v = Lookup(c, p, id);
    if (const UID* u = v ? std::get_if<UID>(&*v) : nullptr) return *u;
    return kInvalidUID;
}

} // namespace qhost::compose
