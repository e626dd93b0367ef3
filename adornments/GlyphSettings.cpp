/*
 * Carries the settings of a glyph adornment between a text style and the dialog's widgets, with
 * GlyphSettings as the plain value passed between the two. A GlyphAttrClasses table tells the
 * style functions which attribute classes to use, so the same code serves the foreground and the
 * background adornment. Reading a style and showing it fills the dialog; collecting the panel and
 * writing the result goes the other way and ends with a commit. Separately, SyncGlyphAttrs works
 * on the presence of the attributes and not on their values.
 */
#include "adornments/GlyphSettings.h"

#include "adornments/AdornmentsIDs.h"
#include "adornments/StyleAttributes.h"
#include "frame/ui/WidgetUtils.h"

#include <algorithm>
#include <tuple>

namespace {

// The text is font names and glyph strings, which are data, so it is marked as not to be
// translated.
PMString Shown(const WideString& text) {
    return PMString(text.ToUTF8(), PMString::kDontTranslateDuringCall);
}

// Keeps a pair of opposite widgets consistent: the losing one is deselected before the other is
// selected, so the two are not both on in between. The kFalse arguments are what keep the change
// quiet.
void ShowChoice(IPanelControlData* panel, bool16 yes, WidgetID yesWidget, WidgetID noWidget) {
    if (yes) {
        DeselectWidget(panel, noWidget, kFalse);
        SelectWidget(panel, yesWidget, kFalse);
    } else {
        DeselectWidget(panel, yesWidget, kFalse);
        SelectWidget(panel, noWidget, kFalse);
    }
}

void EnableIf(IPanelControlData* panel, bool16 yes, WidgetID id) {
    if (yes)
        EnableWidget(panel, id);
    else
        DisableWidget(panel, id);
}

// The three widget arrays share one index: entry k of each belongs with families[k], styles[k] and
// strings[k]. Reordering one array alone would mix up the rows in both directions.
constexpr std::array<WidgetID, 3> kFamilyWidgets = {kGlyFamily1WidgetID, kGlyFamily2WidgetID,
                                                    kGlyFamily3WidgetID};
constexpr std::array<WidgetID, 3> kFaceWidgets = {kGlyFace1WidgetID, kGlyFace2WidgetID,
                                                  kGlyFace3WidgetID};
constexpr std::array<WidgetID, 3> kStringWidgets = {kGlyString1WidgetID, kGlyString2WidgetID,
                                                    kGlyString3WidgetID};

} // namespace

// The list must name every member of the struct. One left out would leave a default ClassID in the
// array without a compile error, and SyncGlyphAttrs would then neither add nor remove that
// attribute.
std::array<ClassID, 21> GlyphAttrClasses::All() const {
    std::array<ClassID, 21> all = {
        on,     abc,         strings[0], strings[1],  strings[2], samesize,    fontsize,
        xScale, yScale,      xOffset,    yOffset,     rotation,   skew,        color,
        tint,   families[0], styles[0],  families[1], styles[1],  families[2], styles[2]};
    // Sorted by numeric value, so the order does not depend on how the members are declared and
    // SyncGlyphAttrs visits the classes in a fixed sequence.
    std::sort(all.begin(), all.end(), [](ClassID a, ClassID b) { return a.Get() < b.Get(); });
    return all;
}

// The initialiser is positional and must follow the member order of GlyphAttrClasses. The single
// entries are all ClassIDs, so two swapped lines would still compile and would cross two settings.
// The table is built on the first call and shared by later ones.
const GlyphAttrClasses& ForegroundGlyphAttrs() {
    static const GlyphAttrClasses classes{
        kFTglyboolAttrBoss,
        kFTGlyABCAttrBoss,
        {kFTGlyString1AttrBoss, kFTGlyString2AttrBoss, kFTGlyString3AttrBoss},
        kFTGlysamesizeAttrBoss,
        kFTGlyFontsizeAttrBoss,
        kFTGlyXscalAttrBoss,
        kFTGlyYscalAttrBoss,
        kFTGlyXoffsetAttrBoss,
        kFTGlyYoffsetAttrBoss,
        kFTGlyRorationAttrBoss,
        kFTGlySkewAttrBoss,
        kFTGlycolorUIDAttrBoss,
        kFTGlytintAttrBoss,
        {kFTGlyFontUID1AttrBoss, kFTGlyFontUID2AttrBoss, kFTGlyFontUID3AttrBoss},
        {kFTGlyFontstyle1AttrBoss, kFTGlyFontstyle2AttrBoss, kFTGlyFontstyle3AttrBoss}};
    return classes;
}

