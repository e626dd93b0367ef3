/*
 * Keeps the ids of the adornments as lists of rows, each giving an id type, a constant name and a
 * number, with the macro that handles a row passed in as a parameter. One set of rows can
 * therefore declare the constants and also serve another use, such as naming them to the host. A
 * joining macro strings the lists together, and the last line expands it. Numbers are written out
 * and not counted from position, so adding or moving a row changes no other id. A number is unique
 * only within its type: 76 is both a ClassID and an ImplementationID here.
 */
#pragma once
// IDs of the glyph and stroke-order adornments: the character attributes, their
// reports, the adornments and their data objects, and the glyph dialog.

#include "plugin/PlugInIDs.h"

// The stroke-order and test attributes (the first five are listed in every document).
#define QUORVANE_ADORNMENTS_CLASS_IDS(ID)                                                          \
    ID(ClassID, kBGStrokesAttrBoss, 0x3A)                                                          \
    ID(ClassID, kBGStrokesColorAttrBoss, 0x3E)                                                     \
    ID(ClassID, kBGStrokesTintAttrBoss, 0x3F)                                                      \
    ID(ClassID, kTestGGAttrBoss, 0x45)                                                             \
    ID(ClassID, kBGStrokesWSAttrBoss, 0x48)                                                        \
    ID(ClassID, kFtStrokesAttrBoss, 66)                                                            \
    ID(ClassID, kFtStrokesTintAttrBoss, 67)                                                        \
    ID(ClassID, kFtStrokesColorAttrBoss, 68)                                                       \
    ID(ClassID, kFtStrokesWSAttrBoss, 73)                                                          \
    ID(ClassID, kTestUIDAttrBoss, 118)                                                             \
    ID(ImplementationID, kBGStrokesAttrReportImpl, 71)                                             \
    ID(ImplementationID, kBGStrokesColorAttrReportImpl, 76)                                        \
    ID(ImplementationID, kBGStrokesTintAttrReportImpl, 77)                                         \
    ID(ImplementationID, kFtStrokesAttrReportImpl, 79)                                             \
    ID(ImplementationID, kFtStrokesTintAttrReportImpl, 80)                                         \
    ID(ImplementationID, kFtStrokesColorAttrReportImpl, 81)                                        \
    ID(ImplementationID, kTestGGAttrReportImpl, 82)                                                \
    ID(ImplementationID, kTestUIDReportImpl, 84)                                                   \
    ID(ImplementationID, kBGStrokesWSAttrReportImpl, 85)                                           \
    ID(ImplementationID, kFtStrokesWSAttrReportImpl, 86)

// The background glyph attributes, one class per field of the data object.
#define QUORVANE_ADORNMENTS_BG_GLYPH_IDS(ID)                                                       \
    ID(ClassID, kBGglyboolAttrBoss, 76)                                                            \
    ID(ClassID, kBGGlyABCAttrBoss, 77)                                                             \
    ID(ClassID, kBGGlyString1AttrBoss, 78)                                                         \
    ID(ClassID, kBGGlyString2AttrBoss, 79)                                                         \
    ID(ClassID, kBGGlyString3AttrBoss, 80)                                                         \
    ID(ClassID, kBGGlysamesizeAttrBoss, 81)                                                        \
    ID(ClassID, kBGGlyFontsizeAttrBoss, 82)                                                        \
    ID(ClassID, kBGGlyXscalAttrBoss, 83)                                                           \
    ID(ClassID, kBGGlyYscalAttrBoss, 84)                                                           \
    ID(ClassID, kBGGlyXoffsetAttrBoss, 85)                                                         \
    ID(ClassID, kBGGlyYoffsetAttrBoss, 86)                                                         \
    ID(ClassID, kBGGlyRorationAttrBoss, 87)                                                        \
    ID(ClassID, kBGGlySkewAttrBoss, 88)                                                            \
    ID(ClassID, kBGGlycolorUIDAttrBoss, 89)                                                        \
    ID(ClassID, kBGGlytintAttrBoss, 90)                                                            \
    ID(ClassID, kBGGlyFontUID1AttrBoss, 91)                                                        \
    ID(ClassID, kBGGlyFontstyle1AttrBoss, 92)                                                      \
    ID(ClassID, kBGGlyFontUID2AttrBoss, 93)                                                        \
    ID(ClassID, kBGGlyFontstyle2AttrBoss, 94)                                                      \
    ID(ClassID, kBGGlyFontUID3AttrBoss, 95)                                                        \
    ID(ClassID, kBGGlyFontstyle3AttrBoss, 96)

