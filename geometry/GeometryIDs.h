/*
 * Keeps the widget ids in one macro list, expanded by whatever macro is handed in as ID, so the
 * constants defined here and any other use of the list come from the same entries. Each entry
 * carries a type, a constant's name and a number. The numbers follow neither the order of the
 * entries nor one notation, so a new number has to be compared with the whole list, decimal and
 * hexadecimal alike (0x3452 is 13394). The outer macro only forwards to the widget list and gives
 * users one name to expand. The array of Penrose radios reuses the constants and therefore has to
 * stand after the expansion.
 */
#pragma once
// Widgets of the geometric-drawing panels (resources/ui-geometry.json).

#include "plugin/PlugInIDs.h"

#include <array>

// Widgets, in the order their views lay them out.
#define QUORVANE_GEOMETRY_WIDGET_IDS(ID)                                                           \
    ID(WidgetID, kVoronoiPanelWidgetID, 804)                                                       \
    ID(WidgetID, kVoronoiDivisionsPerCurveFieldWidgetID, 807)                                      \
    ID(WidgetID, kVoronoiPointsInsideFieldWidgetID, 811)                                           \
    ID(WidgetID, kVoronoiDelaunayTrianglesCheckBoxWidgetID, 812)                                   \
    ID(WidgetID, kVoronoiColourCheckBoxWidgetID, 813)                                              \
    ID(WidgetID, kVoronoiDrawButtonWidgetID, 805)                                                  \
    ID(WidgetID, kPenrosePanelWidgetID, 0x3452)                                                    \
    ID(WidgetID, kPenrosePiecesMergedEvenRadioWidgetID, 822)                                       \
    ID(WidgetID, kPenrosePiecesMergedOddRadioWidgetID, 823)                                        \
    ID(WidgetID, kPenroseKitesAndDartsEvenRadioWidgetID, 824)                                      \
    ID(WidgetID, kPenroseKitesAndDartsOddRadioWidgetID, 825)                                       \
    ID(WidgetID, kPenroseRhombsOddRadioWidgetID, 826)                                              \
    ID(WidgetID, kPenroseRhombsEvenRadioWidgetID, 827)                                             \
    ID(WidgetID, kPenroseHalfRhombTrianglesOddRadioWidgetID, 828)                                  \
    ID(WidgetID, kPenroseHalfRhombTrianglesEvenRadioWidgetID, 829)                                 \
    ID(WidgetID, kPenrosePentagonsFromAStarRadioWidgetID, 830)                                     \
    ID(WidgetID, kPenrosePentagonsFromAPentagonRadioWidgetID, 831)                                 \
    ID(WidgetID, kPenroseSizeFieldWidgetID, 833)                                                   \
    ID(WidgetID, kPenroseSeparatePiecesCheckBoxWidgetID, 834)                                      \
    ID(WidgetID, kPenroseColourByKindCheckBoxWidgetID, 835)                                        \
    ID(WidgetID, kPenroseDrawButtonWidgetID, 815)                                                  \
    ID(WidgetID, kPenroseContainerPanelWidgetID, 0x3453)                                           \
    ID(WidgetID, kPenroseContainerAddContainersButtonWidgetID, 837)                                \
    ID(WidgetID, kPenroseContainerAddTemplatesButtonWidgetID, 839)                                 \
    ID(WidgetID, kPenroseContainerEvenPassesRadioWidgetID, 842)                                    \
    ID(WidgetID, kPenroseContainerOddPassesRadioWidgetID, 843)                                     \
    ID(WidgetID, kPenroseContainerShortEdgeFieldWidgetID, 846)                                     \
    ID(WidgetID, kPenroseContainerFillButtonWidgetID, 844)                                         \
    ID(WidgetID, kCurvePanelWidgetID, 0x3454)                                                      \
    ID(WidgetID, kCurvePeriodsFieldWidgetID, 853)                                                  \
    ID(WidgetID, kCurvePeriodWidthFieldWidgetID, 855)                                              \
    ID(WidgetID, kCurveAmplitudeFieldWidgetID, 857)                                                \
    ID(WidgetID, kCurveCosineRadioWidgetID, 893)                                                   \
    ID(WidgetID, kCurveSineRadioWidgetID, 894)                                                     \
    ID(WidgetID, kCurveSplitAtZerosCheckBoxWidgetID, 895)                                          \
    ID(WidgetID, kCurveDrawButtonWidgetID, 851)                                                    \
    ID(WidgetID, kCurveRhomb36ButtonWidgetID, 863)                                                 \
    ID(WidgetID, kCurveRhomb72ButtonWidgetID, 864)                                                 \
    ID(WidgetID, kCurveTriangle36ButtonWidgetID, 878)                                              \
    ID(WidgetID, kCurveTriangle108ButtonWidgetID, 879)                                             \
    ID(WidgetID, kRhombMotifPanelWidgetID, 0x3455)                                                 \
    ID(WidgetID, kRhombMotifThinNoBButtonWidgetID, 866)                                            \
    ID(WidgetID, kRhombMotifThinNoCButtonWidgetID, 867)                                            \
    ID(WidgetID, kRhombMotifThinSwapButtonWidgetID, 897)                                           \
    ID(WidgetID, kRhombMotifThickNoBButtonWidgetID, 869)                                           \
    ID(WidgetID, kRhombMotifThickNoCButtonWidgetID, 870)                                           \
    ID(WidgetID, kRhombMotifThickSwapButtonWidgetID, 896)                                          \
    ID(WidgetID, kRhombMotifDrawGroupWidgetID, 868)                                                \
    ID(WidgetID, kRhombMotifSizeFieldWidgetID, 874)                                                \
    ID(WidgetID, kRhombMotifEvenPassesRadioWidgetID, 871)                                          \
    ID(WidgetID, kRhombMotifOddPassesRadioWidgetID, 872)                                           \
    ID(WidgetID, kRhombMotifDrawButtonWidgetID, 875)                                               \
    ID(WidgetID, kTriangleMotifPanelWidgetID, 0x3456)                                              \
    ID(WidgetID, kTriangleMotifAcuteNoBButtonWidgetID, 882)                                        \
    ID(WidgetID, kTriangleMotifAcuteNoCButtonWidgetID, 883)                                        \
    ID(WidgetID, kTriangleMotifAcuteSwapButtonWidgetID, 898)                                       \
    ID(WidgetID, kTriangleMotifObtuseNoBButtonWidgetID, 881)                                       \
    ID(WidgetID, kTriangleMotifObtuseNoCButtonWidgetID, 885)                                       \
    ID(WidgetID, kTriangleMotifObtuseSwapButtonWidgetID, 899)                                      \
    ID(WidgetID, kTriangleMotifDrawGroupWidgetID, 886)                                             \
    ID(WidgetID, kTriangleMotifSizeFieldWidgetID, 890)                                             \
    ID(WidgetID, kTriangleMotifOddPassesRadioWidgetID, 887)                                        \
    ID(WidgetID, kTriangleMotifEvenPassesRadioWidgetID, 888)                                       \
    ID(WidgetID, kTriangleMotifDrawButtonWidgetID, 891)

