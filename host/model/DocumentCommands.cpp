/*
 * Makes, shows, activates and closes whole documents through the current Application. The commands
 * on an existing document first resolve it from their item list by matching its database against
 * the open documents, and change nothing when that fails. Making a document takes its sides from
 * the command's data instead and leaves the new document in the item list, from where it can be
 * passed to the others. Opening a layout also records the document in its data, which
 * QueryOpenedWindow reads afterwards.
 */
#include "host/model/DocumentCommands.h"

#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/ModelOps.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"

#include <algorithm>
#include <cmath>

using namespace qhost::model;

namespace {

PMString Name(const char* s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

// The open document that the item list names, or null.
IDocument* OpenDocumentOf(const UIDList& items) {
    // The list must hold exactly one item, the root of its database; a page or a second item
    // beside the root gives null.
    auto* app = qhost::Application::Current();
    IDataBase* db = items.GetDataBase();
    if (!app || !db || items.Length() != 1 || items[0] != db->GetRootUID()) return nullptr;
    const auto open = app->Documents();
    auto it = std::find_if(open.begin(), open.end(),
                           [db](IDocument* d) { return d->GetDocDataBase() == db; });
    return it == open.end() ? nullptr : *it;
}

bool IsPageSide(PMReal side) {
    // Both ends count: 1 and 15552 pass, 0.5 and NaN do not.
    return std::isfinite(side) && side >= 1 && side <= kMaxPageSide;
}

// Every page of the document's spreads and masters gets the size; the spreads
// keep their pasteboard a page wide on either side and are stacked again.
void SetPageSize(IDocument* doc, PMReal width, PMReal height) {
    // Pages are laid side by side from x = 0. With two pages 612 wide their origins are 0 and 612,
    // and the spread runs from -612 to 1836. Stacking comes last because it needs the new heights.
    IDataBase* db = doc->GetDocDataBase();
    for (PMIID listID : {IID_ISPREADLIST, IID_IMASTERSPREADLIST}) {
        InterfacePtr<ISpreadList> list(doc, listID);
        if (!list) continue;
        for (UID uid : list->GetSpreads()) {
            InterfacePtr<ISpread> spread(db, uid, IID_ISPREAD);
            InterfacePtr<IGeometry> spreadGeometry(db, uid, IID_IGEOMETRY);
            if (!spread || !spreadGeometry) continue;
            const int32 pages = spread->GetNumPages();
            for (int32 i = 0; i < pages; ++i) {
                InterfacePtr<IGeometry> g(db, spread->GetNthPageUID(i), IID_IGEOMETRY);
                InterfacePtr<ITransform> t(db, spread->GetNthPageUID(i), IID_ITRANSFORM);
                if (!g || !t) continue;
                SetRectGeometry(g, PMRect(0, 0, width, height));
                t->SetInnerToParentMatrix(PMMatrix(1, 0, 0, 1, i * width, 0));
            }
            SetRectGeometry(spreadGeometry, PMRect(-width, -kSpreadGap / 2, pages * width + width,
                                                   height + kSpreadGap / 2));
        }
    }
    StackSpreads(db);
}

PMRect FirstPageBounds(IDocument* doc) {
    InterfacePtr<IPageList> pages(doc, IID_IPAGELIST);
    // Without pages the rectangle is empty, and OpenLayoutCmd then leaves the view where it is.
    if (!pages || pages->GetPageCount() == 0) return {};
    return GetPasteboardBounds(UIDRef(doc->GetDocDataBase(), pages->GetNthPageUID(0)));
}

} // namespace

// Scales and orientation are ignored, so a landscape page is asked for by passing its longer side
// as the width.
void NewDocCmdData::SetPageSize(PMReal width, PMReal height, PMReal, PMReal, int32) {
    width_ = width;
    height_ = height;
}

NewDocCmd::NewDocCmd() : ICommand(Name("New Document"), kNewDocCmdBoss) {}

ErrorCode NewDocCmd::Do() {
    auto* app = qhost::Application::Current();
    const PMReal width = data_.width_, height = data_.height_;
    // Checked before the application is asked for anything, so a refused size leaves no document
    // behind.
    if (!app || !IsPageSide(width) || !IsPageSide(height) || data_.pageCount_ != 1)
        return kInvalidParameterError;
    IDocument* doc = app->NewDocument(
        "Untitled", [width, height](IDocument* d) { SetPageSize(d, width, height); });
    if (!doc) return kFailure;
    SetItemList(UIDList(doc->GetDocWorkSpace()));
    return kSuccess;
}

ILayoutView* OpenLayoutCmdData::QueryOpenedWindow() const {
    InterfacePtr<ILayoutView> view(document_, IID_ILAYOUTVIEW);
    // forget() hands the reference to the caller instead of releasing it on return.
    return view && view->IsOpen() ? view.forget() : nullptr;
}

OpenLayoutCmd::OpenLayoutCmd() : ICommand(Name("Open Layout"), kOpenLayoutCmdBoss) {}

ErrorCode OpenLayoutCmd::Do() {
    IDocument* doc = OpenDocumentOf(GetItemList());
    InterfacePtr<ILayoutView> view(doc, IID_ILAYOUTVIEW);
    // This one check has to cover a missing document as well as a missing view, as doc is used
    // below.
    if (!view) return kInvalidParameterError;
    view->SetOpen(true);
    const PMRect page = FirstPageBounds(doc);
    if (page.Width() > 0 && page.Height() > 0) view->ShowPasteboardRect(page);
    data_.document_ = doc->GetDocWorkSpace();
    return kSuccess;
}

ActivateDocumentCmd::ActivateDocumentCmd()
    : ICommand(Name("Activate Document"), kActivateDocumentCmdBoss) {}

ErrorCode ActivateDocumentCmd::Do() {
    IDocument* doc = OpenDocumentOf(GetItemList());
    if (!doc) return kInvalidParameterError;
    // Current() needs no check here: OpenDocumentOf finds a document only when there is an
    // application.
    qhost::Application::Current()->SetFrontDocument(doc);
    return kSuccess;
}

CloseDocCmd::CloseDocCmd() : ICommand(Name("Close Document"), kCloseDocCmdBoss) {}

ErrorCode CloseDocCmd::Do() {
    // Resolved before the item list is emptied, since that list is what names the document.
    IDocument* doc = OpenDocumentOf(GetItemList());
    if (!doc) return kInvalidParameterError;
    // The database goes with the document: nothing may name it afterwards.
    SetItemList(UIDList());
    return qhost::Application::Current()->CloseDocument(doc);
}