// The foreground glyph attributes.
#define QUORVANE_ADORNMENTS_FT_GLYPH_IDS(ID)                                                       \
    ID(ClassID, kFTglyboolAttrBoss, 97)                                                            \
    ID(ClassID, kFTGlyABCAttrBoss, 98)                                                             \
    ID(ClassID, kFTGlyString1AttrBoss, 99)                                                         \
    ID(ClassID, kFTGlyString2AttrBoss, 100)                                                        \
    ID(ClassID, kFTGlyString3AttrBoss, 101)                                                        \
    ID(ClassID, kFTGlysamesizeAttrBoss, 102)                                                       \
    ID(ClassID, kFTGlyFontsizeAttrBoss, 103)                                                       \
    ID(ClassID, kFTGlyXscalAttrBoss, 104)                                                          \
    ID(ClassID, kFTGlyYscalAttrBoss, 105)                                                          \
    ID(ClassID, kFTGlyXoffsetAttrBoss, 106)                                                        \
    ID(ClassID, kFTGlyYoffsetAttrBoss, 107)                                                        \
    ID(ClassID, kFTGlyRorationAttrBoss, 108)                                                       \
    ID(ClassID, kFTGlySkewAttrBoss, 109)                                                           \
    ID(ClassID, kFTGlycolorUIDAttrBoss, 110)                                                       \
    ID(ClassID, kFTGlytintAttrBoss, 111)                                                           \
    ID(ClassID, kFTGlyFontUID1AttrBoss, 112)                                                       \
    ID(ClassID, kFTGlyFontstyle1AttrBoss, 113)                                                     \
    ID(ClassID, kFTGlyFontUID2AttrBoss, 114)                                                       \
    ID(ClassID, kFTGlyFontstyle2AttrBoss, 115)                                                     \
    ID(ClassID, kFTGlyFontUID3AttrBoss, 116)                                                       \
    ID(ClassID, kFTGlyFontstyle3AttrBoss, 117)

// The background glyph attributes' reports.
#define QUORVANE_ADORNMENTS_BG_REPORT_IDS(ID)                                                      \
    ID(ImplementationID, kBGglyboolAttrReportImpl, 88)                                             \
    ID(ImplementationID, kBGGlyABCAttrReportImpl, 89)                                              \
    ID(ImplementationID, kBGGlyFontUID1AttrReportImpl, 90)                                         \
    ID(ImplementationID, kBGGlyFontstyle1AttrReportImpl, 91)                                       \
    ID(ImplementationID, kBGGlyFontUID2AttrReportImpl, 92)                                         \
    ID(ImplementationID, kBGGlyFontstyle2AttrReportImpl, 93)                                       \
    ID(ImplementationID, kBGGlyFontUID3AttrReportImpl, 94)                                         \
    ID(ImplementationID, kBGGlyFontstyle3AttrReportImpl, 95)                                       \
    ID(ImplementationID, kBGGlyString1AttrReportImpl, 96)                                          \
    ID(ImplementationID, kBGGlyString2AttrReportImpl, 97)                                          \
    ID(ImplementationID, kBGGlyString3AttrReportImpl, 98)                                          \
    ID(ImplementationID, kBGGlysamesizeAttrReportImpl, 99)                                         \
    ID(ImplementationID, kBGGlyFontsizeAttrReportImpl, 100)                                        \
    ID(ImplementationID, kBGGlyXscalAttrReportImpl, 101)                                           \
    ID(ImplementationID, kBGGlyYscalAttrReportImpl, 102)                                           \
    ID(ImplementationID, kBGGlyXoffsetAttrReportImpl, 103)                                         \
    ID(ImplementationID, kBGGlyYoffsetAttrReportImpl, 104)                                         \
    ID(ImplementationID, kBGGlyRorationAttrReportImpl, 106)                                        \
    ID(ImplementationID, kBGGlySkewAttrReportImpl, 107)                                            \
    ID(ImplementationID, kBGGlycolorUIDAttrReportImpl, 108)                                        \
    ID(ImplementationID, kBGGlytintAttrReportImpl, 109)