// All of them, for the plug-in to name to the host.
#define QUORVANE_GEOMETRY_IDS(ID) QUORVANE_GEOMETRY_WIDGET_IDS(ID)

// The first entry becomes QUORVANE_DEFINE_ID(WidgetID, kVoronoiPanelWidgetID, 804). Nothing
// separates the entries and no semicolon follows, so that macro must complete each definition
// itself, and the result must be usable in a constant expression because the constexpr array below
// is built from it. In that array the position carries the meaning: counting from 0, rhombs odd is
// 4 and rhombs even is 5, the reverse of the even-then-odd order at 0 to 3, so tidying the order
// would change which kind a radio stands for. In the list above, an entry that loses its trailing
// backslash ends the macro there.
QUORVANE_GEOMETRY_IDS(QUORVANE_DEFINE_ID)

// The Penrose tiling's ten kinds, in the order the drawing numbers them.
constexpr std::array<WidgetID, 10> kPenroseChoiceRadios = {
    kPenrosePiecesMergedEvenRadioWidgetID,
    kPenrosePiecesMergedOddRadioWidgetID,
    kPenroseKitesAndDartsEvenRadioWidgetID,
    kPenroseKitesAndDartsOddRadioWidgetID,
    kPenroseRhombsOddRadioWidgetID,
    kPenroseRhombsEvenRadioWidgetID,
    kPenroseHalfRhombTrianglesOddRadioWidgetID,
    kPenroseHalfRhombTrianglesEvenRadioWidgetID,
    kPenrosePentagonsFromAStarRadioWidgetID,
    kPenrosePentagonsFromAPentagonRadioWidgetID};
