/*
 * Draws one wave, rhombus or triangle as a single path item at the centre of the front view. Each
 * command first resets the first page's transform, then asks FindViewCentrePlace for the parent,
 * centre and spread width, and builds its points from these. They return 0 once the create call is
 * made and 1 when the input is refused or no spread is found.
 */
#include "geometry/ViewCentreDrawing.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/document/WavePaths.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/DrawingHelpers.h"
#include "geometry/PenrosePic.h"
#include "geometry/SelectionAndLayers.h"
#include "geometry/ShapeHelpers.h"
#include "host/model/LayoutInterfaces.h"
#include "host/object/InterfacePtr.h"

#include "geometry/GeometryIDs.h"
#include <cmath>
#include <string>

namespace {

constexpr double kTolerance = 1e-8;

PMString Text(const std::string& s) {
    return PMString(s.c_str(), PMString::kDontTranslateDuringCall);
}

} // namespace

// Gives nothing when no spread lies at the view centre; the commands then stop without an alert.
std::optional<ViewCentrePlace> FindViewCentrePlace() {
    InterfacePtr<ISpread> spread(QuerySpreadAtViewCenter());
    if (!spread) return std::nullopt;
    ViewCentrePlace place;
    place.parent = GetSpreadLayerOfDocumentLayer(spread, GetActiveLayer(GetFrontDocument()));
    place.centre = GetFrontViewBounds().GetCenter();
    place.spreadWidth = spread->GetPagesBounds().Width();
    return place;
}

int32 DrawCosineCurve(IPanelControlData* panel) {
    ApplyIdentityTransformToFirstPage();
    const PMReal periods = GetWidgetValue(panel, kCurvePeriodsFieldWidgetID);
    const PMReal width = GetWidgetValue(panel, kCurvePeriodWidthFieldWidgetID);
    const PMReal amplitude = GetWidgetValue(panel, kCurveAmplitudeFieldWidgetID);
    const bool subdivide = IsWidgetSelected(panel, kCurveSplitAtZerosCheckBoxWidgetID);
    // Less than one whole period gives no wave to draw.
    if (!(periods >= 1) || !(width > kTolerance) || !(amplitude > kTolerance)) {
        ShowInfoAlert(Text("Invalid value"));
        return 1;
    }
    // The limit is tested against one more than the maximum because the fraction is cut off later:
    // 1000.9 passes and draws 1000 periods, 1001 is refused.
    if (periods >= kMaxWavePeriods + 1) {
        ShowInfoAlert(Text("Too many periods: at most " + std::to_string(kMaxWavePeriods) + "."));
        return 1;
    }
    const std::optional<ViewCentrePlace> place = FindViewCentrePlace();
    if (!place) return 1;
    const int32 count = static_cast<int32>(std::trunc(double(periods)));
    const bool cosine = IsWidgetSelected(panel, kCurveCosineRadioWidgetID);
    const K2Vector<PMPathPoint> wave =
        cosine ? BuildCosineWavePoints(place->centre, count, width, amplitude, subdivide)
               : BuildSineWavePoints(place->centre, count, width, amplitude, subdivide);
    CreatePathItemUnder(place->parent, wave, false);
    return 0;
}

int32 DrawRhombusAtViewCentre(const PMReal& angle) {
    ApplyIdentityTransformToFirstPage();
    const std::optional<ViewCentrePlace> place = FindViewCentrePlace();
    if (!place) return 1;
    // The size follows the spread, not the zoom: a spread 600 wide gives 100.
    const K2Vector<PMPoint> corners =
        RhombusPoints(place->centre, place->spreadWidth / 6, angle, false);
    CreatePathItemUnder(place->parent, PointsToPathPointList(corners), true);
    return 0;
}

// Builds an isosceles triangle from its base, which starts at the view centre and runs to the
// right, so the shape is not centred there. A base of 2 · leg · sin(apex / 2) with a leg of a
// sixth of the spread width gives the factor of a third. On a spread 600 wide, 36 degrees gives a
// base of about 61.8 and 108 degrees about 161.8, both with legs of 100.
int32 DrawTriangleAtViewCentre(const PMReal& apexAngle) {
    ApplyIdentityTransformToFirstPage();
    const std::optional<ViewCentrePlace> place = FindViewCentrePlace();
    if (!place) return 1;
    const PMPoint o = place->centre;
    const PMReal base = place->spreadWidth / 3 * SinDegrees(apexAngle / 2);
    const PMPoint q(o.X() + base, o.Y());
    const PMPoint apex = GetArcCenter(o, q, apexAngle);
    CreatePathItemUnder(place->parent, PointsToPathPointList({apex, o, q}), true);
    return 0;
}