// The foreground glyph attributes' reports.
#define QUORVANE_ADORNMENTS_FT_REPORT_IDS(ID)                                                      \
    ID(ImplementationID, kFTglyboolAttrReportImpl, 110)                                            \
    ID(ImplementationID, kFTGlyABCAttrReportImpl, 111)                                             \
    ID(ImplementationID, kFTGlyFontUID1AttrReportImpl, 112)                                        \
    ID(ImplementationID, kFTGlyFontstyle1AttrReportImpl, 113)                                      \
    ID(ImplementationID, kFTGlyFontUID2AttrReportImpl, 114)                                        \
    ID(ImplementationID, kFTGlyFontstyle2AttrReportImpl, 115)                                      \
    ID(ImplementationID, kFTGlyFontUID3AttrReportImpl, 116)                                        \
    ID(ImplementationID, kFTGlyFontstyle3AttrReportImpl, 117)                                      \
    ID(ImplementationID, kFTGlyString1AttrReportImpl, 118)                                         \
    ID(ImplementationID, kFTGlyString2AttrReportImpl, 119)                                         \
    ID(ImplementationID, kFTGlyString3AttrReportImpl, 120)                                         \
    ID(ImplementationID, kFTGlysamesizeAttrReportImpl, 121)                                        \
    ID(ImplementationID, kFTGlyFontsizeAttrReportImpl, 122)                                        \
    ID(ImplementationID, kFTGlyXscalAttrReportImpl, 123)                                           \
    ID(ImplementationID, kFTGlyYscalAttrReportImpl, 124)                                           \
    ID(ImplementationID, kFTGlyXoffsetAttrReportImpl, 125)                                         \
    ID(ImplementationID, kFTGlyYoffsetAttrReportImpl, 126)                                         \
    ID(ImplementationID, kFTGlyRorationAttrReportImpl, 128)                                        \
    ID(ImplementationID, kFTGlySkewAttrReportImpl, 129)                                            \
    ID(ImplementationID, kFTGlycolorUIDAttrReportImpl, 130)                                        \
    ID(ImplementationID, kFTGlytintAttrReportImpl, 131)

// The fields of a glyph adornment's data object.
#define QUORVANE_ADORNMENTS_DATA_IIDS(ID)                                                          \
    ID(PMIID, IID_IGLYABCDATA, 0)                                                                  \
    ID(PMIID, IID_IGLYFONTUID1DATA, 1)                                                             \
    ID(PMIID, IID_IGLYFONTUID2DATA, 2)                                                             \
    ID(PMIID, IID_IGLYFONTUID3DATA, 3)                                                             \
    ID(PMIID, IID_IGLYSTRING1DATA, 4)                                                              \
    ID(PMIID, IID_IGLYSTRING2DATA, 5)                                                              \
    ID(PMIID, IID_IGLYSTRING3DATA, 6)                                                              \
    ID(PMIID, IID_IGLYSAMESIZEDATA, 7)                                                             \
    ID(PMIID, IID_IGLYFONTSIZEDATA, 8)                                                             \
    ID(PMIID, IID_IGLYXSCALDATA, 9)                                                                \
    ID(PMIID, IID_IGLYYSCALDATA, 10)                                                               \
    ID(PMIID, IID_IGLYXOFFSETDATA, 11)                                                             \
    ID(PMIID, IID_IGLYYOFFSETDATA, 12)                                                             \
    ID(PMIID, IID_IGLYRORATIONDATA, 13)                                                            \
    ID(PMIID, IID_IGLYSKEWDATA, 14)                                                                \
    ID(PMIID, IID_IGLYCOLORUIDDATA, 15)                                                            \
    ID(PMIID, IID_IGLYTINTDATA, 16)                                                                \
    ID(PMIID, IID_IGLYFONTSTYLE1DATA, 17)                                                          \
    ID(PMIID, IID_IGLYFONTSTYLE2DATA, 18)                                                          \
    ID(PMIID, IID_IGLYFONTSTYLE3DATA, 19)

