/*
 * Applies an object style to page items through one command, and looks up a style attribute by
 * climbing from a style to the one it is based on.
 */
#include "host/model/ObjectStyleUtils.h"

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

namespace ObjectStyleUtils {

[[nodiscard]] ErrorCode ApplyObjectStyle(const UIDList& items, const UIDRef& workspace, UID style,
                                         const K2Vector<uint32>& attributes, int32) {
    InterfacePtr<IWorkspace> ws(workspace, IID_IWORKSPACE);
    // Style and items are UIDs of one database, so a workspace from another is refused before a
    // command is made.
    if (!ws || workspace.GetDataBase() != items.GetDataBase()) return kInvalidParameterError;
    ApplyObjectStyleCmd cmd;
    cmd.SetItemList(items);
    cmd.SetData(style, true, attributes);
    return CmdUtils::ProcessCommand(&cmd);
}

std::optional<PMReal> ResolveStyleAttribute(IDataBase* db, UID style, uint32 key) {
    // After 64 styles the search gives up, so a circular chain ends with nothing.
    for (int depth = 0; style.IsValid() && depth < 64; ++depth) {
        InterfacePtr<IStyleAttributes> attrs(db, style, IID_ISTYLEATTRIBUTES);
        // A style's own value hides those of its ancestors.
        if (attrs && attrs->Has(key)) return attrs->Get(key);
        InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
        if (!info) break;
        style = info->GetBasedOn();
    }
    return std::nullopt;
}

} // namespace ObjectStyleUtils
