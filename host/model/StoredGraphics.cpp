/*
 * Keeps a placed graphic's format name and bytes with the document, and makes new frames from
 * bytes that have no file behind them. The embed command builds a frame and a content item and
 * hands its data to the content's stored graphic, which the registration at the end adds to the
 * image item class. The format sniffing relies on the image header readers first and on opening
 * bytes for the rest.
 */
#include "host/model/StoredGraphics.h"

#include "host/model/GeometryUtils.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/Place.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"

void IStoredGraphic::ReadWrite(IPMStream* s, ImplementationID) {
    const int32 n = s->XferCount(static_cast<int32>(format_.size()), 1);
    // When reading, the string must have its full length before the bytes are transferred straight
    // into its buffer.
    if (s->IsReading()) format_.assign(static_cast<size_t>(n), '\0');
    if (n > 0) s->XferBytes(reinterpret_cast<uint8*>(format_.data()), static_cast<size_t>(n));
    s->XferShared(bytes_);
}

ErrorCode EmbedGraphicCmd::Do() {
    using namespace qhost::model;
    IDataBase* db = parent_.GetDataBase();
    InterfacePtr<IHierarchy> parent(parent_, IID_IHIERARCHY);
    if (!db || !parent || bytes_.empty() || bounds_.Width() <= 0 || bounds_.Height() <= 0)
        return kInvalidParameterError;
    // Unlike a place, the frame goes inside the given parent itself, so the pasteboard corner is
    // converted with that item's own matrix.
    const PMPoint origin = InnerToPasteboardMatrix(parent_).Inverse().Transform(bounds_.LeftTop());
    const UID frame = CreatePageItem(db, kSplineItemBoss, parent_.GetUID(),
                                     {RectPath(PMRect(0, 0, bounds_.Width(), bounds_.Height()))},
                                     PMMatrix(1, 0, 0, 1, origin.X(), origin.Y()));
    if (!frame.IsValid()) return kFailure;
    const UID content = CreatePageItem(db, kImageItemBoss, frame, {});
    InterfacePtr<IGeometry> geometry(db, content, IID_IGEOMETRY);
    InterfacePtr<IStoredGraphic> stored(db, content, IID_ISTOREDGRAPHIC);
    if (!geometry || !stored) return kFailure;
    SetRectGeometry(geometry, PMRect(0, 0, bounds_.Width(), bounds_.Height()));
    // Both strings are passed as copies, so the command still holds its data afterwards.
    stored->Set(format_, bytes_);
    SetItemList(UIDList(UIDRef(db, frame)));
    return kSuccess;
}

namespace qhost {

std::string SniffGraphicFormat(const std::string& bytes) {
    // An image whose header is cut short is not recognised here and falls through to the tests
    // below.
    if (auto image = ReadImageInfoFromBytes(bytes)) return image->format;
    if (bytes.starts_with("%PDF-")) return "pdf";
    if (bytes.starts_with("%!PS-Adobe") || bytes.starts_with("\xC5\xD0\xD3\xC6")) return "eps";
    // The second signature contains zero bytes, so it is built with an explicit length.
    if (bytes.starts_with("\xD7\xCD\xC6\x9A") ||
        bytes.starts_with(std::string("\x01\x00\x09\x00", 4)))
        return "wmf";
    return "";
}

} // namespace qhost

namespace {
void InstallStoredGraphics(ObjectModel& model) {
    model.classes.AddIn(kImageItemBoss, IID_ISTOREDGRAPHIC, kStoredGraphicImpl);
}
} // namespace

HOST_PERSISTENT_IMPLEMENTATION(IStoredGraphic, kStoredGraphicImpl);
HOST_MODULE(storedgraphics, InstallStoredGraphics);
