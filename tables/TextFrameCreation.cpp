#include "tables/TextFrameCreation.h"

#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/model/ModelIDs.h"
#include "host/model/ModelOps.h"
#include "host/object/InterfacePtr.h"
#include "host/text/TextStoryOps.h"
#include "host/text/TextThreadOps.h"

namespace {

UID FirstSpreadActiveLayer(IDataBase* db) {
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    if (!spreads || !layers) return kInvalidUID;
    InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(0), IID_ISPREAD);
    return spread ? spread->QueryLayer(layers->GetActiveLayerUID()) : kInvalidUID;
}

} // namespace

[[nodiscard]] ErrorCode CreateTextFrameItem(const UIDRef& parent, UIDRef* newFrame,
                                            const PMRect& bounds, bool16, bool16, bool16, bool16) {
    IDataBase* db = parent.GetDataBase();
    if (!db) return kFailure;
    const UID layer = parent.GetUID().IsValid() ? parent.GetUID() : FirstSpreadActiveLayer(db);
    if (!layer.IsValid()) return kFailure;
    const PMMatrix place(1, 0, 0, 1, bounds.Left(), bounds.Top());
    NewPageItemCmd cmd(kTextFrameItemBoss, UIDRef(db, layer),
                       {qhost::model::RectPath(PMRect(0, 0, bounds.Width(), bounds.Height()))},
                       place);
    if (ErrorCode e = CmdUtils::ProcessCommand(&cmd); e != kSuccess) return e;
    const UIDList made = cmd.GetItemList();
    if (made.IsEmpty()) return kFailure;
    const UIDRef frame(db, made[0]);
    const UID story = qhost::text::NewStory(db);
    if (!story.IsValid() || !qhost::text::AttachTextFrame(frame, UIDRef(db, story)).IsValid())
        return kFailure;
    if (newFrame) *newFrame = frame;
    return kSuccess;
}
