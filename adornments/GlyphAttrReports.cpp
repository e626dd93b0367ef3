// The reports of the glyph attributes: a switch and twenty values for each of
// the background and foreground glyph adornments.

#include "adornments/AdornmentsIDs.h"
#include "adornments/AttrReportFamily.h"
#include "plugin/ImplementationList.h"

namespace {

// " + " or " - ", then the adornment's name, each a translatable text.
void DescribeGlyphSwitch(PMString* description, bool16 on, const char* name) {
    if (!description) return;
    // Sign and name are translated separately and then joined, so two signs and two names are
    // enough for the four possible texts.
    PMString sign(on ? " + " : " - ");
    sign.Translate();
    PMString what(name);
    what.Translate();
    description->Append(sign);
    description->Append(what);
}

} // namespace

// The switch of the background side. Its attribute boss is also the first argument of the
// background value reports below, which ties them to this switch. The data boss is the same for
// background and foreground, so it is the adornment boss that tells the two apart.
class BGglyboolAttrReport : public AdornmentSwitchReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss,
                                                         kGlyAdornmentDataBoss, true> {
public:
    void AppendDescription(PMString* description) override {
        // Before translation this adds " + BGGly" when the switch is on and " - BGGly" when it is
        // off.
        DescribeGlyphSwitch(description, IsOn(), "BGGly");
    }
};
CREATE_PMINTERFACE(BGglyboolAttrReport, kBGglyboolAttrReportImpl);

// A value report has no code of its own: its arguments name the switch, the adornment, the kind of
// value and the interface id of the field. The kind has to fit the interface that
// ReadGlyphAdornmentValues asks for under that id, here IBoolData. The value chooses between one
// glyph for the whole run and separate ones for first, middle and last characters.
class BGGlyABCAttrReport : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss,
                                                       AttrKind::kBool, IID_IGLYABCDATA, true> {};
CREATE_PMINTERFACE(BGGlyABCAttrReport, kBGGlyABCAttrReportImpl);

// Only the first character of this string is drawn, and an empty string counts as a space. With
// ABC off its glyph stands at each point, with ABC on just at the first.
class BGGlyString1AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYSTRING1DATA, true> {};
CREATE_PMINTERFACE(BGGlyString1AttrReport, kBGGlyString1AttrReportImpl);

// Drawn only with ABC on, at points that are neither first nor last, so a run of two characters
// shows nothing of it.
class BGGlyString2AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYSTRING2DATA, true> {};
CREATE_PMINTERFACE(BGGlyString2AttrReport, kBGGlyString2AttrReportImpl);

// Drawn only with ABC on, at the last of two or more points; a single point takes the first string
// instead.
class BGGlyString3AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYSTRING3DATA, true> {};
CREATE_PMINTERFACE(BGGlyString3AttrReport, kBGGlyString3AttrReportImpl);

// Does not act on the drawing directly: it is handed to GetRunGlyphPlacement together with the
// font size.
class BGGlysamesizeAttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kBool,
                                  IID_IGLYSAMESIZEDATA, true> {};
CREATE_PMINTERFACE(BGGlysamesizeAttrReport, kBGGlysamesizeAttrReportImpl);

// Passed on as stored, without the division by 100 that the scales go through.
class BGGlyFontsizeAttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kReal,
                                  IID_IGLYFONTSIZEDATA, true> {};
CREATE_PMINTERFACE(BGGlyFontsizeAttrReport, kBGGlyFontsizeAttrReportImpl);

// The value is a percentage: 150 is drawn with the factor 1.5, whereas a stored 1.5 would come out
// as 0.015.
class BGGlyXscalAttrReport : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss,
                                                         AttrKind::kReal, IID_IGLYXSCALDATA, true> {
};
CREATE_PMINTERFACE(BGGlyXscalAttrReport, kBGGlyXscalAttrReportImpl);

// A field separate from the x scale, so the proportions can change: 100 across and 50 here give
// the factors 1.0 and 0.5.
class BGGlyYscalAttrReport : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss,
                                                         AttrKind::kReal, IID_IGLYYSCALDATA, true> {
};
CREATE_PMINTERFACE(BGGlyYscalAttrReport, kBGGlyYscalAttrReportImpl);

// The offset reaches the placement unscaled, so a stored 2 stays 2.
class BGGlyXoffsetAttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kReal,
                                  IID_IGLYXOFFSETDATA, true> {};
CREATE_PMINTERFACE(BGGlyXoffsetAttrReport, kBGGlyXoffsetAttrReportImpl);

// Apart from the class name, only the field id differs from the x offset; with the same id in
// both, the two attributes would name one field.
class BGGlyYoffsetAttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kReal,
                                  IID_IGLYYOFFSETDATA, true> {};
CREATE_PMINTERFACE(BGGlyYoffsetAttrReport, kBGGlyYoffsetAttrReportImpl);

