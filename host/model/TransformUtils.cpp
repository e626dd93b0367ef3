/*
 * Packs the arguments of each page item change into a model command and hands it to
 * CmdUtils::ProcessCommand, whose result goes straight back to the caller. Nothing is computed or
 * checked here, so an empty list or an odd size is left to the command.
 */
#include "host/model/TransformUtils.h"

#include "host/command/CmdUtils.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelCommands.h"
#include "host/object/Boss.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"

#include <algorithm>

namespace TransformUtils {

[[nodiscard]] ErrorCode TransformItems(const UIDList& items, CoordinateSpace space,
                                       const PMPoint& refPoint, const PMMatrix& m,
                                       TransformKind kind, int32 option) {
    // The command is a local object, gone when the function returns; the result code is all that
    // the caller gets from it.
    TransformItemsCmd cmd;
    cmd.SetItemList(items);
    cmd.SetData(space, refPoint, m, kind, option);
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode ResizeItems(const UIDList& items, CoordinateSpace space, int32 boundsKind,
                                    const PMPoint& refPoint, PMReal width, PMReal height) {
    // SetData takes the space before boundsKind, the same order as this function's own parameters.
    ResizeItemsCmd cmd;
    cmd.SetItemList(items);
    cmd.SetData(space, boundsKind, refPoint, width, height);
    return CmdUtils::ProcessCommand(&cmd);
}

[[nodiscard]] ErrorCode FitFrameToContent(const UIDList& items) {
    FitFrameToContentCmd cmd;
    cmd.SetItemList(items);
    return CmdUtils::ProcessCommand(&cmd);
}

} // namespace TransformUtils
