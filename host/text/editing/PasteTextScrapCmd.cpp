/*
 * Accepts an item list of exactly one story that has a text model, then passes the scrap's
 * clipping to PasteText and returns its result.
 */
#include "host/text/editing/PasteTextScrapCmd.h"

#include "host/object/InterfacePtr.h"
#include "host/text/editing/TextOps.h"
#include "host/text/story/ITextModel.h"

ErrorCode PasteTextScrapCmd::Do() {
    const UIDList& items = GetItemList();
    if (items.Length() != 1) return kInvalidParameterError;
    InterfacePtr<ITextModel> model(items.GetRef(0), IID_ITEXTMODEL);
    if (!model) return kInvalidParameterError;
    return qhost::text::PasteText(model.get(), at_, *scrap_.clip_);
}