// The adornments and their data objects.
#define QUORVANE_ADORNMENTS_ADORNMENT_IDS(ID)                                                      \
    ID(ClassID, kBGStrokesTAAdornmentBoss, 59)                                                     \
    ID(ClassID, kstrokesAdornmentDataBoss, 61)                                                     \
    ID(ClassID, kTestGGTAAdornmentBoss, 70)                                                        \
    ID(ClassID, kGlyAdornmentDataBoss, 119)                                                        \
    ID(ClassID, kBGGLYTAAdornmentBoss, 120)                                                        \
    ID(ClassID, kFtStrokesTAAdornmentBoss, 121)                                                    \
    ID(ClassID, kFTGLYTAAdornmentBoss, 122)                                                        \
    ID(ImplementationID, kBGStrokesTAAdornmentImpl, 72)                                            \
    ID(ImplementationID, kstrokesAdornmentDataImpl, 75)                                            \
    ID(ImplementationID, kFtStrokesTAAdornmentImpl, 78)                                            \
    ID(ImplementationID, kTestGGTAAdornmentImpl, 83)                                               \
    ID(ImplementationID, kBGGLYTAAdornmentImpl, 0x84)                                              \
    ID(ImplementationID, kGlyAdornmentDataImpl, 133)                                               \
    ID(ImplementationID, kFTGLYTAAdornmentImpl, 0x9C)

// The glyph dialog.
#define QUORVANE_ADORNMENTS_DIALOG_IDS(ID)                                                         \
    ID(ClassID, kGlyDialogBoss, 123)                                                               \
    ID(ImplementationID, kGLYPanelObserverImpl, 155)                                               \
    ID(WidgetID, kGlyApplyWidgetID, 27)                                                            \
    ID(WidgetID, kGlyOnOffWidgetID, 50)                                                            \
    ID(WidgetID, kGlyOnOffGroupWidgetID, 51)                                                       \
    ID(WidgetID, kGlyStyleWidgetID, 52)                                                            \
    ID(WidgetID, kGlyABCOffWidgetID, 54)                                                           \
    ID(WidgetID, kGlyABCOnWidgetID, 55)                                                            \
    ID(WidgetID, kGlyFamily1WidgetID, 57)                                                          \
    ID(WidgetID, kGlyFace1WidgetID, 58)                                                            \
    ID(WidgetID, kGlyString1WidgetID, 59)                                                          \
    ID(WidgetID, kGlySecondGroupWidgetID, 60)                                                      \
    ID(WidgetID, kGlyFamily2WidgetID, 61)                                                          \
    ID(WidgetID, kGlyFace2WidgetID, 62)                                                            \
    ID(WidgetID, kGlyString2WidgetID, 63)                                                          \
    ID(WidgetID, kGlyThirdGroupWidgetID, 64)                                                       \
    ID(WidgetID, kGlyFamily3WidgetID, 65)                                                          \
    ID(WidgetID, kGlyFace3WidgetID, 66)                                                            \
    ID(WidgetID, kGlyString3WidgetID, 67)                                                          \
    ID(WidgetID, kGlySameSizeOnWidgetID, 68)                                                       \
    ID(WidgetID, kGlySameSizeOffWidgetID, 69)                                                      \
    ID(WidgetID, kGlySizeGroupWidgetID, 70)                                                        \
    ID(WidgetID, kGlyFontsizeWidgetID, 72)                                                         \
    ID(WidgetID, kGlyXscalWidgetID, 74)                                                            \
    ID(WidgetID, kGlyYscalWidgetID, 76)                                                            \
    ID(WidgetID, kGlyXoffsetWidgetID, 78)                                                          \
    ID(WidgetID, kGlyYoffsetWidgetID, 80)                                                          \
    ID(WidgetID, kGlyRorationWidgetID, 82)                                                         \
    ID(WidgetID, kGlyRorationLabelWidgetID, 83)                                                    \
    ID(WidgetID, kGlySkewLabelWidgetID, 84)                                                        \
    ID(WidgetID, kGlySkewWidgetID, 85)                                                             \
    ID(WidgetID, kGlyColorWidgetID, 86)                                                            \
    ID(WidgetID, kGlyColorLabelWidgetID, 87)                                                       \
    ID(WidgetID, kGlyTintLabelWidgetID, 88)                                                        \
    ID(WidgetID, kGlyTintWidgetID, 89)                                                             \
    ID(WidgetID, kGlyModeFtParaWidgetID, 210)                                                      \
    ID(WidgetID, kGlyModeFtCharWidgetID, 211)                                                      \
    ID(WidgetID, kGlyModeBgParaWidgetID, 212)                                                      \
    ID(WidgetID, kGlyModeBgCharWidgetID, 213)

