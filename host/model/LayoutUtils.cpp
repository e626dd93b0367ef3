/*
 * Finds the front document through the session's active context and takes its view and selection
 * from interfaces on that same document. The lookups return null when a step finds nothing, and
 * the Query functions hand their reference over to the caller.
 */
#include "host/model/LayoutUtils.h"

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

namespace LayoutUtils {

IDocument* GetFrontDocument() {
    ISession* session = GetExecutionContextSession();
    IActiveContext* context = session ? session->GetActiveContext() : nullptr;
    return context ? context->GetContextDocument() : nullptr;
}

ILayoutView* QueryFrontLayoutView() {
    InterfacePtr<ILayoutView> view(GetFrontDocument(), IID_ILAYOUTVIEW);
    // forget gives up the reference without releasing it, so the caller owns it; a closed view is
    // released here instead.
    return view && view->IsOpen() ? view.forget() : nullptr;
}

ILayoutSelection* QueryLayoutSelection() {
    InterfacePtr<ILayoutSelection> selection(GetFrontDocument(), IID_ILAYOUTSELECTION);
    return selection.forget();
}

ISpread* QuerySpreadAtPoint(const ILayoutView* view, const PMPoint& point) {
    IDataBase* db = ::GetDataBase(view);
    InterfacePtr<ISpreadList> spreads(view, IID_ISPREADLIST);
    if (!db || !spreads) return nullptr;
    for (UID uid : spreads->GetSpreads()) {
        InterfacePtr<IGeometry> g(db, uid, IID_IGEOMETRY);
        // The point is in pasteboard coordinates, so the spread's box is mapped there first; the
        // first match in spread order wins.
        if (g && g->GetBoundingBox(InnerToPasteboardMatrix(g.get())).PointIn(point))
            return InterfacePtr<ISpread>(db, uid, IID_ISPREAD).forget();
    }
    return nullptr;
}

void InvalidateViews(const IDocument* doc) {
    InterfacePtr<ILayoutView> view(doc, IID_ILAYOUTVIEW);
    if (view) view->InvalidateAll();
}

} // namespace LayoutUtils