// Same positions as the foreground table, with the background classes; a member added to the
// struct needs an entry in both.
const GlyphAttrClasses& BackgroundGlyphAttrs() {
    static const GlyphAttrClasses classes{
        kBGglyboolAttrBoss,
        kBGGlyABCAttrBoss,
        {kBGGlyString1AttrBoss, kBGGlyString2AttrBoss, kBGGlyString3AttrBoss},
        kBGGlysamesizeAttrBoss,
        kBGGlyFontsizeAttrBoss,
        kBGGlyXscalAttrBoss,
        kBGGlyYscalAttrBoss,
        kBGGlyXoffsetAttrBoss,
        kBGGlyYoffsetAttrBoss,
        kBGGlyRorationAttrBoss,
        kBGGlySkewAttrBoss,
        kBGGlycolorUIDAttrBoss,
        kBGGlytintAttrBoss,
        {kBGGlyFontUID1AttrBoss, kBGGlyFontUID2AttrBoss, kBGGlyFontUID3AttrBoss},
        {kBGGlyFontstyle1AttrBoss, kBGGlyFontstyle2AttrBoss, kBGGlyFontstyle3AttrBoss}};
    return classes;
}

// An attribute the style does not list reads as kFalse, 0, an empty string or kInvalidUID, so an
// incomplete style still gives a full set of values. The result cannot tell a missing attribute
// from one stored with that value; StyleHasAttr can.
GlyphSettings ReadGlyphSettings(const UIDRef& style, const GlyphAttrClasses& c) {
    GlyphSettings s;
    s.on = GetStyleBoolAttr(style, c.on);
    s.abc = GetStyleBoolAttr(style, c.abc);
    s.samesize = GetStyleBoolAttr(style, c.samesize);
    for (size_t k = 0; k < 3; ++k) {
        s.families[k] = GetStyleWideStringAttr(style, c.families[k]);
        s.styles[k] = GetStyleWideStringAttr(style, c.styles[k]);
        s.strings[k] = GetStyleWideStringAttr(style, c.strings[k]);
    }
    s.fontsize = GetStyleRealAttr(style, c.fontsize);
    s.xScale = GetStyleRealAttr(style, c.xScale);
    s.yScale = GetStyleRealAttr(style, c.yScale);
    s.xOffset = GetStyleRealAttr(style, c.xOffset);
    s.yOffset = GetStyleRealAttr(style, c.yOffset);
    s.rotation = GetStyleRealAttr(style, c.rotation);
    s.skew = GetStyleRealAttr(style, c.skew);
    s.tint = GetStyleRealAttr(style, c.tint);
    s.color = GetStyleUIDAttr(style, c.color);
    return s;
}

// Values are filled in even for groups that are disabled, so GetPanelGlyphSettings reads them back
// and a later write does not lose them.
void ShowGlyphSettings(IPanelControlData* panel, const GlyphSettings& s) {
    if (s.on)
        SelectWidget(panel, kGlyOnOffWidgetID, kFalse);
    else
        DeselectWidget(panel, kGlyOnOffWidgetID, kFalse);
    EnableIf(panel, s.on, kGlyOnOffGroupWidgetID);
    ShowChoice(panel, s.abc, kGlyABCOnWidgetID, kGlyABCOffWidgetID);
    // The second and third font groups are usable only with abc on; the first group does not
    // depend on it.
    EnableIf(panel, s.abc, kGlySecondGroupWidgetID);
    EnableIf(panel, s.abc, kGlyThirdGroupWidgetID);
    for (size_t k = 0; k < 3; ++k) {
        SetWidgetText(panel, kFamilyWidgets[k], Shown(s.families[k]));
        SetWidgetText(panel, kFaceWidgets[k], Shown(s.styles[k]));
        SetWidgetText(panel, kStringWidgets[k], Shown(s.strings[k]));
    }
    ShowChoice(panel, s.samesize, kGlySameSizeOnWidgetID, kGlySameSizeOffWidgetID);
    // The size group is enabled when samesize is on, the same case in which GetRunGlyphPlacement
    // takes the given font size over the text's own.
    EnableIf(panel, s.samesize, kGlySizeGroupWidgetID);
    const std::pair<WidgetID, PMReal> reals[] = {
        {kGlyFontsizeWidgetID, s.fontsize}, {kGlyXscalWidgetID, s.xScale},
        {kGlyYscalWidgetID, s.yScale},      {kGlyXoffsetWidgetID, s.xOffset},
        {kGlyYoffsetWidgetID, s.yOffset},   {kGlyRorationWidgetID, s.rotation},
        {kGlySkewWidgetID, s.skew},         {kGlyTintWidgetID, s.tint}};
    for (const auto& [id, value] : reals)
        SetWidgetValue(panel, id, value, kFalse);
    SelectWidgetSwatch(panel, kGlyColorWidgetID, &s.color, kFalse);
}

