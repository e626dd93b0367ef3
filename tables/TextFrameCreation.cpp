/*
 * Settles which layer a new text frame belongs under, then leaves the making to the host utility;
 * a missing database or layer ends it before anything is created.
 */
#include "tables/TableServices.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "host/text/frames/TextFrameUtils.h"

namespace {

// The layer list gives a document layer's UID, so it is looked up on spread 0 to get that spread's
// own layer.
UID FirstSpreadActiveLayer(IDataBase* db) {
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    if (!spreads || !layers) return kInvalidUID;
    InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(0), IID_ISPREAD);
    return spread ? spread->QueryLayer(layers->GetActiveLayerUID()) : kInvalidUID;
}

} // namespace

[[nodiscard]] ErrorCode CreateTextFrameItem(const UIDRef& parent, UIDRef* newFrame,
                                            const PMRect& bounds, bool16 flag1, bool16 flag2,
                                            bool16 flag3, bool16 flag4) {
    IDataBase* db = parent.GetDataBase();
    if (!db) return kFailure;
    const UID layer = parent.GetUID().IsValid() ? parent.GetUID() : FirstSpreadActiveLayer(db);
    if (!layer.IsValid()) return kFailure;
    UIDRef frame;
    const ErrorCode result = TextFrameUtils::CreateTextFrame(
        UIDRef(db, layer), bounds, flag1, flag2, flag3, flag4, kTextFrameItemBoss, &frame);
    // Written only on success, so after a failure the caller's reference keeps its old value; null
    // is allowed.
    if (result == kSuccess && newFrame) *newFrame = frame;
    return result;
}
