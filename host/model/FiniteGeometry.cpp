// Geometry must stay finite: an infinite or undefined coordinate cannot be
// drawn, hit-tested or saved in a way that reads back. A file holding one is
// refused at load, and a command that would make one (a move by 1e308, twice)
// fails and leaves the item as it was. The same check serves both.

#include "host/command/CommandProcessor.h"
#include "host/io/DocumentFile.h"
#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"

#include <cmath>

namespace {

bool Finite(const PMMatrix& m) {
    return std::isfinite(m.A()) && std::isfinite(m.B()) && std::isfinite(m.C()) &&
           std::isfinite(m.D()) && std::isfinite(m.Tx()) && std::isfinite(m.Ty());
}

// Its sides and its extent: a box from -1e308 to 1e308 is as unusable as an
// infinite one.
bool Finite(const PMRect& r) {
    return std::isfinite(r.Left()) && std::isfinite(r.Top()) && std::isfinite(r.Right()) &&
           std::isfinite(r.Bottom()) && std::isfinite(r.Width()) && std::isfinite(r.Height());
}

bool Finite(const PMPoint& p) {
    return std::isfinite(p.X()) && std::isfinite(p.Y());
}

bool FinitePaths(const IPathGeometry& path) {
    for (const auto& p : path.GetPaths())
        for (const auto& point : p.points)
            if (!Finite(point.GetAnchor()) || !Finite(point.GetLeftDirPoint()) ||
                !Finite(point.GetRightDirPoint()))
                return false;
    return true;
}

// True when the object has no geometry or all of it is finite.
bool HasFiniteGeometry(IDataBase* db, UID uid) {
    if (!db || !db->IsValidUID(uid)) return true;
    InterfacePtr<ITransform> transform(db, uid, IID_ITRANSFORM);
    if (transform && !Finite(transform->GetInnerToParentMatrix())) return false;
    InterfacePtr<IPathGeometry> path(db, uid, IID_IPATHGEOMETRY);
    if (path && !FinitePaths(*path)) return false;
    InterfacePtr<IGeometry> geometry(db, uid, IID_IGEOMETRY);
    if (geometry && !Finite(geometry->GetInnerBounds())) return false;
    if (transform && geometry && !Finite(GetPasteboardBounds(UIDRef(db, uid)))) return false;
    return true;
}

std::string CheckLoadedGeometry(IDataBase& db) {
    for (UID uid : db.AllUIDs())
        if (!HasFiniteGeometry(&db, uid))
            return "object " + std::to_string(uid.Get()) +
                   " has a position or size that is not a finite number";
    return {};
}

const qhost::ObjectGraphCheckRegistrar kLoaderCheck(CheckLoadedGeometry);

// Colours, tints, stroke weights and style values are numbers too: one that
// is not finite (NaN from a damaged file) would reach the drawing as an
// undefined colour or line.
template <typename Values> bool FiniteValues(const Values& values) {
    for (const auto& v : values)
        if constexpr (requires { v.second; }) {
            if (!std::isfinite(v.second)) return false;
        } else if (!std::isfinite(v)) {
            return false;
        }
    return true;
}

// What of the object is not finite; empty when all of it is.
std::string NonFiniteAttributes(IDataBase& db, UID uid) {
    if (InterfacePtr<IColorData> colour(&db, uid, IID_ICOLORDATA);
        colour && !FiniteValues(colour->GetColorData()))
        return "its colour";
    if (InterfacePtr<ISwatchInfo> swatch(&db, uid, IID_ISWATCHINFO);
        swatch && !std::isfinite(swatch->GetTintPercent()))
        return "its swatch's tint";
    if (InterfacePtr<IGraphicAttributes> graphic(&db, uid, IID_IGRAPHICATTRIBUTES); graphic) {
        const GraphicAttributes& a = graphic->Get();
        if (!std::isfinite(a.fillTint) || !std::isfinite(a.strokeTint) ||
            !std::isfinite(a.strokeWeight))
            return "its fill or stroke";
    }
    if (InterfacePtr<IObjectStyleRef> style(&db, uid, IID_IOBJECTSTYLEREF);
        style && !FiniteValues(style->GetOverrides()))
        return "its style overrides";
    if (InterfacePtr<IStyleAttributes> style(&db, uid, IID_ISTYLEATTRIBUTES);
        style && !FiniteValues(style->Values()))
        return "its style's values";
    return {};
}

std::string CheckLoadedAttributes(IDataBase& db) {
    for (UID uid : db.AllUIDs())
        if (std::string what = NonFiniteAttributes(db, uid); !what.empty())
            return "object " + std::to_string(uid.Get()) + ": " + what +
                   " holds a number that is not finite";
    return {};
}

const qhost::ObjectGraphCheckRegistrar kAttributeCheck(CheckLoadedAttributes);
const CommandResultCheckRegistrar kCommandCheck(HasFiniteGeometry);

} // namespace
