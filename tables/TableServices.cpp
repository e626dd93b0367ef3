#include "tables/TableServices.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/model/TransformUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"

// The identity transform changes no geometry; it makes the first page part of
// the caller's sequence, so a roll-back of the sequence covers it too.
int32 IdentityTransformFirstSpread() {
    IDocument* doc = LayoutUtils::GetFrontDocument();
    if (!doc) return kFailure;
    InterfacePtr<IPageList> pages(doc, IID_IPAGELIST);
    if (!pages || pages->GetPageCount() == 0) return kFailure;
    const UIDRef page(doc->GetDocDataBase(), pages->GetNthPageUID(0));
    return TransformUtils::TransformItems(UIDList(page), CoordinateSpace::kPasteboard,
                                          PMPoint(0, 0), PMMatrix(), TransformKind::kRelative, 2);
}

// Transposing and the table's two-valued setting are not built yet; they
// report the failure their callers already handle.

int32 TransposeTable() {
    return kFailure;
}

int32 ToggleTableFlag() {
    return kFailure;
}