// The stroke-order tool's dialog, and the tag its frames carry in their keyed data.
#define QUORVANE_ADORNMENTS_STROKES_DIALOG_IDS(ID)                                                 \
    ID(ClassID, kStrokesDialogBoss, 124)                                                           \
    ID(ImplementationID, kStrokesDialogObserverImpl, 0x4A)                                         \
    ID(uint32, kStrokeFrameTagKey, 0x4A)                                                           \
    ID(WidgetID, kStrokesPreviewWidgetID, 0x268)                                                   \
    ID(WidgetID, kStrokesFindParaWidgetID, 0x26A)                                                  \
    ID(WidgetID, kStrokesFindParaStyleWidgetID, 0x26B)                                             \
    ID(WidgetID, kStrokesFindCharWidgetID, 0x26C)                                                  \
    ID(WidgetID, kStrokesFindCharStyleWidgetID, 0x26D)                                             \
    ID(WidgetID, kStrokesKaiWidgetID, 0x270)                                                       \
    ID(WidgetID, kStrokesSongWidgetID, 0x271)                                                      \
    ID(WidgetID, kStrokesWidthWidgetID, 0x272)                                                     \
    ID(WidgetID, kStrokesHeightWidgetID, 0x273)                                                    \
    ID(WidgetID, kStrokesApplyParaStyleWidgetID, 0x274)                                            \
    ID(WidgetID, kStrokesBgOnWidgetID, 0x275)                                                      \
    ID(WidgetID, kStrokesBgColorWidgetID, 0x276)                                                   \
    ID(WidgetID, kStrokesBgTintWidgetID, 0x277)                                                    \
    ID(WidgetID, kStrokesBgGroupWidgetID, 0x278)                                                   \
    ID(WidgetID, kStrokesFtOnWidgetID, 0x279)                                                      \
    ID(WidgetID, kStrokesFtGroupWidgetID, 0x27A)                                                   \
    ID(WidgetID, kStrokesFtColorWidgetID, 0x27B)                                                   \
    ID(WidgetID, kStrokesFtTintWidgetID, 0x27C)                                                    \
    ID(WidgetID, kStrokesDxWidgetID, 0x280)                                                        \
    ID(WidgetID, kStrokesDyWidgetID, 0x283)                                                        \
    ID(WidgetID, kStrokesSizeLabelWidgetID, 0x284)                                                 \
    ID(WidgetID, kStrokesSizeWidgetID, 0x285)                                                      \
    ID(WidgetID, kStrokesRemoveWidgetID, 0x287)

// All of them, for the plug-in to name to the host.
#define QUORVANE_ADORNMENTS_IDS(ID)                                                                \
    QUORVANE_ADORNMENTS_CLASS_IDS(ID)                                                              \
    QUORVANE_ADORNMENTS_BG_GLYPH_IDS(ID)                                                           \
    QUORVANE_ADORNMENTS_FT_GLYPH_IDS(ID)                                                           \
    QUORVANE_ADORNMENTS_BG_REPORT_IDS(ID)                                                          \
    QUORVANE_ADORNMENTS_FT_REPORT_IDS(ID)                                                          \
    QUORVANE_ADORNMENTS_DATA_IIDS(ID)                                                              \
    QUORVANE_ADORNMENTS_ADORNMENT_IDS(ID)                                                          \
    QUORVANE_ADORNMENTS_DIALOG_IDS(ID)                                                             \
    QUORVANE_ADORNMENTS_STROKES_DIALOG_IDS(ID)

// The lists are only macro text until this line, which turns every row into a declaration; a list
// left out of the joining macro would leave its names undeclared. Rows carry no semicolons, so the
// macro passed in must supply what a declaration needs. Check new numbers against rows of the same
// type in all the lists, in both notations: ImplementationID 0x84 is 132, which fits between 131
// and 133 and does not clash with the row numbered 84. An id given to the report templates binds
// to a reference parameter, so it must be an object with static storage, not a bare number.
QUORVANE_ADORNMENTS_IDS(QUORVANE_DEFINE_ID)