// The spelling Roration is also used in the field id, the implementation id and the dialog's
// widget ids, so a search has to use it.
class BGGlyRorationAttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kReal,
                                  IID_IGLYRORATIONDATA, true> {};
CREATE_PMINTERFACE(BGGlyRorationAttrReport, kBGGlyRorationAttrReportImpl);

// Goes into the same placement call as the rotation, which supplies the one matrix used for all
// glyphs of the run.
class BGGlySkewAttrReport : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss,
                                                        AttrKind::kReal, IID_IGLYSKEWDATA, true> {};
CREATE_PMINTERFACE(BGGlySkewAttrReport, kBGGlySkewAttrReportImpl);

// The one value of kind kUID, read through IUIDData as a reference and used as the swatch for the
// port's colour. Unlike the fonts, which are stored by name, a UID means something only in its own
// database.
class BGGlycolorUIDAttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kUID,
                                  IID_IGLYCOLORUIDDATA, true> {};
CREATE_PMINTERFACE(BGGlycolorUIDAttrReport, kBGGlycolorUIDAttrReportImpl);

// A percentage like the scales: 50 reaches settint as 0.5.
class BGGlytintAttrReport : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss,
                                                        AttrKind::kReal, IID_IGLYTINTDATA, true> {};
CREATE_PMINTERFACE(BGGlytintAttrReport, kBGGlytintAttrReportImpl);

// In spite of UID in the name this is a string, the family name of the first font. Spaces at its
// end are cut before the lookup. If the font is not found nothing is drawn, whether ABC is on or
// off.
class BGGlyFontUID1AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTUID1DATA, true> {};
CREATE_PMINTERFACE(BGGlyFontUID1AttrReport, kBGGlyFontUID1AttrReportImpl);

// Handed to the font lookup as stored, without the trimming that the family gets.
class BGGlyFontstyle1AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTSTYLE1DATA, true> {};
CREATE_PMINTERFACE(BGGlyFontstyle1AttrReport, kBGGlyFontstyle1AttrReportImpl);

// With ABC on, a second font that cannot be found stops the whole drawing, not just the middle
// glyphs.
class BGGlyFontUID2AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTUID2DATA, true> {};
CREATE_PMINTERFACE(BGGlyFontUID2AttrReport, kBGGlyFontUID2AttrReportImpl);

// Belongs to the second family. When that family is changed in the dialog, FillFontStyleDropdown
// replaces the face with the first one of the new family.
class BGGlyFontstyle2AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTSTYLE2DATA, true> {};
CREATE_PMINTERFACE(BGGlyFontstyle2AttrReport, kBGGlyFontstyle2AttrReportImpl);

// Looked up only with ABC on; with ABC off an unknown family here changes nothing in the drawing.
class BGGlyFontUID3AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTUID3DATA, true> {};
CREATE_PMINTERFACE(BGGlyFontUID3AttrReport, kBGGlyFontUID3AttrReportImpl);

// The field has to be present in the data object even when ABC is off, because
// ReadGlyphAdornmentValues gives nothing at all if one is missing.
class BGGlyFontstyle3AttrReport
    : public AdornmentValueReport<kBGglyboolAttrBoss, kBGGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTSTYLE3DATA, true> {};
CREATE_PMINTERFACE(BGGlyFontstyle3AttrReport, kBGGlyFontstyle3AttrReportImpl);

// From here on the foreground side repeats the background side, with the foreground bosses as the
// first two arguments. Both have to change together, or a value would be tied to the switch of one
// side and the adornment of the other. Both adornments draw through DrawGlyphAdornment and need
// the same fields, so a value added on one side needs its twin on the other.
class FTglyboolAttrReport : public AdornmentSwitchReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss,
                                                         kGlyAdornmentDataBoss, true> {
public:
    void AppendDescription(PMString* description) override {
        // The name differs from the background's, so a description that holds both switches shows
        // which is which.
        DescribeGlyphSwitch(description, IsOn(), "FTGly");
    }
};
CREATE_PMINTERFACE(FTglyboolAttrReport, kFTglyboolAttrReportImpl);

// The field id is the same as on the background side; only the bosses differ, so ABC is a separate
// attribute for each side.
class FTGlyABCAttrReport : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss,
                                                       AttrKind::kBool, IID_IGLYABCDATA, true> {};
CREATE_PMINTERFACE(FTGlyABCAttrReport, kFTGlyABCAttrReportImpl);

class FTGlyString1AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYSTRING1DATA, true> {};
CREATE_PMINTERFACE(FTGlyString1AttrReport, kFTGlyString1AttrReportImpl);

class FTGlyString2AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYSTRING2DATA, true> {};
CREATE_PMINTERFACE(FTGlyString2AttrReport, kFTGlyString2AttrReportImpl);

