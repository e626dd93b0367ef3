#include "graphics/pie/PieChart.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/ui/WidgetUtils.h"
#include "geometry/GeometryServices.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/pie/PieEntryList.h"
#include "graphics/pie/PieSliceGeometry.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <cmath>

namespace {

constexpr PMReal kTolerance = 1e-8;
// A share this close to the whole turn is drawn as a full circle.
constexpr PMReal kWholeTurn = 0.99999999;

void Alert(const char* text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

// Styled when the entry has a style; the host's default look otherwise.
int32 StyleItem(const UIDRef& item, UID style) {
    if (!style.IsValid()) return 0;
    return ApplyObjectStyle(UIDList(item), style) == kSuccess ? 0 : 1;
}

int32 CreateSliceItem(const UIDRef& parent, const K2Vector<PMPathPoint>& points, UID style,
                      UIDList& drawn) {
    const UIDRef item = CreatePathItemUnder(parent, points, true);
    if (!item.GetDataBase()) return 1;
    drawn.Append(item);
    return StyleItem(item, style);
}

// A full disc, or a ring of two circles running opposite ways so that the
// inside of the inner one stays empty.
int32 CreateRingItem(const UIDRef& parent, const PMPoint& centre, PMReal outer, PMReal inner,
                     UID style, UIDList& drawn) {
    K2Vector<PMPathPoint> outerPoints;
    BuildCirclePath(outerPoints, centre, outer, true);
    const UIDRef item = CreatePathItemUnder(parent, outerPoints, true);
    if (!item.GetDataBase()) return 1;
    drawn.Append(item);
    if (inner > kTolerance) {
        InterfacePtr<IPathGeometry> geometry(item, IID_IPATHGEOMETRY);
        if (!geometry) return 1;
        K2Vector<PMPathPoint> innerPoints;
        BuildCirclePath(innerPoints, centre, inner, false);
        AddPathToGeometry(geometry, innerPoints, false);
    }
    return StyleItem(item, style);
}

// Whether the swatch puts colour on the page (None and a missing swatch do not).
bool InkOfSwatch(IDataBase* db, UID swatch, PMReal tint) {
    if (!swatch.IsValid() || tint <= 0) return false;
    InterfacePtr<ISwatchInfo> info(db, swatch, IID_ISWATCHINFO);
    return info && info->GetKind() != SwatchKind::kNone;
}

// Whether the item is seen when drawn: filled, or stroked with some weight.
bool ShowsOnPage(const UIDRef& item) {
    InterfacePtr<IGraphicAttributes> attributes(item, IID_IGRAPHICATTRIBUTES);
    if (!attributes) return false;
    const GraphicAttributes& a = attributes->Get();
    IDataBase* db = item.GetDataBase();
    return InkOfSwatch(db, a.fillSwatch, a.fillTint) ||
           (a.strokeWeight > 0 && InkOfSwatch(db, a.strokeSwatch, a.strokeTint));
}

std::vector<PieEntry> EntriesOfPanel(IPanelControlData* panel) {
    std::vector<PieEntry> entries;
    IControlView* tree = panel ? panel->FindWidget(kPieTreeWidgetID, 9999) : nullptr;
    PieEntryLists lists(tree);
    if (!lists.IsComplete()) return entries;
    const UIDList& styles = lists.styles->GetList();
    for (int32 k = 0; k < lists.values->Length(); ++k)
        entries.push_back({lists.values->Get(k), k < styles.Length() ? styles[k] : kInvalidUID});
    return entries;
}

// A slice styled with neither fill nor stroke (or left unstyled, which the
// host draws so) would be made but never seen: the chart is refused.
int32 RefuseUnseenSlices(const UIDList& drawn) {
    for (int32 k = 0; k < drawn.Length(); ++k)
        if (!ShowsOnPage(drawn.GetRef(k))) {
            Alert("A slice would have neither fill nor stroke: choose an object style with a "
                  "fill or a stroke for every value.");
            return 1;
        }
    return 0;
}

} // namespace

int32 DrawPieEntries(const std::vector<PieEntry>& entries, const PieShape& shape, UIDList& drawn) {
    std::vector<PieEntry> kept;
    PMReal total = 0;
    for (const PieEntry& e : entries)
        if (e.value > kTolerance && std::isfinite(e.value)) {
            kept.push_back(e);
            total += e.value;
        }
    if (kept.empty()) {
        Alert("Enter at least one value above 0.");
        return 1;
    }
    if (!std::isfinite(shape.radiusA) || !std::isfinite(shape.radiusB) ||
        std::fabs(shape.radiusA - shape.radiusB) < kTolerance) {
        Alert("The two radii must differ.");
        return 1;
    }
    if (shape.radiusA < 0 || shape.radiusB < 0) {
        Alert("A radius cannot be below 0.");
        return 1;
    }
    const bool aOuter = shape.radiusA > shape.radiusB + kTolerance;
    const PMReal outer = aOuter ? shape.radiusA : shape.radiusB;
    const PMReal inner = aOuter ? shape.radiusB : shape.radiusA;
    // A growth that takes a slice's radius to the inner one or below would
    // draw the slice turned inside out.
    if (kept.size() > 1)
        for (const PieEntry& e : kept)
            if (const PMReal radius = outer + e.value * (shape.growth * (e.value / total));
                !std::isfinite(radius) || radius <= inner + kTolerance) {
                Alert("The growth factor takes a slice inside the inner radius.");
                return 1;
            }
    const std::optional<ViewCentrePlace> place = FindViewCentrePlace();
    if (!place || !place->parent.GetDataBase()) return 1;
    const PMPoint centre = place->centre;

    if (kept.size() == 1) {
        const int32 result =
            CreateRingItem(place->parent, centre, outer, inner, kept.front().style, drawn);
        return result != 0 ? result : RefuseUnseenSlices(drawn);
    }
    PMReal start = 0;
    for (const PieEntry& e : kept) {
        const PMReal share = e.value / total;
        const PMReal end = start + share;
        const PMReal radius = outer + e.value * (shape.growth * share);
        int32 result = 0;
        if (share >= kWholeTurn) {
            result = CreateRingItem(place->parent, centre, radius, inner, e.style, drawn);
        } else {
            K2Vector<PMPathPoint> points;
            BuildPieSlicePath(points, centre, radius, start, end, inner);
            // A share too small to draw leaves no outline and no item.
            if (!points.empty()) result = CreateSliceItem(place->parent, points, e.style, drawn);
        }
        if (result != 0) return result;
        start = end;
    }
    return RefuseUnseenSlices(drawn);
}

int32 DrawPieChart(IPanelControlData* panel, UIDList& drawn) {
    const std::vector<PieEntry> entries = EntriesOfPanel(panel);
    const PieShape shape{GetWidgetValue(panel, kPieRadiusBWidgetID),
                         GetWidgetValue(panel, kPieRadiusAWidgetID),
                         GetWidgetValue(panel, kPieGrowthWidgetID)};
    return DrawPieEntries(entries, shape, drawn);
}

int32 RedrawPieChart(IPanelControlData* panel, const UIDList& remembered, UIDList& drawn) {
    IDataBase* db = remembered.GetDataBase();
    for (int32 k = 0; db && k < remembered.Length(); ++k) {
        const UIDRef item = remembered.GetRef(k);
        if (!ItemExists(item)) continue;
        if (const ErrorCode result = DeleteItems(UIDList(item)); result != kSuccess) return result;
    }
    return DrawPieChart(panel, drawn);
}
