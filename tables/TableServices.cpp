#include "tables/TableServices.h"

#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutUtils.h"
#include "host/model/TransformUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "tables/CurrentTable.h"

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

// The action component names the column-order switch by what it does to the
// table; the table toolbox by the setting it changes.
int32 ToggleTableFlag() {
    return ToggleTableSetting();
}