// As behind the text, this one needs at least two placed characters to show.
class FTGlyString3AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYSTRING3DATA, true> {};
CREATE_PMINTERFACE(FTGlyString3AttrReport, kFTGlyString3AttrReportImpl);

class FTGlysamesizeAttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kBool,
                                  IID_IGLYSAMESIZEDATA, true> {};
CREATE_PMINTERFACE(FTGlysamesizeAttrReport, kFTGlysamesizeAttrReportImpl);

class FTGlyFontsizeAttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kReal,
                                  IID_IGLYFONTSIZEDATA, true> {};
CREATE_PMINTERFACE(FTGlyFontsizeAttrReport, kFTGlyFontsizeAttrReportImpl);

// A percentage here too, because both sides are read by the same function: 80 becomes 0.8.
class FTGlyXscalAttrReport : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss,
                                                         AttrKind::kReal, IID_IGLYXSCALDATA, true> {
};
CREATE_PMINTERFACE(FTGlyXscalAttrReport, kFTGlyXscalAttrReportImpl);

class FTGlyYscalAttrReport : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss,
                                                         AttrKind::kReal, IID_IGLYYSCALDATA, true> {
};
CREATE_PMINTERFACE(FTGlyYscalAttrReport, kFTGlyYscalAttrReportImpl);

// Taken as stored, so a value must not be multiplied by 100 as a scale would be.
class FTGlyXoffsetAttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kReal,
                                  IID_IGLYXOFFSETDATA, true> {};
CREATE_PMINTERFACE(FTGlyXoffsetAttrReport, kFTGlyXoffsetAttrReportImpl);

class FTGlyYoffsetAttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kReal,
                                  IID_IGLYYOFFSETDATA, true> {};
CREATE_PMINTERFACE(FTGlyYoffsetAttrReport, kFTGlyYoffsetAttrReportImpl);

class FTGlyRorationAttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kReal,
                                  IID_IGLYRORATIONDATA, true> {};
CREATE_PMINTERFACE(FTGlyRorationAttrReport, kFTGlyRorationAttrReportImpl);

class FTGlySkewAttrReport : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss,
                                                        AttrKind::kReal, IID_IGLYSKEWDATA, true> {};
CREATE_PMINTERFACE(FTGlySkewAttrReport, kFTGlySkewAttrReportImpl);

// Must stay of kind kUID, since the reader asks for IUIDData under this id and gives up on the
// whole set when it gets none.
class FTGlycolorUIDAttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kUID,
                                  IID_IGLYCOLORUIDDATA, true> {};
CREATE_PMINTERFACE(FTGlycolorUIDAttrReport, kFTGlycolorUIDAttrReportImpl);

// Divided by 100 on reading, so 100 gives the full 1.0 and 25 gives 0.25.
class FTGlytintAttrReport : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss,
                                                        AttrKind::kReal, IID_IGLYTINTDATA, true> {};
CREATE_PMINTERFACE(FTGlytintAttrReport, kFTGlytintAttrReportImpl);

// A family name and not a UID, as on the background side; this font is needed in both ABC states.
class FTGlyFontUID1AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTUID1DATA, true> {};
CREATE_PMINTERFACE(FTGlyFontUID1AttrReport, kFTGlyFontUID1AttrReportImpl);

class FTGlyFontstyle1AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTSTYLE1DATA, true> {};
CREATE_PMINTERFACE(FTGlyFontstyle1AttrReport, kFTGlyFontstyle1AttrReportImpl);

// Used for the characters between the first and the last, but required as soon as ABC is on.
class FTGlyFontUID2AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTUID2DATA, true> {};
CREATE_PMINTERFACE(FTGlyFontUID2AttrReport, kFTGlyFontUID2AttrReportImpl);

class FTGlyFontstyle2AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTSTYLE2DATA, true> {};
CREATE_PMINTERFACE(FTGlyFontstyle2AttrReport, kFTGlyFontstyle2AttrReportImpl);

// Supplies the last character's font, which is loaded after the other two; if it fails, the glyphs
// of those are not drawn either.
class FTGlyFontUID3AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTUID3DATA, true> {};
CREATE_PMINTERFACE(FTGlyFontUID3AttrReport, kFTGlyFontUID3AttrReportImpl);

// Completes the foreground set. Without the switch, the classes of this side cover the same twenty
// fields that the reader demands, and leaving one out would leave its field without a report here.
class FTGlyFontstyle3AttrReport
    : public AdornmentValueReport<kFTglyboolAttrBoss, kFTGLYTAAdornmentBoss, AttrKind::kString,
                                  IID_IGLYFONTSTYLE3DATA, true> {};
CREATE_PMINTERFACE(FTGlyFontstyle3AttrReport, kFTGlyFontstyle3AttrReportImpl);
