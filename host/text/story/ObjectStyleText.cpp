// An object style may name the paragraph style that the text of the text
// frames it goes on takes, as a real host's object styles do: a label frame
// made in such a style sets its text in that style's font and size.

#include "host/model/ModelOps.h"
#include "host/model/ObjectStyleUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/TextIDs.h"

namespace qhost::text {
namespace {

[[nodiscard]] ErrorCode ApplyParagraphStyleOfObjectStyle(const UIDRef& item, UID objectStyle) {
    IDataBase* db = item.GetDataBase();
    const auto value =
        ObjectStyleUtils::ResolveStyleAttribute(db, objectStyle, kObjAttrParagraphStyle);
    if (!value) return kSuccess;
    InterfacePtr<IGraphicFrameData> data(item, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return kSuccess;
    InterfacePtr<ITextFrameColumn> column(db, data->GetTextContentUID(), IID_ITEXTFRAMECOLUMN);
    InterfacePtr<ITextModel> model(column ? column->GetTextModelRef() : kInvalidUIDRef,
                                   IID_ITEXTMODEL);
    if (!model) return kSuccess;
    const UID style(static_cast<uint32>(*value));
    InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
    // A style deleted since it was named leaves the text as it is.
    if (!info || info->GetKind() != StyleKind::kParagraph) return kSuccess;
    return model->ApplyStyle(0, model->GetPrimaryStoryThreadSpan(), style, kParaAttrStrandBoss,
                             kTrue, kFalse);
}

struct ObjectStyleTextRegistrar {
    ObjectStyleTextRegistrar() {
        qhost::model::ObjectStyleTextHooks().push_back(ApplyParagraphStyleOfObjectStyle);
    }
} objectStyleTextRegistrar;

} // namespace
} // namespace qhost::text
