// Geometry must stay finite: an infinite or undefined coordinate cannot be
// drawn, hit-tested or saved in a way that reads back. A file holding one is
// refused at load, and a command that would make one (a move by 1e308, twice)
// fails and leaves the item as it was. The same check serves both.

#include "host/command/CommandProcessor.h"
#include "host/io/DocumentFile.h"
#include "host/model/GeometryUtils.h"
#include "host/model/PageItemInterfaces.h"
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
const CommandResultCheckRegistrar kCommandCheck(HasFiniteGeometry);

} // namespace
