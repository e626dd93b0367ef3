/*
 * Defines the guide item class and makes, finds and measures guides. NewGuideCmd checks its data,
 * creates a page item under a spread layer and fills that item's IGuideData; GetSpreadGuides later
 * recognises guides by this interface. The stored position is an offset from the centre of the
 * spread's pages, so GetPasteboardLine works out the line from the spread's present geometry at
 * each call.
 */
#include "host/model/Guides.h"

#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/Resources.h"

#include <cmath>
#include <tuple>

namespace {

// Guides store an index into this table, so reordering the entries would recolour the guides in
// saved documents.
const GuideColor kGuideColors[kGuideColorCount] = {
    {"Light Blue", 0.47, 0.73, 1.0}, {"Red", 0.9, 0.1, 0.1},     {"Green", 0.1, 0.65, 0.2},
    {"Blue", 0.15, 0.3, 1.0},        {"Yellow", 0.95, 0.8, 0.0}, {"Magenta", 0.9, 0.15, 0.8},
    {"Violet", 0.55, 0.25, 0.85},    {"Gray", 0.55, 0.55, 0.55}, {"Black", 0.0, 0.0, 0.0}};

constexpr int32 kMaxGuideWeight = 100;

// The layer's direct parent must be the named spread, so a layer and a spread that do not belong
// together are refused.
bool IsContentSpreadLayerOf(const UIDRef& parent, UID spread) {
    IDataBase* db = parent.GetDataBase();
    InterfacePtr<ISpreadLayer> layer(parent, IID_ISPREADLAYER);
    InterfacePtr<IHierarchy> h(parent, IID_IHIERARCHY);
    if (!db || !layer || !h || layer->IsPagesLayer()) return false;
    return h->GetParentUID() == spread && db->GetBoss(spread) &&
           db->GetBoss(spread)->Has(IID_ISPREAD);
}

void InstallGuides(ObjectModel& model) {
    // The host's own class, under an ID of its own: it cannot clash.
    std::ignore = model.classes.Define(
        {kGuideItemBoss, kPageItemBoss, "kGuideItemBoss", {{IID_IGUIDEDATA, kGuideDataImpl}}});
    qhost::RegisterNamedID("kGuideItemBoss", kGuideItemBoss.Get());
}

} // namespace

// An index outside the table gives entry 0, the same fallback that ReadWrite uses.
const GuideColor& GetGuideColor(int32 index) {
    return kGuideColors[index >= 0 && index < kGuideColorCount ? index : 0];
}

void IGuideData::Set(bool horizontal, PMReal position, bool fitPages, PMReal threshold, int32 color,
                     int32 weight) {
    // Comes before the first assignment, while the object still holds its old values.
    PreDirty();
    horizontal_ = horizontal;
    position_ = position;
    fitPages_ = fitPages;
    threshold_ = threshold;
    color_ = color;
    weight_ = weight;
}

// The same sequence serves reading and writing, so the order and types of these calls are the
// stored layout. Moving or adding a field changes how existing data is read.
void IGuideData::ReadWrite(IPMStream* s, ImplementationID) {
    s->XferBool(horizontal_);
    s->XferReal(position_);
    s->XferBool(fitPages_);
    s->XferReal(threshold_);
    s->XferInt32(color_);
    s->XferInt32(weight_);
    // A damaged file must not give a guide the screen cannot draw.
    if (s->IsReading() && (color_ < 0 || color_ >= kGuideColorCount)) color_ = 0;
}

NewGuideCmd::NewGuideCmd()
    : ICommand(PMString("New Guide", PMString::kDontTranslateDuringCall), kNewGuideCmdBoss) {}

ErrorCode NewGuideCmd::Do() {
    const NewGuideCmdData& d = data_;
    // The data is checked in full before CreatePageItem, so refused data leaves no half-made guide
    // behind.
    if (!IsContentSpreadLayerOf(d.parent_, d.spread_)) return kInvalidParameterError;
    // NaN would pass the test for a negative threshold, because every ordered comparison with it
    // is false; isfinite catches it.
    if (!std::isfinite(d.position_) || !std::isfinite(d.threshold_) || d.threshold_ < 0)
        return kInvalidParameterError;
    if (d.color_ < 0 || d.color_ >= kGuideColorCount || d.weight_ < 0 ||
        d.weight_ > kMaxGuideWeight)
        return kInvalidParameterError;
    IDataBase* db = d.parent_.GetDataBase();
    const UID guide = qhost::model::CreatePageItem(db, kGuideItemBoss, d.parent_.GetUID(), {});
    InterfacePtr<IGuideData> data(db, guide, IID_IGUIDEDATA);
    if (!data) return kInvalidParameterError;
    data->Set(d.horizontal_, d.position_, d.fitPages_, d.threshold_, d.color_, d.weight_);
    if (d.locked_)
        if (InterfacePtr<ILockPosition> lock(db, guide, IID_ILOCKPOSITION); lock)
            lock->SetLocked(true);
    SetItemList(UIDList(UIDRef(db, guide)));
    return kSuccess;
}

namespace GuideUtils {

// Looks two levels down, at the layers and their direct children, which is where NewGuideCmd puts
// guides. A spread without a hierarchy gives an empty list.
UIDList GetSpreadGuides(IDataBase* db, UID spread) {
    UIDList guides(db);
    InterfacePtr<IHierarchy> h(db, spread, IID_IHIERARCHY);
    if (!h) return guides;
    for (UID layer : h->GetChildren()) {
        InterfacePtr<IHierarchy> layerH(db, layer, IID_IHIERARCHY);
        if (!layerH) continue;
        for (UID child : layerH->GetChildren())
            if (db->GetBoss(child) && db->GetBoss(child)->Has(IID_IGUIDEDATA)) guides.Append(child);
    }
    return guides;
}

// On failure the two points are left as the caller passed them.
bool GetPasteboardLine(const UIDRef& guide, PMPoint& from, PMPoint& to) {
    InterfacePtr<IGuideData> data(guide, IID_IGUIDEDATA);
    InterfacePtr<IHierarchy> h(guide, IID_IHIERARCHY);
    if (!data || !h) return false;
    const UIDRef spreadRef(guide.GetDataBase(), h->GetSpreadUID());
    InterfacePtr<ISpread> spread(spreadRef, IID_ISPREAD);
    InterfacePtr<IGeometry> spreadGeometry(spreadRef, IID_IGEOMETRY);
    if (!spread || !spreadGeometry) return false;
    const PMMatrix toPasteboard = InnerToPasteboardMatrix(spreadRef);
    const PMRect pages = toPasteboard.TransformRect(spread->GetPagesBounds());
    // The span sets just the ends of the line. The position counts from the pages' centre even
    // when the line crosses the whole spread.
    const PMRect span = data->FitsPages() ? pages : spreadGeometry->GetBoundingBox(toPasteboard);
    const PMPoint centre = pages.GetCenter();
    if (data->IsHorizontal()) {
        // With pages from 0 to 800 in height, the centre is 400 and a position of 100 puts the
        // line at y = 500. The offset is added after the transform, so it is in pasteboard units.
        const PMReal y = centre.Y() + data->GetPosition();
        from = PMPoint(span.Left(), y);
        to = PMPoint(span.Right(), y);
    } else {
        const PMReal x = centre.X() + data->GetPosition();
        from = PMPoint(x, span.Top());
        to = PMPoint(x, span.Bottom());
    }
    return true;
}

} // namespace GuideUtils

HOST_PERSISTENT_IMPLEMENTATION(IGuideData, kGuideDataImpl);
HOST_MODULE(guides, InstallGuides);