// Reverse of ShowGlyphSettings. For abc and samesize only the "on" widget of each pair is asked,
// which relies on the pair being kept opposite as ShowChoice does.
GlyphSettings GetPanelGlyphSettings(IPanelControlData* panel) {
    GlyphSettings s;
    s.on = IsWidgetSelected(panel, kGlyOnOffWidgetID);
    s.abc = IsWidgetSelected(panel, kGlyABCOnWidgetID);
    for (size_t k = 0; k < 3; ++k) {
        s.families[k] = GetWidgetText(panel, kFamilyWidgets[k]).ToWideString();
        s.styles[k] = GetWidgetText(panel, kFaceWidgets[k]).ToWideString();
        s.strings[k] = GetWidgetText(panel, kStringWidgets[k]).ToWideString();
    }
    s.samesize = IsWidgetSelected(panel, kGlySameSizeOnWidgetID);
    s.fontsize = GetWidgetValue(panel, kGlyFontsizeWidgetID);
    s.xScale = GetWidgetValue(panel, kGlyXscalWidgetID);
    s.yScale = GetWidgetValue(panel, kGlyYscalWidgetID);
    s.xOffset = GetWidgetValue(panel, kGlyXoffsetWidgetID);
    s.yOffset = GetWidgetValue(panel, kGlyYoffsetWidgetID);
    s.rotation = GetWidgetValue(panel, kGlyRorationWidgetID);
    s.skew = GetWidgetValue(panel, kGlySkewWidgetID);
    s.tint = GetWidgetValue(panel, kGlyTintWidgetID);
    s.color = GetWidgetSwatch(panel, kGlyColorWidgetID);
    return s;
}

// Writes every value whatever s.on holds, so switching the adornment off keeps its other settings
// in the style. Taking attributes off is left to SyncGlyphAttrs.
void WriteGlyphAttrs(const GlyphSettings& s, const UIDRef& style, const GlyphAttrClasses& c) {
    SetStyleBoolAttr(style, c.on, s.on);
    SetStyleBoolAttr(style, c.abc, s.abc);
    for (size_t k = 0; k < 3; ++k)
        SetStyleWideStringAttr(style, c.families[k], s.families[k]);
    for (size_t k = 0; k < 3; ++k)
        SetStyleWideStringAttr(style, c.styles[k], s.styles[k]);
    for (size_t k = 0; k < 3; ++k)
        SetStyleWideStringAttr(style, c.strings[k], s.strings[k]);
    SetStyleBoolAttr(style, c.samesize, s.samesize);
    SetStyleRealAttr(style, c.fontsize, s.fontsize);
    SetStyleRealAttr(style, c.xScale, s.xScale);
    SetStyleRealAttr(style, c.yScale, s.yScale);
    SetStyleRealAttr(style, c.xOffset, s.xOffset);
    SetStyleRealAttr(style, c.yOffset, s.yOffset);
    SetStyleRealAttr(style, c.rotation, s.rotation);
    SetStyleRealAttr(style, c.skew, s.skew);
    SetStyleRealAttr(style, c.tint, s.tint);
    SetStyleUIDAttr(style, c.color, s.color);
    // The commit comes after all the setters, so one edit of the style follows the whole set. Its
    // error code is dropped, and the caller gets no sign of a failure.
    std::ignore = CommitStyleEdit(style);
}

// Only the difference is touched, so a second call with the same switch finds nothing left to do,
// provided the first one's changes took effect. For a style that lists 5 of the 21, on adds the
// other 16 and leaves the 5 values alone, while off removes the 5. No CommitStyleEdit is made
// here, unlike in WriteGlyphAttrs.
void SyncGlyphAttrs(bool16 on, const UIDRef& style, const GlyphAttrClasses& c) {
    for (ClassID cls : c.All()) {
        const bool16 has = StyleHasAttr(style, cls);
        if (on && !has)
            AddDefaultStyleAttr(style, cls);
        else if (!on && has)
            RemoveStyleAttr(style, cls);
    }
}
